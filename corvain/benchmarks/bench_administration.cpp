// The users application over 5,000 cached users of 10 text fields: the time from creating the application to its
// first page of rows, and an Export of all users (the JSON text and its write into the Downloads folder).
#include "metadata_bench_support.h"

#include "base/applications/zv_administration_apps.h"
#include "core/flux/user_groups_store.h"
#include "core/flux/users_store.h"
#include "core/io/file_io.h"
#include "widgets/lists/zv_record_grid_view.h"
#include "widgets/lists/zv_record_list.h"
#include "widgets/lists/zv_record_tile_view.h"

#include <pkg_state_management/zv_provider.h>
#include <pkg_widgets/scaffold/zv_scaffold_model.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QVBoxLayout>

#include <cstdio>

namespace {

constexpr int userCount = 5000;
constexpr int fieldCount = 10;
// Must stay above zero: the report dereferences the largest element of each list of times, and an
// empty list has none.
constexpr int rounds = 5;

// Works from nanoseconds because elapsed() gives whole milliseconds: 1,234,567 ns becomes
// 1.234567.
double ms(const QElapsedTimer& clock)
{
    return double(clock.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char* argv[])
{
    // Set before the QApplication, which picks its platform plugin while it is constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Moves Qt's settings, data and cache locations to test folders, but not the Downloads folder,
    // so each export is removed by hand below.
    QStandardPaths::setTestModeEnabled(true);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.info=false\n*.warning=false\n*.critical=false"));
    std::setvbuf(stdout, nullptr, _IOLBF, 0);

    MetadataBench::Services services;
    // Fills services with the store, ids and field names used below; names.at(n) needs one name
    // for each of the fieldCount fields.
    if (!MetadataBench::registerServicesWithTextDefinitions(fieldCount, services)) {
        std::fprintf(stderr, "the definitions did not reach the store\n");
        return 1;
    }
    auto* users = ServiceRegistry::registerSingleton<UsersStore>(std::make_unique<UsersStore>(services.records));
    ServiceRegistry::registerSingleton<UserGroupsStore>(std::make_unique<UserGroupsStore>(services.records));
    QFuture<void> last;
    for (int r = 0; r < userCount; ++r) {
        DatabaseObject user = DatabaseObject::forKlass(QStringLiteral("User"));
        user.setRecordId(QStringLiteral("#25:") + QString::number(10000 + r));
        user.setVersion(1);
        user.setCustomer(QStringLiteral("#3:1"));
        user.setMetadataDefinitions(services.ids);
        // 7919 and 5000 share no factor, so every user gets a different number, but out of record
        // order: r = 0, 1, 2 give 0, 2919, 838.
        user.put(QStringLiteral("name"), QStringLiteral("Gebruiker ") + QString::number((r * 7919) % userCount));
        user.put(QStringLiteral("email"), QStringLiteral("gebruiker%1@example.com").arg(r));
        user.put(QStringLiteral("password"), QStringLiteral("x"));
        for (int n = 0; n < fieldCount; ++n)
            user.put(services.names.at(n), QStringLiteral("Waarde %1 van veld %2").arg(r).arg(n));
        // Only the future of the last call is kept, so the wait below covers that one; the count
        // after it tells whether all users arrived.
        last = services.records->actions.storeSilent.call(user);
    }
    MetadataBench::waitUntil([&last] { return last.isFinished(); });
    if (users->fetchAllIds().size() != userCount) {
        std::fprintf(stderr, "the users did not reach the store\n");
        return 1;
    }

    std::printf("users application, %d cached users of %d text fields (" CARVELLE_BENCHMARK_BUILD ", offscreen)\n",
        userCount, fieldCount);
    std::vector<double> opens;
    std::vector<double> texts;
    std::vector<double> writes;
    // Each round builds a new window and application over the same cached users; the window's
    // destructor deletes the application that the layout placed in it.
    for (int round = 0; round < rounds; ++round) {
        QWidget window;
        window.resize(1366, 768);
        new ZVProvider<ZVScaffoldModel>(&window, [](QObject*) { return new ZVScaffoldModel; });
        auto* layout = new QVBoxLayout(&window);
        window.show();
        QElapsedTimer clock;
        clock.start();
        // Hides the outer users, the store, until the end of the round.
        auto* users = new ZVUsersApp(JsonObjectV2::fromJsonString(QStringLiteral("{\"componentId\":\"bench\"}")));
        layout->addWidget(users);
        // The list is tested for null before it is used, and a settled list without rows does not
        // end the wait.
        MetadataBench::waitUntil([users] {
            return users->isSettingsLoaded() && users->recordList() && users->recordList()->isSettled()
                && !users->recordList()->pageRecords().isEmpty();
        });
        // Handles the events still pending, so that their work counts in the opening time.
        QCoreApplication::processEvents();
        opens.push_back(ms(clock));

        clock.restart();
        const QString text = users->exportText({});
        texts.push_back(ms(clock));
        clock.restart();
        QFuture<QString> written = FileIo::instance().writeStringToDownloadFolder(text, users->exportFileName(QDateTime::currentDateTime()));
        MetadataBench::waitUntil([&written] { return written.isFinished(); });
        writes.push_back(ms(clock));
        // The result count is checked first, as result() may only be read when the future holds
        // one.
        if (written.resultCount() == 1 && !written.result().isEmpty())
            QFile::remove(written.result());
        else
            std::fprintf(stderr, "the export was not written\n");
    }
    std::printf("  open to first page     median %8.1f ms   worst %8.1f ms   (target 300 ms)\n",
        MetadataBench::median(opens), *std::max_element(opens.begin(), opens.end()));
    // Text and write are added per round before the median is taken, so the printed parts need not
    // add up to it: texts 300, 400, 500 with writes 90, 10, 50 give 410, not 450.
    std::vector<double> exports;
    for (size_t i = 0; i < texts.size(); ++i)
        exports.push_back(texts[i] + writes[i]);
    std::printf("  export of all users    median %8.1f ms   worst %8.1f ms   (target 1000 ms; text %.1f ms, write %.1f ms)\n",
        MetadataBench::median(exports), *std::max_element(exports.begin(), exports.end()), MetadataBench::median(texts),
        MetadataBench::median(writes));
    // The targets are only printed; a slow run also returns 0.
    return 0;
}
