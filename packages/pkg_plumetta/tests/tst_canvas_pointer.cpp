/*
 * Sends mouse and wheel events to the viewport of a canvas built by CanvasHost and checks what
 * they do to the selection, position, angle, size, zoom and offset in its models. A test typically
 * loads a small JSON document, selects something through the bus, acts through Mouse and then
 * reads the model or the list of recorded messages. The end of a drag within a page is compared
 * straight after the release, whereas selections and taps go through messages and timers and are
 * awaited with the QTRY macros. settled() serves checks that something did not happen, which could
 * otherwise pass merely by being too early.
 */
#include "canvas_host.h"

#include "pkg_plumetta/elements/plumetta_object.h"
#include "pkg_plumetta/handlers/canvas_pointer_handler.h"
#include "pkg_plumetta/handlers/plumetta_handle_layer.h"
#include "pkg_plumetta/handlers/plumetta_pointer_router.h"
#include "pkg_plumetta/models/element_model.h"
#include "pkg_vantle_flux/microtasks.h"

#include <QApplication>
#include <QLoggingCategory>
#include <QMouseEvent>
#include <QWheelEvent>

namespace {

// The second arg() call also scans the text that the first one filled in, so children must hold no
// place marker of its own: a leftover %1 in it would receive the width. Empty children give a page
// with an empty list.
QString onePage(const QString& children, double width = 210)
{
    return QStringLiteral(R"({"type":"plumetta","id":"plumetta","children":[
        {"type":"page","id":"p","size":{"width":%2,"height":297},"children":[%1]}]})")
        .arg(children)
        .arg(width);
}

// The extra text lands inside the rectangle's object, behind its size, so it must be empty or
// begin with a comma, as in ,"angle":90. It is filled in last, so a percent sign in it is not
// taken for a marker.
QString rect(const QString& id, double x, double y, double w, double h, const QString& extra = {})
{
    return QStringLiteral(R"({"type":"rectangle","id":"%1","offset":{"dx":%2,"dy":%3},"size":{"width":%4,"height":%5}%6})")
        .arg(id)
        .arg(x)
        .arg(y)
        .arg(w)
        .arg(h)
        .arg(extra);
}

// Mouse input sent straight to the canvas viewport, as a window system delivers it.
class Mouse
{
public:
    explicit Mouse(CanvasHost& host)
        : m_host(host)
    { }
    QWidget* viewport() const { return m_host.canvas->view()->viewport(); }
    // sendEvent() returns after the handlers have run and does not turn the event loop. A press
    // and release sent in a row therefore leave no time for a timer between them; a long press
    // needs a wait there.
    void send(QEvent::Type type, QPointF at, Qt::MouseButtons buttons, Qt::MouseButton button = Qt::LeftButton)
    {
        // Qt passes two things: the button that caused the event, and the buttons held down after
        // it. A press has the left button in both.
        QMouseEvent event(type, at, viewport()->mapToGlobal(at), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(viewport(), &event);
    }
    void press(QPointF at) { send(QEvent::MouseButtonPress, at, Qt::LeftButton); }
    void doublePress(QPointF at) { send(QEvent::MouseButtonDblClick, at, Qt::LeftButton); }
    // No button causes a move, but the left one is still reported as held; without it this would
    // be plain hovering instead of a drag.
    void move(QPointF at) { send(QEvent::MouseMove, at, Qt::LeftButton, Qt::NoButton); }
    // The left button is the cause of the release and is already missing from the held ones.
    void release(QPointF at) { send(QEvent::MouseButtonRelease, at, Qt::NoButton); }
    void click(QPointF at)
    {
        press(at);
        release(at);
    }
    // Qt delivers the second press of a double click as MouseButtonDblClick in place of an
    // ordinary press, so the sequence is press, release, double click, release.
    void doubleClick(QPointF at)
    {
        click(at);
        doublePress(at);
        release(at);
    }
    // Moves in two steps, to half the distance and then to all of it, so that a drag has both a
    // beginning and a continuation: 130 pixels arrive as 65 and then 130.
    void drag(QPointF from, QPointF to)
    {
        press(from);
        move((from + to) / 2);
        move(to);
        release(to);
    }
    // The viewport point of a point in an element's own frame.
    QPointF at(const QString& id, QPointF local) const
    {
        // mapToScene() takes the element's rotation, its parents and the zoom of the moment into
        // account, and mapFromScene() rounds to whole pixels. Tests therefore measure distances
        // from the returned point and don't rely on its exact place. The id must exist, as the
        // item is used unchecked.
        return QPointF(m_host.canvas->view()->mapFromScene(m_host.canvas->itemById(id)->mapToScene(local)));
    }
    QPointF centreOf(const QString& id) const
    {
        return at(id, m_host.canvas->itemById(id)->contentRect().center());
    }

private:
    CanvasHost& m_host;
};

// Keeps the order of the models, so comparing the result with a list also checks the order of
// selection or of children.
QStringList ids(const QList<ElementModel*>& models)
{
    QStringList result;
    for (const ElementModel* model : models)
        result << model->id();
    return result;
}

// Compares the axes separately, and a difference of exactly e already counts as too far.
bool near(QPointF a, QPointF b, double e = 1e-6)
{
    return std::abs(a.x() - b.x()) < e && std::abs(a.y() - b.y()) < e;
}

// A viewport point well to the right of a page 210 wide at scale 1, so a press here lands beside
// the page.
const QPointF kBackground(650, 400);

// No tap waits for the double-tap time any more and what the messages fired so far bring about is done: a tap or
// selection change that has not come by then does not come.
[[nodiscard]] bool settled(const CanvasHost& host)
{
    // Gives false at once instead of waiting out the double-tap time. Callers must first await the
    // tap's effect, or use input that should leave no tap pending, such as a drag or a finished
    // double tap.
    if (host.canvas->pointerRouter()->tapPending())
        return false;
    Microtasks::drain();
    return true;
}

} // namespace

