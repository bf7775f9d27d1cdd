// The batch job and log overviews, the workflow executor dialog and the placeholder screens, logged in as demo
// against the loopback server with the demo fixtures.
#include "metadata_session.h"
#include "server_round_trip.h"

#include "application/zv_tabbed_application_container.h"
#include "application/zv_unknown_app.h"
#include "application/zv_unknown_slideout.h"
#include "base/applications/zv_batch_job_overview_app.h"
#include "base/applications/zv_knowledge_base_app.h"
#include "base/applications/zv_log_overview_app.h"
#include "base/slideouts/zv_log_entry_record_viewer_slideout.h"
#include "base/dialogs/zv_workflow_executor_dialog.h"
#include "core/factories/zv_widget_factory.h"
#include "core/flux/batch_jobs_store.h"
#include "core/flux/log_entries_store.h"
#include "core/flux/metadata_definitions_store.h"
#include "core/flux/record_store.h"
#include "core/io/local_event_bus.h"
#include "core/metadata/metadata_contract.h"
#include "widgets/buttons/zv_workflow_executor_button.h"
#include "widgets/filters/zv_list_filter_simple.h"
#include "widgets/json/zv_json_tree_model.h"
#include "widgets/json/zv_json_tree_view.h"
#include "widgets/lists/zv_record_list.h"
#include "widgets/zv_under_construction_picture.h"

#include "pkg_core_vantle/utils/service_registry.h"
#include "pkg_melvane_api/io/local_api_event_bus.h"
#include "pkg_melvane_api/models/zv_api_user_model.h"
#include "pkg_vantle_flux/microtasks.h"

#include <pkg_state_management/zv_provider.h>
#include <pkg_widgets/display/zv_text.h>
#include <pkg_widgets/scaffold/zv_scaffold_model.h>

#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <QVBoxLayout>

namespace {

// Address of the request that carries the job name of a batch job fetch; askedJobNames() reads the
// fetches back from it.
const QString countAddress = QStringLiteral("zv.batch.info.get.job.instance.count");
// Customer that the settings, owners and locks made by these tests belong to.
const QString demoCustomer = QStringLiteral("#21:0");
// A File record that the demo fixtures already hold, used as the owner of a workflow job and as
// the payload of a panel.
const QString workflowFile = QStringLiteral("#31:900");

// One logged-in demo client with a window that hosts applications and their side panels.
struct Desk
{
    // Declared first and so destroyed last: the window and the context object go while the session
    // still exists.
    MetadataSession session;
    std::unique_ptr<QWidget> window;
    // Created with the window as its parent, so it is not deleted here. It is null until logIn()
    // has succeeded.
    ZVTabbedApplicationContainer* container = nullptr;
    std::unique_ptr<QObject> context = std::make_unique<QObject>();
    QStringList fatalErrors;
    QStringList alerts;
    // Numbers the applications, so one Desk can open the same tag several times under different
    // ids.
    int opened = 0;

    // Has to come before the other members are used. On a refused login it returns false before
    // the window and the container exist, which is why the tests wrap it in QVERIFY.
    bool logIn()
    {
        if (!session.logIn(QStringLiteral("demo"), QStringLiteral("demo")))
            return false;
        session.server().setProperty("workflowRunStepMs", 5);
        window = std::make_unique<QWidget>();
        window->resize(1300, 800);
        new ZVProvider<ZVScaffoldModel>(window.get(), [](QObject*) { return new ZVScaffoldModel; });
        auto* layout = new QVBoxLayout(window.get());
        container = new ZVTabbedApplicationContainer(
            { .create = [](const QString& tag, const JsonMapPtr& parameters) -> QWidget* {
                 // A tag the factory does not know gives no creator, and the container then gets a
                 // null widget.
                 const auto creator = ZVWidgetFactory().factory(tag);
                 return creator ? (*creator)(QString(), JsonObjectV2(JsonValue(parameters))) : nullptr;
             } },
            window.get());
        layout->addWidget(container);
        window->show();
        auto& bus = ServiceRegistry::get<LocalEventBus>();
        // Errors and alerts are collected as texts, so a test can compare them or check that none
        // came.
        bus.ErrorEventHandling.OnFatalError(
            context.get(), "fatal", [this](const FatalErrorEvent& event) { fatalErrors << event.message; });
        bus.AlertEventHandling.OnAlert(context.get(), "alert", [this](const AlertEvent& event) { alerts << event.message; });
        return true;
    }

    // Opens an application the way the client does, by a start event on the bus, and then looks it
    // up in the container by its id. Returns null when it does not appear within 5 seconds, when
    // it is of another type than App, or when a list overview has not loaded its settings and list
    // within 10 more. The pointer stays owned by the widgets.
    template <typename App> App* open(const QString& tag)
    {
        const QString id = QStringLiteral("app-%1").arg(++opened);
        ServiceRegistry::get<LocalEventBus>().ApplicationEventHandling.FireApplicationStart(
            id, ZVApplicationInfo { .componentId = id, .componentTag = tag, .componentUnique = id });
        App* app = nullptr;
        if (!QTest::qWaitFor([&] { return (app = qobject_cast<App*>(container->component(id))); }, 5000))
            return nullptr;
        // Settings and a record list are asked for only where App is a list overview; for other
        // types this branch is not compiled.
        if constexpr (std::is_base_of_v<ZVListOverviewApp, App>) {
            if (!QTest::qWaitFor([app] { return app->isSettingsLoaded() && app->recordList(); }, 10000))
                return nullptr;
        }
        return app;
    }

