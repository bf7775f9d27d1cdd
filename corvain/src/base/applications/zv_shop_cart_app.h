#pragma once

#include "application/zv_application_events.h"
#include "core/vo/database_object.h"

#include "pkg_core_vantle/utils/event_bus.h"
#include "pkg_rate_limit/zv_call_debouncer.h"
#include "pkg_vantle_flux/zv_stream.h"

#include <QHash>
#include <QLoggingCategory>
#include <QPointer>
#include <QWidget>

#include <exception>
#include <optional>

Q_DECLARE_LOGGING_CATEGORY(lcZVShopCartApp)

class ShopCartItemsStore;
class ShopCartStore;
class ZVApplicationScaffold;
class ZVPlaceOrderButton;
class ZVShopCartItemList;
struct ShopCartRefreshEvent;
struct ZVApplicationStartedEvent;
struct ZVApplicationStoppedEvent;

enum class ZVShopCartAppMode
{
    edit,
    finalize,
};

// The order lines of the user's open shop cart: amounts are changed and lines removed here, and "Place order" opens
// the finalisation panel. Each line has at most one fetch-and-save on the way; a newer amount typed meanwhile waits
// and replaces any older waiting one, so the last typed amount is the one the server keeps.
class ZVShopCartApp : public QWidget, public ZVApplicationComponentMixin
{
    Q_OBJECT

public:
    static constexpr char tag[] = "zv-shop-cart-app";
    static constexpr char finalizeTag[] = "zv-shop-cart-finalize-slideout";
    static constexpr int alertDebounceMs = 1000;

    [[nodiscard]] static ZVShopCartApp* create(const QString& key, const std::optional<JsonObjectV2>& parameters);
    ~ZVShopCartApp() override;

    [[nodiscard]] QString id() const override { return m_id; }
    [[nodiscard]] std::function<QString()> caption(QWidget* context) const override;

    [[nodiscard]] ZVShopCartAppMode mode() const { return _mode; }
    [[nodiscard]] bool isSlideoutOpen() const { return _slideoutOpen; }
    [[nodiscard]] DatabaseObject shopCart() const;
    [[nodiscard]] ZVShopCartItemList* itemList() const;
    [[nodiscard]] ZVPlaceOrderButton* placeOrderButton() const;

    void _ON_OrderLineRefreshClick(const QString& lineId, qint64 amount);
    void _ON_OrderLineRemoveClick(const QString& lineId);
    void _ON_OrderLineClick(const QString& lineId);
    void _ON_PlaceOrderButtonClick();
    void _ON_SlideoutOpened(bool open);
    void _ON_ShopCartItemsChanged();
    void _EB_ShopCartRefresh(const ShopCartRefreshEvent& event);
    void _EB_ApplicationStarted(const ZVApplicationStartedEvent& event);
    void _EB_ApplicationStopped(const ZVApplicationStoppedEvent& event);

signals:
    void finalizeLaunched(const QString& componentId);

protected:
    ZVShopCartApp(const QString& key, const std::optional<JsonObjectV2>& parameters, QWidget* parent = nullptr);
    bool event(QEvent* event) override;

private:
    void build();
    void rebuild();
    void fetchItems();
    // One fetch and save (or deletion) of the line's amount; a newer amount for the line waits until it is done.
    void applyAmount(const QString& lineId, qint64 amount);
    void amountDone(const QString& lineId);
    // The last line went with the keys.
    void keysToTab();
    void deleteLine(const QString& lineId, const QString& name);
    void alert(const QString& message);
    void reportFailure(const QString& english, const QString& dutch);
    // A change of the line that did not go through: said in the user's language, the line shown as stored again.
    void changeFailed(
        const QString& lineId, const std::exception_ptr& error, const QString& english, const QString& dutch);
    [[nodiscard]] bool isDutch() const;
    [[nodiscard]] QString alertKey() const;

    QString m_id;
    QPointer<ShopCartItemsStore> _datastore;
    QPointer<ShopCartStore> m_cartStore;
    ZVStreamSubscription _shopCartItemsListener;
    ZVStreamSubscription m_cartListener;
    ZVShopCartAppMode _mode = ZVShopCartAppMode::edit;
    bool _slideoutOpen = false;
    bool m_attached = false;
    QString m_finalizeId;
    QString m_listCart;
    std::optional<ZVShopCartAppMode> m_listMode;
    // Lines with a save or deletion on the way, and the newest amount waiting for each.
    QHash<QString, std::optional<qint64>> m_busyLines;
    // The number of each line's latest amount change, and of the change the pending alert names.
    QHash<QString, quint64> m_lastChange;
    quint64 m_changes = 0;
    quint64 m_alertChange = 0;
    QString m_alertText;
    ZVCallDebouncer m_debouncer;
    QList<EventBusSubscription> m_subscriptions;

    QPointer<ZVApplicationScaffold> m_scaffold;
    QWidget* m_listSlot = nullptr;
    QPointer<ZVShopCartItemList> m_list;
    QPointer<ZVPlaceOrderButton> m_placeOrder;
    QWidget* m_footer = nullptr;
};
