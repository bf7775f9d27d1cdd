/*
 * Declares the cart button, which holds no order lines itself but reads them from two shared
 * stores at each use. The pointers to the stores and the bus come from the service registry and
 * may be null. The popup is handed to the modal layer and can vanish on its own, so its parts are
 * held in QPointers and must be checked before use.
 */
#pragma once

#include "core/vo/database_object.h"
#include "widgets/zv_app_bar_popup.h"

#include "pkg_core_vantle/utils/event_bus.h"
#include "pkg_vantle_flux/zv_store_watcher.h"
#include "pkg_vantle_flux/zv_stream.h"

#include <QLoggingCategory>
#include <QPointer>
#include <QWidget>

Q_DECLARE_LOGGING_CATEGORY(lcZVShopCartButton)

class LocalEventBus;
class ModalEntry;
class ShopCartItemsStore;
class ShopCartStore;
class ZVShopCartItemList;
class ZVShopCartIconButton;
struct ShopCartFinalizingEvent;
struct ShopCartRefreshEvent;
struct ZVApplicationInfoResponseEvent;
struct ZVApplicationStartedEvent;

// The popup's width in pixels and the tags of what the button can open. The two application tags
// go to the launcher or the info request; the other three are written into a record as its
// "__viewer".
struct ZVShopCartButtonConfig
{
    int popupWidth = 360;
    QString shopCartAppTag = QStringLiteral("zv-shop-cart-app");
    QString shopAppTag = QStringLiteral("zv-shop-app");
    QString trunkOrderFormTag = QStringLiteral("zv-shop-order-trunk-form-slideout");
    QString fileRecordViewerTag = QStringLiteral("zv-file-record-viewer-slideout");
    QString pdfTemplateOrderFormTag = QStringLiteral("zv-shop-order-user-item-form-pdf-template-slideout");
};

// The app bar's shop-cart button: the number of order lines in the user's cart, and a popup with those lines and
// the entries that open the shop cart application and the shop.
class ZVShopCartButton : public QWidget, public ZVStoreWatcherMixin, public ZVAppBarPopup
{
    Q_OBJECT

public:
    // Height of one order line in pixels. Together with visibleRows it limits the list to 62 * 10
    // = 620 pixels.
    static constexpr int rowHeight = 62;
    static constexpr int visibleRows = 10;

    explicit ZVShopCartButton(ZVShopCartButtonConfig config = {}, QWidget* parent = nullptr);
    ~ZVShopCartButton() override;

    [[nodiscard]] QString labelText() const;
    [[nodiscard]] ZVShopCartIconButton* iconButton() const { return m_iconButton; }
    [[nodiscard]] const QString& componentId() const { return _id; }
    [[nodiscard]] bool isFinalizing() const { return m_finalizing; }
    [[nodiscard]] QList<DatabaseObject> orderLines() const;

    [[nodiscard]] QWidget* openPopup() const override;
    [[nodiscard]] QWidget* popupOpener() const override;
    void reopenPopup() override { _ON_ShowModal(); }

    void _ON_ShowModal();
    void _ON_LaunchShopCart();
    void _ON_LaunchWebShop();
    void _ON_OrderLineRemoveClick(const QString& id);
    void _ON_OrderLineClick(const QString& id);
    void _ON_ShopCartItemsChanged();

    void _EB_ApplicationInfoResponse(const ZVApplicationInfoResponseEvent& event);
    void _EB_ApplicationStarted(const ZVApplicationStartedEvent& event);
    void _EB_ShopCartRefresh(const ShopCartRefreshEvent& event);
    void _EB_ShopCartFinalizing(const ShopCartFinalizingEvent& event);

    // Shared by all instances. An anchor tag can be taken only once, so a second button cannot be
    // constructed while the first one's anchor is registered.
    static const QString anchorTag;
    static const QString modalTag;
    static QString deletedText(const QString& name, const QWidget* context = nullptr);
    static QString webshopText(const QWidget* context = nullptr);

signals:
    // After a removal's alert was fired.
    void orderLineRemoved(const QString& id);

protected:
    void rebuild() override;

private:
    void launch(const QString& tag);
    void requestInfo(const DatabaseObject& record);
    void fillPopupList(QWidget* holder);

    ZVShopCartButtonConfig m_config;
    QString _id;
    ShopCartItemsStore* _datastore = nullptr;
    ShopCartStore* m_cartStore = nullptr;
    LocalEventBus* m_bus = nullptr;
    ZVStreamSubscription _shopCartItemsListener;
    QList<EventBusSubscription> m_subscriptions;
    // True while the cart is being finalized; lists built in that time have no remove controls.
    bool m_finalizing = false;
    ZVShopCartIconButton* m_iconButton = nullptr;
    QPointer<QWidget> m_popupLines;
    QPointer<ZVShopCartItemList> m_popupList;
    QPointer<QWidget> m_popupCartEntry;
    // Tells how the current m_popupList was built, not how it should be: fillPopupList() compares
    // it with m_finalizing and makes a new list when they disagree.
    bool m_popupListRemovable = true;
    QPointer<ModalEntry> m_popup;
    // The popup is given to the window's top layer, which shows it after this turn.
    bool m_popupComing = false;
};