    // A stored per-user setting of the demo user.
    void storeSetting(const QString& name, const QString& value)
    {
        // The setting goes straight into the server's records. An application sees it only when it
        // loads its settings, so it has to be stored before open().
        JsonObjectV2 setting;
        // Callers pass the name as settingsName() gives it. The stored record has "-vantle" behind
        // it, for example zv-batch-job-overview-app-Morvelt-vantle.
        setting.put(QStringLiteral("name"), name + QStringLiteral("-vantle"));
        setting.put(QStringLiteral("value"), value);
        setting.put(QStringLiteral("user"), ServiceRegistry::get<ZVApiUserModel>().userId());
        setting.put(QStringLiteral("customer"), demoCustomer);
        setting.put(QStringLiteral("active"), 1);
        (void)session.server().records().create(QStringLiteral("UserSetting"), setting);
    }

    // One entry for each count request the server has received, read from the request body, so
    // repeated fetches show up as repeated names.
    [[nodiscard]] QStringList askedJobNames() const
    {
        QStringList names;
        for (const TestRequest& request : session.session->requestsTo(countAddress))
            names << JsonObjectV2::fromJsonUtf8(request.body).getString(QStringLiteral("jobName"));
        return names;
    }

    // Reads the server's own records and not a client store, so it shows what was really saved.
    [[nodiscard]] QList<JsonObjectV2> records(const QString& klass) const
    {
        return session.server().records().records(klass);
    }
};

// Sorted, so that tests compare the set of records without depending on their order. Duplicates
// stay in and make a comparison fail.
QStringList namesOf(const QList<DatabaseObject>& records, const QString& key)
{
    QStringList names;
    for (const DatabaseObject& record : records)
        names << record.getString(key);
    names.sort();
    return names;
}

// The payload the Execute button of the owner's "drukworkflow" field gives the dialog.
DatabaseObject workflowPayload(const QString& ownerId, const QString& field = QStringLiteral("drukworkflow"))
{
    // Only class and id are given. The dialog has to fetch the rest of the owner, which is why it
    // has no form at first.
    DatabaseObject file;
    file.put(QStringLiteral("@class"), QStringLiteral("File"));
    file.put(QStringLiteral("@rid"), ownerId);
    DatabaseObject definition;
    // An empty field name leaves the definition without a name, for a payload that points at no
    // field.
    if (!field.isEmpty())
        definition.put(QStringLiteral("name"), field);
    return ZVWorkflowExecutorButton::workflowPayload(file, definition);
}

// Runs the event loop while it waits, so that answers can come in; a blocking wait on the future
// would not. Returns false after 5 seconds.
bool settle(const QFuture<void>& future)
{
    return QTest::qWaitFor([&] { return future.isFinished(); }, 5000);
}

DatabaseObject times(const QString& json)
{
    return DatabaseObject::fromJsonString(json);
}

} // namespace

// Each test that needs the server builds its own Desk and logs in first; only duration() does
// without. The expected numbers are those of the demo fixtures plus what the test itself adds.
class TstBatchJobsLogs : public QObject
{
    Q_OBJECT

private slots:
    // Test mode points QStandardPaths at separate folders, so the user's own files stay untouched.
    // It has to be set before the first test opens anything.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void batchJobFetches_data()
    {
        QTest::addColumn<QString>("stored");
        // The job names asked for while the application opens: "--" at first, and then the stored
        // choice, or "--" again when there is no usable one.
        QTest::addColumn<QStringList>("asked");
        QTest::addColumn<QStringList>("executions");

        QTest::newRow("nothing stored: \"--\" twice") << QString() << QStringList { "--", "--" } << QStringList {};
        QTest::newRow("stored workflow") << R"({"jobName":"Drukproef"})" << QStringList { "--", "Drukproef" }
                                         << QStringList { "2900", "2901", "2902", "2903" };
        QTest::newRow("stored without jobName") << R"({"other":1})" << QStringList { "--", "--" } << QStringList {};
        QTest::newRow("another customer's setting") << "other customer" << QStringList { "--", "--" } << QStringList {};
    }

    // Follows the job name from the stored setting through the request to the list, and then
    // through a refresh and an emptied choice.
    void batchJobFetches()
    {
        QFETCH(QString, stored);
        QFETCH(QStringList, asked);
        QFETCH(QStringList, executions);
        Desk desk;
        QVERIFY(desk.logIn());
        // This value is a mark and not a setting to store: the choice is saved under the name that
        // ends in Torvin, while the demo user reads the one that ends in Morvelt.
        if (stored == QLatin1String("other customer"))
            desk.storeSetting(QStringLiteral("zv-batch-job-overview-app-Torvin"), QStringLiteral(R"({"jobName":"Drukproef"})"));
        else if (!stored.isEmpty())
            desk.storeSetting(QStringLiteral("zv-batch-job-overview-app-Morvelt"), stored);
        auto* app = desk.open<ZVBatchJobOverviewApp>(QStringLiteral("zv-batch-job-overview-app"));
        QVERIFY(app);
        QCOMPARE(app->settingsName(), QStringLiteral("zv-batch-job-overview-app-Morvelt"));
        QTRY_COMPARE(desk.askedJobNames(), asked);
        QTRY_COMPARE(namesOf(app->datastore()->fetchAll(), QStringLiteral("name")), executions);
        // QCOMPARE wants both sides of the same type, hence the cast to qint64.
        QTRY_COMPARE(app->recordList()->filteredCount(), qint64(executions.size()));
        QCOMPARE(app->jobName(), asked.last());
        QVERIFY(app->workflowSelect());
        QVERIFY(app->refreshButton());

        // Refresh asks again; "" empties the list without a call.
        app->_ON_Refresh();
        // Two requests from opening and one from the refresh.
        QTRY_COMPARE(desk.askedJobNames().size(), 3);
        ZVMetadataEditorWorkflowSelect* select = app->workflowSelect();
        // A null value is how the select says that no workflow is chosen; jobName() is then an
        // empty string, not "--".
        select->setValue(JsonValue());
        app->_ON_WorkflowChanged(select, select);
        QTRY_VERIFY(app->datastore()->fetchAll().isEmpty());
        // Leaves time for an unwanted fourth request to reach the server before they are counted.
        QVERIFY(serverRoundTrip());
        QCOMPARE(desk.askedJobNames().size(), 3);
        QCOMPARE(app->jobName(), QString());
    }