// Qt Test runs the private slots in the order declared here, after initTestCase(), and calls a
// slot once per row of the _data slot of the same name. Each test builds its own CanvasHost, so
// apart from the static timeouts no canvas state passes from one to the next.
class TestCanvasPointer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QLoggingCategory::setFilterRules(QStringLiteral("*.info=false\n*.warning=false"));
        // Both timeouts are static, so they apply to the routers of all later tests. The
        // double-tap time has to stay well below the time the QTRY macros wait, since a single tap
        // is reported after it has run out.
        PlumettaPointerRouter::doubleTapTimeout = 60;
        PlumettaPointerRouter::longPressTimeout = 150;
    }
    void wheel_data();
    void wheel();
    void quickTapClearsTheSelection_data();
    void quickTapClearsTheSelection();
    void doubleTapOnTheBackground();
    void tapsOnElements();
    void longPressAddsASibling();
    void doubleTapStartsEditing();
    void disabledCanvasTakesNothing();
    void drag_data();
    void drag();
    void snapShownIsAppliedAtRelease();
    void dropOffThePageIsKeptOn();
    void dropWhollyOnAnotherPage();
    void containerDroppedOnAnotherPageBecomesAGroup();
    void noPanWhileSelected();
    void rotateHandle_data();
    void rotateHandle();
    void rotateHandleAbsent();
    void sizeHandles_data();
    void sizeHandles();
    void sizeHandleAtQuarterTurnKeepsItsAnchor();
    void sizeSnapBelowTheMinimum();
};

// The rows pin down a step of 0.0015 per unit of delta: 20 gives 0.03 and 100 gives 0.15. That is
// also the largest step, so 360 gives 0.15 and not 0.54. A delta below 1 counts as 1, so 0.5 gives
// 0.0015 and not 0.00075. Downwards zooms out.
void TestCanvasPointer::wheel_data()
{
    QTest::addColumn<double>("dy");
    QTest::addColumn<double>("change");
    QTest::newRow("20 down") << 20.0 << -0.03;
    QTest::newRow("20 up") << -20.0 << 0.03;
    QTest::newRow("100 down") << 100.0 << -0.15;
    QTest::newRow("360 up") << -360.0 << 0.15;
    QTest::newRow("below 1") << 0.5 << -0.0015;
}

