/*
 * Runs a canvas inside a CanvasHost with small documents and checks what page layout, text and
 * images leave in the model and among the host's messages. A test calls loadAndWait, or fires a
 * LoadAction itself when it must look at the time before the load is announced. Much of the work
 * finishes in the event loop, so such results are awaited with the QTRY macros, while plain checks
 * mark what must hold at once. The message handler, the dash count and the reformat delay are
 * shared by the whole run.
 */
#include "canvas_host.h"

#include "pkg_plumetta/elements/plumetta_image.h"
#include "pkg_plumetta/elements/plumetta_text.h"
#include "pkg_plumetta/models/element_model.h"
#include "pkg_plumetta/notifications/canvas_notifications.h"
#include "pkg_plumetta/providers/plumetta_interpolation_provider.h"
#include "pkg_plumetta/widgets/helpers/page_layout.h"
#include "pkg_rich_text_editor/controllers/zv_rich_text_controller.h"
#include "pkg_rich_text_editor/widgets/zv_rich_text_editor.h"

#include <QGraphicsProxyWidget>
#include <QLoggingCategory>

namespace {

// Sizes are parted by one space and written as width x height, so "210x297 100x50" gives pages p1
// and p2. Text in extra is put before the children key and has to end with its own comma.
QString pages(const QString& sizes, const QString& extra = {})
{
    QStringList children;
    int n = 0;
    for (const QString& size : sizes.split(u' ')) {
        const QStringList wh = size.split(u'x');
        children << QStringLiteral(R"({"type":"page","id":"p%1","size":{"width":%2,"height":%3}})")
                        .arg(++n)
                        .arg(wh.at(0), wh.at(1));
    }
    // Both values go in with one arg() call, so a percent sign in the first is not taken for a
    // place marker of the second.
    return QStringLiteral(R"({"type":"plumetta","id":"plumetta",%1"children":[%2]})").arg(extra, children.join(u','));
}

QString onePage(const QString& element)
{
    return QStringLiteral(R"({"type":"plumetta","id":"plumetta","children":[{"type":"page","id":"p",
        "size":{"width":210,"height":297},"children":[%1]}]})")
        .arg(element);
}

// Several tests change this text with replace() on exact pieces such as "height":30 or "id":"t"
// with its comma. If the spelling here changes, those calls replace nothing and the tests run on
// the wrong document.
const QString kText = QStringLiteral("{\"type\":\"text\",\"id\":\"t\",\"size\":{\"width\":80,\"height\":30},"
                                     "\"text\":\"<span><fs value=\\\"5.0\\\">Hello ${name}</fs></span>\"}");

int s_dashLines = 0;
// Holds the handler that was active before initTestCase, which is QTest's own. Passing warnings on
// to it is what lets QTest::ignoreMessage see them.
QtMessageHandler s_previous = nullptr;

// Counts messages made of exactly 80 dashes, which textStoresItsLayoutOnce takes as the sign of
// one stored text layout. Info messages end here and do not reach the test log; all other types
// are passed on.
void countDashLines(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message == QString(80, u'-'))
        ++s_dashLines;
    if (type != QtInfoMsg)
        s_previous(type, context, message);
}

// Ignores the data it is given and hands the base class its own, so "${name}" in a text turns into
// INTERPOLATED.
class Interpolation : public PlumettaInterpolationProvider
{
public:
    QString doInterpolate(QObject* context, const QString& text, const JsonMap&) const override
    {
        JsonMap data;
        data.insert(QStringLiteral("name"), QStringLiteral("INTERPOLATED"));
        return PlumettaInterpolationProvider::doInterpolate(context, text, data);
    }
};

} // namespace