    // The ring beside Refresh turns while the server has not answered the reload, and goes with the answer.
    void refreshShowsItsRingUntilAnswered()
    {
        Desk desk;
        QVERIFY(desk.logIn());
        desk.storeSetting(
            QStringLiteral("zv-batch-job-overview-app-Morvelt"), QStringLiteral(R"({"jobName":"Drukproef"})"));
        auto* app = desk.open<ZVBatchJobOverviewApp>(QStringLiteral("zv-batch-job-overview-app"));
        QVERIFY(app);
        QTRY_COMPARE(app->datastore()->fetchAll().size(), 4);
        // The fetches of the opening have to be over, or the ring could still be turning for one
        // of them.
        QTRY_VERIFY(!app->isFetching());
        // The ring exists while hidden too, so one lookup serves the whole test.
        const auto* ring = app->findChild<QWidget*>(QStringLiteral("fetchingRing"));
        QVERIFY(ring && ring->isHidden());
        // Set before the refresh, or the answer could be in before the ring is looked at.
        desk.session.server().setHoldReplies({ QStringLiteral("zv.batch.info.get.job.instance.count") });
        app->_ON_Refresh();
        // Once a reply is held, the request has surely arrived and the fetch is under way.
        QTRY_COMPARE(desk.session.server().heldReplyCount(), 1);
        QVERIFY(app->isFetching() && !ring->isHidden());
        // The hold is lifted before the release, so that later requests are answered at once.
        desk.session.server().setHoldReplies({});
        desk.session.server().releaseHeldReplies();
        QTRY_VERIFY(!app->isFetching());
        QVERIFY(ring->isHidden());
        // The reload replaces the four executions and does not add them a second time.
        QCOMPARE(app->datastore()->fetchAll().size(), 4);
    }

    // Every time in the list is shown whole, however short its column's head.
    void timesAreShownWhole()
    {
        Desk desk;
        QVERIFY(desk.logIn());
        desk.storeSetting(QStringLiteral("zv-batch-job-overview-app-Morvelt"), QStringLiteral(R"({"jobName":"Drukproef"})"));
        auto* app = desk.open<ZVBatchJobOverviewApp>(QStringLiteral("zv-batch-job-overview-app"));
        QVERIFY(app);
        // Searches anew on each call, as the polling below needs: cells may appear between two
        // tries. The date at the start picks the time cells out of the other texts.
        const auto times = [app] {
            QList<ZVText*> shown;
            for (ZVText* text : app->recordList()->findChildren<ZVText*>()) {
                if (text->isVisible() && text->text().startsWith(QLatin1String("2025-12-16 - ")))
                    shown << text;
            }
            return shown;
        };
        const auto cut = [&times] {
            QStringList texts;
            for (const ZVText* text : times()) {
                // A text narrower than its size hint is cut off on the screen.
                if (text->width() < text->sizeHint().width())
                    texts << text->text();
            }
            return texts;
        };
        // Created four times, started three, ended and updated two or three.
        QTRY_VERIFY(times().size() >= 10);
        // This holds for an empty list too, so it means something only after the check that enough
        // times are visible.
        QTRY_COMPARE(cut(), QStringList {});
    }

    // Checks both sides of one rule: a save before the settings are in writes nothing, and a
    // choice made afterwards is written and fetched.
    void choiceIsSavedOnlyOnceLoaded()
    {
        Desk desk;
        QVERIFY(desk.logIn());
        // Gives one value per stored record, so a setting saved twice as separate records would
        // show as two.
        const auto saved = [&desk] {
            QStringList values;
            for (const JsonObjectV2& setting : desk.records(QStringLiteral("UserSetting"))) {
                if (setting.getString(QStringLiteral("name")) == QLatin1String("zv-batch-job-overview-app-Morvelt-vantle"))
                    values << setting.getString(QStringLiteral("value"));
            }
            return values;
        };
        // Created directly and not through open(), which would wait until the settings are loaded.
        std::unique_ptr<ZVBatchJobOverviewApp> early(ZVBatchJobOverviewApp::create(QString(), std::nullopt));
        QVERIFY(!early->isSettingsLoaded());
        // At this point the application does not know the stored choice yet, so a save could
        // overwrite it with an empty one.
        early->_doSaveCookieSettings();
        QTRY_VERIFY(early->isSettingsLoaded());
        // The save must leave no trace, and only a completed round trip shows that nothing was
        // still on its way.
        QVERIFY(serverRoundTrip());
        QCOMPARE(saved(), QStringList {});

        auto* app = desk.open<ZVBatchJobOverviewApp>(QStringLiteral("zv-batch-job-overview-app"));
        QVERIFY(app);
        ZVMetadataEditorWorkflowSelect* select = app->workflowSelect();
        select->setValue(QStringLiteral("Publiceren"));
        app->_ON_WorkflowChanged(select, select);
        QTRY_COMPARE(saved(), QStringList { R"({"jobName":"Publiceren"})" });
        // The new choice is fetched as well as saved: Publiceren has the executions 2904 and 2905.
        QTRY_COMPARE(namesOf(app->datastore()->fetchAll(), QStringLiteral("name")), QStringList({ "2904", "2905" }));
    }

