/*
 * Tests CanvasModel and ElementModel without a real canvas: loading a document, which setters
 * notify, and which events reach the bus. A change can show up in three places, namely the changed
 * signal, the script hooks and the messages on the event bus, and the helpers below record the
 * last two. Part of this runs later, in a microtask or after a frame, so the tests call
 * Microtasks::drain() or runFrame() before they compare. The tests share m_context, through which
 * the models find the bus, the scripts and the canvas.
 */
#include "pkg_core/vo/json_object_v2.h"
#include "pkg_core_vantle/extensions/navigator_key.h"
#include "pkg_plumetta/events/canvas_events.h"
#include "pkg_plumetta/interfaces/i_plumetta_canvas.h"
#include "pkg_plumetta/models/canvas_model.h"
#include "pkg_plumetta/models/element_model.h"
#include "pkg_plumetta/providers/plumetta_scripting_provider.h"
#include "pkg_state_management/zv_provider.h"
#include "pkg_vantle_flux/microtasks.h"

#include <QSignalSpy>
#include <QTest>
#include <QWidget>

namespace {

// Records the hooks; the canvas model's state is read where a script would read it.
class RecordingScripts : public PlumettaScriptingProvider
{
public:
    void onBeforeRender(QObject*, CanvasModel&) override { log << QStringLiteral("before"); }
    void onAfterRender() override { log << QStringLiteral("after"); }
    QStringList log;
};

// Holds post-frame callbacks until the test runs the frame.
class FrameCanvas : public IPlumettaCanvas
{
public:
    void postFrameCallback(std::function<void()> callback) override { callbacks.append(std::move(callback)); }
    void runFrame()
    {
        // The list is emptied before the callbacks run, so one that asks for another frame is kept
        // for the next runFrame() and does not change the list being walked.
        const auto pending = std::exchange(callbacks, {});
        for (const auto& callback : pending)
            callback();
    }
    QList<std::function<void()>> callbacks;
};

JsonMapPtr parse(const QString& text)
{
    return JsonObjectV2::fromJsonString(text).heldMap();
}

// A root with two pages. Page p1 holds rectangle r and group g, with text t inside the group; p2
// is empty. The tests look the elements up by these ids, so a change here touches many of them.
const QString kDocument = QStringLiteral(
    R"({"type":"plumetta","children":[{"type":"page","id":"p1","size":{"width":210.0,"height":297.0},"children":[)"
    R"({"type":"rectangle","id":"r","fillColors":["FFFF0000"]},)"
    R"({"type":"group","id":"g","children":[{"type":"text","id":"t"}]}]},)"
    R"({"type":"page","id":"p2","offset":{"dx":220.0,"dy":0.0},"size":{"width":210.0,"height":297.0}}]})");

// Collects the text forms of the element events of a bus.
class EventLog : public QObject
{
public:
    explicit EventLog(PlumettaEventBus& bus)
    {
        // The text is taken while the message is being delivered, so the log keeps no reference to
        // the message itself.
        bus.subscribe<PlumettaMessage>(this, [this](const PlumettaMessage& m) { texts << m.toString(); });
    }
    QStringList texts;
};

} // namespace

class TestPlumettaModels : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void buildsModelsInWidgetOrder();
    void settersThatMustNotNotify_data();
    void settersThatMustNotNotify();
    void selectedElementAnnouncesGestures();
    void listSettersCompareIdentity();
    void setChildrenNotifiesInAMicrotask();
    void scriptingHooksDelayTheChangedEvent();
    void getPageAndText();
    void canvasSetters();
    void reloadKeepsCachesAndClearsSelection();

private:
    QObject m_context;
    // Not owned here: init() looks it up through the context after making the provider that
    // creates it.
    PlumettaEventBus* m_bus = nullptr;
};

// Qt Test calls init() before each test function and each data row, and each call makes a new bus.
void TestPlumettaModels::init()
{
    qDeleteAll(m_context.children());
    new ZVProvider<PlumettaEventBus>(&m_context, [](QObject*) { return new PlumettaEventBus; });
    m_bus = ZVProvider<PlumettaEventBus>::maybeOf(&m_context);
}

