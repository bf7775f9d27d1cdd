#pragma once

#include "core/flux/metrics_store.h"

#include <QHash>
#include <QList>
#include <QStringList>

Q_DECLARE_LOGGING_CATEGORY(lcMetricsMachineStore)

// Per machine its latest and its previous metrics sample, keyed by the sample's "id".
class MetricsMachineStore : public MetricsStore
{
    Q_OBJECT

public:
    explicit MetricsMachineStore(QObject* parent = nullptr);

    // One sample per machine, ordered by host name; an empty map where the chosen samples have none.
    [[nodiscard]] QList<JsonObjectV2> fetchAll(bool current = true) const;
    [[nodiscard]] QStringList _sortedDataKeys() const;
    [[nodiscard]] bool isEmpty() const override { return m_current.isEmpty(); }

protected:
    void _addPayload(const JsonObjectV2& payload) override;
    void _doClear() override;
    [[nodiscard]] QFuture<JsonObjectV2> request() override;
    void registerPush(const VertxHandler& handler) override;
    void unregisterPush(const VertxHandler& handler) override;

private:
    QHash<QString, JsonObjectV2> m_current;
    QHash<QString, JsonObjectV2> m_previous;
};