    // Works on a store of its own, so no application adds fetches to the ones under test.
    void overlappingFetchesKeepTheNewest()
    {
        Desk desk;
        QVERIFY(desk.logIn());
        BatchJobsStore store;
        // The three calls follow each other without a turn of the event loop, so they overlap. The
        // last one asks for Publiceren, and only its records may remain.
        QFuture<void> first = store.actions.fetch.call(BatchJobsFetchOptions { .count = 1500, .jobName = QStringLiteral("Drukproef") });
        QFuture<void> second = store.actions.fetch.call(BatchJobsFetchOptions { .count = 500, .jobName = QStringLiteral("Drukproef") });
        QFuture<void> third = store.actions.fetch.call(BatchJobsFetchOptions { .count = 500, .jobName = QStringLiteral("Publiceren") });
        // A fetch that has been overtaken must still finish its future, or its caller would wait
        // for good.
        QVERIFY(settle(first) && settle(second) && settle(third));
        QVERIFY(serverRoundTrip());
        QCOMPARE(namesOf(store.fetchAll(), QStringLiteral("name")), QStringList({ "2904", "2905" }));
        // The same job asked twice at once holds each execution once.
        QFuture<void> again = store.actions.fetch.call(BatchJobsFetchOptions { .count = 1500, .jobName = QStringLiteral("Drukproef") });
        QFuture<void> twice = store.actions.fetch.call(BatchJobsFetchOptions { .count = 500, .jobName = QStringLiteral("Drukproef") });
        QVERIFY(settle(again) && settle(twice));
        QVERIFY(serverRoundTrip());
        QCOMPARE(namesOf(store.fetchAll(), QStringLiteral("name")), QStringList({ "2900", "2901", "2902", "2903" }));
        // The comparison above leaves the test when 2903 is missing, so the optional has a value
        // here.
        const DatabaseObject never = *store.fetch(QStringLiteral("2903"));
        QCOMPARE(never.getInteger(QStringLiteral("durationTime")), 0);
        QCOMPARE(never.getString(QStringLiteral("customerName")), QStringLiteral("Morvelt"));
    }

    void duration_data()
    {
        QTest::addColumn<QString>("record");
        QTest::addColumn<qint64>("duration");
        // The end time goes before the last update: 5000 - 1000 = 4000, not 2000.
        QTest::newRow("ended") << R"({"startTime":1000,"lastUpdatedTime":3000,"endTime":5000})" << qint64(4000);
        // An end time of null counts as still running, so the last update is used: 3000 - 1000 =
        // 2000.
        QTest::newRow("running: to the last update") << R"({"startTime":1000,"lastUpdatedTime":3000,"endTime":null})"
                                                     << qint64(2000);
        // With neither time the current one is used, which the test gives as 10000: 10000 - 1000 =
        // 9000.
        QTest::newRow("running without update: to now") << R"({"startTime":1000})" << qint64(9000);
        QTest::newRow("never started") << R"({"createTime":500})" << qint64(0);
        // A null start is no start. Reading it as 0 would give 3000.
        QTest::newRow("start time null") << R"({"startTime":null,"lastUpdatedTime":3000})" << qint64(0);
    }

    void duration()
    {
        QFETCH(QString, record);
        QFETCH(qint64, duration);
        // The current time is an argument, so the result does not depend on the clock.
        QCOMPARE(BatchJobsStore::_calculateDuration(times(record), 10000), duration);
    }

