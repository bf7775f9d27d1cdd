/*
 * Checks how ZVExpansionPanelList divides its panels into slices and gaps, what it reports when a
 * header is clicked or gets a key, and which parts repaint. The callback receives a panel's index
 * and its state before the press. The tests play the owner: they keep the open states in a list of
 * bools, change that list and hand newly built panels back through setChildren(). Header rows and
 * the focused widget are therefore looked up again after such an exchange.
 */
#include "pkg_widgets/vantle/zv_expansion_panel_list.h"

#include "pkg_widgets/decorations/zv_painted_shadow.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>
#include <QVBoxLayout>

namespace {

// Counts its paints.
class PaintCounter : public QLabel
{
public:
    using QLabel::QLabel;
    // Paints caused by a parent's repaint count too, so the tests compare counts before and after
    // a change instead of expecting a fixed number.
    int paints = 0;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        ++paints;
        QLabel::paintEvent(event);
    }
};

} // namespace

class TstZVExpansionPanelList : public QObject
{
    Q_OBJECT

    static QList<ZVExpansionPanel> panels(const QList<bool>& expanded)
    {
        // Every call builds new body widgets, so the result can be handed to a list that already
        // got an earlier set.
        QList<ZVExpansionPanel> result;
        for (qsizetype i = 0; i < expanded.size(); ++i) {
            // The header is a function that makes a widget, the body a finished widget. The
            // function copies i, since it can run after the loop has ended.
            result << ZVExpansionPanel { [i](QWidget*, bool) { return new QLabel(QStringLiteral("Kop %1").arg(i)); },
                new QLabel(QStringLiteral("Inhoud %1").arg(i)), expanded[i] };
        }
        return result;
    }

private Q_SLOTS:
    // Panel i has the key slice:2i, and the gap between panels i and i + 1 has the odd number 2i +
    // 1. A gap appears where at least one of the two neighbours is open: with panel 1 of three
    // open these are gap:1 and gap:3. The outer ends get no gap, and two open neighbours share a
    // single one.
    void gapsStandAroundExpandedPanels_data()
    {
        QTest::addColumn<QList<bool>>("expanded");
        QTest::addColumn<QStringList>("keys");
        QTest::newRow("none") << QList<bool> { false, false, false } << QStringList { "slice:0", "slice:2", "slice:4" };
        QTest::newRow("middle") << QList<bool> { false, true, false }
                                << QStringList { "slice:0", "gap:1", "slice:2", "gap:3", "slice:4" };
        QTest::newRow("first") << QList<bool> { true, false, false }
                               << QStringList { "slice:0", "gap:1", "slice:2", "slice:4" };
        QTest::newRow("last") << QList<bool> { false, false, true }
                              << QStringList { "slice:0", "slice:2", "gap:3", "slice:4" };
        QTest::newRow("all") << QList<bool> { true, true, true }
                             << QStringList { "slice:0", "gap:1", "slice:2", "gap:3", "slice:4" };
        QTest::newRow("empty") << QList<bool> {} << QStringList {};
    }
    void gapsStandAroundExpandedPanels()
    {
        QFETCH(QList<bool>, expanded);
        QFETCH(QStringList, keys);
        // Nothing is clicked here, so the callback stays empty.
        ZVExpansionPanelList list(panels(expanded), {});
        QCOMPARE(list.keys(), keys);
        // Each run of slices between two gaps casts a shadow of its own.
        const QList<ZVPaintedShadow*> shadows = list.findChildren<ZVPaintedShadow*>();
        // Gaps cut the slices into one more run than there are gaps: "middle" has two gaps and so
        // three shadows. An empty list needs its own case, since the sum would give 1 where there
        // is nothing to cast a shadow.
        QCOMPARE(shadows.size(), keys.isEmpty() ? 0 : keys.filter(QStringLiteral("gap:")).size() + 1);
        for (const ZVPaintedShadow* shadow : shadows) {
            // The pattern is matched against object names, among direct children alone, so a
            // shadow passes if its target itself holds a slice.
            QVERIFY(
                !shadow->target()
                     ->findChildren<QWidget*>(QRegularExpression(QStringLiteral("^slice:")), Qt::FindDirectChildrenOnly)
                     .isEmpty());
        }
    }

