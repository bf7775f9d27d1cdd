// The record list over 100,000 cached files of one folder with 10 text fields, in the grid and the table, unpaged
// and 500 a page: the first paint, 200 viewport-sized scroll steps rendered offscreen, a sort click, a pushed
// change, the memory the list holds above the filled store; and a page of 500 tiles, with the longest turn of the
// event loop while they come in. A step is timed twice: to the end of the frame a turn of the event loop makes (the
// posted layouts, then the paint through the backing store, which the offscreen platform keeps in memory), and
// with a grab of the viewport after it, a second paint as a screenshot makes one. The turns after the frame, where
// the rows around the view are filled, are timed on their own ("fill").
//
// The floor is a plain QTableView over a QAbstractTableModel of the same rows in the list's order (by the first
// field's text, sorted before its clock starts), in the same window, with the list's row height, stepped the same
// way: its first paint, the memory of the rows and the view, and its frames.
// The program runs itself as a child process for each side, the floor and the list in turn, each over a store filled
// anew, so that neither inherits the other's heap; it prints each round, the medians and the ratios to the floor.
//
//     bench_record_list [--rounds N]        both sides in turn, N rounds (5)
//     bench_record_list --list | --plain    one side once

#include "metadata_bench_support.h"

#include "core/flux/data_paging_store.h"
#include "core/flux/files_store.h"
#include "widgets/lists/zv_record_grid_view.h"
#include "widgets/lists/zv_record_list.h"
#include "widgets/lists/zv_record_tile_view.h"

#include "pkg_melvane_api/stubs/configuration.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QHeaderView>
#include <QLoggingCategory>
#include <QMap>
#include <QProcess>
#include <QScrollBar>
#include <QTableView>
#include <QThread>

#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <numeric>
#include <vector>

namespace {

constexpr int recordCount = 100000;
constexpr int fieldCount = 10;
constexpr int steps = 200;
// The columns of a side's row of figures.
constexpr size_t figureCount = 11;
const QString folderId = QStringLiteral("#30:1");

void settle(ZVRecordList& list)
{
    MetadataBench::waitUntil([&list] { return list.isSettled(); });
    QCoreApplication::processEvents();
}

// The resident memory that a side holds, all of it and the part that is not pages of files.
struct Resident
{
    long kb = 0;
    long anonymousKb = 0;
};

Resident resident()
{
    return { MetadataBench::residentKb(), MetadataBench::anonymousResidentKb() };
}

// The resident memory that a side starts from. The heap keeps what the runs before this one freed (the store's
// filling, the earlier views) and hands it out again, which the resident size does not see; given back first, the
// pages this run touches are counted.
Resident residentFrom()
{
    malloc_trim(0);
    return resident();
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
    // The memory a record: what the side made (heap, stacks), without the pages of code and fonts it touched first;
    // those the first view of a process maps and the later ones find mapped, whatever the number of records.
    double bytesPerRecord = 0;
    // All resident memory a record, those pages included.
    double residentPerRecord = 0;

    void countMemory(const Resident& before)
    {
        const Resident now = resident();
        bytesPerRecord = double(now.anonymousKb - before.anonymousKb) * 1024.0 / recordCount;
        residentPerRecord = double(now.kb - before.kb) * 1024.0 / recordCount;
    }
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

    const Resident before = residentFrom();
    QElapsedTimer clock;
    clock.start();
    auto list = std::make_unique<ZVRecordList>(p);
    list->resize(1280, 800);
    list->show();
    settle(*list);
    (void)list->grab();
    figures.firstPaint = ms(clock);
    figures.countMemory(before);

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

// The cached files as the benchmark stores them: the services registered, the definitions and 100,000 files.
struct Filled
{
    MetadataBench::Services services;
    FilesStore* files = nullptr;
    DatabaseObject folder;
};

bool fill(QObject* watcher, Filled& filled)
{
    MetadataBench::Services& services = filled.services;
    if (!MetadataBench::registerServicesWithTextDefinitions(fieldCount, services)) {
        std::fprintf(stderr, "the definitions did not reach the store\n");
        return false;
    }
    auto* files = ServiceRegistry::registerSingleton<FilesStore>(std::make_unique<FilesStore>(services.records));
    DatabaseObject folder = DatabaseObject::forKlass(QStringLiteral("Folder"));
    folder.setRecordId(folderId);
    folder.setName(QStringLiteral("Archief"));
    files->watch(watcher, folder);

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
        return false;
    }
    filled.files = files;
    filled.folder = folder;
    return true;
}

// The floor's model: the cached records themselves, each cell read from its record when the view asks.
class PlainModel : public QAbstractTableModel
{
public:
    PlainModel(QList<DatabaseObject> rows, QStringList fields)
        : m_rows(std::move(rows))
        , m_fields(std::move(fields))
    { }
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(m_rows.size()); }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : int(m_fields.size());
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role != Qt::DisplayRole || !index.isValid())
            return {};
        return m_rows.at(index.row()).getString(m_fields.at(index.column()));
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
            return {};
        return m_fields.value(section);
    }