    // Fills the log beyond what the list loads, and then checks columns, page size and search on
    // the part that is loaded.
    void logList()
    {
        Desk desk;
        QVERIFY(desk.logIn());
        const auto before = desk.records(QStringLiteral("LogEntry"));
        // With 700 extra entries there are more than the 500 the list takes. Each gets its own
        // timestamp, one higher than the one before.
        for (int i = 0; i < 700; ++i)
            (void)desk.session.server().records().create(QStringLiteral("LogEntry"),
                JsonObjectV2::fromJsonString(QStringLiteral(R"({"active":1,"customer":"#21:0","timestamp":%1,"log":"bulk %2","user":"#25:1902"})")
                                                 .arg(1765868400000 + i)
                                                 .arg(i)));
        auto* app = desk.open<ZVLogOverviewApp>(QStringLiteral("zv-log-overview-app"));
        QVERIFY(app);
        QTRY_COMPARE(app->datastore()->fetchAll().size(), 500);
        QTRY_COMPARE(app->recordList()->filteredCount(), qint64(500));
        const QList<ZVRecordListColumn> columns = app->recordList()->tableColumns();
        QStringList titles;
        for (const ZVRecordListColumn& column : columns) {
            // Columns that do not show a field of the record are left out of the comparison.
            if (column.isField)
                titles << column.title;
        }
        QCOMPARE(titles, QStringList({ "Last modified", "Description", "Username" }));

        // Everything on one page.
        app->_ON_LimitSelectChanged(QStringLiteral("500"));
        QTRY_COMPARE(app->recordList()->pageRecords().size(), 500);
        // A limit that is not a number falls back to 10 records per page.
        app->_ON_LimitSelectChanged(QStringLiteral("many"));
        QTRY_COMPARE(app->recordList()->pageRecords().size(), 10);

        // A user's name finds that user's entries; the count is of what passes.
        const qsizetype byPieter = std::count_if(app->datastore()->fetchAll().cbegin(), app->datastore()->fetchAll().cend(),
            [](const DatabaseObject& entry) {
                return entry.getString(QStringLiteral("__username__")) == u"Pieter de Graaf"
                    || entry.getString(QStringLiteral("log")).contains(u"Pieter de");
            });
        // With no such entry the comparison below would be 0 with 0 and prove nothing.
        QVERIFY(byPieter > 0);
        // Typed in small letters while the name is stored with capitals, so the search has to
        // ignore case.
        app->searchField()->_ON_Change(QStringLiteral("pieter de"));
        QTRY_COMPARE(app->recordList()->filteredCount(), qint64(byPieter));
        QTRY_VERIFY(app->recordList()->pendingCount() == std::nullopt);
        Q_UNUSED(before)
    }

    // Each cell stands under the head of its own field, whether the customer's definition or the list's own
    // serves it, and the newest entry comes first.
    void logCellsStandUnderTheirHeadsNewestFirst()
    {
        Desk desk;
        QVERIFY(desk.logIn());
        auto* app = desk.open<ZVLogOverviewApp>(QStringLiteral("zv-log-overview-app"));
        QVERIFY(app);
        ZVRecordList* list = app->recordList();
        QTRY_COMPARE(list->pageRecords().size(), 10);
        const QList<ZVRecordListColumn> columns = list->tableColumns();
        QWidget row;
        const auto [cells, state] = list->makeRow(0, columns, &row);
        // The loop below uses one index for both lists, which is only valid when there is a cell
        // for each column.
        QCOMPARE(cells.size(), columns.size());
        QStringList shown;
        for (qsizetype i = 0; i < columns.size(); ++i) {
            if (!columns.at(i).isField)
                continue;
            // The cast gives null for a cell that is no metadata viewer, and the message then
            // names the column's field.
            const auto* viewer = dynamic_cast<const IMetadataViewerComponent*>(cells.at(i));
            QVERIFY2(viewer, qPrintable(columns.at(i).field));
            // The name comes from the cell's own definition. The column's name would hide a cell
            // that stands under the wrong head.
            shown << viewer->metadataDefinition().name();
        }
        QCOMPARE(shown, QStringList({ "timestamp", "log", "user" }));
        // Starts at the highest value, so the first entry passes. Equal times are allowed.
        qint64 previous = std::numeric_limits<qint64>::max();
        for (const DatabaseObject& entry : list->pageRecords()) {
            const qint64 time = entry.getInteger(QStringLiteral("timestamp"));
            QVERIFY2(time <= previous, qPrintable(entry.getString(QStringLiteral("log"))));
            previous = time;
        }
    }

    // Presses info three times: twice on one entry and once on an id that no entry has. Only the
    // first two may launch a viewer.
    void infoOpensViewerPerPress()
    {
        Desk desk;
        QVERIFY(desk.logIn());
        auto* app = desk.open<ZVLogOverviewApp>(QStringLiteral("zv-log-overview-app"));
        QVERIFY(app);
        QTRY_VERIFY(!app->datastore()->fetchAll().isEmpty());
        QSignalSpy launched(app, &ZVListOverviewApp::viewerLaunched);
        // A copy, so the entry stays usable should the store change while the viewers open.
        const DatabaseObject entry = app->datastore()->fetchAll().first();
        app->_ON_ItemInfo(entry.recordId());
        app->_ON_ItemInfo(entry.recordId());
        app->_ON_ItemInfo(QStringLiteral("#41:999999"));
        QCOMPARE(launched.size(), 2);
        // The first argument of the signal is the viewer's id. Two presses on the same entry must
        // give different ids, or the second viewer could not be told from the first.
        QVERIFY(launched.at(0).at(0).toString() != launched.at(1).at(0).toString());
        QCOMPARE(launched.at(0).at(1).toString(), DatabaseObject(entry).toString());
        // The viewer opens beside the list and shows the entry.
        const QString second = launched.at(1).at(0).toString();
        // Two viewers are opened, so the type alone is not enough and the id decides. Gives null
        // until the viewer is there.
        const auto shown = [&desk, &second]() -> ZVLogEntryRecordViewerSlideout* {
            for (auto* viewer : desk.window->findChildren<ZVLogEntryRecordViewerSlideout*>()) {
                if (viewer->id() == second)
                    return viewer;
            }
            return nullptr;
        };
        QTRY_VERIFY(shown());
        QCOMPARE(shown()->tree()->jsonModel()->json().getString(QStringLiteral("@rid")), entry.recordId());
    }

    void dialogJob_data()
    {
        QTest::addColumn<QString>("definitions");
        QTest::addColumn<int>("height");
        QTest::newRow("none") << "" << 206;
        // The heights here fit 206 plus 42 for each listed definition: 206 + 7 * 42 = 500.
        QTest::newRow("seven") << "#33:20,#33:21,#33:900,#33:901,#33:902,#33:903,#33:904" << 500;
        // Eight would come to 542 by that sum, but 520 is expected, so the height stops growing in
        // step.
        QTest::newRow("eight") << "#33:20,#33:21,#33:900,#33:901,#33:902,#33:903,#33:904,#33:1623" << 520;
        // The definition the server lacks still counts for the height: 206 + 2 * 42 = 290.
        QTest::newRow("one the server lacks") << "#33:20,#33:777777" << 290;
    }

    // Creates an owner with the definitions of the row, opens the dialog on it and checks height,
    // form and job record once the owner has come in.
    void dialogJob()
    {
        QFETCH(QString, definitions);
        QFETCH(int, height);
        Desk desk;
        QVERIFY(desk.logIn());
        JsonObjectV2 owner = JsonObjectV2::fromJsonString(
            QStringLiteral(R"({"@class":"File","name":"job-owner.pdf","customer":"#21:0","folder":"#30:12","active":1,)"
                           R"("drukworkflow":"Drukproef,drukproef.groovy"})"));
        auto list = std::make_shared<JsonList>();
        // Skipping empty parts turns an empty text into an empty list. Otherwise it would give one
        // definition with an empty id.
        for (const QString& id : definitions.split(u',', Qt::SkipEmptyParts))
            list->append(id);
        owner.put(QStringLiteral("metadataDefinitions"), JsonValue(list));
        // The server gives the new record its id, which is needed for the payload.
        const QString ownerId = desk.session.server().records().create(QStringLiteral("File"), owner).getString(QStringLiteral("@rid"));
        const DatabaseObject payload = workflowPayload(ownerId);
        ZVWorkflowExecutorDialog dialog(QStringLiteral("Drukproef"), payload);
        QCOMPARE(dialog.caption(), QStringLiteral("Workflow: Drukproef"));
        // Before the owner is in, the dialog has the height without fields, and no form.
        QCOMPARE(dialog.computedHeight(), 206);
        QVERIFY(!dialog.form());
        QTRY_VERIFY(dialog.form());
        QTRY_COMPARE(dialog.formMode(), ZVMetadataContainerMode::edit);
        QCOMPARE(dialog.computedHeight(), height);
        QStringList keys = dialog.job().keys();
        // Only the first nine keys have a fixed order here; what follows them differs per row.
        QCOMPARE(keys.mid(0, 9),
            QStringList({ "active", "name", "customer", "user", "belongsTo", "belongsToClass", "metadataDefinitions",
                "status", "jobField" }));
        QCOMPARE(dialog.job().getString(QStringLiteral("customer")), demoCustomer);
        QCOMPARE(dialog.job().getString(QStringLiteral("belongsTo")), ownerId);
        QVERIFY(!dialog.job().containsKey(QStringLiteral("777777")));
        // The workflow field is never shown, yet its value goes with the job.
        QVERIFY(dialog.form()->parameters().excludedFields.contains(QStringLiteral("drukworkflow")));
        // The owner's own value goes along only when #33:902 is among its definitions. In the
        // other rows "--" is sent, although the owner does hold a value.
        QCOMPARE(dialog.requestRecord().getString(QStringLiteral("drukworkflow")),
            definitions.contains(QLatin1String("#33:902")) ? QStringLiteral("Drukproef,drukproef.groovy") : QStringLiteral("--"));
    }

    void jobFieldDefault_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("sent");
        // The two names in angle brackets are marks for the test: one leaves the field out of the
        // owner, the other stores a null.
        QTest::newRow("missing") << "<missing>" << "--";
        QTest::newRow("null") << "<null>" << "--";
        // Only a missing or null value is replaced by "--". An empty text counts as a value.
        QTest::newRow("empty text stays") << "" << "";
        QTest::newRow("value stays") << "Publiceren" << "Publiceren";
    }

