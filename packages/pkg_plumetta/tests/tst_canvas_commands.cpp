/*
 * Drives a canvas through its commands, fired as bus actions or dispatched as notifications, and
 * checks the model, the exported map and the messages that result. Each test builds its own
 * CanvasHost, loads a small JSON document into it and then acts, so no document carries over from
 * one test to the next. Commands take effect later than the call that fires them, which is why
 * results are awaited with QTRY macros. Where a test expects nothing to happen, settle() lets the
 * queued work run before the check.
 */
#include "canvas_host.h"

#include "pkg_plumetta/elements/plumetta_text.h"
#include "pkg_plumetta/models/element_model.h"
#include "pkg_plumetta/notifications/canvas_notifications.h"
#include "pkg_plumetta/widgets/helpers/page_layout.h"

#include <QLoggingCategory>
#include <QSet>

using CanvasTest::collectIds;
using CanvasTest::ids;
using CanvasTest::onePage;

class TestCanvasCommands : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QLoggingCategory::setFilterRules(QStringLiteral("*.info=false\n*.warning=false")); }
    void straighten_data();
    void straighten();
    void zoomStep_data();
    void zoomStep();
    void toggleZoom();
    void pageSwap_data();
    void pageSwap();
    void duplicateGivesEveryElementANewId();
    void duplicateOfAMultipleSelection();
    void removeAndClear();
    void restoreAspectRatio();
    void editImageChoosesThroughTheProvider_data();
    void editImageChoosesThroughTheProvider();
    void reformat();
    void snappingAndColours();
    void coloursAreAnnouncedOnceWithTheLoad();
    void elementDroppedOnAnotherPage();
};

void TestCanvasCommands::straighten_data()
{
    QTest::addColumn<double>("angle");
    QTest::addColumn<double>("straightened");
    // The nearest quarter turn, with a tie going to the lower one: 45 gives 0 and 46 gives 90, 225
    // gives 180 and 315 gives 270. 359 wraps round to 0 instead of giving 360, and -30 gives 0.
    const double table[][2] = { { 44, 0 }, { 45, 0 }, { 46, 90 }, { 135, 90 }, { 136, 180 }, { 225, 180 },
        { 315, 270 }, { 359, 0 }, { -30, 0 } };
    for (const auto& row : table)
        QTest::addRow("%g", row[0]) << row[0] << row[1];
}

void TestCanvasCommands::straighten()
{
    QFETCH(double, angle);
    QFETCH(double, straightened);
    CanvasHost host;
    QVERIFY(host.loadAndWait(onePage(QStringLiteral(R"({"type":"rectangle","id":"r","angle":%1})").arg(angle))));
    // Both actions are fired without waiting between them, so this also relies on the bus
    // delivering them in order: the straightening needs the selection.
    host.bus->fire(SelectByIdAction(QStringLiteral("r")));
    host.bus->fire(StraightenElementsAction());
    QTRY_COMPARE(host.model(QStringLiteral("r"))->properties()->angle, straightened);
}

void TestCanvasCommands::zoomStep_data()
{
    QTest::addColumn<double>("from");
    QTest::addColumn<double>("step");
    QTest::addColumn<double>("to");
    QTest::newRow("in from 1") << 1.0 << 0.25 << 1.25;
    // The step is cut off at the limits of the zoom: 0.6 - 0.25 would be 0.35 and is held at 0.5,
    // and 9.9 + 0.25 would be 10.15 and is held at 10.
    QTest::newRow("out from 0.6") << 0.6 << -0.25 << 0.5;
    QTest::newRow("in from 9.9") << 9.9 << 0.25 << 10.0;
}

void TestCanvasCommands::zoomStep()
{
    QFETCH(double, from);
    QFETCH(double, step);
    QFETCH(double, to);
    CanvasHost host;
    QVERIFY(host.loadAndWait(onePage({})));
    CanvasModel* model = host.canvas->model();
    model->setScale(host.canvas, from);
    model->setOffset(host.canvas, QPointF(-30, 20));
    // The centre of the view can only be worked out once the canvas has been measured.
    QTRY_VERIFY(host.canvas->measuredSize());
    const QPointF centre(host.canvas->measuredSize()->width() / 2.0, host.canvas->measuredSize()->height() / 2.0);
    // The document point under the centre of the view, which a zoom step must leave in place. With
    // a canvas of 800 x 600 at scale 1 and offset (-30, 20) it is (430, 280); at scale 1.25 the
    // offset then has to become (-137.5, -50).
    const QPointF under = (centre - model->offset()) / model->scale();
    host.bus->fire(CanvasZoomAction(step));
    QTRY_COMPARE(model->scale(), to);
    const QPointF after = (centre - model->offset()) / model->scale();
    // The offset is computed by division and multiplication, so the points are compared with a
    // tolerance.
    QVERIFY(std::abs(after.x() - under.x()) < 1e-9 && std::abs(after.y() - under.y()) < 1e-9);
}

