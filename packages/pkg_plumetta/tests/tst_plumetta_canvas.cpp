/*
 * Drives a real canvas through its event bus and its models, then checks the announcements, scene
 * items, view state and input handling that result. Apart from the case without a bus, the cases
 * build a fresh CanvasHost, so no state passes from one to the next. Models and items are looked
 * up by id after loadAndWait, because a load creates them anew and earlier pointers die with it.
 * Changes go in as messages fired on the bus or as model setters that take the canvas as first
 * argument. Effects that come later are awaited with the QTRY macros.
 */
#include "canvas_host.h"

#include "pkg_plumetta/elements/plumetta_object.h"
#include "pkg_plumetta/elements/plumetta_page.h"
#include "pkg_plumetta/models/element_model.h"
#include "pkg_plumetta/notifications/canvas_notifications.h"
#include "pkg_plumetta/widgets/helpers/page_layout.h"
#include "pkg_plumetta/widgets/plumetta_logo.h"

#include <QGraphicsView>
#include <QLoggingCategory>
#include <QPointer>
#include <QStackedWidget>

namespace {

// Each page has one child: r1 on p1, e2 on p2, l3 on p3. The red FFFF0000 of p1 is expected among
// the announced colours as FF0000, without its first two digits. Keep the text "id":"plumetta",
// spelled exactly so, because disabledCanvasTakesNoInput inserts a flag by replacing it.
const QString kThreePages = QStringLiteral(R"({"type":"plumetta","id":"plumetta","children":[
    {"type":"page","id":"p1","size":{"width":210,"height":297},"fillColors":["FFFF0000"],
     "children":[{"type":"rectangle","id":"r1","offset":{"dx":20,"dy":30},"fillColors":["FF00FF00"]}]},
    {"type":"page","id":"p2","size":{"width":210,"height":297},"children":[{"type":"ellipse","id":"e2"}]},
    {"type":"page","id":"p3","size":{"width":210,"height":297},"children":[{"type":"line","id":"l3"}]}]})");

// Keeps the order of the list, so comparing the result checks order as well as membership. Entries
// must not be null, since each one is dereferenced.
QStringList ids(const QList<ElementModel*>& models)
{
    QStringList result;
    for (const ElementModel* model : models)
        result << model->id();
    return result;
}

} // namespace

// QtTest runs the private slots in the order of declaration. A slot ending in _data fills the
// table for the slot of the same name, which then runs once per row.
class TestPlumettaCanvas : public QObject
{
    Q_OBJECT

private slots:
    // Only info output is silenced. Warnings and critical messages must still get through, because
    // two cases register an expected message and fail if it never arrives.
    void initTestCase() { QLoggingCategory::setFilterRules(QStringLiteral("*.info=false")); }
    void setUpSubscribesEveryMessageInOrder();
    void withoutBusTheCanvasDoesNotWork();
    void loadsAnnounce_data();
    void loadsAnnounce();
    void reloadAnnouncesNothingAndReplacesItems();
    void formatErrorKeepsTheDocument();
    void emptyCanvasShowsTheLogo();
    void pageOrder_data();
    void pageOrder();
    void disabledCanvasTakesNoInput();
    void canvasPointShownAtOffsetPlusScale();
    void elementGeometry();
    void clippingFollowsTheSelection();
    void handlers_data();
    void handlers();
};

void TestPlumettaCanvas::setUpSubscribesEveryMessageInOrder()
{
    CanvasHost host;
    QVERIFY(host.canvas->isSetUp());
    const auto& subscriptions = host.canvas->subscriptions();
    quint64 previous = 0;
    // Strictly rising ids rule out a duplicate and show that the list is in order of subscription.
    // Starting from 0 also demands that the first id is at least 1.
    for (const EventBusSubscription& subscription : subscriptions) {
        QVERIFY(subscription.isActive());
        QVERIFY(subscription.id() > previous);
        previous = subscription.id();
    }
    // LoadAction is the 19th.
    EventBusSubscription load = subscriptions[18];
    // The cancel goes through a copy of the list entry, so copy and entry have to share one
    // subscription for the load to stay away. A subscription added before the 19th shifts index 18
    // and makes this cancel hit another message.
    load.cancel();
    host.bus->fire(LoadAction(CanvasHost::document(kThreePages)));
    // An effect that must not happen cannot be awaited. Pending work gets its chance to run first,
    // otherwise a load that was merely queued would go unnoticed.
    host.settle();
    QCOMPARE(host.canvas->layoutVersion(), 0);
    // The count going from 0 to 1 shows that the other subscriptions outlived the cancel.
    host.bus->fire(ConvertAction(CanvasHost::document(QStringLiteral(R"({"fabric":[]})"))));
    QTRY_COMPARE(host.canvas->layoutVersion(), 1);
}