    void wholeHeaderRowReportsTheStateBeforeTheClick()
    {
        // Keeps the calls in order, so that a missing, doubled or swapped report is noticed as
        // well.
        QList<QPair<int, bool>> calls;
        QList<bool> expanded { false, true, false };
        ZVExpansionPanelList list(
            panels(expanded), [&](int index, bool isExpanded) { calls << qMakePair(index, isExpanded); });
        list.resize(400, 300);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));

        QWidget* row = list.headerRow(0);
        QVERIFY(row->height() >= ZVExpansionPanelList::minHeaderHeight);
        // Far right of the header, beside the arrow, still counts.
        QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(row->width() - 2, row->height() / 2));
        // The far left corner counts too. Panel 1 was open, so its report carries true where panel
        // 0 gave false.
        QTest::mouseClick(list.headerRow(1), Qt::LeftButton, {}, QPoint(2, 2));
        QCOMPARE(calls, (QList<QPair<int, bool>> { { 0, false }, { 1, true } }));

        // The owner flips panel 0 and hands the panels back.
        expanded[0] = true;
        list.setChildren(panels(expanded));
        QCOMPARE(list.keys(), (QStringList { "slice:0", "gap:1", "slice:2", "gap:3", "slice:4" }));
        // Fetched again, as row was looked up before the panels were exchanged. The same header
        // now reports true, which shows that the list took over the new state.
        QTest::mouseClick(list.headerRow(0), Qt::LeftButton);
        QCOMPARE(calls.last(), qMakePair(0, true));
    }

    // Tab reaches each header and then the open panel's fields; Enter and Space toggle a header as a click does,
    // and the header keeps the keyboard when the owner hands the panels back.
    void headersAnswerTheKeyboard_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Return") << int(Qt::Key_Return);
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
        QTest::newRow("Space") << int(Qt::Key_Space);
    }
    void headersAnswerTheKeyboard()
    {
        QFETCH(int, key);
        QList<bool> expanded { false, false, false };
        // Reads expanded by reference, so each call builds panels for the state at that moment.
        // The label that panels() made as body is deleted first, because nothing else owns it yet.
        const auto withFields = [&expanded] {
            QList<ZVExpansionPanel> result = panels(expanded);
            for (qsizetype i = 0; i < result.size(); ++i) {
                delete result[i].body;
                result[i].body = new QLineEdit(QStringLiteral("Veld %1").arg(i));
            }
            return result;
        };
        QList<QPair<int, bool>> calls;
        QWidget window;
        auto* column = new QVBoxLayout(&window);
        auto* before = new QLineEdit(&window);
        column->addWidget(before);
        // Declared apart from its construction, because the callback refers to the list it is
        // passed to.
        ZVExpansionPanelList* list = nullptr;
        list = new ZVExpansionPanelList(
            withFields(),
            [&](int index, bool isExpanded) {
                // This owner keeps at most one panel open: it closes them all and then flips the
                // pressed one. Pressing closed panel 1 gives { false, true, false }; pressing it
                // again gives three times false.
                calls << qMakePair(index, isExpanded);
                expanded = { false, false, false };
                expanded[index] = !isExpanded;
                // The panels are exchanged while the list is still handling the key press, so both
                // the list and the keyboard focus have to survive that.
                list->setChildren(withFields());
            },
            &window);
        column->addWidget(list);
        window.resize(400, 400);
        window.show();
        window.activateWindow();
        // Keyboard focus needs an active window; being exposed is not enough.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        before->setFocus();
        // Looks the widget up on each use, since a key press can replace the widgets.
        const auto focused = [] { return QApplication::focusWidget(); };

        QTest::keyClick(focused(), Qt::Key_Tab);
        QCOMPARE(focused(), list->headerRow(0));
        // Taken while header 0 has the focus, to compare with the same header after Tab has moved
        // on.
        const QImage marked = list->headerRow(0)->grab().toImage();
        QTest::keyClick(focused(), Qt::Key_Tab);
        QCOMPARE(focused(), list->headerRow(1));
        // The header that has the keyboard shows it.
        QVERIFY(list->headerRow(0)->grab().toImage() != marked);

        QTest::keyClick(focused(), Qt::Key(key));
        QCOMPARE(calls, (QList<QPair<int, bool>> { { 1, false } }));
        // The press led to setChildren(), yet the focus is on the header of the same panel.
        QCOMPARE(focused(), list->headerRow(1));
        // Panel 1 is now open, so its field comes between its own header and the next one. The
        // fields of closed panels are skipped.
        QTest::keyClick(focused(), Qt::Key_Tab);
        QVERIFY(qobject_cast<QLineEdit*>(focused()));
        QCOMPARE(qobject_cast<QLineEdit*>(focused())->text(), QStringLiteral("Veld 1"));
        QTest::keyClick(focused(), Qt::Key_Tab);
        QCOMPARE(focused(), list->headerRow(2));
        // Two steps back from header 2: first to the field of panel 1, then to its header.
        QTest::keyClick(focused(), Qt::Key_Tab, Qt::ShiftModifier);
        QTest::keyClick(focused(), Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(focused(), list->headerRow(1));

        // A held key toggles once; the same key again closes the panel.
        QKeyEvent repeat(QEvent::KeyPress, key, Qt::NoModifier, QString(), true);
        // The event is marked as an auto-repeat, as a key held down produces it. No further call
        // may come from it, or a held key would open and close the panel in turn.
        QApplication::sendEvent(focused(), &repeat);
        QCOMPARE(calls.size(), 1);
        QTest::keyClick(focused(), Qt::Key(key));
        QCOMPARE(calls.last(), qMakePair(1, true));
        QCOMPARE(focused(), list->headerRow(1));
        QCOMPARE(expanded, (QList<bool> { false, false, false }));
    }

    // The list's surface has a shadow; a change in one panel's content repaints that content alone, not the whole
    // surface with everything on it.
    void aChangeInOnePanelRepaintsOnlyThatPanel()
    {
        // Both counters become bodies of open panels, so each is visible and gets painted.
        auto* changing = new PaintCounter(QStringLiteral("Inhoud 0"));
        auto* still = new PaintCounter(QStringLiteral("Inhoud 1"));
        QList<ZVExpansionPanel> children {
            { [](QWidget*, bool) { return new QLabel(QStringLiteral("Kop 0")); }, changing, true },
            { [](QWidget*, bool) { return new QLabel(QStringLiteral("Kop 1")); }, still, true },
        };
        QWidget window;
        auto* list = new ZVExpansionPanelList(children, {}, &window);
        // Leaves 20 pixels free on every side of the list within the window of 440 by 340, where
        // its shadow can fall.
        list->setGeometry(20, 20, 400, 300);
        window.resize(440, 340);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Both first paints must have happened before the counts are noted; a late one would look
        // like a repaint caused by the change.
        QTRY_VERIFY(changing->paints > 0 && still->paints > 0);
        const int changingBefore = changing->paints;
        const int stillBefore = still->paints;
        changing->setText(QStringLiteral("Andere inhoud"));
        QTRY_VERIFY(changing->paints > changingBefore);
        // Read once the changed label has been painted. A repaint of the whole surface would have
        // raised this count along with it.
        QCOMPARE(still->paints, stillBefore);
    }
};

QTEST_MAIN(TstZVExpansionPanelList)
#include "tst_zv_expansion_panel_list.moc"
