// The files-and-folders application over a folder of 20,000 files and 200 sub-folders, against the test server
// program run as a process of its own, logged in as demo: the first paint of the folder after the click (a first
// visit, then a later one) with the longest turn of the event loop meanwhile, a page change at 500 a page, scrolling
// through 500 tiles with the thumbnails the server was asked for, a rename pushed by another session, and the memory
// the application holds above the empty one, also over ten open-and-close cycles. All offscreen.

#include "metadata_bench_support.h"

#include "base/applications/zv_file_system_app.h"
#include "core/application/application.h"
#include "core/flux/data_paging_store.h"
#include "core/flux/files_store.h"
#include "core/flux/folders_store.h"
#include "main/start_up.h"
#include "widgets/data_paging/zv_data_pager_limit_select.h"
#include "widgets/lists/zv_record_grid_view.h"
#include "widgets/lists/zv_record_list.h"
#include "widgets/lists/zv_record_tile_view.h"

#include "pkg_core/platform/process_heap.h"
#include "pkg_melvane_api/api/melvane.h"
#include "pkg_melvane_api/io/vertx_rest_exchange.h"

#include <pkg_state_management/zv_provider.h>
#include <pkg_widgets/scaffold/zv_scaffold_model.h>

#include <QDir>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

const QString archiveId = QStringLiteral("#30:1300");
const QString otherFolderId = QStringLiteral("#30:8");
constexpr int subFolders = 200;
constexpr int cycles = 10;

double ms(const QElapsedTimer& clock)
{
    return double(clock.nsecsElapsed()) / 1e6;
}

// The demo fixtures as the server program reads them, with the sub-folders of the archive added.
bool writeFixtures(const QTemporaryDir& dir)
{
    const QDir demo(QStringLiteral(TESTSERVER_DEMO_FIXTURES));
    for (const QString& name : demo.entryList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
        if (name != QLatin1String("generated") && !QFile::link(demo.filePath(name), dir.filePath(name)))
            return false;
    }
    const QDir generated(dir.filePath(QStringLiteral("generated")));
    if (!QDir().mkpath(generated.path())
        || !QFile::link(demo.filePath(QStringLiteral("generated/records-archive.json")),
            generated.filePath(QStringLiteral("records-archive.json"))))
        return false;
    QFile folders(generated.filePath(QStringLiteral("records-archive-folders.json")));
    if (!folders.open(QIODevice::WriteOnly))
        return false;
    folders.write(QStringLiteral(R"({"records": [], "generate": [{"count": %1, "first": 5001, "record": {
        "@rid": "#30:%n", "@class": "Folder", "name": "Deelarchief %n", "customer": "#21:0", "active": 1,
        "metadataDefinitions": ["#33:20", "#33:21"], "folder": "#30:1300"}}]})")
                      .arg(subFolders)
                      .toUtf8());
    return true;
}

// The test server program with its access log, read line by line.
class ServerProcess
{
public:
    bool start(const QString& fixtures)
    {
        m_process.setProgram(QStringLiteral(TESTSERVER_EXECUTABLE));
        m_process.setArguments({ QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--fixtures"), fixtures,
            QStringLiteral("--access-log") });
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start();
        const QRegularExpression announced(QStringLiteral("REST (\\S+), socket (\\S+)"));
        QString said;
        while (rest.isEmpty() && m_process.waitForReadyRead(60000)) {
            said += QString::fromUtf8(m_process.readAll());
            const auto match = announced.match(said);
            if (match.hasMatch()) {
                rest = match.captured(1);
                socket = match.captured(2);
            }
        }
        QObject::connect(&m_process, &QProcess::readyReadStandardOutput, [this] {
            m_pending += m_process.readAllStandardOutput();
            const qsizetype end = m_pending.lastIndexOf('\n');
            if (end < 0)
                return;
            for (const QByteArray& line : m_pending.left(end).split('\n')) {
                if (line.contains(" /thumbnail/download/"))
                    ++thumbnails;
                else if (line.startsWith("BUS "))
                    ++busRequests[line.mid(4)];
            }
            m_pending.remove(0, end + 1);
        });
        return !rest.isEmpty();
    }