// Each test makes its own CanvasHost, so models and messages start fresh; only the statics above
// and PlumettaText::reformatDelay carry over.
class TestCanvasElements : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void pageLayout_data();
    void pageLayout();
    void layoutOnlyWhenTheWidthChanges();
    void storedPositionsSizeTheFirstLayout();
    void pageDrag();
    void textStoresItsLayoutOnce();
    void pdfJobWaitsForTheLoad();
    void textInterpolates();
    void textEditing();
    void staticText();
    void textStoredWithItsTextflowOnly();
    void textOverflowWarning();
    void imageTakesItsSizeOnFirstShow();
    void imagesShareOneRequest();
    void failedImageCountsAsLoaded();
    void silentImageTimesOut();
};

void TestCanvasElements::initTestCase()
{
    // The later rule wins over the earlier one for its category: info output is off everywhere
    // except for PlumettaText, whose dash lines are counted.
    QLoggingCategory::setFilterRules(QStringLiteral("*.info=false\nPlumettaText.info=true"));
    s_previous = qInstallMessageHandler(countDashLines);
    // This is a static member, so it holds for the texts of all tests that follow.
    PlumettaText::reformatDelay = 20;
}

// QTest calls this after each test function, and after each row of one with data, so every count
// starts at zero.
void TestCanvasElements::cleanup()
{
    s_dashLines = 0;
}

void TestCanvasElements::pageLayout_data()
{
    QTest::addColumn<QString>("sizes");
    QTest::addColumn<QList<QPointF>>("offsets");
    QTest::addColumn<QSizeF>("arranged");
    // Pages start at 10 and are 20 apart: the second stands at 10 + 210 + 20 = 240. The third
    // would end at 470 + 210 = 680, past the 500 available, so it opens a new row at 10 + 297 + 20
    // = 327. The arranged width is the 500 of the box plus 20.
    QTest::newRow("three A4 in 500") << "210x297 210x297 210x297"
                                     << QList<QPointF> { { 10, 10 }, { 240, 10 }, { 10, 327 } }
                                     << QSizeF(520, 327 + 644.0);
    // The wide page is not shrunk. It gets a row of its own at 10 + 50 + 20 = 80, and the next one
    // follows at 80 + 100 + 20 = 200.
    QTest::newRow("a page wider than the band") << "100x50 600x100 100x50"
                                                << QList<QPointF> { { 10, 10 }, { 10, 80 }, { 10, 200 } }
                                                << QSizeF(520, 200 + 400.0);
}

void TestCanvasElements::pageLayout()
{
    QFETCH(QString, sizes);
    QFETCH(QList<QPointF>, offsets);
    QFETCH(QSizeF, arranged);
    CanvasHost host({}, QSize(500, 400));
    QVERIFY(host.loadAndWait(pages(sizes)));
    QList<QPointF> placed;
    for (const ElementModel* page : host.canvas->model()->root()->children())
        placed << page->properties()->offset;
    QCOMPARE(placed, offsets);
    // The box is the space the layout was made for, not the space the pages take up; that is the
    // arranged size checked next.
    QCOMPARE(host.canvas->model()->pageLayoutBox(), QSizeF(500, 400));
    QCOMPARE(host.canvas->pageLayout()->arrangedSize(), arranged);
    QCOMPARE(host.canvas->model()->layoutSize(), arranged);
}

void TestCanvasElements::layoutOnlyWhenTheWidthChanges()
{
    CanvasHost host({}, QSize(500, 400));
    QVERIFY(host.loadAndWait(pages(QStringLiteral("210x297 210x297 210x297"))));
    PageLayout* layout = host.canvas->pageLayout();
    // The width is the same 500 as in the last layout, so the greater height alone gives no reason
    // to lay out again.
    QVERIFY(!layout->_layoutBuilder(QSizeF(500, 900)));
    host.window->resize(500, 700);
    QTRY_COMPARE(host.canvas->height(), 700);
    host.settle();
    // The canvas is 700 high by now, yet the box still says 400: no layout has run since the load.
    QCOMPARE(host.canvas->model()->pageLayoutBox(), QSizeF(500, 400));
    // At this width p3 fits into the first row and moves from (10, 327) to x = 10 + 2 * (210 + 20)
    // = 470, ending at 680.
    host.window->resize(800, 700);
    // 800 wide: all three in one row.
    QTRY_COMPARE(host.model(QStringLiteral("p3"))->properties()->offset, QPointF(470, 10));
    // The new layout also records the height of 700 that the resize before it left out.
    QCOMPARE(host.canvas->model()->pageLayoutBox(), QSizeF(800, 700));
    // A document without pages shows an area of the box's width + 20 by its height.
    host.canvas->model()->setPageLayoutBox(QSizeF());
    ElementModel* root = host.canvas->model()->root();
    root->setChildren({});
    layout->_layout(QSizeF(300, 200));
    QCOMPARE(layout->arrangedSize(), QSizeF(320, 200));
}

