// The record list over 100,000 cached files of one folder with 10 text fields, in the grid and the table, unpaged
// and 500 a page: the first paint, 200 viewport-sized scroll steps rendered offscreen, a sort click, a pushed
// change, the memory the list holds above the filled store; and a page of 500 tiles, with the longest turn of the
// event loop while they come in. A step is timed twice: to the end of the frame a turn of the event loop makes (the
// posted layouts, then the paint through the backing store, which the offscreen platform keeps in memory), and
// with a grab of the viewport after it, a second paint as a screenshot makes one. The turns after the frame, where
// the rows around the view are filled, are timed on their own ("fill").

#include "metadata_bench_support.h"

#include "core/flux/data_paging_store.h"
#include "core/flux/files_store.h"
#include "widgets/lists/zv_record_grid_view.h"
#include "widgets/lists/zv_record_list.h"
#include "widgets/lists/zv_record_tile_view.h"

#include "pkg_melvane_api/stubs/configuration.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QLoggingCategory>
#include <QScrollBar>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int recordCount = 100000;
constexpr int fieldCount = 10;
constexpr int steps = 200;
const QString folderId = QStringLiteral("#30:1");

void settle(ZVRecordList& list)
{
    MetadataBench::waitUntil([&list] { return list.isSettled(); });
    QCoreApplication::processEvents();
}

double ms(const QElapsedTimer& clock)
{
    return double(clock.nsecsElapsed()) / 1e6;
}

struct Figures
{
    double firstPaint = 0;
    double frameMedian = 0;
    double frameWorst = 0;
    double stepMedian = 0;
    double stepWorst = 0;
    double fillMedian = 0;
    double fillWorst = 0;
    double sortClick = 0;
    double push = 0;
    double bytesPerRecord = 0;
};