    ~ServerProcess()
    {
        m_process.terminate();
        m_process.waitForFinished(5000);
    }

    QString rest;
    QString socket;
    qsizetype thumbnails = 0;
    QHash<QByteArray, qsizetype> busRequests;

private:
    QProcess m_process;
    QByteArray m_pending;
};

// A second session of the same customer, talking to the REST endpoint, as another user's client would.
class OtherSession
{
public:
    bool logIn(const QString& rest, const QString& name, const QString& password)
    {
        m_rest = rest;
        const auto credential = [](const QString& text) { return QUrl::toPercentEncoding(text).toBase64(); };
        const QJsonValue result = call(QNetworkRequest(QUrl(rest + QStringLiteral("/authentication/login/")
                                           + credential(name) + QLatin1Char('/') + credential(password))),
            {});
        m_session = result[QStringLiteral("result")][QStringLiteral("sessionId")].toString();
        return !m_session.isEmpty();
    }

    // The reply's status.
    QString send(const QString& address, const QByteArray& bodyJson)
    {
        QNetworkRequest request(QUrl(m_rest + QStringLiteral("/rest/") + m_session));
        request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/x-www-form-urlencoded"));
        const QByteArray form = VertxRestExchange::formBody(address, JsonObjectV2::fromJsonUtf8(bodyJson));
        return call(request, form)[QStringLiteral("status")].toString();
    }

private:
    QJsonObject call(const QNetworkRequest& request, const QByteArray& body)
    {
        QNetworkReply* reply = body.isNull() ? m_network.get(request) : m_network.post(request, body);
        MetadataBench::waitUntil([reply] { return reply->isFinished(); });
        const QJsonObject answer = QJsonDocument::fromJson(reply->readAll()).object();
        reply->deleteLater();
        return answer;
    }

    QNetworkAccessManager m_network;
    QString m_rest;
    QString m_session;
};

// The application in a window of its own, as the launcher shows it.
struct Browser
{
    std::unique_ptr<QWidget> host = std::make_unique<QWidget>();
    ZVFileSystemApp* app = nullptr;

    explicit Browser(const QString& payload = QString())
    {
        new ZVProvider<ZVScaffoldModel>(host.get(), [](QObject*) { return new ZVScaffoldModel; });
        auto* layout = new QVBoxLayout(host.get());
        JsonObjectV2 parameters;
        parameters.put(QStringLiteral("componentId"), QStringLiteral("bench-file-browser"));
        parameters.put(QStringLiteral("payload"), payload);
        app = new ZVFileSystemApp(parameters, nullptr, host.get());
        layout->addWidget(app);
        host->resize(1366, 768);
        host->show();
        MetadataBench::waitUntil([this] { return settled(); });
    }

    [[nodiscard]] bool settled() const
    {
        ZVFileSystemAppState* s = app->state();
        return s->isCookieSettingsDone() && !s->_isBusy && (!app->fileList() || app->fileList()->isSettled());
    }

    // The click on a folder of the folder pane, until its first page is painted.
    double open(const DatabaseObject& folder)
    {
        QElapsedTimer clock;
        clock.start();
        (void)app->state()->_doUpdateFolders(folder, app->state()->_folderForFolders);
        MetadataBench::waitUntil([this, &folder] {
            return app->state()->_folderForFiles.recordId() == folder.recordId() && settled() && app->fileList()
                && !app->fileList()->pageRecords().isEmpty();
        });
        (void)app->fileList()->grab();
        return ms(clock);
    }

