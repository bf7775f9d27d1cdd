/*
 * Fires selection, grouping and unselecting actions on the bus of a hosted canvas and reads the
 * outcome back from its element model. A test loads its page text into a CanvasHost of its own,
 * fires SelectByIdAction and the like, waits, and then compares the selection, offsets, angles and
 * child order. Selecting a second sibling puts both into an element with the id container;
 * unselecting or ungrouping returns them to the page. The effects may arrive after fire() has
 * returned, so the checks poll with QTRY macros or call settle() first.
 */
#include "canvas_host.h"

#include "pkg_plumetta/controllers/selection_controller.h"
#include "pkg_plumetta/elements/plumetta_text.h"
#include "pkg_plumetta/models/element_model.h"
#include "pkg_plumetta/notifications/canvas_notifications.h"
#include "pkg_plumetta/widgets/helpers/page_layout.h"
#include "pkg_vantle_flux/microtasks.h"

#include <QLoggingCategory>
#include <QSet>
#include <QUuid>

namespace {

QString page(const QString& id, const QString& children, const QString& extra = {})
{
    // The three-argument form of arg() replaces the markers in one pass, so a percent sign inside
    // children is not taken for a marker. extra lands directly behind the size object and has to
    // bring its own leading comma.
    return QStringLiteral(R"({"type":"page","id":"%1","size":{"width":210,"height":297}%3,"children":[%2]})")
        .arg(id, children, extra);
}

QString document(const QStringList& pages)
{
    return QStringLiteral(R"({"type":"plumetta","id":"plumetta","children":[%1]})").arg(pages.join(u','));
}

QString rect(const QString& id, double x, double y, double w, double h, const QString& extra = {})
{
    // extra goes in last and, as in page(), must start with a comma when it is not empty.
    return QStringLiteral(R"({"type":"rectangle","id":"%1","offset":{"dx":%2,"dy":%3},"size":{"width":%4,"height":%5}%6})")
        .arg(id)
        .arg(x)
        .arg(y)
        .arg(w)
        .arg(h)
        .arg(extra);
}

QStringList ids(const QList<ElementModel*>& models)
{
    QStringList result;
    for (const ElementModel* model : models)
        result << model->id();
    return result;
}

bool near(QPointF a, QPointF b)
{
    return std::abs(a.x() - b.x()) < 1e-6 && std::abs(a.y() - b.y()) < 1e-6;
}

// Counts by the text the host recorded. The comma after the a keeps out models whose id merely
// begins with a.
qsizetype selections(const CanvasHost& host)
{
    return std::count_if(host.messages.cbegin(), host.messages.cend(),
        [](const QString& m) { return m.startsWith(QStringLiteral("event:  ElementSelectedEvent(model: a,")); });
}

// Fires the actions and waits until the canvas has settled: nothing queued and no load pending.
void settle(CanvasHost& host)
{
    host.settle();
    QTRY_VERIFY(!Microtasks::hasPending());
}

// a covers (10, 20) to (50, 40) and b (60, 50) to (80, 70), so their common box is 70 × 50 at (10,
// 20), the figures the tests below work with. c lies apart, at (100, 100).
const QString kTwoOnAPage = document({ page(QStringLiteral("p1"),
    rect(QStringLiteral("a"), 10, 20, 40, 20) + u',' + rect(QStringLiteral("b"), 60, 50, 20, 20) + u','
        + rect(QStringLiteral("c"), 100, 100, 30, 10)) });

} // namespace

class TestCanvasSelection : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QLoggingCategory::setFilterRules(QStringLiteral("*.info=false\n*.warning=false")); }
    void siblingsWrapIntoOneContainer();
    void unselectingTheContainerPutsItsChildrenBack();
    void extendingARotatedContainerKeepsItsTurn();
    void groupAndUngroupUnderARotatedContainer();
    void siblingRule_data();
    void siblingRule();
    void selectingTheSelectedFiresNothing();
};