void TestPlumettaModels::buildsModelsInWidgetOrder()
{
    CanvasModel canvas;
    QSignalSpy changed(&canvas, &ZVChangeNotifier::changed);
    canvas.fromMap(&m_context, parse(kDocument));
    QStringList order;
    for (const ElementModel* m : canvas.idMapModels())
        order << m->id();
    // Parents come before their children and siblings keep the document's order: group g is
    // followed by its text t before page p2 has its turn.
    QCOMPARE(order, QStringList({ "plumetta", "p1", "r", "g", "t", "p2" }));
    // The list holds just the root; the pages hang below it as its children, although all six
    // models are in the id map.
    QCOMPARE(canvas.elementModels().size(), 1);
    QCOMPARE(canvas.root()->properties()->size, QSizeF(999, 999));
    QCOMPARE(canvas.root()->children().size(), 2);
    QVERIFY(canvas.isNotEmpty());
    // fromMap notifies at once; the element-model list notifies once more in a microtask
    QCOMPARE(changed.count(), 1);
    Microtasks::drain();
    QCOMPARE(changed.count(), 2);
}

void TestPlumettaModels::settersThatMustNotNotify_data()
{
    // The column holds the setter call itself, so one test body serves all rows. The rows pass
    // what a default ElementProperties already holds, such as angle 0, size 50 by 50 or a black
    // stroke, and therefore depend on those defaults.
    QTest::addColumn<std::function<void(ElementModel&, QObject*)>>("set");
    using Set = std::function<void(ElementModel&, QObject*)>;
    QTest::newRow("same angle") << Set([](ElementModel& m, QObject* c) { m.setAngle(c, 0); });
    QTest::newRow("same offset") << Set([](ElementModel& m, QObject* c) { m.setOffset(c, QPointF()); });
    QTest::newRow("same size") << Set([](ElementModel& m, QObject* c) { m.setSize(c, QSizeF(50, 50)); });
    QTest::newRow("same stroke colour") << Set([](ElementModel& m, QObject* c) { m.setStrokeColor(c, Qt::black); });
    QTest::newRow("same fill list changed in place") << Set([](ElementModel& m, QObject* c) {
        // A reference to the element's own list, so the setter receives the very list it already
        // holds. Blue is in place before the call, and a comparison by identity finds nothing new.
        QList<QColor>& fills = m.properties()->fillColors;
        fills[0] = Qt::blue;
        m.setFillColors(c, fills);
    });
    QTest::newRow("size handles already off") << Set([](ElementModel& m, QObject* c) {
        // Written straight into the properties, past the setter, so that the call below finds the
        // handles already off.
        m.properties()->withSize = false;
        m.setWithSize(c);
    });
    QTest::newRow("same enum") << Set([](ElementModel& m, QObject* c) { m.setLineMode(c, LineMode::east); });
    QTest::newRow("same box") << Set([](ElementModel& m, QObject* c) { m.setTrimbox(c, PdfRect(0, 0, 0, 0)); });
}

void TestPlumettaModels::settersThatMustNotNotify()
{
    QFETCH(std::function<void(ElementModel&, QObject*)>, set);
    CanvasModel canvas;
    // The provider must be on the context before the setter runs, or the log checked below would
    // stay empty for lack of a recorder and prove nothing.
    auto* scripts = new ZVProvider<PlumettaScriptingProvider>(&m_context, [](QObject*) { return new RecordingScripts; });
    ElementModel model(m_bus, std::make_shared<ElementProperties>(), &canvas);
    EventLog events(*m_bus);
    QSignalSpy changed(&model, &ZVChangeNotifier::changed);
    set(model, &m_context);
    // Events and some notifications come in a microtask. Without the drain a late one would go
    // unseen and the zero counts would pass too easily.
    Microtasks::drain();
    QCOMPARE(changed.count(), 0);
    QCOMPARE(static_cast<RecordingScripts*>(scripts->value())->log, QStringList());
    QCOMPARE(events.texts, QStringList());
}