    void jobFieldDefault()
    {
        QFETCH(QString, value);
        QFETCH(QString, sent);
        Desk desk;
        QVERIFY(desk.logIn());
        JsonObjectV2 owner = JsonObjectV2::fromJsonString(
            QStringLiteral(R"({"@class":"File","name":"d.pdf","customer":"#21:0","active":1,"metadataDefinitions":["#33:20","#33:902"]})"));
        if (value == QLatin1String("<null>"))
            owner.put(QStringLiteral("drukworkflow"), JsonValue());
        else if (value != QLatin1String("<missing>"))
            owner.put(QStringLiteral("drukworkflow"), value);
        const QString ownerId = desk.session.server().records().create(QStringLiteral("File"), owner).getString(QStringLiteral("@rid"));
        const DatabaseObject payload = workflowPayload(ownerId);
        ZVWorkflowExecutorDialog dialog(QStringLiteral("Drukproef"), payload);
        // The request record depends on the owner, so it is read only after the form has gone into
        // edit mode.
        QTRY_COMPARE(dialog.formMode(), ZVMetadataContainerMode::edit);
        QCOMPARE(dialog.requestRecord().getString(QStringLiteral("drukworkflow")), sent);
        QCOMPARE(dialog.requestRecord().getString(QStringLiteral("context")), QStringLiteral("user"));
    }

    void jobFieldModes_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("defaulted");
        QTest::newRow("editable field") << "drukworkflow" << false << int(ZVMetadataContainerMode::edit) << true;
        // A read-only field puts the form in view mode, yet its default still goes with the
        // request.
        QTest::newRow("read-only field") << "drukworkflow" << true << int(ZVMetadataContainerMode::view) << true;
        // Without a definition there is no default either, so the request does not get the key at
        // all.
        QTest::newRow("field the store lacks") << "nosuchfield" << false << int(ZVMetadataContainerMode::view) << false;
    }

    void jobFieldModes()
    {
        QFETCH(QString, field);
        QFETCH(bool, readOnly);
        QFETCH(int, mode);
        QFETCH(bool, defaulted);
        Desk desk;
        QVERIFY(desk.logIn());
        if (readOnly) {
            // Works on a clone, so the definition that the store holds does not change before the
            // new one is stored.
            DatabaseObject definition
                = ServiceRegistry::get<MetadataDefinitionsStore>().fetchByName(QStringLiteral("drukworkflow"))->clone();
            definition.put(QStringLiteral("settings"), QStringLiteral("{\"defaultValue\":\"--\",\"readOnly\":true}"));
            // Stored as the next version of the same record.
            definition.put(QStringLiteral("@version"), definition.getInteger(QStringLiteral("@version")) + 1);
            ServiceRegistry::get<RecordStore>().actions.store.call(definition);
            // The change goes into the record store and reaches the definitions store from there.
            // A dialog made before that would still find the field editable.
            QTRY_VERIFY(ServiceRegistry::get<MetadataDefinitionsStore>()
                            .fetchByName(QStringLiteral("drukworkflow"))
                            ->settings()
                            .getBoolean(QStringLiteral("readOnly")));
        }
        // The owner does not list the definition of drukworkflow, so the value in the request
        // comes from the field's default.
        JsonObjectV2 owner = JsonObjectV2::fromJsonString(QStringLiteral(
            "{\"@class\":\"File\",\"name\":\"m.pdf\",\"customer\":\"#21:0\",\"metadataDefinitions\":[\"#33:20\"]}"));
        const QString ownerId = desk.session.server().records().create(QStringLiteral("File"), owner).getString(QStringLiteral("@rid"));
        ZVWorkflowExecutorDialog dialog(QStringLiteral("Drukproef"), workflowPayload(ownerId, field));
        // The expected mode differs per row, so the test waits for the dialog to be ready and not
        // for one certain mode.
        QTRY_VERIFY(dialog.isReady());
        QCOMPARE(int(dialog.formMode()), mode);
        QCOMPARE(dialog.requestRecord().containsKey(field), defaulted);
    }

    // Follows a job all the way: from the button through the stored job and its execution to the
    // batch job overview and the log.
    void executeSubmitsAndRuns()
    {
        Desk desk;
        QVERIFY(desk.logIn());
        const DatabaseObject payload = workflowPayload(workflowFile);
        // The fixtures already contain executions, so the new one is recognised by the difference.
        const qsizetype executionsBefore = desk.records(QStringLiteral("JobExecution")).size();
        auto* dialog = new ZVWorkflowExecutorDialog(
            QStringLiteral("Drukproef"), payload, desk.window.get());
        QSignalSpy finished(dialog, &QDialog::finished);
        // open() returns at once, unlike exec(), so the test can go on and press the button.
        dialog->open();
        // Pressed before the owner is in: the job goes once it is.
        dialog->_ON_ExecuteClick();
        // The press is remembered: the dialog is busy although the job cannot be sent yet.
        QVERIFY(dialog->isBusy());
        QTRY_COMPARE(finished.size(), 1);
        QCOMPARE(finished.first().first().toInt(), int(QDialog::Accepted));
        QTRY_COMPARE(desk.alerts, QStringList { QStringLiteral("Batch job 'Workflow: Drukproef' submitted") });
        const QList<JsonObjectV2> jobs = desk.records(QStringLiteral("WorkflowJob"));
        // Exactly one job, so the early press has not been carried out twice.
        QCOMPARE(jobs.size(), 1);
        QCOMPARE(jobs.first().getString(QStringLiteral("user")), QStringLiteral("#25:0"));
        QCOMPARE(jobs.first().getString(QStringLiteral("belongsTo")), workflowFile);
        // The server runs it as an execution of the workflow, which ends.
        QTRY_COMPARE(desk.records(QStringLiteral("JobExecution")).size(), executionsBefore + 1);
        // The newest execution is the last record. The run goes on while the test polls its
        // status.
        const QString run = desk.records(QStringLiteral("JobExecution")).last().getString(QStringLiteral("@rid"));
        QTRY_COMPARE(desk.session.server().records().record(run)->getString(QStringLiteral("batchStatus")),
            QStringLiteral("COMPLETED"));
        QCOMPARE(desk.session.server().records().record(run)->getString(QStringLiteral("jobName")), QStringLiteral("Drukproef"));

        // The overview shows the run, and the log opened anew lists it.
        desk.storeSetting(QStringLiteral("zv-batch-job-overview-app-Morvelt"), QStringLiteral(R"({"jobName":"Drukproef"})"));
        auto* overview = desk.open<ZVBatchJobOverviewApp>(QStringLiteral("zv-batch-job-overview-app"));
        QVERIFY(overview);
        // Four executions of Drukproef come from the fixtures and the fifth is this run.
        QTRY_COMPARE(overview->datastore()->fetchAll().size(), 5);
        auto* log = desk.open<ZVLogOverviewApp>(QStringLiteral("zv-log-overview-app"));
        QVERIFY(log);
        QTRY_VERIFY(std::any_of(log->datastore()->fetchAll().cbegin(), log->datastore()->fetchAll().cend(),
            [](const DatabaseObject& entry) { return entry.getString(QStringLiteral("log")).startsWith(u"Workflow Drukproef COMPLETED"); }));
        QVERIFY(desk.fatalErrors.isEmpty());
    }

    void dialogEndsFalse_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("fatal");
        QTest::newRow("cancel") << "cancel" << 0;
        QTest::newRow("logout") << "logout" << 0;
        // Only a refused owner is reported as a fatal error. Cancelling and logging out end the
        // dialog without one.
        QTest::newRow("refused owner") << "refused" << 1;
    }