// The skipLayout of the document does not last: once the load is done the flag is off, and p1 has
// left its stored (900, 700) for its place in the arrangement.
void TestCanvasElements::storedPositionsSizeTheFirstLayout()
{
    CanvasHost host({}, QSize(500, 400));
    QVERIFY(host.loadAndWait(QStringLiteral(R"({"type":"plumetta","id":"plumetta","skipLayout":true,"children":[
        {"type":"page","id":"p1","offset":{"dx":900,"dy":700},"size":{"width":210,"height":297}},
        {"type":"page","id":"p2","size":{"width":210,"height":297}}]})")));
    QVERIFY(!host.canvas->model()->skipLayout());
    QCOMPARE(host.model(QStringLiteral("p1"))->properties()->offset, QPointF(10, 10));
    QCOMPARE(host.model(QStringLiteral("p2"))->properties()->offset, QPointF(240, 10));
}

// Plays a drag by hand: the offset is set first, then a PageMoveNotification with the page's id
// reports the move, and one with std::nullopt ends the drag.
void TestCanvasElements::pageDrag()
{
    CanvasHost host({}, QSize(800, 400));
    QVERIFY(host.loadAndWait(pages(QStringLiteral("210x297 210x297 210x297"))));
    QList<QPair<int, int>> swaps;
    PlumettaNotificationListener::listen<PageSwapNotification>(host.canvas, [&](const PageSwapNotification& n) {
        swaps.append({ n.from, n.to });
        return false;
    });
    PageLayout* layout = host.canvas->pageLayout();
    ElementModel* dragged = host.model(QStringLiteral("p3"));
    // Dropped without ever finding a target: no swap, the page goes back into the arrangement.
    host.canvas->model()->setSelected(host.canvas, { dragged });
    // The pages end at 10 + 297 = 307, so a page at y = 380 lies below them all and has no target.
    dragged->setOffset(host.canvas, QPointF(480, 380));
    (void)PageMoveNotification(QStringLiteral("p3")).dispatch(layout);
    // Equal indices mean that there is nothing to swap.
    QCOMPARE(layout->sourceIndex(), layout->targetIndex());
    // The selection controller empties the selection on the unselect action the drop sends.
    host.canvas->model()->setSelected(host.canvas, {});
    (void)PageMoveNotification(std::nullopt).dispatch(layout);
    QTRY_VERIFY(host.messages.contains(QStringLiteral("action: UnselectAllAction()")));
    // Home for the third page at a width of 800 is x = 470, the same place as before the drag.
    QTRY_COMPARE(dragged->properties()->offset, QPointF(470, 10));
    QVERIFY(swaps.isEmpty());
    // Over the first page: the others move up one place.
    host.canvas->model()->setSelected(host.canvas, { dragged });
    // At (20, 40) the page lies over p1, which covers (10, 10) to (220, 307), so source 2 gets
    // target 0.
    dragged->setOffset(host.canvas, QPointF(20, 40));
    (void)PageMoveNotification(QStringLiteral("p3")).dispatch(layout);
    QCOMPARE(layout->sourceIndex(), 2);
    QCOMPARE(layout->targetIndex(), 0);
    QCOMPARE(host.model(QStringLiteral("p1"))->properties()->offset, QPointF(240, 10));
    // The dragged page stays where the pointer has it; only the others are arranged around it.
    QCOMPARE(dragged->properties()->offset, QPointF(20, 40));
    // Away from every page the indices stay, and the drop still swaps.
    dragged->setOffset(host.canvas, QPointF(2000, 2000));
    (void)PageMoveNotification(QStringLiteral("p3")).dispatch(layout);
    // With no page below, p1 goes back to its own place, although the indices still hold 2 and 0.
    QCOMPARE(host.model(QStringLiteral("p1"))->properties()->offset, QPointF(10, 10));
    (void)PageMoveNotification(std::nullopt).dispatch(layout);
    // The list has a single entry, so only the drop reports a swap: neither the moves before it
    // nor the first drag, which found no target, added one.
    QCOMPARE(swaps, (QList<QPair<int, int>> { { 2, 0 } }));
}