void TestPlumettaModels::selectedElementAnnouncesGestures()
{
    CanvasModel canvas;
    canvas.fromMap(&m_context, parse(kDocument));
    // Lets whatever the load left pending run out before the log starts, so that the log holds
    // only the events of the setters below.
    Microtasks::drain();
    ElementModel* rect = canvas.modelById(QStringLiteral("r"));
    EventLog events(*m_bus);
    rect->setOffset(&m_context, QPointF(1, 1));
    Microtasks::drain();
    // While the rectangle is not selected a move gives only the general changed event, with no
    // moving event.
    QCOMPARE(events.texts, QStringList({ "event:  ElementChangedEvent(model: r, ElementType.rectangle)" }));
    events.texts.clear();
    canvas.setSelected(&m_context, { rect });
    rect->setOffset(&m_context, QPointF(2, 1));
    rect->setAngle(&m_context, 5);
    rect->setSize(&m_context, QSizeF(5, 5));
    rect->setRadius(&m_context, 2);
    Microtasks::drain();
    // Four setters give seven events. Offset, angle and size each send the changed event followed
    // by the event of their gesture; the radius has no gesture and sends the changed event alone.
    QCOMPARE(events.texts,
        QStringList({ "event:  ElementChangedEvent(model: r, ElementType.rectangle)",
            "event:  ElementMovingEvent(model: r, ElementType.rectangle)",
            "event:  ElementChangedEvent(model: r, ElementType.rectangle)",
            "event:  ElementRotatingEvent(model: r, ElementType.rectangle)",
            "event:  ElementChangedEvent(model: r, ElementType.rectangle)",
            "event:  ElementSizingEvent(model: r, ElementType.rectangle)",
            "event:  ElementChangedEvent(model: r, ElementType.rectangle)" }));
    // Selection also turns on the move flag of the chosen element; the text, which was not
    // selected, keeps it off.
    QVERIFY(rect->withMove());
    QVERIFY(!canvas.modelById(QStringLiteral("t"))->withMove());
}

void TestPlumettaModels::listSettersCompareIdentity()
{
    CanvasModel canvas;
    ElementModel model(m_bus, std::make_shared<ElementProperties>(), &canvas);
    QSignalSpy changed(&model, &ZVChangeNotifier::changed);
    // an equal but separate list is a change
    QList<QColor> fills { QColor(0x9E, 0x9E, 0x9E) };
    model.setFillColors(&m_context, fills);
    QCOMPARE(changed.count(), 1);
    // After the first call the stored list and fills share their data, since QList copies share
    // until one is written to. The setter recognises the shared data and stays silent.
    model.setFillColors(&m_context, fills);
    QCOMPARE(changed.count(), 1);
    QList<QColor> copy = model.properties()->fillColors;
    // Writing through the copy detaches it: the stored list keeps its grey, and the copy now has
    // data of its own, which counts as a change.
    copy[0] = Qt::red;
    model.setFillColors(&m_context, copy);
    QCOMPARE(changed.count(), 2);
    QCOMPARE(model.properties()->fillColors.first(), QColor(Qt::red));
    const QStringList order { "a", "b" };
    model.setChildOrder(&m_context, order);
    model.setChildOrder(&m_context, order);
    // One more than before: the first call with the order notifies, the second passes the same
    // shared list.
    QCOMPARE(changed.count(), 3);
}

void TestPlumettaModels::setChildrenNotifiesInAMicrotask()
{
    CanvasModel canvas;
    auto parentProps = std::make_shared<ElementProperties>();
    parentProps->id = QStringLiteral("parent");
    ElementModel parent(m_bus, parentProps, &canvas);
    QSignalSpy changed(&parent, &ZVChangeNotifier::changed);
    auto childProps = std::make_shared<ElementProperties>();
    childProps->id = QStringLiteral("c");
    ElementModel first(m_bus, childProps, &canvas, &parent);
    ElementModel other(m_bus, std::make_shared<ElementProperties>(), &canvas, &parent);
    // Shares its properties, and so the id "c", with first. It replaces first among the parent's
    // children and in the canvas's id map, and goes to the end of the list, after other.
    ElementModel again(m_bus, childProps, &canvas, &parent);
    QCOMPARE(parent.children(), QList<ElementModel*>({ &other, &again }));
    QCOMPARE(canvas.modelById(QStringLiteral("c")), &again);
    // skipped without a mounted navigator
    Microtasks::drain();
    QCOMPARE(changed.count(), 0);
    QWidget root;
    // The notification needs a current context on the navigator key; any widget will do here.
    navigatorKey.setCurrentContext(&root);
    parent.setChildren({ &again });
    // Still zero straight after the call: the notification waits for the microtask queue.
    QCOMPARE(changed.count(), 0);
    Microtasks::drain();
    QCOMPARE(changed.count(), 1);
    // The key outlives this test while root is a local, so it must not go on pointing at root.
    navigatorKey.setCurrentContext(nullptr);
}

