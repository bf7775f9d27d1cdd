/*
 * Declares the dashboard that supplies the disk-specific hooks of ZVMetricsApp: where rows come
 * from, how a card is identified and headed, and how its table is filled. The base decides when
 * these hooks run, so they hold no display state of their own.
 */
#pragma once

#include "base/applications/zv_metrics_app.h"
#include "base/applications/zv_metrics_table.h"

class MetricsDiskspaceStore;

// The disk space of every server: per server a card with a table of its disks, each row in the colour of the
// disk's status.
class ZVMetricsDiskspaceApp : public ZVMetricsApp
{
    Q_OBJECT

public:
    // Handed to a card when it is created; existing cards keep their width.
    static constexpr int cardWidthPixels = 540;
    static const QColor orange;

    [[nodiscard]] static ZVMetricsDiskspaceApp* create(const QString& key, const std::optional<JsonObjectV2>& parameters);
    [[nodiscard]] static ZVMetricsDiskspaceApp* fromMap(const QString& key, const std::optional<JsonObjectV2>& parameters);

    [[nodiscard]] std::function<QString()> caption(QWidget* context) const override;

    // The items are clones, so callers may change them without touching the stored row.
    [[nodiscard]] static QList<JsonObjectV2> _diskItems(const JsonObjectV2& row);
    [[nodiscard]] static QList<ZVMetricsTable::Cell> _renderItemRow(const JsonObjectV2& item);
    [[nodiscard]] static QColor _getColor(const JsonObjectV2& item);
    [[nodiscard]] static QString _diskTotalSpace(const JsonObjectV2& item);

protected:
    explicit ZVMetricsDiskspaceApp(const QString& key, QWidget* parent = nullptr);

    [[nodiscard]] QList<JsonObjectV2> rows() const override;
    // The server name is both key and title, so of two rows with the same name the base shows just
    // the first.
    [[nodiscard]] QString cardKey(const JsonObjectV2& row) const override { return _itemName(row); }
    [[nodiscard]] QString cardTitle(const JsonObjectV2& row) const override { return _itemName(row); }
    [[nodiscard]] QString cardTime(const JsonObjectV2& row) const override { return _itemTime(row); }
    [[nodiscard]] ZVIcons headerIcon() const override { return ZVIcons::harddisk; }
    [[nodiscard]] int cardWidth() const override { return cardWidthPixels; }
    void _renderCard(ZVMetricsCard* card, const JsonObjectV2& row) override;

private:
    [[nodiscard]] static QString _itemName(const JsonObjectV2& row);
    [[nodiscard]] static QString _itemTime(const JsonObjectV2& row);
    [[nodiscard]] static QList<JsonObjectV2> _decodeJsonToListOfMaps(const JsonValue& list);
    [[nodiscard]] static QString _diskName(const JsonObjectV2& item);
    [[nodiscard]] static bool _isLow(const JsonObjectV2& item);
    [[nodiscard]] static bool _isLower(const JsonObjectV2& item);

    // Found through the service registry and not deleted here; null when none was found, in which
    // case rows() is empty.
    MetricsDiskspaceStore* m_store;
};