void TestCanvasCommands::toggleZoom()
{
    CanvasHost host;
    QVERIFY(host.loadAndWait(onePage({})));
    CanvasModel* model = host.canvas->model();
    // Sets the box by hand so that the expected zoom does not depend on the size of the window.
    model->setPageLayoutBox(QSizeF(1000, 800));
    model->setOffset(host.canvas, QPointF(5, 5));
    host.bus->fire(CanvasToggleZoomAction());
    // The height is what limits the fit: 800 / 337 is about 2.37, where 337 is the page height of
    // 297 and 40 more. The offset set above must go back to zero as well.
    QTRY_COMPARE(model->scale(), 800.0 / 337);
    QCOMPARE(model->offset(), QPointF(0, 0));
    host.bus->fire(CanvasToggleZoomAction());
    QTRY_COMPARE(model->scale(), 1.0);
    // A box not measured yet gives the smallest zoom, not a scale of 0.
    model->setPageLayoutBox(QSizeF(0, 0));
    // The scale is 1 again at this point, so this toggle works out the fit anew.
    host.bus->fire(CanvasToggleZoomAction());
    QTRY_COMPARE(model->scale(), 0.5);
}

void TestCanvasCommands::pageSwap_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QStringList>("order");
    // The page is moved, not exchanged: A is taken out, B and C close up, and A goes in at index
    // 2. An exchange of 0 and 2 would give C, B, A.
    QTest::newRow("0 to 2") << 0 << 2 << QStringList { "B", "C", "A" };
    QTest::newRow("2 to 0") << 2 << 0 << QStringList { "C", "A", "B" };
    QTest::newRow("0 to 1") << 0 << 1 << QStringList { "B", "A", "C" };
}

void TestCanvasCommands::pageSwap()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QStringList, order);
    CanvasHost host;
    QVERIFY(host.loadAndWait(QStringLiteral(R"({"type":"plumetta","id":"plumetta","children":[
        {"type":"page","id":"A"},{"type":"page","id":"B"},{"type":"page","id":"C"}]})")));
    // Taken before the dispatch, so that the version going up by one tells when the move is done.
    const int version = host.canvas->layoutVersion();
    (void)PageSwapNotification(from, to).dispatch(host.canvas->pageLayout());
    QTRY_COMPARE(host.canvas->layoutVersion(), version + 1);
    QCOMPARE(ids(host.canvas->model()->root()->children()), order);
}

