/*
 * Drives the machine, vertx and disk space metrics stores, either by calling their actions
 * directly or through a loopback server, and reads the result back from the stores. The direct
 * tests build a JSON sample, call an action, drain the microtask queue and only then look at the
 * rows. The server tests set the canned replies on a StoreFixture first and create the stores
 * afterwards, so that the request a new store sends finds its answer waiting. Tests ending in
 * _data supply the rows for the test of the same name.
 */
#include "core/flux/metrics_diskspace_store.h"
#include "core/flux/metrics_machine_store.h"
#include "core/flux/metrics_vertx_store.h"
#include "store_fixture.h"

#include "pkg_vantle_flux/microtasks.h"

#include <QTest>

namespace {

JsonObjectV2 machineSample(const QString& id, const QString& hostname, qint64 free)
{
    // The two-argument arg() fills %1 and %2 in one pass, then the number goes into %3. The values
    // are pasted in unescaped, so a quote in an id would break the JSON.
    return JsonObjectV2::fromJsonString(QStringLiteral("{\"id\":\"%1\",\"timestamp\":\"2026-12-15 - 06:00:00\","
                                                       "\"machine\":{\"hostname\":\"%2\",\"memory\":{\"free\":%3}}}")
                                            .arg(id, hostname)
                                            .arg(free));
}

// The active count is used twice: as activeCount and as the last digit of the seconds. A count of
// 3 gives the time 06:00:03, so samples with different counts also differ in time. Keep it to one
// digit, or the timestamp is malformed.
JsonObjectV2 vertxSample(const QString& host, qint64 active, qint64 pending, qint64 sessions)
{
    // Chained arg() calls each replace the lowest marker left, in all its places, so the second
    // call fills both %2 markers.
    return JsonObjectV2::fromJsonString(
        QStringLiteral("{\"hostname\":\"%1\",\"timestamp\":\"2026-12-15 - 06:00:0%2\",\"backgroundPool\":"
                       "{\"activeCount\":%2,\"pendingTasksCount\":%3},\"sessionCount\":%4}")
            .arg(host)
            .arg(active)
            .arg(pending)
            .arg(sessions));
}

// The diskspace member is a string that itself holds a JSON array. Its inner quotes are therefore
// escaped once more for the outer document, and after the outer parse the string reads like
// [{"mount":"/","status":"ok"}]. No statuses give the string [].
JsonObjectV2 diskReport(const QString& server, const QStringList& statuses)
{
    QStringList disks;
    for (const QString& status : statuses)
        disks << QStringLiteral("{\\\"mount\\\":\\\"/\\\",\\\"status\\\":\\\"%1\\\"}").arg(status);
    return JsonObjectV2::fromJsonString(
        QStringLiteral("{\"serverName\":\"%1\",\"time\":\"2026-12-15 - 06:01:02\",\"diskspace\":\"[%2]\"}")
            .arg(server, disks.join(u',')));
}

// Gives an empty list when the metric is absent or is not a list. Callers that take last() rely on
// the row having that metric.
QList<qint64> history(const JsonObjectV2& entry, const QString& metric)
{
    QList<qint64> values;
    if (const JsonListPtr list = entry[metric].toList()) {
        for (const JsonValue& value : *list)
            values << value.toInteger();
    }
    return values;
}

// Searches by server name rather than by position, so a test does not depend on which other rows,
// such as Global, are present. No match gives nullopt, which differs from a row that exists but is
// empty.
std::optional<JsonObjectV2> entryOf(const MetricsVertxStore& store, const QString& serverName)
{
    for (const JsonObjectV2& entry : store.entries()) {
        if (entry.getString(QStringLiteral("serverName")) == serverName)
            return entry;
    }
    return std::nullopt;
}

} // namespace