void TestCanvasPointer::wheel()
{
    QFETCH(double, dy);
    QFETCH(double, change);
    CanvasHost host;
    QVERIFY(host.loadAndWait(onePage({})));
    CanvasModel* model = host.canvas->model();
    model->setScale(host.canvas, 2);
    model->setOffset(host.canvas, QPointF(-40, 30));
    const QPointF pointer(300, 200);
    // The canvas point beneath the pointer before zooming. It must still be there afterwards,
    // which means the offset has to change together with the scale. Starting from a scale other
    // than 1 and an offset other than zero makes an error in that sum visible.
    const QPointF under = CanvasPointerHandler::realPointerPosition(pointer, *model);
    if (std::abs(dy) < 1) {
        // A wheel reports whole units; finer deltas come from touchpads.
        CanvasPointerHandler::_ON_PointerSignal(host.canvas, pointer, dy, *model);
    } else {
        // Qt counts a wheel turned towards the user as negative, the handler's dy as positive,
        // hence the minus sign.
        QWheelEvent event(pointer, host.canvas->view()->viewport()->mapToGlobal(pointer), QPoint(),
            QPoint(0, int(-dy)), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(host.canvas->view()->viewport(), &event);
    }
    QVERIFY(std::abs(model->scale() - (2 + change)) < 1e-12);
    QVERIFY(near(CanvasPointerHandler::realPointerPosition(pointer, *model), under, 1e-9));
    // The zoom stops at its limits.
    model->setScale(host.canvas, 9.99);
    // 9.99 + 0.15 would be 10.14 and ends at 10; below, 0.51 - 0.15 would be 0.36 and ends at 0.5.
    CanvasPointerHandler::_ON_PointerSignal(host.canvas, pointer, -100, *model);
    QCOMPARE(model->scale(), 10.0);
    model->setScale(host.canvas, 0.51);
    CanvasPointerHandler::_ON_PointerSignal(host.canvas, pointer, 100, *model);
    QCOMPARE(model->scale(), 0.5);
}

void TestCanvasPointer::quickTapClearsTheSelection_data()
{
    QTest::addColumn<qint64>("held");
    QTest::addColumn<bool>("clears");
    QTest::newRow("released at once") << qint64(0) << true;
    QTest::newRow("held 150 ms") << qint64(150) << false;
}

// Both rows produce a CanvasTapEvent; what differs is whether the tap was short enough to clear
// the selection as well.
void TestCanvasPointer::quickTapClearsTheSelection()
{
    QFETCH(qint64, held);
    QFETCH(bool, clears);
    CanvasHost host;
    QVERIFY(host.loadAndWait(onePage(rect(QStringLiteral("r"), 20, 20, 40, 20))));
    qint64 now = 1000000;
    // Replaces the tap handler's clock by a local variable, so the time held is exact and does not
    // depend on how fast the test runs.
    host.canvas->pointerRouter()->tapHandler().now = [&now] { return now; };
    host.bus->fire(SelectByIdAction(QStringLiteral("r")));
    QTRY_COMPARE(host.canvas->model()->selected().size(), 1);
    Mouse mouse(host);
    mouse.press(kBackground);
    // The press must have been stamped with the old time before the clock moves on. Otherwise both
    // ends of the tap could read the later time and the hold would come out as 0 ms instead of
    // 150.
    if (held > 0)
        QTRY_COMPARE(host.canvas->pointerRouter()->tapHandler().lastTapDown(), now);
    now += held;
    mouse.release(kBackground);
    QTRY_VERIFY(host.messages.contains(QStringLiteral("event:  CanvasTapEvent()")));
    // The tap's last message: the clearing fired before it has been handled.
    QTRY_VERIFY(host.messages.contains(QStringLiteral("action: CloseFabAction()")));
    QVERIFY(settled(host));
    QCOMPARE(host.canvas->model()->selected().isEmpty(), clears);
}

void TestCanvasPointer::doubleTapOnTheBackground()
{
    CanvasHost host;
    QVERIFY(host.loadAndWait(onePage(rect(QStringLiteral("r"), 20, 20, 40, 20))));
    Mouse mouse(host);
    // Drops the messages that loading produced, so the checks below see those of the double click
    // alone.
    host.messages.clear();
    mouse.doubleClick(kBackground);
    QTRY_VERIFY(host.messages.contains(QStringLiteral("event:  CanvasDoubleTapEvent()")));
    QVERIFY(host.messages.contains(QStringLiteral("action: CanvasToggleZoomAction()")));
    QVERIFY(!host.messages.contains(QStringLiteral("event:  CanvasTapEvent()")));
    // While a text is edited a double tap is two taps.
    host.model(QStringLiteral("r"))->setEditing(host.canvas, true);
    host.messages.clear();
    mouse.doubleClick(kBackground);
    // Two tap events are expected from the same four mouse events that gave a single double-tap
    // event above.
    QTRY_COMPARE(host.messages.count(QStringLiteral("event:  CanvasTapEvent()")), 2);
    QVERIFY(!host.messages.contains(QStringLiteral("action: CanvasToggleZoomAction()")));
}

// The selection is awaited after a click so that one tap is finished before the next begins; two
// clicks on b are then two taps, the first selecting it and the second clearing it.
void TestCanvasPointer::tapsOnElements()
{
    CanvasHost host;
    QVERIFY(host.loadAndWait(onePage(rect(QStringLiteral("a"), 20, 20, 40, 20) + u','
        + rect(QStringLiteral("b"), 100, 20, 40, 20) + u',' + rect(QStringLiteral("n"), 20, 100, 40, 20, QStringLiteral(R"(,"withSelect":false)")))));
    Mouse mouse(host);
    // A press whose release was lost does not hold the next one back.
    mouse.press(kBackground);
    mouse.click(mouse.centreOf(QStringLiteral("a")));
    QTRY_COMPARE(ids(host.canvas->model()->selected()), QStringList { "a" });
    // A tap selects an element alone; a tap on the selected one clears.
    mouse.click(mouse.centreOf(QStringLiteral("b")));
    QTRY_COMPARE(ids(host.canvas->model()->selected()), QStringList { "b" });
    mouse.click(mouse.centreOf(QStringLiteral("b")));
    QTRY_VERIFY(host.canvas->model()->selected().isEmpty());
    // The band of 6 pixels around an element is the element's.
    mouse.click(mouse.at(QStringLiteral("a"), QPointF(-4, 10)));
    QTRY_COMPARE(ids(host.canvas->model()->selected()), QStringList { "a" });
    mouse.click(mouse.centreOf(QStringLiteral("a")));
    QTRY_VERIFY(host.canvas->model()->selected().isEmpty());
    // A non-selectable element is not selected; the page around it takes the tap.
    mouse.click(mouse.centreOf(QStringLiteral("n")));
    QTRY_COMPARE(ids(host.canvas->model()->selected()), QStringList { "p" });
    // Makes sure the next step really has a page that is both selected and movable lying beneath
    // b.
    QVERIFY(host.model(QStringLiteral("p"))->properties()->withMove);
    // The selected page does not keep the taps of what lies on it.
    QVERIFY(settled(host));
    mouse.click(mouse.centreOf(QStringLiteral("b")));
    QTRY_COMPARE(ids(host.canvas->model()->selected()), QStringList { "b" });
}

// The button stays down while QTRY turns the event loop, which lets the long-press time run out;
// releasing earlier would make it a tap.
void TestCanvasPointer::longPressAddsASibling()
{
    CanvasHost host;
    QVERIFY(host.loadAndWait(onePage(rect(QStringLiteral("a"), 20, 20, 40, 20) + u',' + rect(QStringLiteral("b"), 100, 20, 40, 20))));
    Mouse mouse(host);
    // With nothing selected a long press selects the element alone.
    mouse.press(mouse.centreOf(QStringLiteral("a")));
    QTRY_COMPARE(ids(host.canvas->model()->selected()), QStringList { "a" });
    mouse.release(mouse.centreOf(QStringLiteral("a")));
    // The release must not count as a tap on top of the long press, because a tap on the selected
    // element would clear it again.
    QVERIFY(settled(host));
    QCOMPARE(ids(host.canvas->model()->selected()), QStringList { "a" });
    mouse.press(mouse.centreOf(QStringLiteral("b")));
    // The second long press joins a and b in a new element with the id "container", which then is
    // the one selected element.
    QTRY_VERIFY(host.model(QStringLiteral("container")));
    mouse.release(mouse.centreOf(QStringLiteral("b")));
    QTRY_COMPARE(ids(host.canvas->model()->selected()), QStringList { "container" });
    QCOMPARE(ids(host.model(QStringLiteral("container"))->children()), QStringList({ "a", "b" }));
    // The container has no size handles; its frame is drawn.
    PlumettaObject* container = host.canvas->itemById(QStringLiteral("container"));
    QVERIFY(host.canvas->handleLayer()->showsFrame(*container));
    QVERIFY(!host.canvas->handleLayer()->showsSizeHandles(*container));
}

// A double tap edits an element that is already selected. On an unselected one it neither edits
// nor selects.
void TestCanvasPointer::doubleTapStartsEditing()
{
    CanvasHost host;
    QVERIFY(host.loadAndWait(onePage(rect(QStringLiteral("a"), 20, 20, 40, 20) + u',' + rect(QStringLiteral("b"), 100, 20, 40, 20))));
    Mouse mouse(host);
    mouse.doubleClick(mouse.centreOf(QStringLiteral("b")));
    // Has to come before the two negative checks: a selection still on its way would otherwise be
    // missed.
    QVERIFY(settled(host));
    QVERIFY(!host.messages.contains(QStringLiteral("action: EditByIdAction(id: b)")));
    QVERIFY(host.canvas->model()->selected().isEmpty());
    host.bus->fire(SelectByIdAction(QStringLiteral("a")));
    QTRY_COMPARE(host.canvas->model()->selected().size(), 1);
    mouse.doubleClick(mouse.centreOf(QStringLiteral("a")));
    QTRY_VERIFY(host.messages.contains(QStringLiteral("action: EditByIdAction(id: a)")));
    QTRY_VERIFY(host.model(QStringLiteral("a"))->isEditing());
    QCOMPARE(ids(host.canvas->model()->selected()), QStringList { "a" });
}

// With enabled set to false, taps, double taps, drags and the wheel must leave no message and no
// change of zoom or offset.
void TestCanvasPointer::disabledCanvasTakesNothing()
{
    CanvasHost host(PlumettaCanvasConfig { .scale = 1, .enabled = false, .withSnap = true, .availableFonts = {} });
    QVERIFY(host.loadAndWait(onePage(rect(QStringLiteral("a"), 20, 20, 40, 20))));
    Mouse mouse(host);
    host.messages.clear();
    mouse.click(mouse.centreOf(QStringLiteral("a")));
    mouse.doubleClick(kBackground);
    mouse.drag(kBackground, kBackground + QPointF(50, 50));
    QWheelEvent event(kBackground, kBackground, QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(mouse.viewport(), &event);
    QVERIFY(settled(host));
    QVERIFY(host.messages.isEmpty());
    QCOMPARE(host.canvas->model()->scale(), 1.0);
    QCOMPARE(host.canvas->model()->offset(), QPointF(0, 0));
}

// Mouse distances are in pixels and offsets in page units. At scale 2, 10 and 6 pixels are 5 and 3
// units, so (20, 20) becomes (25, 23). A locked axis keeps its 20 while the other one moves by the
// full distance.
void TestCanvasPointer::drag_data()
{
    QTest::addColumn<QString>("flags");
    QTest::addColumn<double>("scale");
    QTest::addColumn<QPointF>("by");
    QTest::addColumn<QPointF>("offset");
    QTest::newRow("10 px at scale 2") << QString() << 2.0 << QPointF(10, 6) << QPointF(25, 23);
    QTest::newRow("x locked") << QStringLiteral(R"(,"lockMovementX":true)") << 1.0 << QPointF(10, 6) << QPointF(20, 26);
    QTest::newRow("y locked") << QStringLiteral(R"(,"lockMovementY":true)") << 1.0 << QPointF(10, 6) << QPointF(30, 20);
}

void TestCanvasPointer::drag()
{
    QFETCH(QString, flags);
    QFETCH(double, scale);
    QFETCH(QPointF, by);
    QFETCH(QPointF, offset);
    CanvasHost host;
    QVERIFY(host.loadAndWait(onePage(rect(QStringLiteral("r"), 20, 20, 40, 20, flags))));
    // Snapping is switched off so that the end position follows from the mouse distance alone.
    host.bus->fire(WithSnapAction(false));
    host.canvas->model()->setScale(host.canvas, scale);
    host.bus->fire(SelectByIdAction(QStringLiteral("r")));
    QTRY_COMPARE(host.canvas->model()->selected().size(), 1);
    Mouse mouse(host);
    // Taken after the scale was set, since the same element centre lies at another pixel for
    // another scale.
    const QPointF from = mouse.centreOf(QStringLiteral("r"));
    mouse.press(from);
    mouse.move(from + by / 2);
    QVERIFY(host.canvas->model()->moving());
    mouse.move(from + by);
    mouse.release(from + by);
    // Compared without waiting: the offset must be written by the time the release has been
    // handled.
    QCOMPARE(host.model(QStringLiteral("r"))->properties()->offset, offset);
    QVERIFY(!host.canvas->model()->moving());
    QCOMPARE(host.canvas->model()->cursor(), Qt::ArrowCursor);
    // A drag is no tap: the element stays selected.
    QVERIFY(settled(host));
    QCOMPARE(host.canvas->model()->selected().size(), 1);
}

void TestCanvasPointer::snapShownIsAppliedAtRelease()
{
    CanvasHost host;
    // Snapping stays on here. The element o lies far below r, so its left edge can be met in x
    // while nothing pulls r in y.
    QVERIFY(host.loadAndWait(onePage(rect(QStringLiteral("r"), 10, 10, 20, 20) + u',' + rect(QStringLiteral("o"), 40, 100, 20, 20))));
    host.bus->fire(SelectByIdAction(QStringLiteral("r")));
    QTRY_COMPARE(host.canvas->model()->selected().size(), 1);
    Mouse mouse(host);
    const QPointF from = mouse.centreOf(QStringLiteral("r"));
    mouse.press(from);
    mouse.move(from + QPointF(4, 0));
    mouse.move(from + QPointF(8, 0));
    // Its right edge at 38 is 2 mm from o's left edge at 40.
    QCOMPARE(host.model(QStringLiteral("r"))->moveSnap(), QPointF(2, 0));
    mouse.release(from + QPointF(8, 0));
    // The start of 10, the drag of 8 and the snap of 2 add up to 20. The snap is kept apart from
    // the offset while dragging and must be back at zero afterwards, or it would count twice.
    QCOMPARE(host.model(QStringLiteral("r"))->properties()->offset, QPointF(20, 10));
    QCOMPARE(host.model(QStringLiteral("r"))->moveSnap(), QPointF(0, 0));
}

void TestCanvasPointer::dropOffThePageIsKeptOn()
{
    CanvasHost host;
    QVERIFY(host.loadAndWait(onePage(rect(QStringLiteral("r"), 10, 10, 20, 20))));
    host.bus->fire(WithSnapAction(false));
    host.bus->fire(SelectByIdAction(QStringLiteral("r")));
    QTRY_COMPARE(host.canvas->model()->selected().size(), 1);
    Mouse mouse(host);
    const QPointF from = mouse.centreOf(QStringLiteral("r"));
    // The drag takes the top to 10 - 100 = -90 and the bottom edge to -70. With the bottom edge
    // brought back to 3, the top of an element 20 high is at 3 - 20 = -17; x stays at 10.
    mouse.drag(from, from + QPointF(0, -100));
    // Wholly above the page: pulled back until its bottom edge is 3 mm inside.
    QCOMPARE(host.model(QStringLiteral("r"))->properties()->offset, QPointF(10, -17));
}

void TestCanvasPointer::dropWhollyOnAnotherPage()
{
    CanvasHost host;
    // Both rectangles go into one arg() call, which fills the markers in a single pass and does
    // not scan the inserted text.
    QVERIFY(host.loadAndWait(QStringLiteral(R"({"type":"plumetta","id":"plumetta","children":[
        {"type":"page","id":"p1","size":{"width":100,"height":100},"children":[%1,%2]},
        {"type":"page","id":"p2","size":{"width":100,"height":100}}]})")
                                 .arg(rect(QStringLiteral("r"), 10, 10, 20, 20), rect(QStringLiteral("s"), 60, 10, 20, 20))));
    host.bus->fire(WithSnapAction(false));
    // The drop depends on where the pages lie, so the layout must be finished before the drag: p2
    // starts at x = 130.
    QTRY_COMPARE(host.model(QStringLiteral("p2"))->properties()->offset, QPointF(130, 10));
    host.bus->fire(SelectByIdAction(QStringLiteral("r")));
    QTRY_COMPARE(host.canvas->model()->selected().size(), 1);
    Mouse mouse(host);
    const QPointF from = mouse.centreOf(QStringLiteral("r"));
    mouse.drag(from, from + QPointF(130, 0));
    // Polled while r changes its parent, so both the element and its parent are tested for null
    // before use, and r is looked up by id again on each try.
    QTRY_VERIFY(host.model(QStringLiteral("r")) && host.model(QStringLiteral("r"))->parentModel()
        && host.model(QStringLiteral("r"))->parentModel()->id() == QStringLiteral("p2"));
    // On the canvas r ends at 150, as p1 starts at 10 and r at 10 within it, plus the drag of 130.
    // Measured from p2 at 130 that is 20. The offset has to be converted to the new page's frame;
    // kept as it was dragged, it would read 140.
    QCOMPARE(host.model(QStringLiteral("r"))->properties()->offset, QPointF(20, 10));
    QCOMPARE(ids(host.model(QStringLiteral("p1"))->children()), QStringList { "s" });
}

