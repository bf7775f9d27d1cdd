/*
 * Keeps for each server a fixed-length history per metric, fed by pushes and request answers
 * alike. _addPayload splits a sample into single values, _doUpdateInfo appends each to its history
 * and creates entry and history when first needed, and the entries are then sorted by server name.
 */
#include "core/flux/metrics_vertx_store.h"

#include "pkg_core/factories/zv_uuid_factory.h"
#include "pkg_melvane_api/api/melvane.h"
#include "pkg_melvane_api/api/vertx_metrics.h"

#include <algorithm>

Q_LOGGING_CATEGORY(lcMetricsVertxStore, "MetricsVertxStore")

MetricsVertxStore::MetricsVertxStore(QObject* parent)
    : MetricsStore(lcMetricsVertxStore(), QStringLiteral("metrics_vertx_store"), parent)
{
    start();
}

void MetricsVertxStore::_addPayload(const JsonObjectV2& payload)
{
    const JsonObjectV2 sample = JsonObjectV2::fromJsonString(payload.toString());
    if (sample.isEmpty())
        return;
    const QString host = sample.getString(QStringLiteral("hostname"));
    // Takes the part after the first separator: "day - 10:15" gives "10:15", and a text without
    // separator gives an empty time.
    const QString time = sample.getString(QStringLiteral("timestamp")).section(QStringLiteral(" - "), 1, 1);
    const JsonObjectV2 pool = sample.getJsonObject(QStringLiteral("backgroundPool"));
    _doUpdateInfo(QStringLiteral("Active tasks"), host, time, pool.getInteger(QStringLiteral("activeCount")));
    _doUpdateInfo(QStringLiteral("Pending tasks"), host, time, pool.getInteger(QStringLiteral("pendingTasksCount")));
    // "melvane-1" is skipped, while "melvane-file", "melvane-test-2" and "other" each write their
    // session count to the shared "Global" entry.
    if (host.contains(u"file") || !host.contains(u"melvane") || host.contains(u"melvane-test"))
        _doUpdateInfo(QStringLiteral("User sessions"), QStringLiteral("Global"), time,
            sample.getInteger(QStringLiteral("sessionCount")));
    std::stable_sort(m_entries.begin(), m_entries.end(), [](const JsonObjectV2& a, const JsonObjectV2& b) {
        return a.getString(QStringLiteral("serverName")) < b.getString(QStringLiteral("serverName"));
    });
}

int MetricsVertxStore::_getInfoIndex(const QString& serverName) const
{
    for (int i = 0; i < m_entries.size(); ++i) {
        if (m_entries.at(i).getString(QStringLiteral("serverName")) == serverName)
            return i;
    }
    return -1;
}

void MetricsVertxStore::_doUpdateInfo(
    const QString& metric, const QString& serverName, const QString& time, qint64 value)
{
    // Looked up on each call, since the sorting after every sample can move entries.
    int index = _getInfoIndex(serverName);
    if (index < 0) {
        JsonObjectV2 entry;
        entry.put(QStringLiteral("serverName"), serverName);
        entry.put(QStringLiteral("key"), ZVUuidFactory::instance().newUuid());
        m_entries.append(entry);
        index = int(m_entries.size()) - 1;
    }
    // Taken after the append above, which may move the list's elements and leave an earlier
    // reference dangling.
    JsonObjectV2& entry = m_entries[index];
    entry.put(QStringLiteral("time"), time);
    JsonListPtr history = entry[metric].toList();
    if (!history) {
        // Filled with zeros, so a history has its full length from the start. If historyLength
        // were 3, the values 7 and 4 would give 0, 0, 7 and then 0, 7, 4.
        history = std::make_shared<JsonList>(historyLength, JsonValue(qint64(0)));
        entry.put(metric, JsonValue(history));
    }
    // One value leaves for each that enters, which keeps the length constant. The list is shared
    // with the entry, so no further put is needed.
    if (!history->isEmpty())
        history->removeFirst();
    history->append(JsonValue(value));
}

void MetricsVertxStore::_doClear()
{
    m_entries.clear();
}

QFuture<JsonObjectV2> MetricsVertxStore::request()
{
    return Melvane::_singleton()
        .VertxMetrics()
        .GetMetrics(VertxMetricsGetMetricsParameters())
        .then(QtFuture::Launch::Sync, [](const VertxMetricsGetMetricsResult& result) { return result.json(); });
}

void MetricsVertxStore::registerPush(const VertxHandler& handler)
{
    static_cast<void>(Melvane::_singleton().VertxMetrics().OnMetrics(handler));
}

void MetricsVertxStore::unregisterPush(const VertxHandler& handler)
{
    Melvane::_singleton().VertxMetrics().UnregisterOnMetrics(handler);
}
