#pragma once

#include "base/applications/zv_metrics_app.h"
#include "base/applications/zv_metrics_table.h"

#include "pkg_core/mixins/zv_formatters_mixin.h"

class MetricsMachineStore;
class ZVIconButton;

// The machine metrics of every server machine: build version, contexts, operating system, memory and the space of
// its two disks; a number is green when it rose since the machine's previous sample and red when it fell. The
// root user and the groups "admin" and "dev" get a button per machine that asks it to collect its garbage.
class ZVMetricsMachineApp : public ZVMetricsApp, public ZVFormattersMixin
{
    Q_OBJECT

public:
    static constexpr int cardWidthPixels = 380;
    static const QColor rise;
    static const QColor fall;

    [[nodiscard]] static ZVMetricsMachineApp* create(const QString& key, const std::optional<JsonObjectV2>& parameters);
    [[nodiscard]] static ZVMetricsMachineApp* fromMap(const QString& key, const std::optional<JsonObjectV2>& parameters);

    [[nodiscard]] std::function<QString()> caption(QWidget* context) const override;

    // Lookups along "/"-separated paths; a dot belongs to its key. A missing map on the way counts as absent.
    [[nodiscard]] static JsonValue _queryItem(const JsonObjectV2& map, const QString& path);
    [[nodiscard]] static QString _queryString(const JsonObjectV2& map, const QString& path);
    [[nodiscard]] static double _queryNum(const JsonObjectV2& map, const QString& path);
    [[nodiscard]] static QString _queryNumber(const JsonObjectV2& map, const QString& path);
    [[nodiscard]] static QColor _hiloNumber(const JsonObjectV2& previous, const JsonObjectV2& current, const QString& path);
    [[nodiscard]] static QString _afterFirstSpace(const QString& text);
    [[nodiscard]] static QString contextsText(const QString& text);
    // The table rows of a sample against its previous one.
    [[nodiscard]] static QList<QList<ZVMetricsTable::Cell>> tableRows(const JsonObjectV2& previous, const JsonObjectV2& current);

    [[nodiscard]] bool _shouldRenderGarbageCollect() const;
    // Publishes the garbage-collect request for the host; nothing is awaited.
    static void doGarbageCollect(const QString& host);

protected:
    explicit ZVMetricsMachineApp(const QString& key, QWidget* parent = nullptr);

    [[nodiscard]] QList<JsonObjectV2> rows() const override;
    [[nodiscard]] QString cardKey(const JsonObjectV2& row) const override;
    [[nodiscard]] QString cardTitle(const JsonObjectV2& row) const override;
    [[nodiscard]] QString cardTime(const JsonObjectV2& row) const override;
    [[nodiscard]] ZVIcons headerIcon() const override { return ZVIcons::server; }
    [[nodiscard]] int cardWidth() const override { return cardWidthPixels; }
    void _renderCard(ZVMetricsCard* card, const JsonObjectV2& row) override;

private:
    [[nodiscard]] JsonObjectV2 previousOf(const JsonObjectV2& current) const;

    MetricsMachineStore* m_store;
};