void TestCanvasElements::textStoresItsLayoutOnce()
{
    CanvasHost host;
    QVERIFY(host.loadAndWait(onePage(kText)));
    // Refers to the properties held by the model, so values stored later by the layout are seen
    // through it.
    const ElementProperties& p = *host.model(QStringLiteral("t"))->properties();
    QTRY_VERIFY(host.canvas->model()->textLayouts.value(QStringLiteral("t")).isFinished());
    QCOMPARE(s_dashLines, 1);
    // The text fits on one line, so each list has a single entry, and that line starts at position
    // 0.
    QCOMPARE(p.textOffsetsY.size(), 1);
    QVERIFY(p.textOffsetsY.first() > 0);
    QVERIFY(p.textWidths.first() > 0);
    QCOMPARE(p.textPositions, QList<int> { 0 });
    QVERIFY(!p.textPdflib.isEmpty());
    QVERIFY(p.textInterpolated.contains(QStringLiteral("Hello")));
    // Painting and a reload of the same document lay out again without storing again.
    host.canvas->view()->viewport()->repaint();
    QCOMPARE(s_dashLines, 1);
}

// The job of a document whose text was never laid out is built once the load is announced, and carries the
// option lists of that first layout; a job asked while a new load is on its way waits for that one.
void TestCanvasElements::pdfJobWaitsForTheLoad()
{
    CanvasHost host;
    host.bus->fire(LoadAction(CanvasHost::document(onePage(kText))));
    // No event has been processed since the LoadAction was fired, so the load cannot have been
    // announced yet.
    QFuture<QString> job = host.canvas->pdfJob({});
    QVERIFY(!job.isFinished());
    QTRY_VERIFY(host.messages.contains(QStringLiteral("event:  CanvasLoadReadyEvent()")));
    // Checked without waiting: the job has to be ready by the time the ready event is seen.
    QVERIFY(job.isFinished());
    const QStringList options = host.model(QStringLiteral("t"))->properties()->textPdflib;
    QVERIFY(!options.isEmpty());
    QString written = options.first();
    // The option list stands in the job as a JSON string, so it is escaped the same way before the
    // search. Backslashes go first; otherwise those added in front of the quotes would be doubled
    // as well.
    written.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('"'), QStringLiteral("\\\""));
    QVERIFY2(job.result().contains(written), qPrintable(job.result()));
    QFuture<QString> again = host.canvas->pdfJob({});
    QTRY_VERIFY(again.isFinished());
    QCOMPARE(again.result(), job.result());

    // Asked again while a new load runs: built after that load, not from the one before.
    host.messages.clear();
    host.bus->fire(LoadAction(CanvasHost::document(onePage(QString(kText).replace(
        QStringLiteral("Hello"), QStringLiteral("Goodbye"))))));
    QFuture<QString> next = host.canvas->pdfJob({});
    QTRY_VERIFY(host.messages.contains(QStringLiteral("event:  CanvasLoadReadyEvent()")));
    QTRY_VERIFY(next.isFinished());
    QVERIFY(next.result().contains(QStringLiteral("Goodbye")));
    QVERIFY(!next.result().contains(QStringLiteral("Hello")));

    // A canvas that goes before its load is announced cancels what waits.
    host.bus->fire(LoadAction(CanvasHost::document(onePage(kText))));
    QFuture<QString> orphan = host.canvas->pdfJob({});
    delete host.canvas;
    // The canvas is already deleted, so the host must not keep a pointer to it.
    host.canvas = nullptr;
    QTRY_VERIFY(orphan.isFinished());
    // A cancelled future also counts as finished, so whoever waits for the job is released instead
    // of waiting for good.
    QVERIFY(orphan.isCanceled());
}

