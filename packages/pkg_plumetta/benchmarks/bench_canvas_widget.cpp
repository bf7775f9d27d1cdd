// Loads a document of 5,000 elements (1,000 texts, 100 images of 10 sources) on 50 pages onto the canvas widget
// and measures LoadAction to CanvasLoadReadyEvent, frame times while panning and zooming, and memory.
#include "pkg_core/vo/json_object_v2.h"
#include "resident_memory.h"
#include "pkg_core_vantle/extensions/navigator_key.h"
#include "pkg_plumetta/actions/canvas_actions.h"
#include "pkg_plumetta/events/canvas_events.h"
#include "pkg_plumetta/models/canvas_model.h"
#include "pkg_plumetta/models/element_model.h"
#include "pkg_plumetta/providers/plumetta_image_provider.h"
#include "pkg_plumetta/widgets/plumetta_canvas.h"
#include "pkg_state_management/zv_provider.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLoggingCategory>
#include <QPromise>
#include <QTest>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <numeric>

namespace {

// Wraps a value in a future that is already finished, so the provider below adds no waiting to the
// load time.
template <typename T> QFuture<T> ready(const T& value)
{
    return QtFuture::makeReadyFuture(value);
}

// Answers image requests at once with one plain picture, whatever the id or the size asked for.
// The measured load thus holds neither file reading nor decoding.
class Images : public PlumettaImageProvider
{
public:
    QFuture<std::optional<QString>> browseImage(QObject*, const QString&) override { return ready<std::optional<QString>>({}); }
    QFuture<std::optional<QImage>> getImage(const QString&, int, int) override
    {
        // Four bytes a pixel make 3,840,000 bytes for each call, which counts in the resident
        // memory for as long as the canvas keeps the picture.
        QImage image(1200, 800, QImage::Format_RGB32);
        image.fill(QColor(0x90, 0xCA, 0xF9));
        return ready<std::optional<QImage>>(image);
    }
    QFuture<std::optional<bool>> getImageIsPdf(const QString&) override { return ready<std::optional<bool>>(false); }
    QFuture<std::optional<int>> getPageCount(const QString&) override { return ready<std::optional<int>>(1); }
    QFuture<std::optional<PdfRect>> getMediabox(const QString&, int) override { return ready<std::optional<PdfRect>>({}); }
    QFuture<std::optional<PdfRect>> getTrimbox(const QString&, int) override { return ready<std::optional<PdfRect>>({}); }
    QString getImagePath(const QString& imageId) override { return imageId; }
};

QString document()
{
    const char* shapes[] = { "rectangle", "ellipse", "line", "triangle", "circle", "placeholder" };
    QStringList pages;
    int n = 0;
    for (int page = 0; page < 50; ++page) {
        QStringList children;
        for (int i = 0; i < 100; ++i) {
            // Ten columns and ten rows: the last element, i = 99, lies at 185, 257 and ends at
            // 203, 281, inside the page of 210 by 297.
            const double x = 5 + (i % 10) * 20;
            const double y = 5 + (i / 10) * 28;
            // Filled in completely before it is used, because a later arg call also searches text
            // that was inserted earlier. The counter goes up first, so the ids start at e1.
            const QString common = QStringLiteral(R"("id":"e%1","offset":{"dx":%2,"dy":%3},"size":{"width":18,"height":24})")
                                       .arg(++n)
                                       .arg(x)
                                       .arg(y);
            // Of 100 elements, 20 are texts (i = 0, 5, 10 and so on), 2 are images (i = 1 and 51)
            // and the other 78 are shapes.
            if (i % 5 == 0)
                children << QStringLiteral(R"({"type":"text",%1,"text":"<span><fs value=\"4.0\">Text %2 on page %3</fs></span>"})")
                                .arg(common)
                                .arg(n)
                                .arg(page);
            else if (i % 50 == 1)
                children << QStringLiteral(R"({"type":"image",%1,"imageId":"source-%2","imageSize":{"width":1200,"height":800}})")
                                .arg(common)
                                .arg(n % 10);
            else
                children << QStringLiteral(R"({"type":"%1",%2,"fillColors":["FF4CAF50"],"strokeWidth":0.5})")
                                .arg(QLatin1String(shapes[i % 6]), common);
        }
        pages << QStringLiteral(R"({"type":"page","id":"p%1","size":{"width":210,"height":297},"children":[%2]})")
                     .arg(page)
                     .arg(children.join(u','));
    }
    return QStringLiteral(R"({"type":"plumetta","id":"plumetta","children":[%1]})").arg(pages.join(u','));
}