void TestCanvasPointer::containerDroppedOnAnotherPageBecomesAGroup()
{
    CanvasHost host;
    QVERIFY(host.loadAndWait(QStringLiteral(R"({"type":"plumetta","id":"plumetta","children":[
        {"type":"page","id":"p1","size":{"width":100,"height":100},"children":[%1,%2]},
        {"type":"page","id":"p2","size":{"width":100,"height":100}}]})")
                                 .arg(rect(QStringLiteral("r"), 10, 10, 20, 20), rect(QStringLiteral("s"), 40, 10, 20, 20))));
    host.bus->fire(WithSnapAction(false));
    QTRY_COMPARE(host.model(QStringLiteral("p2"))->properties()->offset, QPointF(130, 10));
    // Selecting s while r is selected joins the two in a container, the same result as a long
    // press on a second element.
    host.bus->fire(SelectByIdAction(QStringLiteral("r")));
    host.bus->fire(SelectByIdAction(QStringLiteral("s")));
    QTRY_VERIFY(host.model(QStringLiteral("container")) && host.canvas->model()->isSelected(host.model(QStringLiteral("container"))));
    Mouse mouse(host);
    // The middle of r and s is at x = 35, in the gap between r's right edge at 30 and s's left
    // edge at 40, so the press falls on neither of them.
    const QPointF from = mouse.centreOf(QStringLiteral("container"));
    mouse.drag(from, from + QPointF(130, 0));
    QTRY_VERIFY(host.model(QStringLiteral("p2")) && host.model(QStringLiteral("p2"))->children().size() == 1);
    const ElementModel* group = host.model(QStringLiteral("p2"))->children().first();
    // The container exists for the selection; once dropped, its elements stay together in a
    // lasting group, in the same order, and the id "container" is gone.
    QCOMPARE(group->type(), ElementType::group);
    QCOMPARE(ids(group->children()), QStringList({ "r", "s" }));
    QVERIFY(host.model(QStringLiteral("p1"))->children().isEmpty());
    QVERIFY(!host.model(QStringLiteral("container")));
}

