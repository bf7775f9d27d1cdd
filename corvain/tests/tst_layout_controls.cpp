/*
 * Checks layout widgets and key tree lookups against fixed expected values with Qt Test. Column
 * counts, block distribution and key lists are static functions called on literal input. The
 * newspaper layout and the split view are also shown as real widgets and then resized or dragged,
 * so those checks wait on the event loop before they read a size. A slot ending in _data fills the
 * table from which the slot of the same name runs once per row.
 */
#include "core/mixins/zv_dna_mixin.h"
#include "widgets/zv_card.h"
#include "widgets/zv_debug_container.h"
#include "widgets/zv_news_paper_layout.h"
#include "widgets/zv_split_view.h"

#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

// Test columns pass their values through Qt's meta-type system, which has to know the nested list.
// The macro must stand outside any namespace, so it cannot move into the anonymous one below.
Q_DECLARE_METATYPE(QList<QList<int>>)

namespace {

QList<QWidget*> blocks(const QList<int>& weights)
{
    QList<QWidget*> widgets;
    for (int weight : weights) {
        auto* block = new QLabel(QString::number(weight));
        // weightOf reads this property back, so both places must use the same name; a block
        // without it would weigh 0.
        block->setProperty("weight", weight);
        // The height follows the weight, but a weightless block still gets room: weight 3 gives 60
        // px, weight 0 gives 20 px.
        block->setFixedSize(100, 20 * std::max(1, weight));
        widgets << block;
    }
    return widgets;
}

// Lets the test move the divider as a drag does.
class DraggedSplitView : public ZVSplitView
{
public:
    using ZVSplitView::ZVSplitView;
    using QSplitter::moveSplitter;
};

int weightOf(QWidget* block)
{
    return block->property("weight").toInt();
}

// Children and attributes share a level; attributes start with an underscore. In the expected
// lists a two-character first-level key shows up for whatever region is asked, a longer one only
// where the part after its second character equals the region, so SMNoord goes with Noord. A
// changed key or sort key here alters the lists expected below.
const char* tree = R"({
  "SM": {"_sortKey": "2", "_text": "Supermarkt",
         "b": {"_sortKey": "9", "_text": "Koeling", "g2": {"_sortKey": "10", "_footnote": null}, "g1": {"_sortKey": "9", "_text": "Vries", "_footnote": "Alleen winter"}},
         "a": {"_sortKey": "10"}, "?": {}, "_extra": 1},
  "CE": {"_sortKey": "1", "_text": "Centrum"},
  "SMNoord": {"_sortKey": "3", "_text": "Supermarkt noord"},
  "CEZuid": {"_sortKey": "0", "_text": "Centrum zuid"},
  "X": {"_sortKey": "0"},
  "XYZ": {"_sortKey": "5"}
})";

} // namespace

class TstLayoutControls : public QObject
{
    Q_OBJECT

private slots:
    void columnCount_data()
    {
        QTest::addColumn<double>("window");
        QTest::addColumn<double>("column");
        QTest::addColumn<int>("count");

        // Three columns of 400 take 1200, and the third appears only with 100 to spare: 1300 gives
        // 3, 1299 gives 2. The last two rows hold the lower bound of one column.
        QTest::newRow("1300 wide, columns of 400") << 1300.0 << 400.0 << 3;
        QTest::newRow("1299 wide") << 1299.0 << 400.0 << 2;
        QTest::newRow("a column wider than the window") << 500.0 << 900.0 << 1;
        QTest::newRow("a window narrower than the margin") << 20.0 << 100.0 << 1;
    }

    void columnCount()
    {
        QFETCH(double, window);
        QFETCH(double, column);
        QFETCH(int, count);
        QCOMPARE(ZVNewsPaperLayout::columnCount(window, column), count);
    }