    // As the user picks it in the pager's drop-down, which keeps the choice.
    void chooseLimit(const QString& value)
    {
        if (auto* select = app->findChild<ZVDataPagerLimitSelect*>())
            select->_ON_Select(value);
    }

    void openAndWait(const DatabaseObject& folder)
    {
        (void)app->state()->_doUpdateFolders(folder, app->state()->_folderForFolders);
        MetadataBench::waitUntil(
            [this, &folder] { return app->state()->_folderForFiles.recordId() == folder.recordId() && settled(); });
    }
};

std::optional<DatabaseObject> fetchRecord(const QString& id)
{
    auto& records = ServiceRegistry::get<RecordStore>();
    if (!records.fetch(id)) {
        QFuture<void> done = records.actions.fetch.call(id);
        MetadataBench::waitUntil([&done] { return done.isFinished(); });
    }
    return records.fetch(id);
}

// The requests that reached the server since the snapshot, the most asked-for addresses first.
QString requestsSince(const QHash<QByteArray, qsizetype>& before, const QHash<QByteArray, qsizetype>& now)
{
    QList<std::pair<qsizetype, QByteArray>> asked;
    qsizetype total = 0;
    for (auto it = now.constBegin(); it != now.constEnd(); ++it) {
        const qsizetype count = it.value() - before.value(it.key());
        if (count > 0)
            asked.append({ count, it.key() });
        total += count;
    }
    std::sort(asked.begin(), asked.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    QStringList most;
    for (qsizetype i = 0; i < std::min<qsizetype>(3, asked.size()); ++i)
        most << QString::fromLatin1(asked[i].second) + QLatin1Char(' ') + QString::number(asked[i].first);
    return QString::number(total) + QStringLiteral(" (") + most.join(QStringLiteral(", ")) + QLatin1Char(')');
}

// Lets the lock checks and pushes of what was just shown come in.
void drain()
{
    QElapsedTimer clock;
    clock.start();
    MetadataBench::waitUntil([&clock] { return clock.elapsed() > 1500; });
}

} // namespace

