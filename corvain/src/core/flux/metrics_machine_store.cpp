/*
 * Holds the two most recent samples of each machine, so that a reader can compare them. Each
 * payload moves the machine's current sample to the previous ones and takes its place, and reading
 * goes through one key order shared by both sets.
 */
#include "core/flux/metrics_machine_store.h"

#include "pkg_melvane_api/api/machine_metrics.h"
#include "pkg_melvane_api/api/melvane.h"

#include <algorithm>

Q_LOGGING_CATEGORY(lcMetricsMachineStore, "MetricsMachineStore")

MetricsMachineStore::MetricsMachineStore(QObject* parent)
    : MetricsStore(lcMetricsMachineStore(), QStringLiteral("metrics_machine_store"), parent)
{
    start();
}

QStringList MetricsMachineStore::_sortedDataKeys() const
{
    QStringList keys = m_current.keys();
    const auto hostname = [this](const QString& id) {
        return m_current.value(id).getJsonObject(QStringLiteral("machine")).getString(QStringLiteral("hostname"));
    };
    // Hash keys come in no fixed order, so machines with equal host names may appear in either
    // order.
    std::stable_sort(
        keys.begin(), keys.end(), [&](const QString& a, const QString& b) { return hostname(a) < hostname(b); });
    return keys;
}

QList<JsonObjectV2> MetricsMachineStore::fetchAll(bool current) const
{
    const auto& samples = current ? m_current : m_previous;
    QList<JsonObjectV2> result;
    // The keys are those of the current samples for both choices, so the same position in the two
    // lists means the same machine.
    for (const QString& id : _sortedDataKeys())
        result << samples.value(id, JsonObjectV2());
    return result;
}

void MetricsMachineStore::_addPayload(const JsonObjectV2& payload)
{
    // A copy through the JSON text, so that the store never shares a map with the connection.
    const JsonObjectV2 sample = JsonObjectV2::fromJsonString(payload.toString());
    const QString id = sample.getString(QStringLiteral("id"));
    // Saved before the insert below overwrites it. After samples A, B and C of one id, C is
    // current and B previous; A is gone.
    if (const auto found = m_current.constFind(id); found != m_current.constEnd())
        m_previous.insert(id, found.value());
    m_current.insert(id, sample);
}

void MetricsMachineStore::_doClear()
{
    m_previous.clear();
    m_current.clear();
}

QFuture<JsonObjectV2> MetricsMachineStore::request()
{
    return Melvane::_singleton()
        .MachineMetrics()
        .GetMetrics(MachineMetricsGetMetricsParameters())
        .then(QtFuture::Launch::Sync, [](const MachineMetricsGetMetricsResult& result) { return result.json(); });
}

void MetricsMachineStore::registerPush(const VertxHandler& handler)
{
    static_cast<void>(Melvane::_singleton().MachineMetrics().OnMetrics(handler));
}

void MetricsMachineStore::unregisterPush(const VertxHandler& handler)
{
    Melvane::_singleton().MachineMetrics().UnregisterOnMetrics(handler);
}
