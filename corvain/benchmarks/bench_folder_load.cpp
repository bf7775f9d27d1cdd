// The 20,000 generated files of the folder "Archief" loaded into the stores from the loopback server, logged in as
// demo through the program's services: the time until the files store's fetch completes, until the last lock check
// of the stored files has been answered, and how often the files store told its watchers. Run several times; the
// median of each figure is printed.

#include "metadata_session.h"

#include "core/flux/files_store.h"
#include "core/flux/record_store.h"

#include "pkg_core_vantle/utils/service_registry.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLoggingCategory>

#include <cstdio>
#include <vector>

namespace {

const QString archiveId = QStringLiteral("#30:1300");
constexpr int runs = 3;

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

const QString lockCheck = QStringLiteral("zv.entity.locks.is.locked");

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.info=false\n*.warning=false"));
    std::setvbuf(stdout, nullptr, _IOLBF, 0);

    std::vector<double> fetched;
    std::vector<double> settled;
    std::vector<double> triggers;
    qsizetype count = 0;
    for (int run = 0; run < runs; ++run) {
        MetadataSession session;
        if (!session.logIn(QStringLiteral("demo"), QStringLiteral("demo"))
            || !session.server().loadFixtureFile(
                QStringLiteral(TESTSERVER_DEMO_FIXTURES) + QStringLiteral("/generated/records-archive.json"))) {
            std::fprintf(stderr, "the session did not start\n");
            return 1;
        }
        auto* files = ServiceRegistry::find<FilesStore>();
        const std::optional<DatabaseObject> folder = session.record(archiveId);
        if (!files || !folder) {
            std::fprintf(stderr, "the folder is not there\n");
            return 1;
        }
        files->watch(&session, *folder);
        int told = 0;
        ZVStreamSubscription subscription = files->listen([&told](ZVStore*) { ++told; });
        // The lock checks are counted as the server answers them.
        qsizetype answered = 0;
        const TestServer::AsyncHandler check = session.server().handler(lockCheck);
        session.server().setAsyncHandler(lockCheck, [check, &answered](const TestRequest& request, TestServer::Replier reply) {
            check(request, [reply, &answered](const QByteArray& answer) {
                ++answered;
                reply(answer);
            });
        });

        QElapsedTimer clock;
        clock.start();
        QFuture<void> fetch = files->actions.fetch.call(*folder);
        (void)QTest::qWaitFor([&fetch] { return fetch.isFinished(); }, 600000);
        fetched.push_back(double(clock.nsecsElapsed()) / 1e6);
        count = files->fetchAllIds(*folder).size();
        // Every stored file is checked for a lock once; the load is over when the last answer is in.
        (void)QTest::qWaitFor([&] { return answered >= count; }, 600000);
        // The last answers on their way back.
        QTest::qWait(150);
        settled.push_back(double(clock.nsecsElapsed()) / 1e6 - 150);
        triggers.push_back(told);
        subscription.cancel();
        std::printf("  run %d: %lld files, fetch %.0f ms, settled %.0f ms, %d notifications\n", run + 1,
            static_cast<long long>(count), fetched.back(), settled.back(), told);
    }
    std::printf("folder load, %lld files (RelWithDebInfo, offscreen): fetch median %.0f ms, settled median %.0f ms, "
                "%.0f notifications\n",
        static_cast<long long>(count), median(fetched), median(settled), median(triggers));
    return 0;
}