// Qt Test finds the private slots through the meta-object and runs them as tests. As the class is
// declared in a .cpp file, the moc output has to be included at its end.
class TestMetricsStores : public QObject
{
    Q_OBJECT

private slots:
    void machineKeepsPreviousSample();
    void vertxSessionsGoToGlobal_data();
    void vertxSessionsGoToGlobal();
    void vertxHistoryRollsAndSorts();
    void vertxEmptySampleOnlyNotifies();
    void diskspaceStatus_data();
    void diskspaceStatus();
    void answersAndPushesFromServer();
    void failedRequestIsReported();
    void pollsOnlyInRestMode();
};

void TestMetricsStores::machineKeepsPreviousSample()
{
    MetricsMachineStore store;
    // The samples go in against the sort order, m2 before m1, so that the key check below proves
    // sorting and not arrival order.
    store.actions.addPayload.call(machineSample("m2", "zeta", 5));
    store.actions.addPayload.call(machineSample("m1", "alpha", 7));
    // One drain handles both calls; the store is not read before it.
    Microtasks::drain();
    QCOMPARE(store._sortedDataKeys(), (QStringList { "m1", "m2" }));
    // After a single sample there is no previous one. Its place is held by an empty object, so an
    // index means the same machine in both lists.
    QVERIFY(store.fetchAll(false).at(0).isEmpty());

    // The second sample of m1 comes in through addResult instead of addPayload. It has to push the
    // old value aside just the same: free 9 becomes current and 7 previous.
    store.actions.addResult.call(machineSample("m1", "alpha", 9));
    Microtasks::drain();
    const QList<JsonObjectV2> current = store.fetchAll();
    const QList<JsonObjectV2> previous = store.fetchAll(false);
    QCOMPARE(current.at(0).doQuery<qint64>(QStringLiteral("machine/memory/free")), std::optional<qint64>(9));
    QCOMPARE(previous.at(0).doQuery<qint64>(QStringLiteral("machine/memory/free")), std::optional<qint64>(7));
    // m2 still has one sample, so the update of m1 must not have touched its previous slot.
    QVERIFY(previous.at(1).isEmpty());

    // Clearing has to drop the previous samples along with the current ones.
    store.actions.clear.call();
    Microtasks::drain();
    QVERIFY(store.isEmpty());
    QVERIFY(store.fetchAll(false).isEmpty());
}

void TestMetricsStores::vertxSessionsGoToGlobal_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<bool>("counted");
    QTest::newRow("file server") << "melvane-file-1" << true;
    // The one row whose sessions are not counted, so no Global row may appear for it.
    QTest::newRow("production server") << "melvane-prod" << false;
    QTest::newRow("test server") << "melvane-test-2" << true;
    QTest::newRow("foreign host") << "localhost" << true;
}

// Sends one sample with 3 active tasks, 4 pending tasks and 12 sessions. The task counts belong on
// the host's own row, while the sessions go to a row named Global or are left out altogether.
void TestMetricsStores::vertxSessionsGoToGlobal()
{
    QFETCH(QString, host);
    QFETCH(bool, counted);
    MetricsVertxStore store;
    store.actions.addPayload.call(vertxSample(host, 3, 4, 12));
    Microtasks::drain();
    const auto entry = entryOf(store, host);
    QVERIFY(entry);
    // The newest value stands at the end of a history.
    QCOMPARE(history(*entry, QStringLiteral("Active tasks")).last(), 3);
    QCOMPARE(history(*entry, QStringLiteral("Pending tasks")).last(), 4);
    QVERIFY(!entry->containsKey(QStringLiteral("User sessions")));
    const auto global = entryOf(store, QStringLiteral("Global"));
    // This check leaves the test on a mismatch, so the dereference below is reached only when the
    // Global row exists.
    QCOMPARE(global.has_value(), counted);
    if (counted)
        QCOMPARE(history(*global, QStringLiteral("User sessions")).last(), 12);
}

