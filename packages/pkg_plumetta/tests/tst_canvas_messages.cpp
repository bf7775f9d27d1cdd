/*
 * Checks the text form of canvas messages and the two ways they travel. The table in
 * textForms_data pairs messages with the exact string that toString() must return. The bus test
 * fires actions and shows that delivery waits until Microtasks::drain() runs the queue. The
 * notification test has no such wait: dispatch() climbs the QObject parents at once, and its
 * result tells whether a listener stopped it.
 */
#include "pkg_plumetta/actions/canvas_actions.h"
#include "pkg_plumetta/events/canvas_events.h"
#include "pkg_plumetta/models/canvas_model.h"
#include "pkg_plumetta/models/element_model.h"
#include "pkg_plumetta/notifications/canvas_notifications.h"
#include "pkg_vantle_flux/microtasks.h"

#include <QTest>

#include <memory>

using MessagePtr = std::shared_ptr<const PlumettaMessage>;
// Lets QTest keep the pointer in a data column and hand it back through QFETCH. Shared ownership
// keeps a message alive from the data function until its row runs.
Q_DECLARE_METATYPE(MessagePtr)

class TestCanvasMessages : public QObject
{
    Q_OBJECT

private slots:
    void textForms_data();
    void textForms();
    void busDeliversLaterInFiringOrder();
    void notificationsWalkUpUntilStopped();
};

void TestCanvasMessages::textForms_data()
{
    QTest::addColumn<MessagePtr>("message");
    QTest::addColumn<QString>("text");
    // The parameter type turns a pointer to a concrete message into MessagePtr before it is
    // streamed, because QTest requires the streamed type to match the column type.
    auto row = [](const char* tag, MessagePtr message, const char* text) {
        QTest::newRow(tag) << message << QString::fromUtf8(text);
    };
    // Static, as is circle below: some rows hold the addresses of these models, and the rows run
    // after this function has returned. Locals would leave those messages with dangling pointers.
    static CanvasModel canvas;
    auto props = std::make_shared<ElementProperties>();
    props->id = QStringLiteral("c1");
    props->type = ElementType::circle;
    static ElementModel circle(nullptr, props, &canvas);

    row("add circle", std::make_shared<AddCircleAction>(), "action: AddCircleAction()");
    row("add triangle", std::make_shared<AddTriangleAction>(), "action: AddTriangleAction()");
    // The value 0.25 must not show up in the text, and the name in it lacks the Canvas prefix of
    // the class.
    row("zoom hides its value", std::make_shared<CanvasZoomAction>(0.25), "action: ZoomAction()");
    row("load", std::make_shared<LoadAction>(nullptr), "action: LoadAction(json: json))");
    row("convert", std::make_shared<ConvertAction>(nullptr), "action: ConvertAction(json: json))");
    row("duplicate", std::make_shared<DuplicateElementsAction>(nullptr), "action: DuplicateElementsAction()");
    row("edit", std::make_shared<EditByIdAction>(QStringLiteral("x")), "action: EditByIdAction(id: x)");
    row("reformat by id", std::make_shared<ReformatByIdAction>(QStringLiteral("t"), nullptr),
        "action: ReformatByIdAction(id: t)");
    row("select after load", std::make_shared<SelectByIdAfterCanvasLoadAction>(QStringLiteral("container")),
        "action: SelectByIdAfterCanvasLoadAction(id: container)");
    row("ungroup", std::make_shared<UngroupElementsByIdAction>(QStringLiteral("g")),
        "action: UngroupElementsByIdAction(id: g)");
    row("static text shows only the id", std::make_shared<UpdateStaticTextByIdAction>("t", "hidden"),
        "action: UpdateStaticTextByIdAction(id: t)");
    row("snap", std::make_shared<WithSnapAction>(true), "action: WithSnapAction(withSnap: true)");
    row("reload and select", std::make_shared<ReloadAndSelectByIdAction>(), "action: ReloadAndSelectByIdAction()");
    row("unselect by id", std::make_shared<UnselectByIdAction>(), "action: UnselectByIdAction()");
    // Two spaces follow "event:" so that the names line up with those after "action: "; both
    // prefixes are 8 characters long.
    row("page count", std::make_shared<CanvasPageCountEvent>(3), "event:  CanvasPageCountEvent(count: 3)");
    row("snap changed", std::make_shared<CanvasWithSnapChangedEvent>(false),
        "event:  CanvasWithSnapChangedEvent(snap: false)");
    row("colour selected", std::make_shared<ColorSelectedEvent>("FF0000"), "event:  ColorSelectedEvent()");
    row("document colours", std::make_shared<DocumentColorsEvent>(QStringList { "FF0000" }),
        "event:  DocumentColorsEvent()");
    // The model is shown by its id and type, c1 and circle, as set in props above.
    row("element changed", std::make_shared<ElementChangedEvent>(&circle),
        "event:  ElementChangedEvent(model: c1, ElementType.circle)");
    row("element unselected", std::make_shared<ElementUnselectedEvent>(&circle),
        "event:  ElementUnselectedEvent(model: c1, ElementType.circle)");
    row("load ready", std::make_shared<CanvasLoadReadyEvent>(), "event:  CanvasLoadReadyEvent()");
    row("no text controller", std::make_shared<TextEditingControllerEvent>(nullptr),
        "event:  TextEditingControllerEvent(controller: null)");
    // A controller that is not null appears by its class name, here that of the canvas.
    row("text controller", std::make_shared<TextEditingControllerEvent>(&canvas),
        "event:  TextEditingControllerEvent(controller: CanvasModel)");
}