// The same drag on the background is made twice. With nothing selected it moves the canvas by (30,
// 20); with r selected the offset stays as it was, and r stays selected because a drag is not a
// tap.
void TestCanvasPointer::noPanWhileSelected()
{
    CanvasHost host;
    QVERIFY(host.loadAndWait(onePage(rect(QStringLiteral("r"), 10, 10, 20, 20))));
    Mouse mouse(host);
    mouse.drag(kBackground, kBackground + QPointF(30, 20));
    QCOMPARE(host.canvas->model()->offset(), QPointF(30, 20));
    host.bus->fire(SelectByIdAction(QStringLiteral("r")));
    QTRY_COMPARE(host.canvas->model()->selected().size(), 1);
    mouse.drag(kBackground, kBackground + QPointF(30, 20));
    QCOMPARE(host.canvas->model()->offset(), QPointF(30, 20));
    QVERIFY(settled(host));
    QCOMPARE(host.canvas->model()->selected().size(), 1);
}

// One pixel down is one degree. 350 + 20 would be 370 and stops at 360, 10.5 + 2 = 12.5 is rounded
// to 13, and 10 - 15 gives -5: angles below zero are neither stopped nor wrapped round to 355.
void TestCanvasPointer::rotateHandle_data()
{
    QTest::addColumn<double>("from");
    QTest::addColumn<int>("down");
    QTest::addColumn<double>("to");
    QTest::newRow("30 down from 10") << 10.0 << 30 << 40.0;
    QTest::newRow("20 down from 350 stops at 360") << 350.0 << 20 << 360.0;
    QTest::newRow("12.5 rounds to 13") << 10.5 << 2 << 13.0;
    QTest::newRow("up turns back") << 10.0 << -15 << -5.0;
}

