/*
 * Shows template documents on a canvas and saves them at several zooms, offsets and selections.
 * CanvasScreen builds a window with an event bus and demo providers around the canvas; load()
 * fires a document into the bus and the answer that it is ready comes back over the same bus.
 * Three documents come from the demo records, the others are written inline. Each block makes a
 * new screen, so no zoom or selection carries over, and only one screen exists at a time.
 */
#include "canvas_screens.h"
#include "screen_file.h"

#include "pkg_core/vo/json_object_v2.h"
#include "pkg_core_vantle/extensions/navigator_key.h"
#include "pkg_plumetta/actions/canvas_actions.h"
#include "pkg_plumetta/events/canvas_events.h"
#include "pkg_plumetta/models/canvas_model.h"
#include "pkg_plumetta/providers/plumetta_image_provider.h"
#include "pkg_plumetta/providers/plumetta_interpolation_provider.h"
#include "pkg_plumetta/widgets/plumetta_canvas.h"
#include "pkg_state_management/zv_provider.h"
#include "testserver/test_server.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPromise>
#include <QTest>
#include <QVBoxLayout>

#include <cstdio>
#include <memory>

namespace {

// Wraps a value in a future that is finished from the start, for answers that need no waiting. The
// calls name T themselves because the provider returns optionals: ready({}) with an optional type
// is an answer without a value.
template <typename T> QFuture<T> ready(const T& value)
{
    return QtFuture::makeReadyFuture(value);
}

// Pictures drawn on the spot, one per source page; the source "loading" never answers.
class DemoImages : public PlumettaImageProvider
{
public:
    QFuture<std::optional<QString>> browseImage(QObject*, const QString&) override { return ready<std::optional<QString>>({}); }
    QFuture<std::optional<QImage>> getImage(const QString& imageId, int pageIndex, int) override
    {
        // The promise is started but never finished, so its future stays open and the image
        // remains in its loading state.
        if (imageId == QLatin1String("loading")) {
            m_never.push_back(std::make_unique<QPromise<std::optional<QImage>>>());
            m_never.back()->start();
            return m_never.back()->future();
        }
        // Record previews of PDF pages come at the page's proportions.
        QImage image(1200, imageId.startsWith(u'#') ? 1697 : 800, QImage::Format_RGB32);
        QPainter painter(&image);
        QLinearGradient gradient(0, 0, 1200, image.height());
        gradient.setColorAt(0, QColor(0x42, 0xA5, 0xF5));
        gradient.setColorAt(1, QColor(0xFF, 0xCA, 0x28));
        painter.fillRect(image.rect(), gradient);
        painter.setPen(Qt::white);
        QFont font;
        font.setPixelSize(120);
        painter.setFont(font);
        // The page index counts from 0 and the label from 1: page 0 of "#31:1" reads "#31:1 p1".
        painter.drawText(image.rect(), Qt::AlignCenter, imageId + QStringLiteral(" p") + QString::number(pageIndex + 1));
        return ready<std::optional<QImage>>(image);
    }
    // Each source passes for a plain picture of one page, so there are no PDF boxes to give.
    QFuture<std::optional<bool>> getImageIsPdf(const QString&) override { return ready<std::optional<bool>>(false); }
    QFuture<std::optional<int>> getPageCount(const QString&) override { return ready<std::optional<int>>(1); }
    QFuture<std::optional<PdfRect>> getMediabox(const QString&, int) override { return ready<std::optional<PdfRect>>({}); }
    QFuture<std::optional<PdfRect>> getTrimbox(const QString&, int) override { return ready<std::optional<PdfRect>>({}); }
    QString getImagePath(const QString& imageId) override { return imageId; }

private:
    // Keeps the open promises as long as the provider. Destroying an unfinished QPromise cancels
    // its future, which would end the wait it is there to show.
    std::vector<std::unique_ptr<QPromise<std::optional<QImage>>>> m_never;
};

// Field references filled from the template record's own fields, as the editor fills them.
class RecordInterpolation : public PlumettaInterpolationProvider
{
public:
    explicit RecordInterpolation(JsonMap record)
        : m_record(std::move(record))
    { }
    // The values passed by the caller are ignored in favour of the record given at construction;
    // the replacing itself is left to the base class.
    QString doInterpolate(QObject* context, const QString& text, const JsonMap&) const override
    {
        return PlumettaInterpolationProvider::doInterpolate(context, text, m_record);
    }

private:
    JsonMap m_record;
};

// The window owns the canvas and the providers as its children, so the raw pointers must not be
// used after it is gone. The providers are attached to the window before the canvas is created
// inside it, so they are there from its first lookup. The subscription holds this object's
// address, so it has to stay where it was made.
class CanvasScreen
{
public:
    explicit CanvasScreen(const JsonMap& record)
        : window(std::make_unique<QWidget>())
    {
        bus = (new ZVProvider<PlumettaEventBus>(window.get(), [](QObject*) { return new PlumettaEventBus; }))->value();
        new ZVProvider<PlumettaImageProvider>(window.get(), [](QObject*) { return new DemoImages; });
        new ZVProvider<PlumettaInterpolationProvider>(
            window.get(), [record](QObject*) { return new RecordInterpolation(record); });
        auto* layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        canvas = new PlumettaCanvas(window.get());
        layout->addWidget(canvas);
        bus->subscribe<CanvasLoadReadyEvent>(window.get(), [this](const CanvasLoadReadyEvent&) { ready = true; });
        navigatorKey.setCurrentContext(window.get());
        window->resize(1366, 768);
        window->show();
    }
    // The key is shared by all screens. It is cleared while the window still exists, since members
    // are destroyed after this body. Two screens at once would disturb each other: the first to go
    // would clear the other's context.
    ~CanvasScreen() { navigatorKey.setCurrentContext(nullptr); }

