/*
 * Turns each disk-space report into one row per server and gives that row the most telling status
 * among its disks. Pushes and request answers both arrive in _addPayload, which builds the row;
 * _doHandleInfo stores it and then derives the status in place.
 */
#include "core/flux/metrics_diskspace_store.h"

#include "pkg_melvane_api/api/melvane.h"
#include "pkg_melvane_api/api/server_diskspace.h"

Q_LOGGING_CATEGORY(lcMetricsDiskspaceStore, "MetricsDiskspaceStore")

MetricsDiskspaceStore::MetricsDiskspaceStore(QObject* parent)
    : MetricsStore(lcMetricsDiskspaceStore(), QStringLiteral("metrics_diskspace_store"), parent)
{
    // Calls overrides that use m_rows, which is constructed by the time this body runs.
    start();
}

void MetricsDiskspaceStore::_addPayload(const JsonObjectV2& payload)
{
    const QString time = payload.getString(QStringLiteral("time"));
    // "day - hour" gives "day" as date and "hour" as time. Without the separator the one piece
    // serves as both, as split returns at least one piece.
    const QStringList pieces = time.split(QStringLiteral(" - "));
    JsonObjectV2 row;
    row.put(QStringLiteral("serverName"), payload.getString(QStringLiteral("serverName")));
    // The starting value, which the disks can only replace by a longer text.
    row.put(QStringLiteral("status"), QStringLiteral("ok"));
    row.put(QStringLiteral("date"), pieces.first());
    row.put(QStringLiteral("time"), pieces.last());
    // The disks come as JSON text; text that is no list of disks gives no disks.
    const JsonObjectV2 disks = JsonObjectV2::fromJsonString(payload.getString(QStringLiteral("diskspace")));
    if (disks.toList())
        row.put(QStringLiteral("diskinfo"), JsonValue(disks.toList()));
    _doHandleInfo(row);
}

void MetricsDiskspaceStore::_doHandleInfo(const JsonObjectV2& row)
{
    // Replaces the server's former row, so its status starts again from "ok" and can improve with
    // a new report.
    m_rows.insert(row.getString(QStringLiteral("serverName")), row);
    for (JsonObjectV2& held : m_rows)
        _doUpdateServerStatus(held);
}

void MetricsDiskspaceStore::_doUpdateServerStatus(JsonObjectV2& row)
{
    const JsonListPtr disks = row[QStringLiteral("diskinfo")].toList();
    if (!disks)
        return;
    for (const JsonValue& disk : *disks) {
        if (disk.isMapLike())
            _doUpdateStatus(row, JsonObjectV2(disk));
    }
}

void MetricsDiskspaceStore::_doUpdateStatus(JsonObjectV2& row, const JsonObjectV2& disk)
{
    // The longer text wins ("warning" over "error" over "ok"); of equally long ones the first stays.
    const QString status = disk.getString(QStringLiteral("status"));
    // For disks "ok", "error", "warning" the lengths compared are 2 < 2, 2 < 5 and 5 < 7, which
    // ends at "warning".
    if (row.getString(QStringLiteral("status")).size() < status.size())
        row.put(QStringLiteral("status"), status);
}

void MetricsDiskspaceStore::_doClear()
{
    m_rows.clear();
}

QFuture<JsonObjectV2> MetricsDiskspaceStore::request()
{
    return Melvane::_singleton()
        .ServerDiskspace()
        .GetDiskspace(ServerDiskspaceDiskspaceParameters())
        .then(QtFuture::Launch::Sync, [](const ServerDiskspaceDiskspaceResult& result) { return result.json(); });
}

void MetricsDiskspaceStore::registerPush(const VertxHandler& handler)
{
    static_cast<void>(Melvane::_singleton().ServerDiskspace().OnDiskspace(handler));
}

void MetricsDiskspaceStore::unregisterPush(const VertxHandler& handler)
{
    Melvane::_singleton().ServerDiskspace().UnregisterOnDiskspace(handler);
}