    void columns_data()
    {
        QTest::addColumn<QList<int>>("weights");
        QTest::addColumn<int>("count");
        QTest::addColumn<QList<QList<int>>>("columns");

        // The expected lists hold block indexes, not weights. An even split by number would be {0,
        // 1} and {2, 3}, weighing 6 and 2; with block 1 moved right the columns weigh 5 and 3.
        QTest::newRow("5, 1, 1, 1: one block moves right")
            << QList<int> { 5, 1, 1, 1 } << 2 << QList<QList<int>> { { 0 }, { 1, 2, 3 } };
        QTest::newRow("3, 3: nothing moves") << QList<int> { 3, 3 } << 2 << QList<QList<int>> { { 0 }, { 1 } };
        QTest::newRow("equal weights never move")
            << QList<int> { 2, 2, 2, 2 } << 2 << QList<QList<int>> { { 0, 1 }, { 2, 3 } };
        // 5 / 4 rounded up is two blocks per column, which uses up the blocks after three columns,
        // so fewer columns come back than were asked for.
        QTest::newRow("5 in 4 columns give 2, 2 and 1")
            << QList<int> { 1, 1, 1, 1, 1 } << 4 << QList<QList<int>> { { 0, 1 }, { 2, 3 }, { 4 } };
        QTest::newRow("a weightless block moves, then the lighter column stays")
            << QList<int> { 4, 4, 1, 0, 0, 0 } << 3 << QList<QList<int>> { { 0, 1 }, { 2 }, { 3, 4, 5 } };
        QTest::newRow("no blocks, no columns") << QList<int> {} << 3 << QList<QList<int>> {};
    }

    void columns()
    {
        QFETCH(QList<int>, weights);
        QFETCH(int, count);
        QFETCH(QList<QList<int>>, columns);
        QCOMPARE(ZVNewsPaperLayout::columnsFor(weights, count), columns);
    }

    // The column count follows the window's width, not the space the layout is given.
    void columnsFollowTheWindow()
    {
        QWidget window;
        window.resize(1300, 600);
        auto* column = new QVBoxLayout(&window);
        auto* narrow = new QWidget;
        // 300 px is less than one column of 400, so a count of three can only come from the
        // window's 1300.
        narrow->setFixedWidth(300);
        auto* inner = new QVBoxLayout(narrow);
        auto* layout = new ZVNewsPaperLayout(ZVNewsPaperLayoutMode::columns, blocks({ 1, 1, 1, 1, 1, 1 }), 400, &weightOf);
        inner->addWidget(layout);
        column->addWidget(narrow);
        window.show();
        QTRY_COMPARE(layout->columns().size(), 3);
        window.resize(1299, 600);
        QTRY_COMPARE(layout->columns().size(), 2);
        QCOMPARE(layout->columns(), (QList<QList<int>> { { 0, 1, 2 }, { 3, 4, 5 } }));
        // The total weight is stored a little after a size is reported.
        QTRY_COMPARE(layout->totalWeight(), 6.0);
    }

    void dnaFirstLevel_data()
    {
        QTest::addColumn<QString>("regio");
        QTest::addColumn<QStringList>("keys");

        QTest::newRow("Noord: the codes and the Noord variant by sort key") << "Noord" << QStringList { "CE", "SM",
            "SMNoord" };
        QTest::newRow("no region: the codes only") << "" << QStringList { "CE", "SM" };
        // CEZuid has sort key "0" and so comes before CE with "1"; SMNoord drops out because its
        // remainder is another region.
        QTest::newRow("Zuid") << "Zuid" << QStringList { "CEZuid", "CE", "SM" };
        QTest::newRow("a one-character key never, a three-character one by its remainder")
            << "Z" << QStringList { "CE", "SM", "XYZ" };
        QTest::newRow("the region compares case-sensitively") << "noord" << QStringList { "CE", "SM" };
    }

    void dnaFirstLevel()
    {
        QFETCH(QString, regio);
        QFETCH(QStringList, keys);
        QCOMPARE(ZVDnaMixin::firstLevelKeys(JsonObjectV2::fromJsonString(QString::fromUtf8(tree)), regio), keys);
    }