void TestCanvasMessages::textForms()
{
    QFETCH(MessagePtr, message);
    QFETCH(QString, text);
    QCOMPARE(message->toString(), text);
}

void TestCanvasMessages::busDeliversLaterInFiringOrder()
{
    PlumettaEventBus bus;
    QObject owner;
    QStringList trace;
    QStringList commands;
    // Subscribing to the base type receives both actions fired below, while the next two
    // subscriptions receive their own type.
    bus.subscribe<PlumettaMessage>(&owner, [&](const PlumettaMessage& m) { trace << m.toString(); });
    bus.subscribe<AddCircleAction>(&owner, [&](const AddCircleAction&) { commands << "add"; });
    bus.subscribe<CloseFabAction>(&owner, [&](const CloseFabAction&) { commands << "close"; });
    bus.fire(CloseFabAction());
    bus.fire(AddCircleAction());
    // fire() must return before any receiver has run.
    QVERIFY(trace.isEmpty());
    // a receiver that subscribes after the fire misses it
    QStringList late;
    // Subscribed before the drain but after the fire, so the receivers are settled when a message
    // is fired, not when it is delivered.
    bus.subscribe<CloseFabAction>(&owner, [&](const CloseFabAction&) { late << "close"; });
    Microtasks::drain();
    // "close" comes first because it was fired first, although the receiver for "add" subscribed
    // earlier.
    QCOMPARE(commands, QStringList({ "close", "add" }));
    QCOMPARE(trace, QStringList({ "action: CloseFabAction()", "action: AddCircleAction()" }));
    QVERIFY(late.isEmpty());
}

void TestCanvasMessages::notificationsWalkUpUntilStopped()
{
    // Parents are declared before their children, so the children are destroyed first and no
    // parent tries to delete an object on the stack.
    QObject canvas;
    QObject pageLayout(&canvas);
    QObject element(&pageLayout);
    QStringList log;
    // Returning false lets the notification climb further; returning true ends the walk.
    PlumettaNotificationListener::listen<ElementReparentNotification>(&canvas, [&](const auto& n) {
        log << QStringLiteral("canvas %1 %2").arg(n.id, n.parentId);
        return false;
    });
    PlumettaNotificationListener::listen<PageSwapNotification>(&canvas, [&](const auto& n) {
        log << QStringLiteral("swap %1 %2").arg(n.from).arg(n.to);
        return false;
    });
    auto* stopper = PlumettaNotificationListener::listen<PageSwapNotification>(&pageLayout, [&](const auto&) {
        log << QStringLiteral("layout");
        return true;
    });
    // Passes pageLayout, which has no listener for this type, and reaches the canvas. Nobody stops
    // it, so dispatch() returns false.
    QVERIFY(!ElementReparentNotification("e", "p2", QPointF(1, 2)).dispatch(&element));
    // The layout's listener stops this one, so "swap 0 2" must be missing from the log.
    QVERIFY(PageSwapNotification(0, 2).dispatch(&element));
    // Deleting the listener object ends its listening, so the next swap climbs through to the
    // canvas.
    delete stopper;
    QVERIFY(!PageSwapNotification(1, 0).dispatch(&element));
    // listeners below the sender are not reached
    PlumettaNotificationListener::listen<PageSwapNotification>(&pageLayout, [&](const auto&) {
        log << QStringLiteral("below");
        return false;
    });
    // The walk starts at the sender itself: the canvas's own listener logs "swap 2 1", but "below"
    // is never logged.
    QVERIFY(!PageSwapNotification(2, 1).dispatch(&canvas));
    QCOMPARE(log, QStringList({ "canvas e p2", "layout", "swap 1 0", "swap 2 1" }));
}

QTEST_GUILESS_MAIN(TestCanvasMessages)
#include "tst_canvas_messages.moc"