void TestCanvasPointer::rotateHandle()
{
    QFETCH(double, from);
    QFETCH(int, down);
    QFETCH(double, to);
    CanvasHost host;
    QVERIFY(host.loadAndWait(onePage(rect(QStringLiteral("r"), 40, 60, 100, 40, QStringLiteral(R"(,"angle":%1)").arg(from)))));
    host.bus->fire(SelectByIdAction(QStringLiteral("r")));
    QTRY_COMPARE(host.canvas->model()->selected().size(), 1);
    Mouse mouse(host);
    // The handle is reached 18 in from the right edge of the 100 wide element, at half its height.
    // at() turns the point along with the element, so it fits whatever angle the row starts from.
    const QPointF handle = mouse.at(QStringLiteral("r"), QPointF(100 - 18, 20));
    QVERIFY(host.canvas->handleLayer()->handleAt(host.canvas->view()->mapToScene(handle.toPoint())));
    mouse.press(handle);
    // Integer division is enough for an intermediate step: -15 gives -7, and the final angle
    // depends on the full distance.
    mouse.move(handle + QPointF(0, down / 2));
    QVERIFY(host.canvas->model()->rotating());
    mouse.move(handle + QPointF(0, down));
    mouse.release(handle + QPointF(0, down));
    QCOMPARE(host.model(QStringLiteral("r"))->properties()->angle, to);
    QVERIFY(!host.canvas->model()->rotating());
    QVERIFY(settled(host));
    QCOMPARE(host.canvas->model()->selected().size(), 1);
}

