#pragma once

#include "core/flux/metrics_store.h"

#include <QList>

Q_DECLARE_LOGGING_CATEGORY(lcMetricsVertxStore)

// Per server the last ten values of its active and pending background tasks, and under "Global" the last ten
// session counts; the entries are kept sorted by "serverName".
class MetricsVertxStore : public MetricsStore
{
    Q_OBJECT

public:
    static constexpr int historyLength = 10;

    explicit MetricsVertxStore(QObject* parent = nullptr);

    [[nodiscard]] const QList<JsonObjectV2>& entries() const { return m_entries; }
    [[nodiscard]] bool isEmpty() const override { return m_entries.isEmpty(); }

protected:
    void _addPayload(const JsonObjectV2& payload) override;
    void _doClear() override;
    [[nodiscard]] QFuture<JsonObjectV2> request() override;
    void registerPush(const VertxHandler& handler) override;
    void unregisterPush(const VertxHandler& handler) override;

private:
    void _doUpdateInfo(const QString& metric, const QString& serverName, const QString& time, qint64 value);
    [[nodiscard]] int _getInfoIndex(const QString& serverName) const;

    QList<JsonObjectV2> m_entries;
};