void TestCanvasCommands::duplicateGivesEveryElementANewId()
{
    CanvasHost host;
    QVERIFY(host.loadAndWait(onePage(QStringLiteral(R"(
        {"type":"group","id":"g","offset":{"dx":10,"dy":20},"children":[
            {"type":"rectangle","id":"r"},
            {"type":"group","id":"inner","children":[{"type":"ellipse","id":"deep"}]}]})"))));
    // The group holds another group, so new ids have to reach elements two levels below the one
    // that is copied.
    host.bus->fire(SelectByIdAction(QStringLiteral("g")));
    QTRY_COMPARE(host.canvas->model()->selected().size(), 1);
    QStringList answered;
    // A flag of its own tells an answer with an empty list from no answer at all.
    bool called = false;
    host.bus->fire(DuplicateElementsAction([&](const QStringList& ids) {
        answered = ids;
        called = true;
    }));
    QTRY_VERIFY(called);
    // Only the copied group is reported, not the elements inside it.
    QCOMPARE(answered.size(), 1);
    QStringList all;
    collectIds(host.canvas->toMap(), all);
    // The root, the page and the four elements g, r, inner and deep make six; the four copies
    // bring it to ten.
    QCOMPARE(all.size(), 10);
    QCOMPARE(QSet<QString>(all.cbegin(), all.cend()).size(), all.size());
    ElementModel* copy = host.model(answered.first());
    QVERIFY(copy);
    // The copy lies exactly on its original and comes last among the children of the page.
    QCOMPARE(copy->properties()->offset, QPointF(10, 20));
    QCOMPARE(ids(host.model(QStringLiteral("p"))->children()).last(), answered.first());
    // The model's lookup by id has to agree with the exported tree: an entry left behind or one
    // not added would show here.
    QCOMPARE(host.canvas->model()->idMapSize(), qsizetype(all.size()));
}

void TestCanvasCommands::duplicateOfAMultipleSelection()
{
    CanvasHost host;
    QVERIFY(host.loadAndWait(onePage(QStringLiteral(R"({"type":"rectangle","id":"a","offset":{"dx":10,"dy":20}},
        {"type":"rectangle","id":"b","offset":{"dx":80,"dy":20}})"))));
    host.bus->fire(SelectByIdAction(QStringLiteral("a")));
    // A second selection adds to the first. The model then has an element with the id "container",
    // and that is what is selected.
    host.bus->fire(SelectByIdAction(QStringLiteral("b")));
    QTRY_VERIFY(host.canvas->model()->isSelected(host.model(QStringLiteral("container"))));
    QStringList answered;
    host.bus->fire(DuplicateElementsAction([&](const QStringList& ids) { answered = ids; }));
    QTRY_COMPARE(answered.size(), 2);
    // Duplicating dissolves the container, and both originals are children of the page again,
    // ahead of their copies.
    QVERIFY(!host.model(QStringLiteral("container")));
    const QStringList children = ids(host.model(QStringLiteral("p"))->children());
    QCOMPARE(children.size(), 4);
    QCOMPARE(children.mid(0, 2), QStringList({ "a", "b" }));
    // The offset of the second copy is that of "b" on the page, not its distance from the corner
    // of the container.
    QCOMPARE(host.model(answered.at(1))->properties()->offset, QPointF(80, 20));
}

void TestCanvasCommands::removeAndClear()
{
    CanvasHost host;
    QVERIFY(host.loadAndWait(onePage(QStringLiteral(R"({"type":"rectangle","id":"a"},{"type":"rectangle","id":"b"})"))));
    host.bus->fire(SelectByIdAction(QStringLiteral("a")));
    QTRY_COMPARE(host.canvas->model()->selected().size(), 1);
    // The load has already announced itself with the same event, so the messages are cleared to
    // make sure the one awaited comes from the removal.
    host.messages.clear();
    host.bus->fire(RemoveElementsAction());
    QTRY_VERIFY(host.messages.contains(QStringLiteral("event:  CanvasLoadReadyEvent()")));
    QVERIFY(host.messages.contains(QStringLiteral("event:  ElementsRemovedEvent()")));
    QCOMPARE(ids(host.model(QStringLiteral("p"))->children()), QStringList { "b" });
    host.messages.clear();
    host.bus->fire(ClearCanvasAction());
    QTRY_VERIFY(host.messages.contains(QStringLiteral("event:  CanvasPageCountEvent(count: 0)")));
    QVERIFY(host.canvas->isEmpty());
}

void TestCanvasCommands::restoreAspectRatio()
{
    CanvasHost host;
    QVERIFY(host.loadAndWait(onePage(QStringLiteral(R"({"type":"rectangle","id":"i","size":{"width":100,"height":50}})"))));
    ElementModel* image = host.model(QStringLiteral("i"));
    // Nothing is selected yet, so this one must have no effect.
    host.bus->fire(RestoreImageAspectRatioAction());
    host.bus->fire(SelectByIdAction(QStringLiteral("i")));
    // No picture size yet: nothing happens.
    host.bus->fire(RestoreImageAspectRatioAction());
    QTRY_COMPARE(host.canvas->model()->selected().size(), 1);
    // The size is unchanged from the start, so comparing it at once would prove nothing; the
    // action has to have run first.
    host.settle();
    QCOMPARE(image->properties()->size, QSizeF(100, 50));
    image->setImageSize(host.canvas, QSizeF(400, 300));
    host.bus->fire(RestoreImageAspectRatioAction());
    // The width stays and the height follows the picture: 100 * 300 / 400 = 75.
    QTRY_COMPARE(image->properties()->size, QSizeF(100, 75));
}

void TestCanvasCommands::editImageChoosesThroughTheProvider_data()
{
    QTest::addColumn<bool>("chooses");
    QTest::newRow("a PDF chosen") << true;
    QTest::newRow("cancelled") << false;
}

void TestCanvasCommands::editImageChoosesThroughTheProvider()
{
    QFETCH(bool, chooses);
    CanvasHost host;
    // Fired by hand instead of through loadAndWait, because finish() has to be called between the
    // element appearing and the load being announced.
    host.bus->fire(LoadAction(CanvasHost::document(onePage(QStringLiteral(R"({"type":"image","id":"i",
        "imageId":"old.png","pageIndex":2,"imageSize":{"width":1200,"height":800}})")))));
    QTRY_VERIFY(host.model(QStringLiteral("i")));
    host.images->finish();
    QTRY_VERIFY(host.messages.contains(QStringLiteral("event:  CanvasLoadReadyEvent()")));
    if (chooses)
        host.images->chosen = QStringLiteral("new.pdf");
    host.images->log.clear();
    host.messages.clear();
    host.bus->fire(EditByIdAction(QStringLiteral("i")));
    QTRY_VERIFY(host.messages.contains(QStringLiteral("action: SelectByIdAction(id: i)")));
    host.images->finish();
    // After a cancelled choice the facts about the old image are asked for again, so the same
    // sequence of calls is expected with the old id.
    const QString id = chooses ? QStringLiteral("new.pdf") : QStringLiteral("old.png");
    // Only the first five calls are compared; whatever is asked for after them is left open.
    QCOMPARE(host.images->log.mid(0, 5),
        QStringList({ QStringLiteral("browseImage old.png"), QStringLiteral("getPageCount ") + id,
            QStringLiteral("getTrimbox %1 0").arg(id), QStringLiteral("getMediabox %1 0").arg(id),
            QStringLiteral("getImageIsPdf ") + id }));
    QVERIFY(host.messages.indexOf(QStringLiteral("action: UnselectAllAction()"))
        < host.messages.indexOf(QStringLiteral("action: SelectByIdAction(id: i)")));
    const ElementProperties& p = *host.model(QStringLiteral("i"))->properties();
    QCOMPARE(p.imageId, id);
    QCOMPARE(p.imageIsPdf, chooses);
    QCOMPARE(p.pageCount, chooses ? 3 : 1);
    // The document was loaded with page 2 and a picture size. Both are reset by the edit, even
    // when the choice is cancelled.
    QCOMPARE(p.pageIndex, 0);
    QCOMPARE(p.imageSize.height(), 0.0);
    // The provider has no trim box for an id that is not a PDF, and the properties then hold a
    // rectangle of zeros.
    QCOMPARE(p.trimbox, chooses ? PdfRect(3, 3, 207, 294) : PdfRect(0, 0, 0, 0));
    QVERIFY(host.model(QStringLiteral("i"))->isEditing());
    // An id nobody has cannot be edited.
    host.bus->fire(EditByIdAction(QStringLiteral("nobody")));
    host.settle();
}

void TestCanvasCommands::reformat()
{
    {
        CanvasHost host;
        QVERIFY(host.loadAndWait(onePage({})));
        int calls = 0;
        host.messages.clear();
        host.bus->fire(ReformatAction([&] { ++calls; }));
        QTRY_COMPARE(calls, 1);
        // With no text on the page there is nothing to wait for. The second look at the counter
        // catches a callback that is called twice.
        host.settle();
        QCOMPARE(calls, 1);
        for (const QString& m : std::as_const(host.messages))
            QVERIFY(!m.startsWith(QStringLiteral("action: ReformatByIdAction")));
    }
    // A text that never answers: the reformat still completes after the time limit.
    CanvasHost host;
    QVERIFY(host.loadAndWait(onePage(QStringLiteral(R"({"type":"text","id":"t","text":"<span>A</span>"})"))));
    // The delay is static and outlives this host, so it is put back at the end. It is raised only
    // after the load, which still needs its text to answer.
    const int delay = PlumettaText::callbackDelay;
    PlumettaText::callbackDelay = 60000;
    // The limit for loading also bounds the reformat. At 50 it runs out long before the delay of
    // 60000, so only the limit can bring about the callback in the time the test waits.
    host.canvas->setLoadTimeout(50);
    bool done = false;
    host.bus->fire(ReformatAction([&] { done = true; }));
    QTRY_VERIFY(done);
    QVERIFY(host.messages.contains(QStringLiteral("action: ReformatByIdAction(id: t)")));
    PlumettaText::callbackDelay = delay;
}

void TestCanvasCommands::snappingAndColours()
{
    CanvasHost host;
    QVERIFY(host.loadAndWait(onePage(QStringLiteral(R"({"type":"rectangle","id":"r","fillColors":["FF112233"]})"))));
    const auto count = [&](const QString& prefix) {
        return std::count_if(host.messages.cbegin(), host.messages.cend(), [&](const QString& m) { return m.startsWith(prefix); });
    };
    host.messages.clear();
    // Switching on and querying must give one event between them. The total of two after switching
    // off confirms that no further one came late.
    host.bus->fire(WithSnapAction(true));
    host.bus->fire(QueryCanvasWithSnapAction());
    QTRY_COMPARE(count(QStringLiteral("event:  CanvasWithSnapChangedEvent")), 1);
    host.bus->fire(WithSnapAction(false));
    QTRY_COMPARE(count(QStringLiteral("event:  CanvasWithSnapChangedEvent")), 2);
    ElementModel* r = host.model(QStringLiteral("r"));
    host.messages.clear();
    // A change that leaves the colours alone must be announced as a change of the element only;
    // settle() gives a wrong colour event time to arrive.
    r->setAngle(host.canvas, 10);
    QTRY_COMPARE(count(QStringLiteral("event:  ElementChangedEvent")), 1);
    host.settle();
    QCOMPARE(count(QStringLiteral("event:  DocumentColorsEvent")), 0);
    r->setFillColors(host.canvas, { QColor(0x44, 0x55, 0x66) });
    QTRY_COMPARE(count(QStringLiteral("event:  DocumentColorsEvent")), 1);
    QVERIFY(host.canvas->announcedColors().contains(QStringLiteral("445566")));
    // A colour that is merely picked counts as used, though no element has it, and is written to
    // the exported document.
    host.bus->fire(ColorSelectedEvent(QStringLiteral("ABCDEF")));
    QTRY_VERIFY(host.canvas->announcedColors().contains(QStringLiteral("ABCDEF")));
    QVERIFY(host.canvas->toMap()->value(QStringLiteral("usedColors")).toList()->contains(JsonValue(QStringLiteral("ABCDEF"))));
}

void TestCanvasCommands::elementDroppedOnAnotherPage()
{
    CanvasHost host;
    QVERIFY(host.loadAndWait(QStringLiteral(R"({"type":"plumetta","id":"plumetta","children":[
        {"type":"page","id":"p1","children":[{"type":"rectangle","id":"r","angle":30,"fillColors":["FF00FF00"]}]},
        {"type":"page","id":"p2","children":[{"type":"ellipse","id":"e"}]}]})")));
    host.bus->fire(SelectByIdAction(QStringLiteral("r")));
    // Waited for so that the empty selection at the end shows that the move cleared it.
    QTRY_COMPARE(host.canvas->model()->selected().size(), 1);
    const int version = host.canvas->layoutVersion();
    (void)ElementReparentNotification(QStringLiteral("r"), QStringLiteral("p2"), QPointF(5, 6))
        .dispatch(host.canvas->itemById(QStringLiteral("r")));
    QTRY_COMPARE(host.canvas->layoutVersion(), version + 1);
    // The element goes behind those already on the page. It keeps its id and angle and takes the
    // offset given in the notification.
    QCOMPARE(ids(host.model(QStringLiteral("p2"))->children()), QStringList({ "e", "r" }));
    QVERIFY(host.model(QStringLiteral("p1"))->children().isEmpty());
    const ElementProperties& r = *host.model(QStringLiteral("r"))->properties();
    QCOMPARE(r.offset, QPointF(5, 6));
    QCOMPARE(r.angle, 30.0);
    QVERIFY(host.canvas->model()->selected().isEmpty());
}

void TestCanvasCommands::coloursAreAnnouncedOnceWithTheLoad()
{
    CanvasHost host;
    // The texts store their layouts while the document loads: changes that the announcement covers.
    QVERIFY(host.loadAndWait(onePage(QStringLiteral(
        R"({"type":"rectangle","id":"r","fillColors":["FF112233"]},
           {"type":"text","id":"t1","text":"One"},{"type":"text","id":"t2","text":"Two"})"))));
    // The load has been announced by now; a second colour event would come from work still queued,
    // so that is run before counting.
    host.settle();
    // Position of the first message with the prefix, or the length of the list when there is none.
    const auto first = [&](const QString& prefix) {
        return std::find_if(host.messages.cbegin(), host.messages.cend(), [&](const QString& m) { return m.startsWith(prefix); })
            - host.messages.cbegin();
    };
    const auto colours = std::count_if(host.messages.cbegin(), host.messages.cend(),
        [](const QString& m) { return m.startsWith(QStringLiteral("event:  DocumentColorsEvent")); });
    QCOMPARE(colours, 1);
    QVERIFY(first(QStringLiteral("event:  CanvasLoadReadyEvent")) < first(QStringLiteral("event:  DocumentColorsEvent")));
    QVERIFY(host.canvas->announcedColors().contains(QStringLiteral("112233")));
}

// QTEST_MAIN supplies main() with the application object that widgets need. The moc file is
// included because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestCanvasCommands)
#include "tst_canvas_commands.moc"