void TestPlumettaCanvas::withoutBusTheCanvasDoesNotWork()
{
    // Has to be registered before the canvas is built, because the message is logged during
    // construction.
    QTest::ignoreMessage(QtCriticalMsg, "Provider not found: PlumettaEventBus");
    QWidget window;
    // The window on the stack is the parent and deletes the canvas at the end of the case.
    auto* canvas = new PlumettaCanvas(&window);
    QVERIFY(!canvas->isSetUp());
    QCOMPARE(canvas->lastError(), QStringLiteral("Provider not found: PlumettaEventBus"));
    QVERIFY(canvas->isEmpty());
}

// Each row is a second load on top of kThreePages, and "pages" is the count expected after it. The
// empty map is a valid document that clears the canvas, hence 0.
void TestPlumettaCanvas::loadsAnnounce_data()
{
    QTest::addColumn<QString>("json");
    QTest::addColumn<int>("pages");
    QTest::newRow("a document") << kThreePages << 3;
    // Another type leaves the document as it was, and the load is still announced.
    QTest::newRow("another type") << QStringLiteral(R"({"type":"page","id":"x"})") << 3;
    QTest::newRow("an empty map") << QStringLiteral("{}") << 0;
}

void TestPlumettaCanvas::loadsAnnounce()
{
    QFETCH(QString, json);
    QFETCH(int, pages);
    CanvasHost host;
    QVERIFY(host.loadAndWait(kThreePages));
    QVERIFY(host.loadAndWait(json));
    const QStringList announced = host.announcements();
    // Two loads ran, but the list holds three announcements with the page count of the second,
    // whereas layoutVersion counts both loads and gives 2.
    QCOMPARE(announced.size(), 3);
    QCOMPARE(announced.at(0), QStringLiteral("event:  CanvasLoadReadyEvent()"));
    QCOMPARE(announced.at(1), QStringLiteral("event:  CanvasPageCountEvent(count: %1)").arg(pages));
    QCOMPARE(announced.at(2), QStringLiteral("event:  DocumentColorsEvent()"));
    QCOMPARE(host.canvas->layoutVersion(), 2);
    if (pages > 0)
        QVERIFY(host.canvas->announcedColors().contains(QStringLiteral("FF0000")));
}

void TestPlumettaCanvas::reloadAnnouncesNothingAndReplacesItems()
{
    CanvasHost host;
    QVERIFY(host.loadAndWait(kThreePages));
    // Set by hand after the load, so a reload that built the view state anew would lose the 0.5.
    host.canvas->model()->setScale(host.canvas, 0.5);
    // A QPointer turns null when its object is destroyed. A plain pointer could not show that, as
    // a new item may get the old address.
    QPointer<PlumettaObject> before = host.canvas->itemById(QStringLiteral("r1"));
    QPointer<ElementModel> model = host.model(QStringLiteral("r1"));
    QVERIFY(before);
    // Drops the announcements of the first load, so that whatever is found later comes from the
    // reload.
    host.messages.clear();
    host.bus->fire(ReloadAction());
    QTRY_COMPARE(host.canvas->layoutVersion(), 2);
    // An after-load step the reload queued would have run.
    host.settle();
    QVERIFY(host.announcements().isEmpty());
    // Nothing of the previous load survives it; the view state does.
    QVERIFY(!before);
    QVERIFY(!model);
    PlumettaObject* after = host.canvas->itemById(QStringLiteral("r1"));
    QVERIFY(after);
    QCOMPARE(after->model(), host.model(QStringLiteral("r1")));
    QCOMPARE(host.canvas->model()->scale(), 0.5);
}