Figures run(ViewType view, DataPagingStore* paging, FilesStore* files, const DatabaseObject& folder,
    const QStringList& fields, RecordStore* records)
{
    Figures figures;
    ZVRecordList::Parameters p;
    p.datastore = files;
    p.parent = folder;
    p.datapaging = paging;
    p.viewtype = view;
    p.componentId = QStringLiteral("bench");
    p.fixedFields = { fields.constFirst() };
    p.fields = fields.mid(1);
    p.sortable = true;
    p.multipleSelect = true;
    // The lock icons ask a server, which the benchmark does not have.
    p.showItemInfoIcon = true;
    p.onSelectionChanged = [](const QStringList&) {};

    const long before = MetadataBench::residentKb();
    QElapsedTimer clock;
    clock.start();
    auto list = std::make_unique<ZVRecordList>(p);
    list->resize(1280, 800);
    list->show();
    settle(*list);
    (void)list->grab();
    figures.firstPaint = ms(clock);
    figures.bytesPerRecord = double(MetadataBench::residentKb() - before) * 1024.0 / recordCount;

    ZVRecordGridView* grid = list->gridView();
    std::vector<double> frames;
    std::vector<double> times;
    std::vector<double> fills;
    if (grid) {
        QScrollBar* bar = grid->verticalScrollBar();
        for (int s = 0; s < steps; ++s) {
            clock.start();
            int next = bar->value() + bar->pageStep();
            if (next > bar->maximum())
                next = 0;
            bar->setValue(next);
            QCoreApplication::sendPostedEvents();
            frames.push_back(ms(clock));
            (void)grid->viewport()->grab();
            QCoreApplication::sendPostedEvents();
            times.push_back(ms(clock));
            // The turns after the frame, where the rows around the view are filled.
            clock.start();
            do
                QCoreApplication::processEvents();
            while (grid->isFilling());
            fills.push_back(ms(clock));
        }
        figures.frameMedian = MetadataBench::median(frames);
        figures.frameWorst = *std::max_element(frames.cbegin(), frames.cend());
        figures.stepMedian = MetadataBench::median(times);
        figures.stepWorst = *std::max_element(times.cbegin(), times.cend());
        figures.fillMedian = MetadataBench::median(fills);
        figures.fillWorst = *std::max_element(fills.cbegin(), fills.cend());
        grid->verticalScrollBar()->setValue(0);
    }

    // A click on the second field's title.
    clock.start();
    if (view == ViewType::table)
        list->_ON_Sort(2, true);
    else
        list->_ON_GridSort(fields.at(1), false);
    settle(*list);
    (void)list->grab();
    figures.sortClick = ms(clock);

    // Another session renames a record: the store hears of it and the list follows.
    std::optional<DatabaseObject> cached = files->fetch(QStringLiteral("#31:500"));
    DatabaseObject changed = cached->clone();
    changed.setVersion(changed.version() + 1);
    changed.put(fields.constFirst(), QStringLiteral("Aaa hernoemd"));
    bool built = false;
    QObject::connect(list.get(), &ZVRecordList::built, list.get(), [&built] { built = true; });
    clock.start();
    QFuture<void> stored = records->actions.store.call(changed);
    MetadataBench::waitUntil([&built, &stored] { return built && stored.isFinished(); });
    settle(*list);
    (void)list->grab();
    figures.push = ms(clock);
    return figures;
}

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    MetadataBench::TimedApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.info=false\n*.warning=false"));
    std::setvbuf(stdout, nullptr, _IOLBF, 0);

    MetadataBench::Services services;
    if (!MetadataBench::registerServicesWithTextDefinitions(fieldCount, services)) {
        std::fprintf(stderr, "the definitions did not reach the store\n");
        return 1;
    }
    auto* files = ServiceRegistry::registerSingleton<FilesStore>(std::make_unique<FilesStore>(services.records));
    DatabaseObject folder = DatabaseObject::forKlass(QStringLiteral("Folder"));
    folder.setRecordId(folderId);
    folder.setName(QStringLiteral("Archief"));
    files->watch(&app, folder);

    QFuture<void> last;
    for (int r = 0; r < recordCount; ++r) {
        DatabaseObject file = DatabaseObject::forKlass(QStringLiteral("File"));
        file.setRecordId(QStringLiteral("#31:") + QString::number(r));
        file.setVersion(1);
        file.setParent(folderId);
        file.setMetadataDefinitions(services.ids);
        file.put(QStringLiteral("name"), QStringLiteral("Archiefstuk ") + QString::number(r));
        for (int n = 0; n < fieldCount; ++n)
            file.put(services.names.at(n), QStringLiteral("Rij %1 veld %2").arg((r * 7919) % recordCount).arg(n));
        last = services.records->actions.storeSilent.call(file);
    }
    MetadataBench::waitUntil([&last] { return last.isFinished(); });
    // Each stored file's lock check fails against the missing server; that is over before anything is timed.
    QEventLoop loop;
    QElapsedTimer draining;
    draining.start();
    for (int idle = 0; idle < 3 && draining.elapsed() < 120000;) {
        const bool busy = loop.processEvents(QEventLoop::AllEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        idle = busy ? 0 : idle + 1;
        if (!busy)
            QThread::msleep(50);
    }
    if (files->fetchAllIds(folder).size() != recordCount) {
        std::fprintf(stderr, "the files did not reach the store\n");
        return 1;
    }

    std::printf("record list, %d cached files of %d text fields (RelWithDebInfo, offscreen)\n", recordCount, fieldCount);
    std::printf("  %-18s %10s %10s %10s %10s %10s %10s %10s %10s %10s %10s\n", "", "paint ms", "frame med", "frame max",
        "+grab med", "+grab max", "fill med", "fill max", "sort ms", "push ms", "B/record");
    for (const ViewType view : { ViewType::grid, ViewType::table }) {
        for (const bool paged : { false, true }) {
            DataPagingStore paging;
            if (paged) {
                paging.actions.setPageLength.call(500);
                paging.actions.setDataCount.call(recordCount);
                MetadataBench::waitUntil([&paging] { return paging.pageLength == 500; });
            }
            const Figures f = run(view, paged ? &paging : nullptr, files, folder, services.names, services.records);
            const QString name = QStringLiteral("%1, %2").arg(view == ViewType::grid ? "grid" : "table",
                paged ? "500 a page" : "unpaged");
            std::printf("  %-18s %10.1f %10.2f %10.2f %10.2f %10.2f %10.2f %10.2f %10.1f %10.1f %10.0f\n",
                qPrintable(name), f.firstPaint, f.frameMedian, f.frameWorst, f.stepMedian, f.stepWorst, f.fillMedian,
                f.fillWorst, f.sortClick, f.push, f.bytesPerRecord);
        }
    }

    // A page of 500 tiles; their thumbnails ask a server that is not there.
    ServiceRegistry::registerSingleton<IConfiguration>(std::make_unique<Configuration>(
        QStringLiteral("http://127.0.0.1:9"), QStringLiteral("ws://127.0.0.1:9/stomp")));
    {
        DataPagingStore paging;
        paging.actions.setPageLength.call(500);
        MetadataBench::waitUntil([&paging] { return paging.pageLength == 500; });
        ZVRecordList::Parameters p;
        p.datastore = files;
        p.parent = folder;
        p.datapaging = &paging;
        p.viewtype = ViewType::tile;
        p.fixedFields = { services.names.constFirst() };
        p.fields = services.names.mid(1, 3);
        p.onSelectionChanged = [](const QStringList&) {};
        QElapsedTimer clock;
        clock.start();
        ZVRecordList list(p);
        list.resize(1280, 800);
        list.show();
        app.startTiming();
        MetadataBench::waitUntil([&list] { return list.tileView() && list.tileView()->isSettled(); });
        app.stopTiming();
        std::printf("  500 tiles: those near the view in after %.0f ms, longest turn of the event loop %.1f ms\n",
            ms(clock), app.longest);
    }
    return 0;
}