int main(int argc, char* argv[])
{
    std::printf("%s\n", CARVELLE_BENCHMARK_BUILD);
    // The heap as the program sets it up, so that its memory figures are the program's.
    configureProcessHeap();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    MetadataBench::TimedApplication application(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.info=false\n*.warning=false"));
    std::setvbuf(stdout, nullptr, _IOLBF, 0);

    QTemporaryDir fixtures;
    ServerProcess server;
    if (!fixtures.isValid() || !writeFixtures(fixtures) || !server.start(fixtures.path())) {
        std::fprintf(stderr, "bench_file_browser: the test server did not start\n");
        return 1;
    }
    ServiceRegistry::reset();
    StartUp::CommandLine commandLine;
    commandLine.rest = server.rest;
    commandLine.socket = server.socket;
    StartUp::initDependencies(commandLine);
    auto* session = dynamic_cast<Application*>(ServiceRegistry::find<IApplication>());
    int basicDataReady = 0;
    QObject context;
    ServiceRegistry::get<LocalEventBus>().BasicDataEventHandling.OnBasicDataReady(
        &context, "ready", [&basicDataReady](const auto&) { ++basicDataReady; });
    if (!session) {
        std::fprintf(stderr, "bench_file_browser: the services did not start\n");
        return 1;
    }
    QFuture<LoginAnswer> login = session->login(QStringLiteral("demo"), QStringLiteral("demo"));
    MetadataBench::waitUntil([&] { return login.isFinished() && basicDataReady > 0; });
    const std::optional<DatabaseObject> archive = fetchRecord(archiveId);
    const std::optional<DatabaseObject> other = fetchRecord(otherFolderId);
    if (login.resultCount() != 1 || !archive || !other) {
        std::fprintf(stderr, "bench_file_browser: the login or the folders failed\n");
        return 1;
    }
    drain();
    const long empty = MetadataBench::residentKb();

    std::printf("files and folders, %s with 20,000 files and %d sub-folders, test server program, offscreen\n",
        qPrintable(archive->name()), subFolders);
    auto browser = std::make_unique<Browser>();
    QHash<QByteArray, qsizetype> asked = server.busRequests;
    application.startTiming();
    const double first = browser->open(*archive);
    application.stopTiming();
    const double firstStall = application.longest;
    drain();
    std::printf("  first visit: painted after %.0f ms, longest turn of the event loop %.1f ms; requests %s\n", first,
        firstStall, qPrintable(requestsSince(asked, server.busRequests)));
    browser->openAndWait(*other);
    asked = server.busRequests;
    application.startTiming();
    const double later = browser->open(*archive);
    application.stopTiming();
    const double laterStall = application.longest;
    drain();
    std::printf("  later visit: painted after %.0f ms, longest turn of the event loop %.1f ms; requests %s\n", later,
        laterStall, qPrintable(requestsSince(asked, server.busRequests)));

    // 500 a page, then the next page.
    ZVFileSystemAppState* state = browser->app->state();
    browser->chooseLimit(QStringLiteral("500"));
    MetadataBench::waitUntil(
        [&] { return browser->app->fileList()->pageRecords().size() == 500 && browser->settled(); });
    (void)browser->app->fileList()->grab();
    std::vector<double> pageChanges;
    // Five clicks on "next" one right after the other, then five more each after a pause, as a user clicks: the
    // paging store's watchers hear of changes through a 100 ms throttle, so a click within 100 ms of the last change
    // is shown at the end of that window.
    const auto nextPage = [&] {
        const QString firstId = browser->app->fileList()->pageRecords().constFirst().recordId();
        QElapsedTimer clock;
        clock.start();
        state->_datapaging->actions.gotoNextPage.call();
        MetadataBench::waitUntil([&] {
            ZVRecordList* list = browser->app->fileList();
            return list && !list->pageRecords().isEmpty() && list->pageRecords().constFirst().recordId() != firstId
                && list->isSettled();
        });
        (void)browser->app->fileList()->grab();
        return ms(clock);
    };
    for (int page = 0; page < 5; ++page)
        pageChanges.push_back(nextPage());
    std::vector<double> pausedPageChanges;
    for (int page = 0; page < 5; ++page) {
        QElapsedTimer pause;
        pause.start();
        MetadataBench::waitUntil([&pause] { return pause.elapsed() > 300; });
        pausedPageChanges.push_back(nextPage());
    }
    std::printf("  page change at 500 a page: median %.0f ms, worst %.0f ms; each after a pause of 300 ms: median "
                "%.0f ms, worst %.0f ms\n",
        MetadataBench::median(pageChanges), *std::max_element(pageChanges.begin(), pageChanges.end()),
        MetadataBench::median(pausedPageChanges),
        *std::max_element(pausedPageChanges.begin(), pausedPageChanges.end()));

    // The tiles of one page of 500, scrolled through a viewport at a time.
    const qsizetype thumbnailsBefore = server.thumbnails;
    state->_ON_ViewTypeChanged(ViewType::tile);
    MetadataBench::waitUntil([&] {
        ZVRecordList* list = browser->app->fileList();
        return list && list->tileView() && list->tileView()->count() == 500 && list->tileView()->isSettled();
    });
    ZVRecordTileView* tiles = browser->app->fileList()->tileView();
    (void)tiles->viewport()->grab();
    drain();
    const qsizetype thumbnailsFirstScreen = server.thumbnails - thumbnailsBefore;
    // A frame is the scroll and the viewport painted through the window's backing store, as on screen. A grab
    // of the viewport, timed apart, also walks every tile for pending moves and resizes, which painting does not.
    std::vector<double> frames;
    std::vector<double> grabs;
    double longestBetween = 0;
    QScrollBar* bar = tiles->verticalScrollBar();
    for (int step = 0; step < 60 && bar->value() < bar->maximum(); ++step) {
        QElapsedTimer clock;
        clock.start();
        bar->setValue(std::min(bar->maximum(), bar->value() + bar->pageStep() / 2));
        QCoreApplication::sendPostedEvents();
        tiles->viewport()->repaint();
        QCoreApplication::sendPostedEvents();
        frames.push_back(ms(clock));
        clock.restart();
        (void)tiles->viewport()->grab();
        grabs.push_back(ms(clock));
        // A turn of the event loop between two frames, as on screen: the tiles that came near are made then, and
        // the thumbnails painted ask the server.
        clock.restart();
        QCoreApplication::processEvents();
        longestBetween = std::max(longestBetween, ms(clock));
    }
    drain();
    std::printf(
        "  500 tiles: %zu scroll steps, median %.1f ms, worst %.1f ms a frame (a grab of the viewport: median "
        "%.1f ms), longest turn between frames %.1f ms; thumbnails asked for: %lld on the first screen, %lld after "
        "scrolling to the end\n",
        frames.size(), MetadataBench::median(frames), *std::max_element(frames.begin(), frames.end()),
        MetadataBench::median(grabs), longestBetween, static_cast<long long>(thumbnailsFirstScreen),
        static_cast<long long>(server.thumbnails - thumbnailsBefore));

    // Another session renames a file of the page shown.
    OtherSession colleague;
    if (!colleague.logIn(server.rest, QStringLiteral("demo"), QStringLiteral("demo"))) {
        std::fprintf(stderr, "bench_file_browser: the second session did not log in\n");
        return 1;
    }
    DatabaseObject shownRecord = browser->app->fileList()->pageRecords().at(3);
    DatabaseObject renamed = shownRecord.clone();
    const QString renamedId = renamed.recordId();
    // A name that keeps the file in its place among the others, so that it stays on the page shown.
    const QString newName = shownRecord.name() + QStringLiteral(" (hernoemd)");
    renamed.put(QStringLiteral("name"), newName);
    const QByteArray folderFetch = "zv.file.persister.get.file.ids";
    const qsizetype fetchesBefore = server.busRequests.value(folderFetch);
    QElapsedTimer clock;
    clock.start();
    const QString status = colleague.send(QStringLiteral("zv.file.persister.save"), renamed.toString().toUtf8());
    MetadataBench::waitUntil([&] {
        for (const DatabaseObject& record : browser->app->fileList()->pageRecords()) {
            if (record.recordId() == renamedId)
                return record.name() == newName;
        }
        return clock.elapsed() > 10000;
    });
    (void)browser->app->fileList()->grab();
    const double renameShown = ms(clock);
    drain();
    std::printf("  pushed rename (%s): shown after %.0f ms, folder fetched again %lld times\n", qPrintable(status),
        renameShown, static_cast<long long>(server.busRequests.value(folderFetch) - fetchesBefore));

    const long shown = MetadataBench::residentKb();
    browser.reset();
    drain();
    std::vector<long> afterCycle;
    std::vector<long> heapAfterCycle;
    for (int cycle = 0; cycle < cycles; ++cycle) {
        auto again = std::make_unique<Browser>();
        (void)again->open(*archive);
        drain();
        again.reset();
        drain();
        afterCycle.push_back(MetadataBench::residentKb());
        heapAfterCycle.push_back(MetadataBench::heapInUseKb());
    }
    std::printf("  memory: %.1f MB above the empty application with the folder shown; %.1f MB growth from the first "
                "to the last of %d open-and-close cycles (heap in use: %.1f MB)\n",
        double(shown - empty) / 1024.0, double(afterCycle.back() - afterCycle.front()) / 1024.0, cycles,
        double(heapAfterCycle.back() - heapAfterCycle.front()) / 1024.0);
    Melvane::_singleton().disconnect();
    ServiceRegistry::reset();
    return 0;
}