    // Three ways to end the dialog without running the workflow. Each must close it once as
    // rejected and leave no job on the server.
    void dialogEndsFalse()
    {
        QFETCH(QString, how);
        QFETCH(int, fatal);
        Desk desk;
        QVERIFY(desk.logIn());
        // The reply has to be set before the dialog is created, as the dialog asks for its owner
        // by itself.
        if (how == QLatin1String("refused"))
            desk.session.server().setFixedReply(QStringLiteral("zv.generic.persister.get.object.by.id"),
                QByteArrayLiteral(R"({"status":"denied","result":"Not yours"})"));
        auto* dialog = new ZVWorkflowExecutorDialog(
            QStringLiteral("Drukproef"), workflowPayload(workflowFile, QString()), desk.window.get());
        QSignalSpy finished(dialog, &QDialog::finished);
        dialog->open();
        if (how == QLatin1String("cancel")) {
            dialog->_ON_CancelClick();
            // Cancelling does not close the dialog at once: it is busy first, and finished follows
            // from the event loop.
            QVERIFY(dialog->isBusy());
        } else if (how == QLatin1String("logout")) {
            ServiceRegistry::get<LocalApiEventBus>().UserEventHandling.FireUserLoggedOut();
        }
        QTRY_COMPARE(finished.size(), 1);
        QCOMPARE(finished.first().first().toInt(), int(QDialog::Rejected));
        QTRY_COMPARE(desk.fatalErrors.size(), fatal);
        // Answers after the close change nothing.
        QVERIFY(serverRoundTrip());
        // The signal may not come a second time when an answer arrives after the close.
        QCOMPARE(finished.size(), 1);
        QVERIFY(desk.records(QStringLiteral("WorkflowJob")).isEmpty());
    }