void TestPlumettaCanvas::formatErrorKeepsTheDocument()
{
    CanvasHost host;
    QVERIFY(host.loadAndWait(kThreePages));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("The document cannot be read")));
    // The number 7 stands where an id must be text. The load still finishes and is announced, so
    // waiting for it succeeds.
    QVERIFY(host.loadAndWait(QStringLiteral(R"({"type":"plumetta","id":"plumetta","children":[
        {"type":"page","id":"p9","children":[{"type":"rectangle","id":7}]}]})")));
    QVERIFY(!host.canvas->lastError().isEmpty());
    // The page p9 is well formed itself, so its absence shows that nothing is taken over from a
    // document that fails further down.
    QCOMPARE(ids(host.canvas->model()->root()->children()), QStringList({ "p1", "p2", "p3" }));
    QVERIFY(host.canvas->itemById(QStringLiteral("r1")));
    // value() gives an empty string when the list is too short, which fails the comparison instead
    // of asserting as at() would.
    QCOMPARE(host.announcements().value(1), QStringLiteral("event:  CanvasPageCountEvent(count: 3)"));
    QVERIFY(host.loadAndWait(kThreePages));
    QVERIFY(host.canvas->lastError().isEmpty());
}

void TestPlumettaCanvas::emptyCanvasShowsTheLogo()
{
    CanvasHost host;
    // The stack shows one widget at a time, either the logo or the view.
    auto* area = host.canvas->findChild<QStackedWidget*>();
    QCOMPARE(area->currentWidget(), host.canvas->logo());
    QVERIFY(host.canvas->isEmpty());
    QVERIFY(host.loadAndWait(kThreePages));
    QCOMPARE(area->currentWidget(), host.canvas->view());
    QVERIFY(host.loadAndWait(QStringLiteral("{}")));
    QCOMPARE(area->currentWidget(), host.canvas->logo());
    QCOMPARE(host.canvas->toMap()->value(QStringLiteral("type")).toText(), QStringLiteral("plumetta"));
    QVERIFY(host.canvas->items().isEmpty());
    // The logo sits in the middle of the canvas.
    const PlumettaLogo::Lines lines = host.canvas->logo()->lines(QSizeF(800, 600));
    // The middle of a width of 800 is 400; the tolerance below 1 absorbs the rounding of text
    // metrics.
    QVERIFY(qAbs(lines.word.center().x() - 400) < 1);
    QVERIFY(lines.subtitle.top() > lines.word.bottom());
}

// The page that holds the selection moves to the end and the others keep their order: with p2
// selected, p1, p2, p3 becomes p1, p3, p2. For l3 nothing changes, as p3 is last already.
void TestPlumettaCanvas::pageOrder_data()
{
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QStringList>("order");
    QTest::newRow("nothing selected") << QString() << QStringList { "p1", "p2", "p3" };
    QTest::newRow("an element of the first page") << "r1" << QStringList { "p2", "p3", "p1" };
    QTest::newRow("the middle page") << "p2" << QStringList { "p1", "p3", "p2" };
    QTest::newRow("an element of the last page") << "l3" << QStringList { "p1", "p2", "p3" };
}

void TestPlumettaCanvas::pageOrder()
{
    QFETCH(QString, selected);
    QFETCH(QStringList, order);
    CanvasHost host;
    QVERIFY(host.loadAndWait(kThreePages));
    if (!selected.isEmpty())
        host.canvas->model()->setSelected(host.canvas, { host.model(selected) });
    QCOMPARE(ids(host.canvas->pageOrder()), order);
    // The last page of the order is painted on top.
    QStringList painted;
    QList<PlumettaObject*> pages = host.canvas->pageLayout()->pages();
    // The sort is stable, so pages with equal z values keep their place in the list instead of
    // landing in a random order.
    std::stable_sort(pages.begin(), pages.end(), [](auto* a, auto* b) { return a->zValue() < b->zValue(); });
    for (const PlumettaObject* page : pages)
        painted << page->id();
    QCOMPARE(painted, order);
}