void TestCanvasSelection::siblingsWrapIntoOneContainer()
{
    CanvasHost host;
    QVERIFY(host.loadAndWait(kTwoOnAPage));
    host.model(QStringLiteral("b"))->setAngle(host.canvas, 90);
    host.messages.clear();
    host.bus->fire(SelectByIdAction(QStringLiteral("a")));
    host.bus->fire(SelectByIdAction(QStringLiteral("b")));
    QTRY_VERIFY(host.model(QStringLiteral("container")));
    QTRY_COMPARE(ids(host.canvas->model()->selected()), QStringList { QStringLiteral("container") });
    ElementModel* container = host.model(QStringLiteral("container"));
    // b turned by 90° about its centre still covers its own square.
    QCOMPARE(container->properties()->offset, QPointF(10, 20));
    // 80 - 10 = 70 wide and 70 - 20 = 50 high.
    QCOMPARE(container->properties()->size, QSizeF(70, 50));
    QCOMPARE(ids(container->children()), QStringList({ "a", "b" }));
    QCOMPARE(host.model(QStringLiteral("a"))->properties()->offset, QPointF(0, 0));
    // Child offsets count from the container's corner: (60, 50) - (10, 20) = (50, 30).
    QVERIFY(near(host.model(QStringLiteral("b"))->properties()->offset, QPointF(50, 30)));
    // The order the page had before the wrap is kept here, as the page itself now lists c before
    // the container.
    QCOMPARE(container->properties()->childOrder, QStringList({ "a", "b", "c" }));
    QCOMPARE(container->properties()->fillColors.first().rgba(), 0x1418FFFFu);
    QVERIFY(!container->properties()->withSize);
    QCOMPARE(ids(host.model(QStringLiteral("p1"))->children()), QStringList({ "c", "container" }));
}

void TestCanvasSelection::unselectingTheContainerPutsItsChildrenBack()
{
    CanvasHost host;
    QVERIFY(host.loadAndWait(kTwoOnAPage));
    host.bus->fire(SelectByIdAction(QStringLiteral("a")));
    host.bus->fire(SelectByIdAction(QStringLiteral("b")));
    QTRY_VERIFY(host.canvas->model()->isSelected(host.model(QStringLiteral("container"))));
    host.bus->fire(UnselectAllAction());
    QTRY_VERIFY(!host.model(QStringLiteral("container")) && host.model(QStringLiteral("a")));
    // Appending the freed children would give c, a, b; the order a, b, c shows that the earlier
    // one was restored.
    QCOMPARE(ids(host.model(QStringLiteral("p1"))->children()), QStringList({ "a", "b", "c" }));
    QCOMPARE(host.model(QStringLiteral("a"))->properties()->offset, QPointF(10, 20));
    QCOMPARE(host.model(QStringLiteral("b"))->properties()->offset, QPointF(60, 50));
    QVERIFY(host.canvas->model()->selected().isEmpty());
}

void TestCanvasSelection::extendingARotatedContainerKeepsItsTurn()
{
    CanvasHost host;
    QVERIFY(host.loadAndWait(kTwoOnAPage));
    host.bus->fire(SelectByIdAction(QStringLiteral("a")));
    host.bus->fire(SelectByIdAction(QStringLiteral("b")));
    QTRY_VERIFY(host.canvas->model()->isSelected(host.model(QStringLiteral("container"))));
    // Container 70 × 50 at (10, 20), turned a quarter: a's centre (20, 10) in it goes to (50, 10) about (35, 25).
    host.model(QStringLiteral("container"))->setAngle(host.canvas, 90);
    // c joins a container that is already turned, so the new one must not turn c along with a and
    // b.
    host.bus->fire(SelectByIdAction(QStringLiteral("c")));
    QTRY_VERIFY(host.model(QStringLiteral("container")) && host.model(QStringLiteral("container"))->children().size() == 3);
    QTRY_VERIFY(host.canvas->model()->isSelected(host.model(QStringLiteral("container"))));
    host.bus->fire(UnselectAllAction());
    QTRY_VERIFY(!host.model(QStringLiteral("container")) && host.model(QStringLiteral("a")));
    const ElementProperties& a = *host.model(QStringLiteral("a"))->properties();
    QCOMPARE(a.angle, 90.0);
    // Adding half of 40 × 20 to the offset gives the centre, the point a turn leaves in place:
    // (50, 10) in the container plus (10, 20) is (60, 30) on the page, which makes the offset (40,
    // 20).
    QVERIFY(near(a.offset + QPointF(20, 10), QPointF(60, 30)));
    QCOMPARE(host.model(QStringLiteral("c"))->properties()->angle, 0.0);
    QVERIFY(near(host.model(QStringLiteral("c"))->properties()->offset, QPointF(100, 100)));
}

