/*
 * Checks how the stores for batch jobs and log entries build their records, keep them in order and
 * fetch them from a server. Some tests put records straight into a store and drain the microtasks,
 * since a store action takes effect only then. Others run a fetch against a fixture server, wait
 * for its future with settle() and read the store afterwards. A fetch learns the available number
 * first and loads at most the number asked for. Names of customers and users come from records
 * that the test has to store beforehand.
 */
#include "core/flux/batch_jobs_store.h"
#include "core/flux/customers_store.h"
#include "core/flux/log_entries_store.h"
#include "core/flux/record_store.h"
#include "core/flux/users_store.h"
#include "demo_login.h"
#include "store_fixture.h"

#include "pkg_vantle_flux/microtasks.h"

#include <QTest>

namespace {

DatabaseObject record(const QString& json)
{
    return DatabaseObject::fromJsonString(json);
}

// Keeps order, duplicates and empty ids, unlike fetchAllIds(), which leaves the empty ones out.
QStringList ridsOf(const QList<DatabaseObject>& records)
{
    QStringList rids;
    for (const DatabaseObject& item : records)
        rids << item.recordId();
    return rids;
}

} // namespace

class TestListStores : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test takes the rows for a slot from the one with the same name plus "_data".
    void duration_data();
    void duration();
    void batchJobRecord();
    void storingAgainMovesToEnd();
    void batchJobsFromServer_data();
    void batchJobsFromServer();
    void emptyJobNameLoadsNothing();
    void failedCountFailsFetch();
    void logEntriesFromServer();
};

void TestListStores::duration_data()
{
    // The end of a job is its endTime, else its last update, else the current time; without a
    // start the duration is 0. In the row "ended", 4000 - 1000 gives 3000 and the update at 1500
    // plays no part.
    QTest::addColumn<QString>("times");
    QTest::addColumn<qint64>("duration");
    QTest::newRow("no start") << "{\"endTime\":5000}" << qint64(0);
    QTest::newRow("ended") << "{\"startTime\":1000,\"lastUpdatedTime\":1500,\"endTime\":4000}" << qint64(3000);
    QTest::newRow("running until its last update") << "{\"startTime\":1000,\"lastUpdatedTime\":2500}" << qint64(1500);
    QTest::newRow("null end counts as none")
        << "{\"startTime\":1000,\"endTime\":null,\"lastUpdatedTime\":1200}" << qint64(200);
    QTest::newRow("running until now") << "{\"startTime\":1000}" << qint64(9000);
}

void TestListStores::duration()
{
    QFETCH(QString, times);
    QFETCH(qint64, duration);
    // The current time is passed in as 10000, so the job with only a start at 1000 has lasted
    // exactly 9000.
    QCOMPARE(BatchJobsStore::_calculateDuration(record(times), 10000), duration);
}