void TestPlumettaCanvas::disabledCanvasTakesNoInput()
{
    {
        // Disabled by configuration before any document arrives. The document has no flag of its
        // own, and loading it must not switch input on.
        CanvasHost host(PlumettaCanvasConfig { .scale = 1, .enabled = false, .withSnap = true, .availableFonts = {} });
        QVERIFY(host.loadAndWait(kThreePages));
        QVERIFY(!host.canvas->view()->isInteractive());
        QCOMPARE(host.canvas->view()->viewport()->cursor().shape(), Qt::ArrowCursor);
    }
    CanvasHost host;
    QVERIFY(host.loadAndWait(kThreePages));
    QVERIFY(host.canvas->view()->isInteractive());
    // A gesture in progress holds input back from the elements; its cursor shows.
    host.canvas->model()->setCursor(host.canvas, Qt::SizeAllCursor);
    QVERIFY(!host.canvas->view()->isInteractive());
    QCOMPARE(host.canvas->view()->viewport()->cursor().shape(), Qt::SizeAllCursor);
    host.canvas->model()->setCursor(host.canvas, Qt::ArrowCursor);
    // The document's own flag disables the canvas; the disabled canvas shows the arrow.
    QVERIFY(host.loadAndWait(QString(kThreePages).replace(QStringLiteral("\"id\":\"plumetta\","),
        QStringLiteral("\"id\":\"plumetta\",\"enabled\":false,"))));
    QVERIFY(!host.canvas->model()->enabled());
    QVERIFY(!host.canvas->view()->isInteractive());
    // The model accepts the cursor, but the viewport must not follow while the canvas is disabled.
    host.canvas->model()->setCursor(host.canvas, Qt::SizeAllCursor);
    QCOMPARE(host.canvas->view()->viewport()->cursor().shape(), Qt::ArrowCursor);
}

void TestPlumettaCanvas::canvasPointShownAtOffsetPlusScale()
{
    CanvasHost host;
    QVERIFY(host.loadAndWait(kThreePages));
    CanvasModel* model = host.canvas->model();
    model->setScale(host.canvas, 2);
    model->setOffset(host.canvas, QPointF(30, -40));
    const QGraphicsView* view = host.canvas->view();
    QCOMPARE(view->mapFromScene(QPointF(0, 0)), QPoint(30, -40));
    // View point = offset + scale * scene point: 30 + 2 * 100 = 230 and -40 + 2 * 50 = 60. The
    // next line goes the other way, (230 - 30) / 2 = 100.
    QCOMPARE(view->mapFromScene(QPointF(100, 50)), QPoint(230, 60));
    QCOMPARE(view->mapToScene(QPoint(230, 60)), QPointF(100, 50));
    QVERIFY(view->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff);
    // The first page sits at (10, 10) with its sheet 10 further in; the rectangle 20, 30 into the sheet.
    const PlumettaObject* rectangle = host.canvas->itemById(QStringLiteral("r1"));
    // 10 + 10 + 20 = 40 and 10 + 10 + 30 = 50. Scale and offset belong to the view and leave scene
    // positions alone.
    QTRY_COMPARE(rectangle->scenePos(), QPointF(40, 50));
}

void TestPlumettaCanvas::elementGeometry()
{
    CanvasHost host;
    QVERIFY(host.loadAndWait(QStringLiteral(R"({"type":"plumetta","id":"plumetta","children":[
        {"type":"page","id":"p","size":{"width":210,"height":297},"children":[
         {"type":"rectangle","id":"r","offset":{"dx":20,"dy":30},"size":{"width":40,"height":20},"angle":30,
          "scale":2},
         {"type":"rectangle","id":"slow","rotationDuration":200,"positioningDuration":200}]}]})")));
    const PlumettaObject* r = host.canvas->itemById(QStringLiteral("r"));
    QCOMPARE(r->pos(), QPointF(20, 30));
    QCOMPARE(r->rotation(), 30.0);
    QCOMPARE(r->scale(), 2.0);
    // Half of the 40 by 20 size, so turning and scaling happen about the centre and pos() remains
    // the plain offset.
    QCOMPARE(r->transformOriginPoint(), QPointF(20, 10));
    ElementModel* slow = host.model(QStringLiteral("slow"));
    const PlumettaObject* item = host.canvas->itemById(QStringLiteral("slow"));
    slow->setAngle(host.canvas, 90);
    slow->setOffset(host.canvas, QPointF(100, 0));
    // The item turns and moves over the durations; the model holds the target all along.
    QVERIFY(item->rotation() < 90);
    QCOMPARE(slow->properties()->angle, 90.0);
    QTRY_COMPARE(item->rotation(), 90.0);
    QTRY_COMPARE(item->pos(), QPointF(100, 0));
    QCOMPARE(slow->properties()->offset, QPointF(100, 0));
}