void TestMetricsStores::vertxHistoryRollsAndSorts()
{
    MetricsVertxStore store;
    // Sends the counts 1, 2, 3 with 10, 20, 30 pending, at the times 06:00:01 to 06:00:03.
    for (qint64 i = 1; i <= 3; ++i)
        store.actions.addPayload.call(vertxSample(QStringLiteral("melvane-prod"), i, 10 * i, 0));
    // Sent last but expected as the first row, which shows that the rows are sorted by name.
    store.actions.addPayload.call(vertxSample(QStringLiteral("melvane-app"), 1, 1, 0));
    Microtasks::drain();
    const auto entry = entryOf(store, QStringLiteral("melvane-prod"));
    QVERIFY(entry);
    // A history has ten places that start as zeros. Three samples shift out three zeros, leaving
    // seven in front of 1, 2, 3.
    QCOMPARE(history(*entry, QStringLiteral("Active tasks")), (QList<qint64> { 0, 0, 0, 0, 0, 0, 0, 1, 2, 3 }));
    QCOMPARE(history(*entry, QStringLiteral("Pending tasks")).mid(7), (QList<qint64> { 10, 20, 30 }));
    // The row shows just the time part of the latest timestamp.
    QCOMPARE(entry->getString(QStringLiteral("time")), QStringLiteral("06:00:03"));
    QCOMPARE(store.entries().first().getString(QStringLiteral("serverName")), QStringLiteral("melvane-app"));
    QVERIFY(!entry->getString(QStringLiteral("key")).isEmpty());
    QVERIFY(entry->getString(QStringLiteral("key")) != store.entries().first().getString(QStringLiteral("key")));
}

void TestMetricsStores::vertxEmptySampleOnlyNotifies()
{
    MetricsVertxStore store;
    int notified = 0;
    auto subscription = store.listen([&](ZVStore*) { ++notified; });
    // Any notification caused by subscribing is taken in here, so that the count below starts from
    // a settled value.
    Microtasks::drain();
    const int before = notified;
    store.actions.addPayload.call(JsonObjectV2());
    // An empty sample adds no row, but listeners are still told once.
    QTRY_COMPARE(notified, before + 1);
    QVERIFY(store.isEmpty());
    // The listener refers to the local counter, which is destroyed before the store is, so it is
    // cancelled first.
    subscription.cancel();
}

void TestMetricsStores::diskspaceStatus_data()
{
    QTest::addColumn<QStringList>("statuses");
    QTest::addColumn<QString>("status");
    QTest::newRow("all ok") << QStringList { "ok", "ok" } << "ok";
    // The lengths are 2, 5 and 7, so "warning" wins over "error": length decides, not severity.
    QTest::newRow("longest text wins") << QStringList { "ok", "error", "warning" } << "warning";
    // Both words have five letters. A later status replaces an earlier one only if it is strictly
    // longer.
    QTest::newRow("first of equal length") << QStringList { "error", "alert" } << "error";
    QTest::newRow("no disks") << QStringList {} << "ok";
}

void TestMetricsStores::diskspaceStatus()
{
    QFETCH(QStringList, statuses);
    QFETCH(QString, status);
    MetricsDiskspaceStore store;
    store.actions.addPayload.call(diskReport(QStringLiteral("b-server"), { "warning" }));
    store.actions.addPayload.call(diskReport(QStringLiteral("a-server"), { "warning" }));
    // The second report for a-server has to replace the first. If the two were merged, the old
    // "warning" would outlast a shorter status such as "ok".
    store.actions.addPayload.call(diskReport(QStringLiteral("a-server"), statuses));
    Microtasks::drain();
    QCOMPARE(store._sortedDataKeys(), (QStringList { "a-server", "b-server" }));
    const JsonObjectV2 row = store.fetchAll().first();
    QCOMPARE(row.getString(QStringLiteral("status")), status);
    // The single time string of the report is split at its " - " into a date and a time.
    QCOMPARE(row.getString(QStringLiteral("date")), QStringLiteral("2026-12-15"));
    QCOMPARE(row.getString(QStringLiteral("time")), QStringLiteral("06:01:02"));
    QCOMPARE(row[QStringLiteral("diskinfo")].toList()->size(), statuses.size());
}