void TestCanvasSelection::groupAndUngroupUnderARotatedContainer()
{
    CanvasHost host;
    QVERIFY(host.loadAndWait(kTwoOnAPage));
    host.bus->fire(SelectByIdAction(QStringLiteral("a")));
    host.bus->fire(SelectByIdAction(QStringLiteral("b")));
    QTRY_VERIFY(host.canvas->model()->isSelected(host.model(QStringLiteral("container"))));
    host.model(QStringLiteral("container"))->setAngle(host.canvas, 180);
    host.bus->fire(GroupElementsAction());
    // The empty check comes first because first() on an empty list is not allowed, and the
    // selection may be empty while the group replaces the container.
    QTRY_VERIFY(!host.canvas->model()->selected().isEmpty()
        && host.canvas->model()->selected().first()->type() == ElementType::group);
    ElementModel* group = host.canvas->model()->selected().first();
    QVERIFY(QUuid::fromString(group->id()).version() == QUuid::Random);
    QCOMPARE(group->properties()->fillColors.first().alpha(), 0);
    QCOMPARE(group->properties()->angle, 180.0);
    QCOMPARE(ids(group->children()), QStringList({ "a", "b" }));
    // Copied before ungrouping, since group must not be used once its model is gone.
    const QString groupId = group->id();
    host.bus->fire(UngroupElementsByIdAction(groupId));
    QTRY_VERIFY(!host.model(groupId) && host.model(QStringLiteral("a")));
    // Half a turn about the box centre (45, 45): a's centre (30, 30) goes to (60, 60).
    const ElementProperties& a = *host.model(QStringLiteral("a"))->properties();
    QCOMPARE(a.angle, 180.0);
    QVERIFY(near(a.offset + QPointF(20, 10), QPointF(60, 60)));
    QCOMPARE(ids(host.model(QStringLiteral("p1"))->children()), QStringList({ "a", "b", "c" }));
}

void TestCanvasSelection::siblingRule_data()
{
    QTest::addColumn<QStringList>("first");
    QTest::addColumn<QString>("then");
    QTest::addColumn<QStringList>("selected");
    // x lies on p2 and a on p1, so the two cannot share a container and nothing stays selected.
    QTest::newRow("another page's element clears") << QStringList { "a" } << "x" << QStringList {};
    QTest::newRow("a page while an element is selected clears") << QStringList { "a" } << "p1" << QStringList {};
    QTest::newRow("a page while a page is selected") << QStringList { "p1" } << "p2" << QStringList { "p2" };
    // c and g1 have different parents although both are on p1; the action is ignored and c stays
    // selected.
    QTest::newRow("a child of a group is not added") << QStringList { "c" } << "g1" << QStringList { "c" };
    QTest::newRow("a group child alone") << QStringList {} << "g1" << QStringList { "g1" };
    QTest::newRow("a page alone, moving") << QStringList {} << "p2" << QStringList { "p2" };
}

void TestCanvasSelection::siblingRule()
{
    QFETCH(QStringList, first);
    QFETCH(QString, then);
    QFETCH(QStringList, selected);
    CanvasHost host;
    QVERIFY(host.loadAndWait(document({ page(QStringLiteral("p1"),
                                            rect(QStringLiteral("a"), 10, 20, 40, 20) + u','
                                                + rect(QStringLiteral("c"), 100, 100, 30, 10) + u','
                                                + QStringLiteral(R"({"type":"group","id":"g","children":[)")
                                                + rect(QStringLiteral("g1"), 0, 0, 10, 10) + QStringLiteral("]}")),
        page(QStringLiteral("p2"), rect(QStringLiteral("x"), 10, 20, 40, 20)) })));
    for (const QString& id : first)
        host.bus->fire(SelectByIdAction(id));
    // The second selection has to meet the finished first one. With an empty first this holds at
    // once.
    QTRY_COMPARE(ids(host.canvas->model()->selected()), first);
    host.bus->fire(SelectByIdAction(then));
    // A polling compare would not do: in the row with c and g1 the expected selection is already
    // there before the action runs.
    settle(host);
    QCOMPARE(ids(host.canvas->model()->selected()), selected);
    // Selecting a page switches withMove on, and p1 has to lose it again once p2 takes over.
    if (selected == QStringList { "p2" })
        QVERIFY(host.model(QStringLiteral("p2"))->properties()->withMove);
    if (first == QStringList { "p1" })
        QVERIFY(!host.model(QStringLiteral("p1"))->properties()->withMove);
}

void TestCanvasSelection::selectingTheSelectedFiresNothing()
{
    CanvasHost host;
    QVERIFY(host.loadAndWait(kTwoOnAPage));
    host.bus->fire(SelectByIdAction(QStringLiteral("a")));
    QTRY_COMPARE(selections(host), 1);
    host.bus->fire(SelectByIdAction(QStringLiteral("a")));
    // The count is 1 before the second action too, so only a settled canvas shows that no further
    // event came.
    settle(host);
    QCOMPARE(selections(host), 1);
}

QTEST_MAIN(TestCanvasSelection)
#include "tst_canvas_selection.moc"