// Gathers the CPU times of one run of frames and prints their spread. print needs at least one
// value, since it reads the middle and the last entry; with 120 frames the median is the upper of
// the two middle ones.
struct Frames
{
    QList<double> ms;
    void print(const char* what) const
    {
        QList<double> sorted = ms;
        std::sort(sorted.begin(), sorted.end());
        const double mean = std::accumulate(sorted.cbegin(), sorted.cend(), 0.0) / double(sorted.size());
        std::printf("%-28s frames %lld  CPU time mean %.2f ms  median %.2f ms  worst %.2f ms\n", what,
            static_cast<long long>(sorted.size()), mean, sorted.at(sorted.size() / 2), sorted.last());
    }
};

} // namespace

int main(int argc, char** argv)
{
    std::printf("%s\n", CARVELLE_BENCHMARK_BUILD);
    QApplication application(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*.info=false\n*.debug=false"));
    QWidget window;
    // Both providers hang on the window before the canvas is created as its child, so they are
    // there when the canvas looks for them.
    auto* bus = (new ZVProvider<PlumettaEventBus>(&window, [](QObject*) { return new PlumettaEventBus; }))->value();
    new ZVProvider<PlumettaImageProvider>(&window, [](QObject*) { return new Images; });
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* canvas = new PlumettaCanvas(&window);
    layout->addWidget(canvas);
    navigatorKey.setCurrentContext(&window);
    window.resize(1366, 768);
    // The window must be shown and exposed before frames are measured, as repaint does nothing on
    // a hidden widget.
    window.show();
    (void)QTest::qWaitForWindowExposed(&window);
    bool loaded = false;
    // Subscribed before the action is fired, so an event sent during the call is not missed.
    bus->subscribe<CanvasLoadReadyEvent>(&window, [&](const CanvasLoadReadyEvent&) { loaded = true; });

    // The text is parsed before the memory is read and the timer starts, so the results cover the
    // canvas alone and not the JSON reader.
    const JsonMapPtr map = JsonObjectV2::fromJsonString(document()).heldMap();
    const long before = residentKilobytes();
    QElapsedTimer timer;
    timer.start();
    bus->fire(LoadAction(map));
    // Events are handled in slices of at most 5 ms until the canvas reports ready. After 60
    // seconds the loop gives up, and the result line is marked as not ready.
    while (!loaded && timer.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    const qint64 readyMs = timer.elapsed();
    std::printf("elements %lld on %lld pages\n", static_cast<long long>(canvas->items().size()),
        static_cast<long long>(canvas->model()->root()->children().size()));
    std::printf("LoadAction to CanvasLoadReadyEvent: %lld ms%s\n", static_cast<long long>(readyMs), loaded ? "" : " (not ready)");
    // Gives work still queued after the ready event, such as painting, time to finish before the
    // memory is read.
    QTest::qWait(200);
    std::printf("resident memory: %ld kB before, %ld kB after (+%ld kB)\n", before, residentKilobytes(), residentKilobytes() - before);

    CanvasModel* model = canvas->model();
    QWidget* viewport = canvas->view()->viewport();
    // The process's CPU time for one frame, all threads: a busy machine stretches the wall clock, not this.
    const auto frame = [&] {
        const auto cpu = [] {
            timespec ts {};
            clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
            // Seconds and nanoseconds are joined to milliseconds: 2 s and 500,000,000 ns give
            // 2500.
            return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
        };
        const double start = cpu();
        // repaint draws before it returns, so its cost falls between the two readings; update
        // would only queue the drawing.
        viewport->repaint();
        return cpu() - start;
    };
    for (const double zoom : { 1.0, 0.25 }) {
        model->setScale(canvas, zoom);
        model->setOffset(canvas, QPointF(0, 0));
        (void)frame();
        Frames panning;
        for (int i = 0; i < 120; ++i) {
            // Each step moves the view by 12 and 7, up to 1428 and 833 at the last one; the first
            // step stays at the origin.
            model->setOffset(canvas, QPointF(-i * 12.0, -i * 7.0));
            panning.ms << frame();
        }
        panning.print(zoom == 1.0 ? "panning at zoom 1" : "panning at zoom 0.25");
    }
    Frames zooming;
    model->setOffset(canvas, QPointF(0, 0));
    double scale = 1;
    for (int i = 0; i < 120; ++i) {
        // Wheel steps in and out about the view's corner.
        scale = std::clamp(scale + (i % 40 < 20 ? -0.03 : 0.03), 0.1, 4.0);
        model->setScale(canvas, scale);
        zooming.ms << frame();
    }
    zooming.print("wheel zooming 1 to 0.4");
    // The key is global and the window is local, so the pointer is cleared before the window is
    // destroyed.
    navigatorKey.setCurrentContext(nullptr);
    return 0;
}
