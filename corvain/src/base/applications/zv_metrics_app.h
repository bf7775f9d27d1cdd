#pragma once

#include "base/applications/zv_scaffolded_application.h"

#include "pkg_icons/enums/zv_icons.h"
#include "pkg_vantle_flux/zv_store_watcher.h"

#include <QHash>
#include <QList>
#include <QPointer>

class QHBoxLayout;
class QLoggingCategory;
class QStackedLayout;
class QVBoxLayout;
class ZVCard;
class ZVCircularProgressIndicator;
class ZVFlowLayout;
class ZVHeading;
class ZVLabel;
class ZVScrollContainer;
class ZVStore;

// One server's or machine's card on a metrics dashboard: a header tile (icon, title, "Last update: <time>" and an
// optional control at its end) above the dashboard's content. A card lives as long as its key is in the store,
// so a new sample changes its content in place.
class ZVMetricsCard : public QWidget
{
    Q_OBJECT

public:
    ZVMetricsCard(const QString& key, ZVIcons icon, int width, QWidget* parent = nullptr);

    [[nodiscard]] const QString& key() const { return m_key; }
    [[nodiscard]] const QString& title() const { return m_title; }
    [[nodiscard]] const QString& time() const { return m_time; }
    // The subtitle as shown: "Last update: <time>" (Dutch "Laatste update: <time>").
    [[nodiscard]] QString subtitle() const;
    void setHeader(const QString& title, const QString& time);

    // The content below the header; a new one replaces (and deletes) the old one.
    void setContent(QWidget* content);
    [[nodiscard]] QWidget* content() const { return m_content; }
    // The control at the end of the header, or none.
    void setTrailing(QWidget* trailing);
    [[nodiscard]] QWidget* trailing() const { return m_trailing; }
    [[nodiscard]] ZVCard* card() const { return m_card; }

private:
    QString m_key;
    QString m_title;
    QString m_time;
    ZVCard* m_card;
    ZVHeading* m_heading;
    ZVLabel* m_subtitle;
    QHBoxLayout* m_tile;
    QVBoxLayout* m_column;
    QPointer<QWidget> m_content;
    QPointer<QWidget> m_trailing;
};

// The frame of the three metrics dashboards: it watches one metrics store of the service registry and shows a
// green progress ring while the store is empty, else one card per row in a centred, wrapping flow in a vertical
// scroll view. Every change of the store rebuilds the body; cards are known by their key.
class ZVMetricsApp : public ZVScaffoldedApplication, public ZVStoreWatcherMixin
{
    Q_OBJECT

public:
    ~ZVMetricsApp() override;

    [[nodiscard]] bool showsProgress() const;
    [[nodiscard]] ZVCircularProgressIndicator* progress() const { return m_progress; }
    // The cards in the order shown.
    [[nodiscard]] QList<ZVMetricsCard*> cards() const;
    [[nodiscard]] ZVMetricsCard* card(const QString& key) const { return m_cards.value(key); }
    [[nodiscard]] ZVScrollContainer* scrollContainer() const { return m_scroll; }
    [[nodiscard]] ZVStore* _datastore() const { return m_datastore; }

protected:
    ZVMetricsApp(const QString& key, std::optional<JsonObjectV2> parameters, const QLoggingCategory& logger,
        ZVStore* store, QWidget* parent);

    [[nodiscard]] const QLoggingCategory& logger() const { return m_logger; }

    // What the dashboards differ in.
    [[nodiscard]] virtual QList<JsonObjectV2> rows() const = 0;
    [[nodiscard]] virtual QString cardKey(const JsonObjectV2& row) const = 0;
    [[nodiscard]] virtual QString cardTitle(const JsonObjectV2& row) const = 0;
    [[nodiscard]] virtual QString cardTime(const JsonObjectV2& row) const = 0;
    [[nodiscard]] virtual ZVIcons headerIcon() const = 0;
    [[nodiscard]] virtual int cardWidth() const = 0;
    // Fills the card's content (and the end of its header) for the row.
    virtual void _renderCard(ZVMetricsCard* card, const JsonObjectV2& row) = 0;

    [[nodiscard]] QWidget* renderBody() override;
    void rebuild() override;

private:
    void _renderBody();

    const QLoggingCategory& m_logger;
    ZVStore* m_datastore = nullptr;
    QStackedLayout* m_stack = nullptr;
    ZVCircularProgressIndicator* m_progress = nullptr;
    ZVScrollContainer* m_scroll = nullptr;
    ZVFlowLayout* m_flow = nullptr;
    QHash<QString, ZVMetricsCard*> m_cards;
    QList<QString> m_order;
};