void TestPlumettaCanvas::clippingFollowsTheSelection()
{
    CanvasHost host;
    QVERIFY(host.loadAndWait(kThreePages));
    // The casts are unchecked, so these ids have to name pages.
    auto* p1 = static_cast<PlumettaPage*>(host.canvas->itemById(QStringLiteral("p1")));
    auto* p2 = static_cast<PlumettaPage*>(host.canvas->itemById(QStringLiteral("p2")));
    QVERIFY(p1->clipsChildren());
    host.canvas->model()->setSelected(host.canvas, { host.model(QStringLiteral("r1")) });
    // Only the page with the selected element stops clipping, which lets that element show beyond
    // the page edge.
    QVERIFY(!p1->clipsChildren());
    QVERIFY(p2->clipsChildren());
    QVERIFY(!(p1->contentItem()->flags() & QGraphicsItem::ItemClipsChildrenToShape));
    QVERIFY(p2->contentItem()->flags() & QGraphicsItem::ItemClipsChildrenToShape);
    QCOMPARE(host.canvas->itemById(QStringLiteral("r1"))->zValue(), 1.0);
    host.canvas->model()->setSelected(host.canvas, {});
    QVERIFY(p1->contentItem()->flags() & QGraphicsItem::ItemClipsChildrenToShape);
    QCOMPARE(host.canvas->itemById(QStringLiteral("r1"))->zValue(), 0.0);
}

void TestPlumettaCanvas::handlers_data()
{
    using H = PlumettaObject::Handler;
    // A fragment of JSON that is pasted into the element, or empty for an element with defaults.
    QTest::addColumn<QString>("flags");
    QTest::addColumn<bool>("selected");
    QTest::addColumn<QList<H>>("layers");
    QTest::newRow("not selectable") << R"("withSelect":false)" << true << QList<H> { H::numb, H::inset };
    QTest::newRow("not selected") << "" << false << QList<H> { H::numb, H::select };
    QTest::newRow("selected") << "" << true << QList<H> { H::numb, H::rotate, H::size, H::move, H::select };
    QTest::newRow("locked") << R"("locked":true)" << true << QList<H> { H::numb, H::select };
    // One locked axis still leaves the other to move along, so the move layer stays; it goes once
    // both are locked.
    QTest::newRow("x locked") << R"("lockMovementX":true)" << true
                              << QList<H> { H::numb, H::rotate, H::size, H::move, H::select };
    QTest::newRow("x and y locked") << R"("lockMovementX":true,"lockMovementY":true)" << true
                                    << QList<H> { H::numb, H::rotate, H::size, H::select };
    QTest::newRow("size locked") << R"("lockSizing":true)" << true << QList<H> { H::numb, H::rotate, H::move, H::select };
    QTest::newRow("rotation locked") << R"("lockRotation":true)" << true << QList<H> { H::numb, H::size, H::move, H::select };
    QTest::newRow("no handles by flag") << R"("withMove":false,"withSize":false,"withRotate":false)" << true
                                        << QList<H> { H::numb, H::select };
}

void TestPlumettaCanvas::handlers()
{
    QFETCH(QString, flags);
    QFETCH(bool, selected);
    QFETCH(QList<PlumettaObject::Handler>, layers);
    CanvasHost host;
    // The comma is added only when there are flags: the "locked" row gives
    // {"type":"ellipse","id":"e","locked":true}, and without flags the object closes right after
    // the id.
    QString element = QStringLiteral(R"({"type":"ellipse","id":"e")") + (flags.isEmpty() ? QString() : u',' + flags)
        + u'}';
    QVERIFY(host.loadAndWait(QStringLiteral(R"({"type":"plumetta","id":"plumetta","children":[{"type":"page",
        "id":"p","children":[)") + element + QStringLiteral("]}]}")));
    if (selected)
        host.canvas->model()->setSelected(host.canvas, { host.model(QStringLiteral("e")) });
    QCOMPARE(host.canvas->itemById(QStringLiteral("e"))->handlers(), layers);
    QVERIFY(host.canvas->itemById(QStringLiteral("e"))->sizeHandlesOnSides());
}

// Supplies a main() with the QApplication that widgets need. The moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestPlumettaCanvas)
#include "tst_plumetta_canvas.moc"