private:
    QList<DatabaseObject> m_rows;
    QStringList m_fields;
};

int runPlain()
{
    Filled filled;
    if (!fill(QCoreApplication::instance(), filled))
        return 1;
    const QStringList fields = QStringList { QStringLiteral("name") } + filled.services.names;
    const QString first = filled.services.names.constFirst();
    Figures figures;
    const Resident before = residentFrom();
    // The same rows in the list's order, the cached records under the folder by their first field, as a model holds
    // them; made before the clock starts: the floor is the view's, given its rows.
    QList<DatabaseObject> sorted;
    {
        QList<DatabaseObject> rows;
        rows.reserve(recordCount);
        filled.files->forEachListed(filled.folder, [&rows](const DatabaseObject& record) { rows.append(record); });
        std::vector<qsizetype> order(size_t(rows.size()));
        std::iota(order.begin(), order.end(), 0);
        QString a;
        QString b;
        std::sort(order.begin(), order.end(), [&](qsizetype x, qsizetype y) {
            return rows.at(x).getStringView(first, a).compare(rows.at(y).getStringView(first, b), Qt::CaseInsensitive)
                < 0;
        });
        sorted.reserve(rows.size());
        for (const qsizetype i : order)
            sorted.append(rows.at(i));
    }
    QElapsedTimer clock;
    clock.start();
    PlainModel model(std::move(sorted), fields);
    auto view = std::make_unique<QTableView>();
    view->setModel(&model);
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view->verticalHeader()->setDefaultSectionSize(ZVRecordGridView::rowHeight);
    view->verticalHeader()->hide();
    view->resize(1280, 800);
    view->show();
    QCoreApplication::processEvents();
    (void)view->grab();
    figures.firstPaint = ms(clock);
    figures.countMemory(before);

    std::vector<double> frames;
    std::vector<double> times;
    QScrollBar* bar = view->verticalScrollBar();
    for (int s = 0; s < steps; ++s) {
        clock.start();
        int next = bar->value() + bar->pageStep();
        if (next > bar->maximum())
            next = 0;
        bar->setValue(next);
        QCoreApplication::sendPostedEvents();
        frames.push_back(ms(clock));
        (void)view->viewport()->grab();
        QCoreApplication::sendPostedEvents();
        times.push_back(ms(clock));
        QCoreApplication::processEvents();
    }
    figures.frameMedian = MetadataBench::median(frames);
    figures.frameWorst = *std::max_element(frames.cbegin(), frames.cend());
    figures.stepMedian = MetadataBench::median(times);
    figures.stepWorst = *std::max_element(times.cbegin(), times.cend());
    std::printf("  %-18s %10.1f %10.2f %10.2f %10.2f %10.2f %10.2f %10.2f %10s %10s %10.0f %10.0f\n",
        "plain QTableView", figures.firstPaint, figures.frameMedian, figures.frameWorst, figures.stepMedian,
        figures.stepWorst, 0.0, 0.0, "-", "-", figures.bytesPerRecord, figures.residentPerRecord);
    return 0;
}

void printHeading()
{
    std::printf("  %-18s %10s %10s %10s %10s %10s %10s %10s %10s %10s %10s %10s\n", "", "paint ms", "frame med",
        "frame max", "+grab med", "+grab max", "fill med", "fill max", "sort ms", "push ms", "B/record", "RSS B/rec");
}

int runList()
{
    Filled filled;
    if (!fill(QCoreApplication::instance(), filled))
        return 1;
    MetadataBench::Services& services = filled.services;
    FilesStore* files = filled.files;
    const DatabaseObject& folder = filled.folder;

    for (const ViewType view : { ViewType::grid, ViewType::table }) {
        for (const bool paged : { false, true }) {
            DataPagingStore paging;
            if (paged) {
                paging.actions.setPageLength.call(500);
                paging.actions.setDataCount.call(recordCount);
                MetadataBench::waitUntil([&paging] { return paging.pageLength == 500; });
            }
            const Figures f = run(view, paged ? &paging : nullptr, files, folder, services.names, services.records);
            const QString name = QStringLiteral("%1, %2").arg(
                view == ViewType::grid ? "grid" : "table", paged ? "500 a page" : "unpaged");
            std::printf("  %-18s %10.1f %10.2f %10.2f %10.2f %10.2f %10.2f %10.2f %10.1f %10.1f %10.0f %10.0f\n",
                qPrintable(name), f.firstPaint, f.frameMedian, f.frameWorst, f.stepMedian, f.stepWorst, f.fillMedian,
                f.fillWorst, f.sortClick, f.push, f.bytesPerRecord, f.residentPerRecord);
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
        auto* app = static_cast<MetadataBench::TimedApplication*>(QCoreApplication::instance());
        app->startTiming();
        MetadataBench::waitUntil([&list] { return list.tileView() && list.tileView()->isSettled(); });
        app->stopTiming();
        std::printf("  500 tiles: those near the view in after %.0f ms, longest turn of the event loop %.1f ms\n",
            ms(clock), app->longest);
    }
    return 0;
}

// One row of figures as a side printed it.
struct Row
{
    QString name;
    std::vector<double> values;
};

std::vector<Row> runChild(const QString& side)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), { side });
    std::vector<Row> rows;
    if (!child.waitForFinished(1200000) || child.exitCode() != 0) {
        std::fprintf(stderr, "the %s side did not finish\n", qPrintable(side));
        return rows;
    }
    const QStringList lines = QString::fromUtf8(child.readAllStandardOutput()).split(QLatin1Char('\n'));
    for (const QString& line : lines) {
        std::printf("%s\n", qPrintable(line));
        // "  grid, unpaged   591.4 16.22 ...": the name, then the figures ("-" for none).
        const QStringList words = line.simplified().split(QLatin1Char(' '));
        const qsizetype at = words.size() - qsizetype(figureCount);
        bool isNumber = false;
        if (at < 1 || (words.at(at).toDouble(&isNumber), !isNumber))
            continue;
        Row row { words.mid(0, at).join(QLatin1Char(' ')), {} };
        for (qsizetype i = at; i < words.size(); ++i)
            row.values.push_back(words.at(i).toDouble());
        rows.push_back(std::move(row));
    }
    return rows;
}