    // Sort keys compare as plain text ("10" before "9"); attributes and "?" are never listed.
    void dnaLowerLevelsAndTexts()
    {
        const JsonObjectV2 dna = JsonObjectV2::fromJsonString(QString::fromUtf8(tree));
        QCOMPARE(ZVDnaMixin::secondLevelKeys(QStringLiteral("SM"), dna), QStringList({ "a", "b" }));
        QCOMPARE(ZVDnaMixin::thirdLevelKeys(QStringLiteral("SM"), QStringLiteral("b"), dna), QStringList({ "g2", "g1" }));
        QCOMPARE(ZVDnaMixin::firstLevelLabel(QStringLiteral("SM"), dna), QStringLiteral("SUPERMARKT"));
        QCOMPARE(ZVDnaMixin::secondLevelLabel(QStringLiteral("SM"), QStringLiteral("b"), dna), QStringLiteral("KOELING"));
        QCOMPARE(ZVDnaMixin::secondLevelLabel(QStringLiteral("SM"), QStringLiteral("a"), dna), QStringLiteral("???"));
        QCOMPARE(ZVDnaMixin::thirdLevelLabel(QStringLiteral("SM"), QStringLiteral("b"), QStringLiteral("g1"), dna),
            QStringLiteral("VRIES"));
        QCOMPARE(ZVDnaMixin::thirdLevelFootnote(QStringLiteral("SM"), QStringLiteral("b"), QStringLiteral("g1"), dna),
            QStringLiteral("Alleen winter"));
        // The footnote of g2 is null in the tree. A null QString compares equal to an empty one,
        // so either result passes.
        QCOMPARE(ZVDnaMixin::thirdLevelFootnote(QStringLiteral("SM"), QStringLiteral("b"), QStringLiteral("g2"), dna),
            QString());
    }

    void card_data()
    {
        QTest::addColumn<bool>("highlighted");
        QTest::addColumn<double>("border");
        QTest::addColumn<QColor>("background");

        QTest::newRow("plain") << false << 1.0 << QColor();
        QTest::newRow("highlighted") << true << 2.0 << QColor(0xFFEAEAEA);
    }

    void card()
    {
        QFETCH(bool, highlighted);
        QFETCH(double, border);
        QFETCH(QColor, background);
        ZVCard card(new QLabel(QStringLiteral("x")), highlighted);
        QCOMPARE(card.borderWidth(), border);
        // An invalid colour marks the row without an expected background; that row checks the
        // border colour instead.
        if (background.isValid())
            QCOMPARE(card.backgroundColor(), background);
        else
            QCOMPARE(card.borderColor(), QColor(0xFFCFD8DC));
        ZVDebugContainer debug;
        QCOMPARE(debug.sizeHint().isEmpty() || debug.size().isEmpty(), true);
    }

    void splitViewReportsItsWeights()
    {
        // The controller and the reported list are declared before the view, so they outlive it;
        // the view is given a pointer to the one and a callback that writes to the other.
        ZVSplitController controller({ 0.25, 0.75 });
        QList<double> reported;
        DraggedSplitView view(&controller, [&reported](const QList<double>& w) { reported = w; },
            { new QLabel(QStringLiteral("folders")), new QLabel(QStringLiteral("files")) });
        view.resize(807, 200);
        view.show();
        QTRY_VERIFY(view.sizes().first() > 0);
        // A quarter of 807 is 201.75, and the divider takes a little off that, so the first pane
        // lands near 200.
        QVERIFY(std::abs(view.sizes().first() - 200) <= 2);
        // Handle 1 lies between the two panes, since QSplitter keeps handle 0 hidden. At 400 of
        // roughly 800 px the first weight comes out near 0.5.
        view.moveSplitter(400, 1);
        QCOMPARE(reported.size(), 2);
        QVERIFY(std::abs(reported.first() - 0.5) < 0.02);
        QCOMPARE(controller.weights(), reported);
    }
};

QTEST_MAIN(TstLayoutControls)
#include "tst_layout_controls.moc"