// The width on the screen decides, not the element's own: 60 at scale 1 is 60 pixels and has no
// rotate handle, at scale 1.5 it is 90 pixels and has one. Size handles are shown on the narrow
// element regardless.
void TestCanvasPointer::rotateHandleAbsent()
{
    CanvasHost host;
    QVERIFY(host.loadAndWait(onePage(rect(QStringLiteral("narrow"), 20, 20, 60, 40) + u','
        + rect(QStringLiteral("wide"), 20, 100, 100, 40) + u',' + rect(QStringLiteral("other"), 20, 200, 100, 40))));
    PlumettaHandleLayer* layer = host.canvas->handleLayer();
    host.bus->fire(SelectByIdAction(QStringLiteral("narrow")));
    QTRY_COMPARE(host.canvas->model()->selected().size(), 1);
    QVERIFY(!layer->showsRotateHandle(*host.canvas->itemById(QStringLiteral("narrow"))));
    QVERIFY(layer->showsSizeHandles(*host.canvas->itemById(QStringLiteral("narrow"))));
    // Wide enough on the screen once zoomed in.
    host.canvas->model()->setScale(host.canvas, 1.5);
    QVERIFY(layer->showsRotateHandle(*host.canvas->itemById(QStringLiteral("narrow"))));
    host.canvas->model()->setScale(host.canvas, 1);
    // Without this, selecting "wide" on top of "narrow" would join both in a container.
    host.bus->fire(UnselectAllAction());
    host.bus->fire(SelectByIdAction(QStringLiteral("wide")));
    QTRY_COMPARE(ids(host.canvas->model()->selected()), QStringList { "wide" });
    QVERIFY(layer->showsRotateHandle(*host.canvas->itemById(QStringLiteral("wide"))));
    host.model(QStringLiteral("wide"))->setLockRotation(host.canvas, true);
    QVERIFY(!layer->showsRotateHandle(*host.canvas->itemById(QStringLiteral("wide"))));
    host.model(QStringLiteral("wide"))->setLockRotation(host.canvas, false);
    // Two selected: neither has a rotate or size handle.
    host.canvas->model()->setSelected(host.canvas, { host.model(QStringLiteral("wide")), host.model(QStringLiteral("other")) });
    QVERIFY(!layer->showsRotateHandle(*host.canvas->itemById(QStringLiteral("wide"))));
    QVERIFY(!layer->showsSizeHandles(*host.canvas->itemById(QStringLiteral("wide"))));
    QVERIFY(layer->showsFrame(*host.canvas->itemById(QStringLiteral("wide"))));
}

void TestCanvasPointer::sizeHandles_data()
{
    QTest::addColumn<QString>("flags");
    QTest::addColumn<int>("handle");
    QTest::addColumn<QPointF>("by");
    QTest::addColumn<QSizeF>("size");
    QTest::addColumn<QPointF>("offset");
    using H = ElementSizeHandler::Handle;
    // The element starts as 40 by 20 at (40, 60), and the corner opposite the handle must stay
    // put. Dragging the top left by (10, 5) gives 30 by 15 at (50, 65), so the bottom right
    // remains at (80, 80).
    QTest::newRow("bottom-right") << QString() << int(H::bottomRight) << QPointF(10, 5) << QSizeF(50, 25) << QPointF(40, 60);
    QTest::newRow("top-left") << QString() << int(H::topLeft) << QPointF(10, 5) << QSizeF(30, 15) << QPointF(50, 65);
    QTest::newRow("far inwards stops at 14") << QString() << int(H::bottomRight) << QPointF(-100, -100) << QSizeF(14, 14) << QPointF(40, 60);
    QTest::newRow("bottom-centre of a narrow one") << QString() << int(H::bottomCenter) << QPointF(0, 10) << QSizeF(40, 30) << QPointF(40, 60);
    // The height follows the width: 40 + 20 = 60 wide at a ratio of 2 to 1 makes 30 high, and the
    // 3 dragged downwards has no effect.
    QTest::newRow("aspect ratio") << QStringLiteral(R"(,"withAspectRatio":true)") << int(H::bottomRight) << QPointF(20, 3)
                                  << QSizeF(60, 30) << QPointF(40, 60);
    QTest::newRow("side handle ignores the ratio") << QStringLiteral(R"(,"withAspectRatio":true)") << int(H::rightCenter)
                                                   << QPointF(20, 3) << QSizeF(60, 20) << QPointF(40, 60);
}