    // Checks that a placeholder panel finds its record by id and gives up the record's lock when
    // it is destroyed.
    void placeholderPanelUnlocksOnClose()
    {
        Desk desk;
        QVERIFY(desk.logIn());
        QVERIFY(desk.session.record(workflowFile));
        const QString session = ServiceRegistry::get<ZVApiUserModel>().sessionId();
        // The lock is taken directly on the server but in the name of this client's session, as if
        // the client had locked the record itself.
        QVERIFY(desk.session.server().records().lock(RecordLock { workflowFile, QStringLiteral("File"), demoCustomer,
                     QStringLiteral("#25:0"), session }).taken);
        JsonObjectV2 info;
        info.put(QStringLiteral("componentId"), QStringLiteral("p1"));
        // Only the id is passed. The panel has to look the record up, which the name in the next
        // check proves.
        info.put(QStringLiteral("payload"), workflowFile);
        auto slideout = std::make_unique<ZVUnknownSlideout>(info);
        QCOMPARE(slideout->payload().getString(QStringLiteral("name")), QStringLiteral("voorjaarsfolder.pdf"));
        // The tree shows the payload as an empty object, although the panel itself holds the
        // record.
        QCOMPARE(slideout->tree()->jsonModel()->json().getJsonObject(QStringLiteral("payload")).toString(), QStringLiteral("{}"));
        // Destroying the panel is what closes it here. The unlock has to travel to the server, so
        // its effect is polled.
        slideout.reset();
        QTRY_VERIFY(!desk.session.server().records().lockOf(workflowFile));
    }

    void underConstructionScreens_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("caption");
        QTest::newRow("knowledge base") << "zv-knowledge-base-app" << "Kennisbank";
        QTest::newRow("placeholder") << "zv-unknown-app" << "Onbekende applicatie";
    }

    void underConstructionScreens()
    {
        QFETCH(QString, tag);
        QFETCH(QString, caption);
        Desk desk;
        QVERIFY(desk.logIn());
        // Set before the page becomes a child of the window, so that its caption is looked up in
        // Dutch.
        desk.window->setLocale(QLocale(QStringLiteral("nl_NL")));
        const auto creator = ZVWidgetFactory().factory(tag);
        JsonObjectV2 info;
        info.put(QStringLiteral("componentId"), QStringLiteral("u1"));
        info.put(QStringLiteral("componentTag"), tag);
        // A tag without a creator is built as the placeholder application.
        QWidget* page = creator ? (*creator)(QString(), info) : ZVUnknownApp::fromMap(QString(), info);
        page->setParent(desk.window.get());
        // setParent() hides a widget, so it has to be shown again. From then on the window owns
        // the page.
        page->show();
        // The cast gives null when the page is not an under construction screen.
        auto* app = dynamic_cast<ZVUnderConstructionApp*>(page);
        QVERIFY(app);
        QTRY_VERIFY(page->findChild<ZVUnderConstructionPicture*>());
        QVERIFY(page->findChild<ZVUnderConstructionPicture*>()->hasPicture());
        if (!caption.isEmpty())
            QCOMPARE(app->caption(page)(), caption);
        else
            QVERIFY(app->caption(page)() != QStringLiteral("Onbekende applicatie"));
    }
};

// These tests create widgets and so need a full QApplication.
QTEST_MAIN(TstBatchJobsLogs)
#include "tst_batch_jobs_logs.moc"