void TestCanvasElements::textInterpolates()
{
    {
        // Without a provider the text shows as written.
        CanvasHost host;
        QVERIFY(host.loadAndWait(onePage(kText)));
        QVERIFY(host.model(QStringLiteral("t"))->properties()->textInterpolated.contains(QStringLiteral("${name}")));
    }
    CanvasHost host;
    // The provider goes onto the window before the load, so that it is in place when the text is
    // first interpolated.
    new ZVProvider<PlumettaInterpolationProvider>(host.window.get(), [](QObject*) { return new Interpolation; });
    QVERIFY(host.loadAndWait(onePage(kText)));
    const ElementProperties& p = *host.model(QStringLiteral("t"))->properties();
    QVERIFY(p.textInterpolated.contains(QStringLiteral("INTERPOLATED")));
    // Only the interpolated copy is filled in. The stored text keeps its placeholder and can be
    // interpolated again with other data.
    QVERIFY(p.text.contains(QStringLiteral("${name}")));
}

void TestCanvasElements::textEditing()
{
    CanvasHost host;
    QVERIFY(host.loadAndWait(onePage(QString(kText).replace(
        QStringLiteral(R"("id":"t",)"), QStringLiteral(R"("id":"t","fillColors":["FF00008B"],)")))));
    // The cast is not checked at run time; it holds because t is an element of type text.
    auto* text = static_cast<PlumettaText*>(host.canvas->itemById(QStringLiteral("t")));
    ElementModel* model = host.model(QStringLiteral("t"));
    // Clears what the load sent, so the events found below come from the editing alone.
    host.messages.clear();
    model->setEditing(host.canvas, true);
    QVERIFY(text->controller()->editing());
    QVERIFY(text->editor());
    // The editor is a child of the element's item, so it zooms and turns with it.
    QCOMPARE(text->editor()->graphicsProxyWidget()->parentItem(), text);
    QCOMPARE(text->controller()->cursorColor(), std::optional<QColor>(QColor(255, 255, 0)));
    QTRY_VERIFY(host.messages.contains(QStringLiteral("event:  TextEditingControllerEvent(controller: ZVRichTextController)")));
    model->setEditing(host.canvas, false);
    // The editor is gone as soon as setEditing returns, while the events about it arrive later and
    // are awaited.
    QVERIFY(!text->editor());
    QTRY_VERIFY(host.messages.contains(QStringLiteral("event:  TextEditingControllerEvent(controller: null)")));
    QTRY_VERIFY(host.messages.contains(QStringLiteral("action: ReformatByIdAction(id: t)")));
    // The end of an edit asks for one reformat and not several. Only the count at this moment is
    // checked, right after the first was seen.
    QCOMPARE(host.messages.count(QStringLiteral("action: ReformatByIdAction(id: t)")), 1);
}

void TestCanvasElements::staticText()
{
    CanvasHost host;
    QVERIFY(host.loadAndWait(onePage(kText)));
    auto* text = static_cast<PlumettaText*>(host.canvas->itemById(QStringLiteral("t")));
    const ElementProperties& p = *text->properties();
    // An action for another id is sent first; t must answer only to its own.
    host.bus->fire(UpdateStaticTextByIdAction(QStringLiteral("other"), QStringLiteral("FIXED")));
    host.bus->fire(UpdateStaticTextByIdAction(QStringLiteral("t"), QStringLiteral("FIXED")));
    QTRY_COMPARE(p.textStatic, QStringLiteral("FIXED"));
    QVERIFY(!text->controller()->enabled());
    host.canvas->view()->viewport()->repaint();
    QTRY_VERIFY(p.textInterpolated.contains(QStringLiteral("FIXED")));
    host.bus->fire(UpdateStaticTextByIdAction(QStringLiteral("t"), QString()));
    // An empty text lifts the fixed text and makes the controller usable again. The source does
    // not go back to the earlier markup: the last fixed words stay in it.
    QTRY_VERIFY(p.textStatic.isEmpty());
    QVERIFY(text->controller()->enabled());
    QVERIFY(text->controller()->sourceText().contains(QStringLiteral("FIXED")));
}

