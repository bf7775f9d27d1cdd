/*
 * Checks the geometry of the element model without a canvas on screen: JSON text goes through
 * parse() into a CanvasModel, and anchor points, snapping, keeping an element on its page and
 * moving it to another page are read from the models. The test functions share that CanvasModel,
 * so each loads its own content with fromMap() before it looks anything up. Switching snapping
 * needs a provider for the event bus, and moving to a page needs a listener up the parent chain;
 * elsewhere a null context is passed.
 */
#include "pkg_core/vo/json_object_v2.h"
#include "pkg_plumetta/models/canvas_model.h"
#include "pkg_plumetta/models/element_model.h"
#include "pkg_plumetta/notifications/canvas_notifications.h"
#include "pkg_state_management/zv_provider.h"

#include <QTest>

namespace {

JsonMapPtr parse(const QString& text)
{
    return JsonObjectV2::fromJsonString(text).heldMap();
}

QString element(const char* type, const char* id, QPointF offset, QSizeF size, const QString& extra = {})
{
    // Six fixed decimals keep a value such as 305.000001 apart from 305, which the default of six
    // significant digits would not. The comma before extra is added here, so callers pass the bare
    // members.
    return QStringLiteral(R"({"type":"%1","id":"%2","offset":{"dx":%3,"dy":%4},"size":{"width":%5,"height":%6}%7})")
        .arg(QLatin1StringView(type), QLatin1StringView(id))
        .arg(offset.x(), 0, 'f', 6)
        .arg(offset.y(), 0, 'f', 6)
        .arg(size.width(), 0, 'f', 6)
        .arg(size.height(), 0, 'f', 6)
        .arg(extra.isEmpty() ? QString() : QStringLiteral(",") + extra);
}

// Pages p1 at (0, 0) and p2 at (220, 0), 210 x 297, or one page of the given size.
QString twoPages(const QString& onFirst)
{
    // chopped(1) takes off the page's closing brace, so that the children can be added before it
    // is closed again.
    return QStringLiteral(R"({"type":"plumetta","children":[)") + element("page", "p1", {}, { 210, 297 })
               .chopped(1)
        + QStringLiteral(R"(,"children":[)") + onFirst + QStringLiteral("]},")
        + element("page", "p2", { 220, 0 }, { 210, 297 }) + QStringLiteral("]}");
}

QString bigPage(const QString& children)
{
    return QStringLiteral(R"({"type":"plumetta","children":[)") + element("page", "p", {}, { 1000, 1000 }).chopped(1)
        + QStringLiteral(R"(,"children":[)") + children + QStringLiteral("]}]}");
}

} // namespace

class TestElementGeometry : public QObject
{
    Q_OBJECT

private slots:
    void anchors_data();
    void anchors();
    void selectedElementsAreNoCandidates();
    void snap_data();
    void snap();
    void keepOnPage_data();
    void keepOnPage();
    void canMoveToPage_data();
    void canMoveToPage();
    void moveToPageAsksTheCanvas();

private:
    CanvasModel m_canvas;
};

void TestElementGeometry::anchors_data()
{
    QTest::addColumn<QString>("child");
    QTest::addColumn<QList<QPointF>>("expected");
    using P = QList<QPointF>;
    QTest::newRow("rectangle corners then centre")
        << element("rectangle", "x", { 10, 20 }, { 30, 40 }) << P { { 10, 20 }, { 40, 20 }, { 40, 60 }, { 10, 60 }, { 25, 40 } };
    // The two right corners come first, then a point on the left edge for each 5 from y = 20 to
    // the bottom at 30, both ends included.
    QTest::newRow("grid rows by repeated addition")
        << element("grid", "x", { 10, 20 }, { 30, 10 }, QStringLiteral(R"("spacing":5)"))
        << P { { 40, 20 }, { 40, 30 }, { 10, 20 }, { 10, 25 }, { 10, 30 } };
    QTest::newRow("grid without pitch has no rows")
        << element("grid", "x", { 10, 20 }, { 30, 10 }) << P { { 40, 20 }, { 40, 30 } };
    QTest::newRow("grid of negative pitch")
        << element("grid", "x", { 10, 20 }, { 30, 10 }, QStringLiteral(R"("spacing":-2)")) << P { { 40, 20 }, { 40, 30 } };
    // Stroke 1 and spacing 2 make an inset of 3, hence y = 23 and the top markers at x = 13 and
    // 107. The offsets 5, 10 and 15 give points 5 apart: 26, 31 and 36.
    QTest::newRow("text baselines and top markers")
        << element("text", "x", { 10, 20 }, { 100, 30 },
               QStringLiteral(R"("strokeWidth":1,"spacing":2,"textOffsetsY":[5,10,15],"textComputedOffsetTop":4.0)"))
        << P { { 10, 20 }, { 110, 20 }, { 110, 50 }, { 10, 50 }, { 60, 35 }, { 10, 23 }, { 10, 26 }, { 10, 31 },
               { 10, 36 }, { 13, 20 }, { 107, 20 } };
    // its first baseline point falls on the top-left corner and is dropped as a duplicate
    QTest::newRow("text without spacing has no top markers")
        << element("text", "x", { 0, 0 }, { 10, 10 }, QStringLiteral(R"("textOffsetsY":[4])"))
        << P { { 0, 0 }, { 10, 0 }, { 10, 10 }, { 0, 10 }, { 5, 5 }, { 0, 6 } };
}