// The job's parameters arrive as JSON text inside the JSON. makeRecord() parses that text, takes
// the customer's id from it and adds the customer's name.
void TestListStores::batchJobRecord()
{
    StoreFixture fixture(false);
    RecordStore records;
    // makeRecord() is called without a store object and gets the name through the registered
    // store, so the registration has to come before it.
    auto* customers = ServiceRegistry::registerSingleton<CustomersStore>(std::make_unique<CustomersStore>(&records));
    records.actions.storeSilent.call(record(R"({"@rid":"#21:1","@class":"Customer","name":"Torvin"})"));
    // Without the drain the customer would not be stored yet and the next line would fail.
    Microtasks::drain();
    QVERIFY(customers->fetch(QStringLiteral("#21:1")));

    const JsonObjectV2 info = JsonObjectV2::fromJsonString(QStringLiteral(
        "{\"executionId\":42,\"jobName\":\"import\",\"jobInfo\":{\"jobParameters\":{\"config\":"
        "\"secret config\",\"parameters\":\"{\\\"customer\\\":\\\"#21:1\\\",\\\"folder\\\":\\\"#30:1\\\"}\"},"
        "\"createTime\":500,\"startTime\":1000,\"lastUpdatedTime\":1700,\"endTime\":null}}"));
    DatabaseObject job = BatchJobsStore::makeRecord(info, 99999);
    QCOMPARE(job.recordId(), QStringLiteral("42"));
    QCOMPARE(job.name(), QStringLiteral("42"));
    QCOMPARE(job.getString(QStringLiteral("jobName")), QStringLiteral("import"));
    QCOMPARE(job.getString(QStringLiteral("customer")), QStringLiteral("#21:1"));
    QCOMPARE(job.getString(QStringLiteral("customerName")), QStringLiteral("Torvin"));
    const JsonObjectV2 json = job.toJson();
    // The key stays but its text is emptied: the query gives an optional that holds an empty
    // string, not an empty optional.
    QCOMPARE(json.doQuery<QString>(QStringLiteral("jobInfo/jobParameters/config")), std::optional<QString>(QString()));
    // The query can step into "parameters" only because its text has become an object.
    QCOMPARE(json.doQuery<QString>(QStringLiteral("jobInfo/jobParameters/parameters/folder")),
        std::optional<QString>(QStringLiteral("#30:1")));
    QCOMPARE(job.getInteger(QStringLiteral("createTime")), 500);
    // endTime is null, so the last update counts as the end: 1700 - 1000 = 700. The 99999 passed
    // as current time is not used.
    QCOMPARE(job.getInteger(QStringLiteral("durationTime")), 700);

    // Parameters that name no customer: "--", and no customer name.
    const JsonObjectV2 bare = JsonObjectV2::fromJsonString(
        QStringLiteral("{\"executionId\":7,\"jobInfo\":{\"jobParameters\":{\"parameters\":\"{}\"}}}"));
    DatabaseObject anonymous = BatchJobsStore::makeRecord(bare, 0);
    QCOMPARE(anonymous.getString(QStringLiteral("customer")), QStringLiteral("--"));
    QVERIFY(!anonymous.containsKey(QStringLiteral("customerName")));
    QCOMPARE(anonymous.getInteger(QStringLiteral("durationTime")), 0);
}

void TestListStores::storingAgainMovesToEnd()
{
    LogEntriesStore store;
    store.actions.store.call(record(R"({"@rid":"#40:1","@version":1})"));
    store.actions.store.call(record(R"({"@rid":"#40:2","@version":1})"));
    store.actions.store.call(record(R"({"@rid":"","@version":1})"));
    Microtasks::drain();
    store.actions.store.call(record(R"({"@rid":"#40:1","@version":1})"));
    Microtasks::drain();
    // The same id with the same version replaces the earlier entry and goes to the end, so #40:1
    // moves from first to last. The record with the empty id keeps its place.
    QCOMPARE(ridsOf(store.fetchAll()), (QStringList { "#40:2", "", "#40:1" }));
    // Another version counts as another entry: version 2 is appended and version 1 stays where it
    // was.
    store.actions.store.call(record(R"({"@rid":"#40:2","@version":2})"));
    Microtasks::drain();
    QCOMPARE(ridsOf(store.fetchAll()), (QStringList { "#40:2", "", "#40:1", "#40:2" }));
    QCOMPARE(store.fetchAllIds(), (QStringList { "#40:2", "#40:1", "#40:2" }));
    // With two entries for one id, fetch() returns the one that comes first in the list, here
    // version 1 and not the newest.
    QCOMPARE(store.fetch(QStringLiteral("#40:2"))->getInteger(QStringLiteral("@version")), 1);
}

void TestListStores::batchJobsFromServer_data()
{
    QTest::addColumn<QString>("job");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("rids");
    // importJob has two executions on the fixture server, so asking for 1500 loads 2.
    QTest::newRow("fewer than asked") << "importJob" << 1500 << "batch_jobs_store 2 jobs available, fetching 2 jobs"
                                      << QStringList { "7", "9" };
    // bigJob gets its executions 100, 101 and 102 in the test itself. Asking for 2 loads the first
    // two and leaves 102 out.
    QTest::newRow("more than asked") << "bigJob" << 2 << "batch_jobs_store 3 jobs available, fetching 2 jobs"
                                     << QStringList { "100", "101" };
}

void TestListStores::batchJobsFromServer()
{
    QFETCH(QString, job);
    QFETCH(int, count);
    QFETCH(QString, line);
    QFETCH(QStringList, rids);
    StoreFixture fixture(false);
    connectAsDemoUser(fixture, QStringLiteral("ann.dewit"), QStringLiteral("#25:10"), QStringLiteral("#21:1"));
    for (int i = 0; i < 3; ++i) {
        fixture.server.records().create(QStringLiteral("JobExecution"),
            JsonObjectV2::fromJsonString(QStringLiteral("{\"executionId\":%1,\"jobName\":\"bigJob\",\"jobInfo\":"
                                                        "{\"jobParameters\":{\"parameters\":\"{}\"},\"startTime\":%2}}")
                                             .arg(100 + i)
                                             .arg(1000 * i)));
    }
    BatchJobsStore store;
    // Has to be registered before the line is logged. The test fails if the line does not come, so
    // the two numbers in it are checked as well.
    QTest::ignoreMessage(QtDebugMsg, qPrintable(line));
    QFuture<void> done = store.actions.fetch.call(BatchJobsFetchOptions { count, job });
    QVERIFY(settle(done));
    QStringList fetched = store.fetchAllIds();
    // Sorted so that the check does not depend on the order in which the jobs came in.
    fetched.sort();
    QCOMPARE(fetched, rids);
    QCOMPARE(store.fetch(rids.first())->getString(QStringLiteral("jobName")), job);

    // A new fetch starts from an empty list.
    QFuture<void> again = store.actions.fetch.call(BatchJobsFetchOptions { count, job });
    // Still in time after the call: the line contains the server's count, which arrives only while
    // settle() waits.
    QTest::ignoreMessage(QtDebugMsg, qPrintable(line));
    QVERIFY(settle(again));
    QCOMPARE(store.fetchAll().size(), rids.size());
}

void TestListStores::emptyJobNameLoadsNothing()
{
    // There is no StoreFixture here: with an empty job name the fetch finishes without a server.
    BatchJobsStore store;
    int notified = 0;
    auto watch = store.listen([&](ZVStore*) { ++notified; });
    // Puts a record in the list first, so that the check below shows the fetch emptying it.
    store.actions.store.call(record(R"({"@rid":"1"})"));
    Microtasks::drain();
    QFuture<void> done = store.actions.fetch.call(BatchJobsFetchOptions { 500, QString() });
    QVERIFY(settle(done));
    QVERIFY(store.fetchAll().isEmpty());
    // Storing the record may notify as well, hence a lower bound and not an exact count.
    QTRY_VERIFY(notified >= 1);
    // The listener refers to the local counter, so it is cancelled before that goes out of scope.
    watch.cancel();
}

void TestListStores::failedCountFailsFetch()
{
    StoreFixture fixture(false);
    connectAsDemoUser(fixture, QStringLiteral("ann.dewit"), QStringLiteral("#25:10"), QStringLiteral("#21:1"));
    // Makes the count request fail. It comes before the loading of jobs, so the whole fetch has to
    // fail with it.
    fixture.server.setFixedReply(QStringLiteral("zv.batch.info.get.job.instance.count"),
        QByteArrayLiteral("{\"status\":\"error\",\"result\":{\"message\":\"batch server down\"}}"));
    BatchJobsStore store;
    QFuture<void> done = store.actions.fetch.call(BatchJobsFetchOptions { 500, QStringLiteral("importJob") });
    // True only means that the future has ended, with or without an error. waitForFinished() below
    // throws the stored error again.
    QVERIFY(settle(done));
    bool failed = false;
    try {
        done.waitForFinished();
    } catch (const ErrorResult& error) {
        failed = error.status() == u"error";
    }
    QVERIFY(failed);
    // The error also reaches the fixture as one fatal error, perhaps a little later than the
    // future ends, hence the retry.
    QTRY_COMPARE(fixture.fatalErrors.size(), 1);
    QVERIFY(store.fetchAll().isEmpty());
}

void TestListStores::logEntriesFromServer()
{
    StoreFixture fixture(false);
    connectAsDemoUser(fixture, QStringLiteral("ann.dewit"), QStringLiteral("#25:10"), QStringLiteral("#21:1"));
    fixture.user->setCustomerId(QStringLiteral("#21:1"));
    RecordStore records;
    ServiceRegistry::registerSingleton<UsersStore>(std::make_unique<UsersStore>(&records));
    // Three cases for the user's name: #25:10 has one, #25:11 is known but has none, and #25:99,
    // used below, is not stored at all.
    records.actions.storeSilent.call(record(R"({"@rid":"#25:10","@class":"User","name":"Ann de Wit"})"));
    records.actions.storeSilent.call(record(R"({"@rid":"#25:11","@class":"User"})"));
    Microtasks::drain();
    // Creates the entry at the server and returns the id given there, by which the loaded entry is
    // looked up later.
    auto entry = [&](const QString& json) {
        return fixture.server.records()
            .create(QStringLiteral("LogEntry"), JsonObjectV2::fromJsonString(json))
            .getString(QStringLiteral("@rid"));
    };
    const QString byAnn = entry(QStringLiteral(R"({"customer":"#21:1","message":"a","user":"#25:10"})"));
    const QString byNameless = entry(QStringLiteral(R"({"customer":"#21:1","message":"b","user":"#25:11"})"));
    const QString byStranger = entry(QStringLiteral(R"({"customer":"#21:1","message":"c","user":"#25:99"})"));
    // With the three above this makes 501 entries and lifts the total over the 500 asked for, so
    // the limit takes effect.
    for (int i = 0; i < 498; ++i)
        entry(QStringLiteral(R"({"customer":"#21:1","message":"bulk"})"));

    LogEntriesStore store;
    // The fixtures' two, the entry the server wrote of the login and the 501 made here.
    QTest::ignoreMessage(QtDebugMsg, "log_entries_store 504 log entries available, fetching 500 log entries");
    QTest::ignoreMessage(QtInfoMsg, "500 LogEntry CALLS READY");
    QFuture<void> done = store.actions.fetch.call(LogEntriesFetchOptions { 500 });
    QVERIFY(settle(done, 30000));
    QCOMPARE(store.fetchAll().size(), 500);
    // Four of the 504 entries are not loaded. These three have to be among the 500, or the lookups
    // would find nothing.
    QCOMPARE(store.fetch(byAnn)->getString(QStringLiteral("__username__")), QStringLiteral("Ann de Wit"));
    QCOMPARE(store.fetch(byNameless)->getString(QStringLiteral("__username__")), QStringLiteral("--"));
    // The placeholder "--" stands for a known user without a name. For an unknown user the key is
    // missing, so readers have to allow for both.
    QVERIFY(!store.fetch(byStranger)->containsKey(QStringLiteral("__username__")));
}

// The stores need an event loop but no windows, so a QCoreApplication is enough.
QTEST_GUILESS_MAIN(TestListStores)
#include "tst_list_stores.moc"