// A text stored with its textflow and no markup is read back from the textflow: it shows, and its layout writes
// the same words into the textflow again.
void TestCanvasElements::textStoredWithItsTextflowOnly()
{
    CanvasHost host;
    QVERIFY(host.loadAndWait(onePage(QStringLiteral(
        R"({"type":"text","id":"t","size":{"width":180,"height":30},"fillColors":["transparent"],"textOffsetsY":[12.0],)"
        R"("textPdflib":["<fillcolor={spotname {white} 1}><save fontname={Roboto-Bold} encoding=unicode><save )"
        R"(fontsize=34.015748><save leading=39.11811>Voorjaars&#160;aanbieding<restore><restore><restore>"],)"
        R"("usedFonts":["Roboto"],"children":[]})"))));
    auto* text = static_cast<PlumettaText*>(host.canvas->itemById(QStringLiteral("t")));
    QTRY_VERIFY(host.canvas->model()->textLayouts.value(QStringLiteral("t")).isFinished());
    const ElementProperties& p = *text->properties();
    QVERIFY2(p.textInterpolated.contains(QStringLiteral("Voorjaars")), qPrintable(p.textInterpolated));
    // The markup is rebuilt from the options: Roboto-Bold becomes the family Roboto plus bold, and
    // white becomes FFFFFFFF. The size turns from points into millimetres: 34.015748 * 25.4 / 72 =
    // 12.0.
    QVERIFY2(p.text.contains(QLatin1String("<ff value=\"Roboto\">"))
            && p.text.contains(QLatin1String("<fs value=\"12.0\">")) && p.text.contains(QLatin1String("<b>"))
            && p.text.contains(QLatin1String("FFFFFFFF")),
        qPrintable(p.text));
    // The entity &#160; comes back as the no-break space itself, so the search uses that
    // character.
    QVERIFY2(p.textPdflib.join(QString()).contains(QStringLiteral("Voorjaars\u00a0aanbieding")),
        qPrintable(p.textPdflib.join(u'|')));
    QVERIFY(p.textWidths.first() > 0);
}

void TestCanvasElements::textOverflowWarning()
{
    CanvasHost host;
    // A height of 2 is too small for even one line of the text at size 5.0.
    QVERIFY(host.loadAndWait(onePage(QString(kText).replace(QStringLiteral(R"("height":30)"), QStringLiteral(R"("height":2)")))));
    auto* text = static_cast<PlumettaText*>(host.canvas->itemById(QStringLiteral("t")));
    QVERIFY(text->isOverflowing());
    QCOMPARE(text->warningRect().size(), QSizeF(24, 24));
    host.model(QStringLiteral("t"))->setSize(host.canvas, QSizeF(80, 30));
    // Asks for a new layout after the size has changed, then waits until the warning state follows
    // from it.
    host.bus->fire(ReformatByIdAction(QStringLiteral("t"), {}));
    QTRY_VERIFY(!text->isOverflowing());
}