void TestCanvasPointer::sizeHandles()
{
    QFETCH(QString, flags);
    QFETCH(int, handle);
    QFETCH(QPointF, by);
    QFETCH(QSizeF, size);
    QFETCH(QPointF, offset);
    CanvasHost host;
    QVERIFY(host.loadAndWait(onePage(rect(QStringLiteral("r"), 40, 60, 40, 20, flags))));
    host.bus->fire(WithSnapAction(false));
    host.canvas->model()->setScale(host.canvas, 2);
    host.bus->fire(SelectByIdAction(QStringLiteral("r")));
    QTRY_COMPARE(host.canvas->model()->selected().size(), 1);
    Mouse mouse(host);
    ElementModel* model = host.model(QStringLiteral("r"));
    // The box is in the element's own frame and depends on the canvas model, so it is computed
    // after the scale is set; the size passed in must match the rectangle loaded above.
    const QRectF box = ElementSizeHandler::handleRect(ElementSizeHandler::Handle(handle), QSizeF(40, 20), *host.canvas->model(), *model);
    const QPointF at = mouse.at(QStringLiteral("r"), box.center());
    mouse.press(at);
    // Millimetres at scale 2 are two pixels; every move counts from the press.
    mouse.move(at + by);
    mouse.move(at + by * 2);
    QVERIFY(host.canvas->model()->sizing());
    // Repeats the previous position. If moves were added up, a row with 10 in x would reach 10 +
    // 20 + 20 = 50 pixels, or 25 units, in place of 10.
    mouse.move(at + by * 2);
    mouse.release(at + by * 2);
    QCOMPARE(model->properties()->size, size);
    QCOMPARE(model->properties()->offset, offset);
    QVERIFY(!host.canvas->model()->sizing());
}

void TestCanvasPointer::sizeHandleAtQuarterTurnKeepsItsAnchor()
{
    CanvasHost host;
    QVERIFY(host.loadAndWait(onePage(rect(QStringLiteral("r"), 60, 60, 40, 20, QStringLiteral(R"(,"angle":90)")))));
    host.bus->fire(WithSnapAction(false));
    host.bus->fire(SelectByIdAction(QStringLiteral("r")));
    QTRY_COMPARE(host.canvas->model()->selected().size(), 1);
    Mouse mouse(host);
    ElementModel* model = host.model(QStringLiteral("r"));
    // Corners 1 and 2 are the ends of the element's right edge. The lambda reads them anew on each
    // call, while anchor keeps the point from before the drag.
    const auto rightCentre = [&] { return model->rotatedCorners().at(1) / 2 + model->rotatedCorners().at(2) / 2; };
    const QPointF anchor = rightCentre();
    const QRectF box = ElementSizeHandler::handleRect(ElementSizeHandler::Handle::leftCenter, QSizeF(40, 20), *host.canvas->model(), *model);
    const QPointF at = mouse.at(QStringLiteral("r"), box.center());
    // Turned a quarter, the element's left lies up on the screen.
    mouse.press(at);
    mouse.move(at + QPointF(0, -5));
    mouse.move(at + QPointF(0, -10));
    mouse.release(at + QPointF(0, -10));
    // Moving up 10 pixels pulls the left edge outwards, so the width grows from 40 to 50 although
    // the mouse did not move in x.
    QCOMPARE(model->properties()->size, QSizeF(50, 20));
    QVERIFY(near(rightCentre(), anchor, 1e-9));
}

void TestCanvasPointer::sizeSnapBelowTheMinimum()
{
    CanvasHost host;
    QVERIFY(host.loadAndWait(onePage(rect(QStringLiteral("r"), 50, 50, 40, 20) + u',' + rect(QStringLiteral("o"), 79, 150, 20, 20))));
    host.bus->fire(SelectByIdAction(QStringLiteral("r")));
    QTRY_COMPARE(host.canvas->model()->selected().size(), 1);
    Mouse mouse(host);
    ElementModel* model = host.model(QStringLiteral("r"));
    const QRectF box = ElementSizeHandler::handleRect(ElementSizeHandler::Handle::leftCenter, QSizeF(40, 20), *host.canvas->model(), *model);
    const QPointF at = mouse.at(QStringLiteral("r"), box.center());
    mouse.press(at);
    // Shrinking by 100 would leave -60, so the width stops at 14. The right edge is fixed at 50 +
    // 40 = 90, which puts the left edge at 76.
    mouse.move(at + QPointF(100, 0));
    QCOMPARE(model->properties()->size.width(), 14.0);
    // Now 3 mm from o's left edge, the snap takes the element below the minimum.
    mouse.move(at + QPointF(100, 0));
    // The mouse has not moved since the first step, so the further change comes from the snap: the
    // left edge goes from 76 to 79 and the width becomes 90 - 79 = 11. The minimum limits the
    // drag, not the snap that follows it.
    mouse.release(at + QPointF(100, 0));
    QCOMPARE(model->properties()->size.width(), 11.0);
    // Offset plus width must still give the right edge at 90, so the snap may not shift the
    // element as a whole.
    QCOMPARE(model->properties()->offset.x() + 11, 90.0);
}

// Supplies main() with the application object that widgets need. The moc include below is required
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestCanvasPointer)
#include "tst_canvas_pointer.moc"