int runBoth(int rounds)
{
    QProcess uptime;
    uptime.start(QStringLiteral("uptime"), QStringList());
    if (uptime.waitForFinished(5000))
        std::printf("%s", uptime.readAllStandardOutput().constData());
    std::printf("record list, %d cached files of %d text fields (" CARVELLE_BENCHMARK_BUILD
                ", offscreen), %d rounds beside a plain "
                "QTableView\n",
        recordCount, fieldCount, rounds);
    // name -> column -> the rounds' values
    QMap<QString, std::vector<std::vector<double>>> figures;
    QStringList order;
    std::vector<double> plainFrames;
    for (int round = 0; round < rounds; ++round) {
        std::printf("round %d\n", round + 1);
        printHeading();
        // The floor and the list take turns at going first.
        const QStringList sides = round % 2 == 0 ? QStringList { QStringLiteral("--plain"), QStringLiteral("--list") }
                                                 : QStringList { QStringLiteral("--list"), QStringLiteral("--plain") };
        for (const QString& side : sides) {
            const std::vector<Row> rows = runChild(side);
            if (rows.empty())
                return 1;
            for (const Row& row : rows) {
                if (!order.contains(row.name))
                    order << row.name;
                auto& columns = figures[row.name];
                columns.resize(row.values.size());
                for (size_t c = 0; c < row.values.size(); ++c)
                    columns[c].push_back(row.values[c]);
            }
        }
    }
    const auto medianOf = [&figures](const QString& name, size_t column) {
        const auto found = figures.constFind(name);
        return found == figures.constEnd() || found->size() <= column ? 0.0 : MetadataBench::median(found->at(column));
    };
    std::printf("medians of %d rounds\n", rounds);
    printHeading();
    for (const QString& name : std::as_const(order)) {
        std::printf("  %-18s", qPrintable(name));
        for (size_t c = 0; c < figureCount; ++c)
            std::printf(" %10.2f", medianOf(name, c));
        std::printf("\n");
    }
    const QString plain = QStringLiteral("plain QTableView");
    const double plainPaint = medianOf(plain, 0);
    const double plainFrame = medianOf(plain, 1);
    const double plainBytes = medianOf(plain, 9);
    const double plainResident = medianOf(plain, 10);
    std::printf("against the plain QTableView (first paint %.1f ms, frame %.2f ms, %.0f B/record, %.0f resident):\n",
        plainPaint, plainFrame, plainBytes, plainResident);
    for (const QString& name : { QStringLiteral("grid, unpaged"), QStringLiteral("table, unpaged") }) {
        std::printf("  %-18s first paint %.2fx (goal at most 1.5x), memory %.2fx (goal at most 1.5x; all resident "
                    "%.2fx), frame and fill %.2fx the plain frame (goal at most 1x)\n",
            qPrintable(name), medianOf(name, 0) / plainPaint, medianOf(name, 9) / plainBytes,
            medianOf(name, 10) / plainResident, (medianOf(name, 1) + medianOf(name, 5)) / plainFrame);
    }
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    MetadataBench::TimedApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.info=false\n*.warning=false"));
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const QStringList arguments = app.arguments().mid(1);
    if (arguments.contains(QStringLiteral("--plain")))
        return runPlain();
    if (arguments.contains(QStringLiteral("--list"))) {
        std::printf("record list, %d cached files of %d text fields (" CARVELLE_BENCHMARK_BUILD ", offscreen)\n",
            recordCount, fieldCount);
        printHeading();
        return runList();
    }
    const qsizetype roundsAt = arguments.indexOf(QStringLiteral("--rounds"));
    const int rounds = roundsAt >= 0 ? std::max(1, arguments.value(roundsAt + 1).toInt()) : 5;
    return runBoth(rounds);
}