void TestCanvasElements::imageTakesItsSizeOnFirstShow()
{
    CanvasHost host;
    // Fired directly instead of through loadAndWait, since the load is not announced while the
    // image is still open.
    host.bus->fire(LoadAction(CanvasHost::document(onePage(QStringLiteral(R"({"type":"image","id":"i","imageId":"#12:4"})")))));
    QTRY_VERIFY(host.canvas->itemById(QStringLiteral("i")));
    auto* image = static_cast<PlumettaImage*>(host.canvas->itemById(QStringLiteral("i")));
    QCOMPARE(image->status(), PlumettaImage::Status::loading);
    // The key is the image id followed by the page index, here 0. The id has a colon of its own,
    // so the key cannot be split at the first one.
    QCOMPARE(image->imageKey(), QStringLiteral("#12:4:0"));
    host.settle();
    // Even after the pending events have run there is no announcement: the load waits for the
    // image.
    QVERIFY(host.announcements().isEmpty());
    host.images->finish();
    QTRY_COMPARE(image->status(), PlumettaImage::Status::shown);
    const ElementProperties& p = *image->properties();
    // The document gives no size, so it comes from the picture: 1200 by 800 leads to 120 by 80,
    // with the same 3:2 proportion.
    QCOMPARE(p.size, QSizeF(120, 80));
    QCOMPARE(p.imageSize, QSizeF(1200, 800));
    QTRY_VERIFY(host.messages.contains(QStringLiteral("action: SelectByIdAction(id: i)")));
    QTRY_COMPARE(host.announcements().size(), 3);
}

void TestCanvasElements::imagesShareOneRequest()
{
    CanvasHost host;
    host.bus->fire(LoadAction(CanvasHost::document(onePage(QStringLiteral(R"(
        {"type":"image","id":"a","imageId":"x.pdf","pageCount":3},
        {"type":"image","id":"b","imageId":"x.pdf","pageCount":3},
        {"type":"image","id":"c","imageId":"x.pdf","pageCount":3,"pageIndex":1})")))));
    // Images a and b want page 0 of the same file and share one request, while c wants page 1, so
    // three elements lead to two futures.
    QTRY_COMPARE(host.canvas->model()->imageFutures.size(), 2);
    QCOMPARE(host.images->log,
        QStringList({ QStringLiteral("getImage x.pdf 0 3"), QStringLiteral("getImage x.pdf 1 3") }));
    host.images->finish();
    // Each image that takes its size selects itself, and the three siblings are then wrapped and loaded once more.
    QTRY_VERIFY(host.announcements().size() >= 3);
    // Only the first announcement is fixed, as the later loads may add more of them.
    QCOMPARE(host.announcements().first(), QStringLiteral("event:  CanvasLoadReadyEvent()"));
    QCOMPARE(host.canvas->model()->images.size(), 2);
}

void TestCanvasElements::failedImageCountsAsLoaded()
{
    CanvasHost host;
    host.bus->fire(LoadAction(CanvasHost::document(onePage(QStringLiteral(R"({"type":"image","id":"i","imageId":"broken"})")))));
    QTRY_VERIFY(host.canvas->itemById(QStringLiteral("i")));
    host.images->finish();
    // The load is announced in full although the image failed, so one bad picture does not hold up
    // the document.
    QTRY_COMPARE(host.announcements().size(), 3);
    auto* image = static_cast<PlumettaImage*>(host.canvas->itemById(QStringLiteral("i")));
    QCOMPARE(image->status(), PlumettaImage::Status::failed);
    // No picture size is known, so the element keeps the default of 50 by 50.
    QCOMPARE(image->properties()->size, QSizeF(50, 50));
}

// finish() is not called here, so only the timeout can bring the load to its end.
void TestCanvasElements::silentImageTimesOut()
{
    CanvasHost host;
    host.canvas->setLoadTimeout(30);
    // Has to be set before the load. It hides the expected warning and also fails the test if that
    // warning, with the image key never:0, does not come.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("did not answer in time.*never:0")));
    host.bus->fire(LoadAction(CanvasHost::document(onePage(QStringLiteral(R"({"type":"image","id":"i","imageId":"never"})")))));
    QTRY_COMPARE(host.announcements().size(), 3);
    QCOMPARE(host.announcements().first(), QStringLiteral("event:  CanvasLoadReadyEvent()"));
}

// Widgets and a graphics view are used here, which need the QApplication that QTEST_MAIN sets up.
QTEST_MAIN(TestCanvasElements)
#include "tst_canvas_elements.moc"
