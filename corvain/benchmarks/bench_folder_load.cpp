// The 20,000 generated files of the folder "Archief" loaded into the stores from the loopback server, logged in as
// demo through the program's services: the time until the files store's fetch completes, until the last lock check
// of the stored files has been answered, and how often the files store told its watchers. Beside it, in the same
// process and in turns with it, the floor: the same calls (the folder's ids, then every file with as many requests
// in flight as the store keeps) sent raw over the program's event-bus client, without facade, futures or stores.
// Each run logs in anew for each side; the medians are printed, and the ratio as the median of the runs' ratios.
//
//     bench_folder_load [runs] [--only raw|stores]
//
// --only runs one side for a profiler.

#include "metadata_session.h"

#include "core/flux/files_store.h"
#include "core/flux/record_store.h"

#include "pkg_core_vantle/utils/service_registry.h"
#include "pkg_melvane_api/api/file_persister.h"
#include "pkg_melvane_api/api/generic_persister.h"
#include "pkg_melvane_api/io/vertx_event_bus.h"
#include "pkg_melvane_api/models/zv_api_user_model.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLoggingCategory>
#include <QProcess>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

const QString archiveId = QStringLiteral("#30:1300");
constexpr int defaultRuns = 5;
constexpr int waitMs = 600000;
// As many record requests in flight as the files store keeps.
constexpr qsizetype window = 256;

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Runs the event loop until done or the time limit, as the program's own loop would: QTest::qWaitFor sleeps 10 ms
// after each pass, and with the server in this thread every round of requests would wait for that sleep.
bool waitFor(const std::function<bool()>& done, int limitMs = waitMs)
{
    QElapsedTimer clock;
    clock.start();
    QEventLoop loop;
    while (!done()) {
        if (clock.elapsed() > limitMs)
            return false;
        loop.processEvents(QEventLoop::AllEvents, 50);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return true;
}

double ms(const QElapsedTimer& clock)
{
    return double(clock.nsecsElapsed()) / 1e6;
}

// The store checks the locks of the records it stored in batches, one request per class and turn.
const QString lockCheck = QStringLiteral("zv.entity.locks.are.locked");

bool startSession(MetadataSession& session)
{
    if (!session.logIn(QStringLiteral("demo"), QStringLiteral("demo"))
        || !session.server().loadFixtureFile(
            QStringLiteral(TESTSERVER_DEMO_FIXTURES) + QStringLiteral("/generated/records-archive.json"))) {
        std::fprintf(stderr, "the session did not start\n");
        return false;
    }
    return true;
}

struct StoreFigures
{
    double fetched = 0;
    double settled = 0;
    int told = 0;
    qsizetype count = 0;
};

std::optional<StoreFigures> throughStores()
{
    MetadataSession session;
    if (!startSession(session))
        return std::nullopt;
    auto* files = ServiceRegistry::find<FilesStore>();
    const std::optional<DatabaseObject> folder = session.record(archiveId);
    if (!files || !folder) {
        std::fprintf(stderr, "the folder is not there\n");
        return std::nullopt;
    }
    files->watch(&session, *folder);
    StoreFigures figures;
    ZVStreamSubscription subscription = files->listen([&figures](ZVStore*) { ++figures.told; });
    // The files' ids in the lock checks are counted as the server answers them.
    qsizetype answered = 0;
    const TestServer::AsyncHandler check = session.server().handler(lockCheck);
    session.server().setAsyncHandler(
        lockCheck, [check, &answered](const TestRequest& request, TestServer::Replier reply) {
            const JsonObjectV2 body = JsonObjectV2::fromJsonUtf8(request.body);
            const qsizetype ids = body.getString(QStringLiteral("klass")) == QLatin1String("File")
                ? body.getStrings(QStringLiteral("ids")).size()
                : 0;
            check(request, [reply, &answered, ids](const QByteArray& answer) {
                answered += ids;
                reply(answer);
            });
        });

    QElapsedTimer clock;
    clock.start();
    QFuture<void> fetch = files->actions.fetch.call(*folder);
    (void)waitFor([&fetch] { return fetch.isFinished(); });
    figures.fetched = ms(clock);
    figures.count = files->fetchAllIds(*folder).size();
    // Every stored file is checked for a lock once; the load is over when the last answer is in.
    (void)waitFor([&] { return answered >= figures.count; });
    // The last answers on their way back.
    (void)waitFor([] { return false; }, 150);
    figures.settled = ms(clock) - 150;
    subscription.cancel();
    return figures;
}

// The same calls over the event-bus client: the folder's ids, then each file's record, window requests at a time.
std::optional<double> rawCalls(qsizetype& records)
{
    MetadataSession session;
    if (!startSession(session))
        return std::nullopt;
    auto* bus = ServiceRegistry::find<VertxEventBus>();
    if (!bus || !bus->isOpen()) {
        std::fprintf(stderr, "the event bus is not open\n");
        return std::nullopt;
    }
    auto* user = ServiceRegistry::find<ZVApiUserModel>();
    QElapsedTimer clock;
    clock.start();
    FilePersisterGetFileIdsParameters idsParameters;
    idsParameters.customer(user->customerId());
    idsParameters.folder(archiveId);
    QStringList ids;
    bool listed = false;
    bus->send(QStringLiteral("zv.file.persister.get.file.ids"), idsParameters.json(),
        [&](const std::optional<JsonObjectV2>& reply, const VertxReply&) {
            listed = true;
            if (reply)
                ids = (*reply)[QStringLiteral("result")].toObject().getStrings(QStringLiteral("ids"));
        });
    (void)waitFor([&listed] { return listed; });
    qsizetype next = 0;
    qsizetype answered = 0;
    qsizetype filled = 0;
    std::function<void()> pump = [&] {
        while (next < ids.size() && next - answered < window) {
            GenericPersisterGetObjectByIdParameters parameters;
            parameters.id(ids.at(next++));
            parameters.withFingerprint(false);
            bus->send(QStringLiteral("zv.generic.persister.get.object.by.id"), parameters.json(),
                [&](const std::optional<JsonObjectV2>& reply, const VertxReply&) {
                    ++answered;
                    if (reply && (*reply)[QStringLiteral("result")].isMapLike())
                        ++filled;
                    pump();
                });
        }
    };
    pump();
    (void)waitFor([&] { return answered >= ids.size(); });
    const double elapsed = ms(clock);
    records = filled;
    return elapsed;
}

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.info=false\n*.warning=false"));
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const QStringList arguments = app.arguments().mid(1);
    const qsizetype onlyAt = arguments.indexOf(QStringLiteral("--only"));
    const QString only = onlyAt >= 0 ? arguments.value(onlyAt + 1) : QString();
    const int runs = !arguments.isEmpty() && onlyAt != 0 ? std::max(1, arguments.first().toInt()) : defaultRuns;

    QProcess uptime;
    uptime.start(QStringLiteral("uptime"), QStringList());
    if (uptime.waitForFinished(5000))
        std::printf("%s", uptime.readAllStandardOutput().constData());

    std::vector<double> fetched;
    std::vector<double> settled;
    std::vector<double> triggers;
    std::vector<double> raw;
    std::vector<double> ratios;
    qsizetype count = 0;
    for (int run = 0; run < runs; ++run) {
        qsizetype rawRecords = 0;
        const std::optional<double> floor = only == QLatin1String("stores") ? 1.0 : rawCalls(rawRecords);
        const std::optional<StoreFigures> store = only == QLatin1String("raw") ? StoreFigures() : throughStores();
        if (!floor || !store)
            return 1;
        count = store->count;
        fetched.push_back(store->fetched);
        settled.push_back(store->settled);
        triggers.push_back(store->told);
        raw.push_back(*floor);
        ratios.push_back(store->fetched / *floor);
        std::printf("  run %d: %lld files, raw calls %.0f ms (%lld records), fetch %.0f ms (%.2fx), settled %.0f ms, "
                    "%d notifications\n",
            run + 1, static_cast<long long>(count), *floor, static_cast<long long>(rawRecords), store->fetched,
            ratios.back(), store->settled, store->told);
    }
    std::printf("folder load, %lld files (" CARVELLE_BENCHMARK_BUILD
                ", offscreen), medians of %d runs: raw calls %.0f ms, fetch %.0f "
                "ms, %.2fx the raw calls (goal at most 2x), settled %.0f ms, %.0f notifications\n",
        static_cast<long long>(count), runs, median(raw), median(fetched), median(ratios), median(settled),
        median(triggers));
    return 0;
}