void TestPlumettaModels::scriptingHooksDelayTheChangedEvent()
{
    CanvasModel canvas;
    auto* scripts = new ZVProvider<PlumettaScriptingProvider>(&m_context, [](QObject*) { return new RecordingScripts; });
    auto* hooks = static_cast<RecordingScripts*>(scripts->value());
    FrameCanvas frame;
    new ZVProvider<IPlumettaCanvas>(&m_context, [&](QObject*) { return &frame; }, false);
    ElementModel model(m_bus, std::make_shared<ElementProperties>(), &canvas);
    EventLog events(*m_bus);
    QSignalSpy changed(&model, &ZVChangeNotifier::changed);
    model.setStrokeWidth(&m_context, 1);
    // The before hook and the changed signal come inside the setter call; the after hook and the
    // bus event wait for the frame.
    QCOMPARE(hooks->log, QStringList({ "before" }));
    QCOMPARE(changed.count(), 1);
    Microtasks::drain();
    // Empty even after a drain, which shows that the event waits for the frame and not merely for
    // a microtask.
    QCOMPARE(events.texts, QStringList());
    frame.runFrame();
    Microtasks::drain();
    QCOMPARE(hooks->log, QStringList({ "before", "after" }));
    // The empty id and the type none come from the default properties the model was built with.
    QCOMPARE(events.texts, QStringList({ "event:  ElementChangedEvent(model: , ElementType.none)" }));
    // the canvas model runs the hooks but fires nothing; an unchanged scale runs nothing
    canvas.setScale(&m_context, 1);
    QCOMPARE(hooks->log.size(), 2);
    canvas.setScale(&m_context, 2);
    frame.runFrame();
    QCOMPARE(hooks->log, QStringList({ "before", "after", "before", "after" }));
}

void TestPlumettaModels::getPageAndText()
{
    CanvasModel canvas;
    canvas.fromMap(&m_context, parse(kDocument));
    QCOMPARE(canvas.root()->getPage(), nullptr);
    ElementModel* page = canvas.modelById(QStringLiteral("p1"));
    QCOMPARE(page->getPage(), page);
    // The text sits in group g, so the search climbs past the group to reach the page.
    QCOMPARE(canvas.modelById(QStringLiteral("t"))->getPage(), page);
    QCOMPARE(canvas.modelById(QStringLiteral("t"))->toString(), QStringLiteral("ElementType.text, t"));
}

void TestPlumettaModels::canvasSetters()
{
    CanvasModel canvas;
    EventLog events(*m_bus);
    QSignalSpy changed(&canvas, &ZVChangeNotifier::changed);
    canvas.setWithSnap(&m_context, false);
    canvas.setWithSnap(&m_context, false);
    canvas.setSkipLayout(&m_context);
    canvas.setCursor(&m_context, Qt::ArrowCursor);
    canvas.setLayoutSize(&m_context, QSizeF());
    // Five calls, one notification: only the first setWithSnap changes anything, and the other
    // four pass what the canvas already has.
    QCOMPARE(changed.count(), 1);
    Microtasks::drain();
    QCOMPARE(events.texts, QStringList({ "event:  CanvasWithSnapChangedEvent(snap: false)" }));
    canvas.setAvailableFonts(&m_context, { "Roboto", "Roboto" });
    canvas.setSelected(&m_context, {});
    // Both calls notify, setSelected too, although the selection was empty before and stays empty.
    QCOMPARE(changed.count(), 3);
    QCOMPARE(canvas.availableFonts(), QStringList({ "Roboto" }));
}

void TestPlumettaModels::reloadKeepsCachesAndClearsSelection()
{
    CanvasModel canvas;
    canvas.fromMap(&m_context, parse(kDocument));
    canvas.setSelected(&m_context, { canvas.modelById(QStringLiteral("r")) });
    canvas.setRotating(&m_context, true);
    canvas.setMoving(&m_context, true);
    canvas.images.insert(QStringLiteral("#31:2:0"), QImage(4, 4, QImage::Format_ARGB32));
    // Loads the canvas from its own map, so the same document comes back and any difference below
    // is due to the reload itself.
    canvas.fromMap(&m_context, canvas.toMap(true));
    QVERIFY(canvas.selected().isEmpty());
    QVERIFY(!canvas.moving());
    // Of the two gesture flags set above a reload resets only moving; rotating keeps its value.
    QVERIFY(canvas.rotating());
    QVERIFY(canvas.images.contains(QStringLiteral("#31:2:0")));
    // The model is looked up again and not kept from before the reload. The document writes
    // colours with alpha first, so "FFFF0000" is opaque red.
    QCOMPARE(canvas.modelById(QStringLiteral("r"))->properties()->fillColors.first(), QColor(Qt::red));
}

// The tests create a QWidget, which needs the QApplication that this macro sets up; the guiless
// variant would not do.
QTEST_MAIN(TestPlumettaModels)
#include "tst_plumetta_models.moc"
