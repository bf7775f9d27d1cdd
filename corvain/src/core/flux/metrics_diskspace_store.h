#pragma once

#include "core/flux/metrics_store.h"

#include <QList>
#include <QMap>
#include <QStringList>

Q_DECLARE_LOGGING_CATEGORY(lcMetricsDiskspaceStore)

// Per server its latest disk-space report, with an overall status taken from its disks.
class MetricsDiskspaceStore : public MetricsStore
{
    Q_OBJECT

public:
    explicit MetricsDiskspaceStore(QObject* parent = nullptr);

    // The rows, ordered by server name.
    [[nodiscard]] QList<JsonObjectV2> fetchAll() const { return m_rows.values(); }
    [[nodiscard]] QStringList _sortedDataKeys() const { return m_rows.keys(); }
    [[nodiscard]] bool isEmpty() const override { return m_rows.isEmpty(); }

protected:
    void _addPayload(const JsonObjectV2& payload) override;
    void _doClear() override;
    [[nodiscard]] QFuture<JsonObjectV2> request() override;
    void registerPush(const VertxHandler& handler) override;
    void unregisterPush(const VertxHandler& handler) override;

private:
    void _doHandleInfo(const JsonObjectV2& row);
    static void _doUpdateServerStatus(JsonObjectV2& row);
    static void _doUpdateStatus(JsonObjectV2& row, const JsonObjectV2& disk);

    // Sorted by server name as text.
    QMap<QString, JsonObjectV2> m_rows;
};
