#pragma once

#include "base/applications/zv_metrics_app.h"
#include "widgets/charts/zv_line_chart.h"

#include <QHash>

class MetricsVertxStore;

// The event-bus server's load: per host a line chart of its active and pending background tasks over the last ten
// samples, and one chart of the user sessions; each card's legend names its lines.
class ZVMetricsVertxApp : public ZVMetricsApp
{
    Q_OBJECT

public:
    static constexpr int cardWidthPixels = 320;
    static constexpr int chartHeight = 200;
    static constexpr int animationMs = 2000;
    static const QColor noColor;

    [[nodiscard]] static ZVMetricsVertxApp* create(const QString& key, const std::optional<JsonObjectV2>& parameters);
    [[nodiscard]] static ZVMetricsVertxApp* fromMap(const QString& key, const std::optional<JsonObjectV2>& parameters);

    [[nodiscard]] std::function<QString()> caption(QWidget* context) const override;

    [[nodiscard]] static const QHash<QString, QColor>& _colors();
    [[nodiscard]] static QStringList _queryCollectionKeys(const JsonObjectV2& row);
    [[nodiscard]] static QList<ZVLineChart::Series> _lineChartBarData(const JsonObjectV2& row);

    // The chart of a card, and its legend chips' texts.
    [[nodiscard]] static ZVLineChart* chartOf(const ZVMetricsCard* card);
    [[nodiscard]] static QStringList legendOf(const ZVMetricsCard* card);

protected:
    explicit ZVMetricsVertxApp(const QString& key, QWidget* parent = nullptr);

    [[nodiscard]] QList<JsonObjectV2> rows() const override;
    [[nodiscard]] QString cardKey(const JsonObjectV2& row) const override { return _queryItemKey(row); }
    [[nodiscard]] QString cardTitle(const JsonObjectV2& row) const override { return _queryItemName(row); }
    [[nodiscard]] QString cardTime(const JsonObjectV2& row) const override { return _queryItemTime(row); }
    [[nodiscard]] ZVIcons headerIcon() const override { return ZVIcons::chart; }
    [[nodiscard]] int cardWidth() const override { return cardWidthPixels; }
    void _renderCard(ZVMetricsCard* card, const JsonObjectV2& row) override;

private:
    [[nodiscard]] static QString _queryItemKey(const JsonObjectV2& row);
    [[nodiscard]] static QString _queryItemName(const JsonObjectV2& row);
    [[nodiscard]] static QString _queryItemTime(const JsonObjectV2& row);

    MetricsVertxStore* m_store;
};