void TestMetricsStores::answersAndPushesFromServer()
{
    StoreFixture fixture;
    fixture.server.setFixedReply(QStringLiteral("zv.machine.metrics.get.metrics"),
        QByteArrayLiteral("{\"status\":\"ok\",\"result\":{\"id\":\"m1\",\"machine\":{\"hostname\":\"alpha\","
                          "\"memory\":{\"free\":1}}}}"));
    // No action is called here: the store asks for its metrics by itself, which is why the reply
    // was set beforehand.
    MetricsMachineStore store;
    QTRY_COMPARE(store.fetchAll().size(), 1);
    // The subscription must have reached the server before the push, or there would be nobody to
    // receive it.
    QTRY_VERIFY(fixture.server.subscriptionCount(QStringLiteral("zv.machine.metrics.metrics")) > 0);
    fixture.server.push(QStringLiteral("zv.machine.metrics.metrics"),
        QByteArrayLiteral("{\"id\":\"m1\",\"machine\":{\"hostname\":\"alpha\",\"memory\":{\"free\":2}}}"));
    QTRY_COMPARE(
        store.fetchAll().first().doQuery<qint64>(QStringLiteral("machine/memory/free")), std::optional<qint64>(2));
    QCOMPARE(
        store.fetchAll(false).first().doQuery<qint64>(QStringLiteral("machine/memory/free")), std::optional<qint64>(1));

    // A reconnect empties the data and asks again; the push handler is registered once.
    fixture.localBus->WebSocketEventHandling.FireWebSocketConnected();
    // Before the reconnect the previous sample held free 1. One row with an empty previous sample
    // therefore means that the data was dropped and fetched anew.
    QTRY_VERIFY(store.fetchAll(false).size() == 1 && store.fetchAll(false).first().isEmpty());
    QCOMPARE(fixture.server.subscriptionCount(QStringLiteral("zv.machine.metrics.metrics")), 1);
    QVERIFY(fixture.fatalErrors.isEmpty());
}

// Both requests fail, yet one fatal error is expected: the status "error" is reported, while
// "unavailable" just leaves its store empty.
void TestMetricsStores::failedRequestIsReported()
{
    StoreFixture fixture;
    fixture.server.setFixedReply(QStringLiteral("zv.server.diskspace.getdiskspace"),
        QByteArrayLiteral("{\"status\":\"error\",\"result\":{\"message\":\"disk query failed\"}}"));
    fixture.server.setFixedReply(QStringLiteral("zv.vertx.metrics.get.metrics"),
        QByteArrayLiteral("{\"status\":\"unavailable\",\"result\":{\"message\":\"no metrics\"}}"));
    MetricsDiskspaceStore disks;
    MetricsVertxStore vertx;
    QTRY_COMPARE(fixture.fatalErrors.size(), 1);
    QVERIFY(fixture.fatalErrors.first().contains(QStringLiteral("disk query failed")));
    QVERIFY(disks.isEmpty());
    QVERIFY(vertx.isEmpty());
}

void TestMetricsStores::pollsOnlyInRestMode()
{
    StoreFixture fixture;
    // Created before the REST setting is switched on, whereas the second store is created after
    // it; the setting is in force when a store is built.
    MetricsDiskspaceStore plain;
    QVERIFY(!plain.isPolling());
    fixture.configuration->setUseRestForSocket(true);
    MetricsDiskspaceStore polling;
    QVERIFY(polling.isPolling());
    polling._doDisconnect();
    QVERIFY(!polling.isPolling());
}

// No widgets are used, so a core application is enough; its event loop serves the QTRY waits.
QTEST_GUILESS_MAIN(TestMetricsStores)
#include "tst_metrics_stores.moc"