void TestElementGeometry::anchors()
{
    QFETCH(QString, child);
    QFETCH(QList<QPointF>, expected);
    m_canvas.fromMap(nullptr, parse(bigPage(child)));
    // The order counts as well, as the snap rows below show that the first of two equally near
    // candidates wins.
    QCOMPARE(m_canvas.modelById(QStringLiteral("x"))->getAnchorOffsets(false), expected);
}

void TestElementGeometry::selectedElementsAreNoCandidates()
{
    m_canvas.fromMap(nullptr,
        parse(bigPage(element("rectangle", "a", { 10, 10 }, { 20, 20 }) + QLatin1Char(',')
            + element("rectangle", "b", { 100, 10 }, { 20, 20 }))));
    ElementModel* page = m_canvas.modelById(QStringLiteral("p"));
    QCOMPARE(page->getAnchorOffsets().size(), 5 + 5 + 5);
    m_canvas.setSelected(nullptr, { m_canvas.modelById(QStringLiteral("a")) });
    const QList<QPointF> anchors = page->getAnchorOffsets();
    // a drops out once selected, or a dragged element would find its own points as targets; its
    // centre is (20, 20).
    QCOMPARE(anchors.size(), 10);
    QVERIFY(!anchors.contains(QPointF(20, 20)));
    // a grid of a pitch too fine to count still ends
    m_canvas.fromMap(nullptr,
        parse(bigPage(element("grid", "x", { 0, 0 }, { 10, 10 }, QStringLiteral(R"("spacing":1e-300)")))));
    // Two right corners plus the cap on rows; at a pitch of 1e-300 a height of 10 would otherwise
    // mean about 1e301 steps.
    QCOMPARE(m_canvas.modelById(QStringLiteral("x"))->getAnchorOffsets(false).size(),
        2 + ElementModel::MaxGridRowAnchors);
}

void TestElementGeometry::snap_data()
{
    QTest::addColumn<QString>("others");
    QTest::addColumn<double>("x");
    QTest::addColumn<bool>("withSnap");
    QTest::addColumn<QPointF>("expected");
    const QString wide = element("rectangle", "b", { 300, 300 }, { 100, 100 });
    // The limit is inclusive: a's left edge at 305 goes back to b's at 300.
    QTest::newRow("exactly 5 mm snaps") << wide << 305.0 << true << QPointF(-5, 0);
    QTest::newRow("just past 5 mm does not") << wide << 305.000001 << true << QPointF(0, 0);
    QTest::newRow("snapping off") << wide << 303.0 << false << QPointF(0, 0);
    // From 302 it is 2 to b at 300 and 2 to c at 304; b is listed first and gives -2. The next row
    // swaps them and gets 2.
    QTest::newRow("equal distance: first candidate wins")
        << wide + QLatin1Char(',') + element("rectangle", "c", { 304, 300 }, { 100, 100 }) << 302.0 << true
        << QPointF(-2, 0);
    QTest::newRow("equal distance, other order")
        << element("rectangle", "c", { 304, 300 }, { 100, 100 }) + QLatin1Char(',') + wide << 302.0 << true
        << QPointF(2, 0);
}

void TestElementGeometry::snap()
{
    QFETCH(QString, others);
    QFETCH(double, x);
    QFETCH(bool, withSnap);
    QFETCH(QPointF, expected);
    m_canvas.fromMap(nullptr, parse(bigPage(element("rectangle", "a", { x, 700 }, { 20, 20 }) + QLatin1Char(',') + others)));
    ElementModel* a = m_canvas.modelById(QStringLiteral("a"));
    m_canvas.setSelected(nullptr, { a });
    // Declared before host, so it is destroyed after it; the provider's lambda holds bus by
    // reference.
    PlumettaEventBus bus;
    QObject host;
    new ZVProvider<PlumettaEventBus>(&host, [&](QObject*) { return &bus; }, false);
    m_canvas.setWithSnap(&host, withSnap);
    QCOMPARE(a->getSnap(), expected);
    // Puts the switch back for whoever uses m_canvas next.
    m_canvas.setWithSnap(&host, true);
}