    void load(const JsonMapPtr& document, bool waitForReady = true)
    {
        // Reset before the document is fired, because the answer may come while fire() is still
        // running, and a flag left from an earlier load would end the wait at once. A timeout is
        // only reported; the caller goes on to its picture.
        ready = false;
        bus->fire(LoadAction(document));
        if (waitForReady && !QTest::qWaitFor([this] { return ready; }, 10000))
            std::fprintf(stderr, "the canvas did not get ready\n");
        QTest::qWait(300);
    }

    void write(const QString& folder, const QString& name, const QString& language)
    {
        // Long enough for the pages to be rendered anew at the zoom just set.
        saveScreen(*window, folder, name, language);
    }

    std::unique_ptr<QWidget> window;
    PlumettaEventBus* bus = nullptr;
    PlumettaCanvas* canvas = nullptr;
    bool ready = false;
};

// A record keeps its document as JSON text in one field, so the text is parsed before the canvas
// can load it.
JsonMapPtr definitionOf(const JsonObjectV2& record)
{
    return JsonObjectV2::fromJsonString(record.getString(QStringLiteral("_plumettaDefinition"))).heldMap();
}

} // namespace

void writeCanvasScreens(const QString& folder, const QString& language)
{
    TestServer server;
    QString error;
    if (!server.loadFixtureDirectory(QStringLiteral(TESTSERVER_DEMO_FIXTURES), &error)) {
        std::fprintf(stderr, "the demo templates cannot be read: %s\n", qPrintable(error));
        return;
    }
    // All three templates are needed before the first picture is made; the check below is what
    // allows the optionals to be dereferenced further on.
    const std::optional<JsonObjectV2> poster = server.records().record(QStringLiteral("#31:400"));
    const std::optional<JsonObjectV2> shelf = server.records().record(QStringLiteral("#31:401"));
    const std::optional<JsonObjectV2> card = server.records().record(QStringLiteral("#31:402"));
    if (!poster || !shelf || !card) {
        std::fprintf(stderr, "the demo templates are missing\n");
        return;
    }
    {
        CanvasScreen screen(*poster->heldMap());
        // Saved before load(), so the canvas has no document yet.
        screen.write(folder, QStringLiteral("canvas-empty"), language);
        screen.load(definitionOf(*poster));
        screen.write(folder, QStringLiteral("canvas-poster-zoom-1"), language);
        // Page fit: the whole page with its margin in the view.
        CanvasModel* model = screen.canvas->model();
        const QSizeF view = QSizeF(screen.canvas->view()->viewport()->size());
        // The page is 297 by 420 with 40 added for the margin, and the smaller ratio makes both
        // directions fit. In a view of 1366 by 768 the ratios are about 4.05 and 1.67, so the
        // scale is 1.67.
        const double fit = std::min(view.width() / (297 + 40), view.height() / (420 + 40));
        model->setScale(screen.canvas, fit);
        // Centres the page across the view: 337 wide at a scale of 1.67 takes about 563 of 1366
        // pixels, which leaves some 402 on the left.
        model->setOffset(screen.canvas, QPointF((view.width() - 337 * fit) / 2, 0));
        screen.write(folder, QStringLiteral("canvas-poster-page-fit"), language);
    }
    {
        CanvasScreen screen(*shelf->heldMap());
        screen.load(definitionOf(*shelf));
        screen.canvas->model()->setScale(screen.canvas, 2.5);
        // Negative offsets move the page left and up, so its top left corner lies outside the
        // view.
        screen.canvas->model()->setOffset(screen.canvas, QPointF(-180, -60));
        screen.write(folder, QStringLiteral("canvas-shelf-panned"), language);
    }
    {
        CanvasScreen screen(*card->heldMap());
        screen.load(definitionOf(*card));
        screen.canvas->model()->setScale(screen.canvas, 2);
        screen.write(folder, QStringLiteral("canvas-order-card-zoom-2"), language);
    }
    {
        CanvasScreen screen(JsonMap {});
        // One image never arrives and the other is answered at once, so the picture holds both
        // states. The load is told not to wait for the ready event, as the open image could hold
        // it back for the full ten seconds.
        screen.load(JsonObjectV2::fromJsonString(QStringLiteral(R"({"type":"plumetta","id":"plumetta","children":[
            {"type":"page","id":"p","size":{"width":210,"height":148},"fillColors":["FFFFFFFF"],"children":[
             {"type":"image","id":"i","imageId":"loading","offset":{"dx":20,"dy":20},"size":{"width":120,"height":80}},
             {"type":"image","id":"j","imageId":"#31:1","offset":{"dx":150,"dy":20}}]}]})"))
                        .heldMap(),
            false);
        screen.canvas->model()->setScale(screen.canvas, 2);
        screen.write(folder, QStringLiteral("canvas-image-loading"), language);
    }
    {
        // Editing marks: one element selected with its frames, size and rotate handles and the guide lines, then
        // two siblings in a selection container.
        CanvasScreen screen(JsonMap {});
        // The document has three siblings: "card", turned by 8 degrees, is selected alone first,
        // then "band" and "dot" together.
        screen.load(JsonObjectV2::fromJsonString(QStringLiteral(R"({"type":"plumetta","id":"plumetta","children":[
            {"type":"page","id":"p","size":{"width":210,"height":148},"fillColors":["FFFFFFFF"],"children":[
             {"type":"rectangle","id":"band","offset":{"dx":15,"dy":15},"size":{"width":120,"height":30},
              "fillColors":["FF13865E"],"fillTints":[200]},
             {"type":"ellipse","id":"dot","offset":{"dx":150,"dy":20},"size":{"width":40,"height":40},
              "fillColors":["FFD32F2F"]},
             {"type":"rectangle","id":"card","offset":{"dx":40,"dy":70},"size":{"width":90,"height":50},"angle":8,
              "fillColors":["FF2196F3"],"fillTints":[180],"strokeWidth":0.5}]}]})"))
                        .heldMap());
        CanvasModel* model = screen.canvas->model();
        model->setScale(screen.canvas, 2.5);
        model->setOffset(screen.canvas, QPointF(40, 10));
        screen.bus->fire(SelectByIdAction(QStringLiteral("card")));
        QTest::qWait(200);
        screen.write(folder, QStringLiteral("canvas-selected-element"), language);
        // Selecting by id adds to the selection, as the next two actions rely on, so "card" has to
        // be released first or it would join the pair.
        screen.bus->fire(UnselectAllAction());
        screen.bus->fire(SelectByIdAction(QStringLiteral("band")));
        // The second element brings about the container, which appears as a model with the id
        // "container". The wait asks for that model and for a selection that is not empty before
        // the picture is taken.
        screen.bus->fire(SelectByIdAction(QStringLiteral("dot")));
        (void)QTest::qWaitFor([model] { return model->modelById(QStringLiteral("container")) && !model->selected().isEmpty(); }, 5000);
        QTest::qWait(300);
        screen.write(folder, QStringLiteral("canvas-selection-container"), language);
    }
}