void TestElementGeometry::keepOnPage_data()
{
    QTest::addColumn<QPointF>("offset");
    QTest::addColumn<double>("angle");
    QTest::addColumn<QPointF>("expected");
    // An inset of 3 stays on the page: 210 - 3 = 207 on the right, and on the left 3 minus the
    // width of 20 is -17.
    QTest::newRow("wholly right comes back to the inset edge") << QPointF(300, 100) << 0.0 << QPointF(207, 100);
    QTest::newRow("wholly left") << QPointF(-50, 100) << 0.0 << QPointF(-17, 100);
    QTest::newRow("wholly above") << QPointF(50, -40) << 0.0 << QPointF(50, -7);
    QTest::newRow("wholly below") << QPointF(50, 400) << 0.0 << QPointF(50, 294);
    QTest::newRow("still overlapping stays") << QPointF(200, 290) << 0.0 << QPointF(200, 290);
    // The turn about the centre (220, 105) makes the outline 10 wide, from 215 to 225. Its left
    // edge goes to 207, which is 8 to the left, so the offset becomes 202.
    QTest::newRow("rotated outline counts") << QPointF(210, 100) << 90.0 << QPointF(202, 100);
}

void TestElementGeometry::keepOnPage()
{
    QFETCH(QPointF, offset);
    QFETCH(double, angle);
    QFETCH(QPointF, expected);
    m_canvas.fromMap(nullptr,
        parse(twoPages(element("rectangle", "a", offset, { 20, 10 }, QStringLiteral(R"("angle":%1)").arg(angle)))));
    ElementModel* a = m_canvas.modelById(QStringLiteral("a"));
    a->keepOnPage(nullptr);
    QCOMPARE(a->properties()->offset.x(), expected.x());
    QCOMPARE(a->properties()->offset.y(), expected.y());
}

void TestElementGeometry::canMoveToPage_data()
{
    QTest::addColumn<QString>("child");
    QTest::addColumn<bool>("expected");
    QTest::newRow("wholly on the other page") << element("rectangle", "a", { 230, 10 }, { 20, 20 }) << true;
    QTest::newRow("across the border stays") << element("rectangle", "a", { 200, 10 }, { 30, 20 }) << false;
    QTest::newRow("on its own page") << element("rectangle", "a", { 10, 10 }, { 20, 20 }) << false;
    // 410 + 20 = 430 is p2's right edge, 220 + 210, and reaching it is already too far.
    QTest::newRow("touching the right edge is outside")
        << element("rectangle", "a", { 410, 10 }, { 20, 20 }) << false;
}

void TestElementGeometry::canMoveToPage()
{
    QFETCH(QString, child);
    QFETCH(bool, expected);
    m_canvas.fromMap(nullptr, parse(twoPages(child)));
    QCOMPARE(m_canvas.modelById(QStringLiteral("a"))->canMoveToPage(), expected);
    QVERIFY(!m_canvas.root()->canMoveToPage());
}

void TestElementGeometry::moveToPageAsksTheCanvas()
{
    QObject canvasWidget;
    QObject elementWidget(&canvasWidget);
    QStringList log;
    // Listens on the parent object, while moveToPage() is given the child: the request has to
    // travel upwards.
    PlumettaNotificationListener::listen<ElementReparentNotification>(&canvasWidget, [&](const auto& n) {
        log << QStringLiteral("%1 -> %2 at %3,%4").arg(n.id, n.parentId).arg(n.offset.x()).arg(n.offset.y());
        return false;
    });
    m_canvas.fromMap(nullptr,
        parse(twoPages(element("rectangle", "a", { 230, 10 }, { 20, 20 }) + QLatin1Char(',')
            + element("container", "k", { 240, 40 }, { 20, 20 }))));
    // A container sends no request, although canMoveToPage() says yes for it.
    m_canvas.modelById(QStringLiteral("k"))->moveToPage(&elementWidget);
    QVERIFY(m_canvas.modelById(QStringLiteral("k"))->canMoveToPage());
    QVERIFY(log.isEmpty());
    m_canvas.modelById(QStringLiteral("a"))->moveToPage(&elementWidget);
    // The offset is given in p2's terms: 230 - 220 = 10 across, and 10 down as before.
    QCOMPARE(log, QStringList({ "a -> p2 at 10,10" }));
}

QTEST_GUILESS_MAIN(TestElementGeometry)
#include "tst_element_geometry.moc"
