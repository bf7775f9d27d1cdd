#pragma once

#include "core/metadata/zv_metadata_container_mode.h"
#include "core/vo/database_object.h"

#include "pkg_core_vantle/enums/view_type.h"
#include "pkg_vantle_flux/zv_store_watcher.h"
#include "pkg_widgets/misc/zv_keys_place.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class ShopCartItemsStore;
class ZVMetadataContainer;

// The order lines of one shop cart, each drawn by a metadata container in the order-line view, kept in step with
// the shop-cart items store. The shop cart application edits them; the shop-cart button's popup lists them.
class ZVShopCartItemList : public QWidget, public ZVStoreWatcherMixin
{
    Q_OBJECT

public:
    struct Parameters
    {
        DatabaseObject shopCart {};
        ViewType viewtype = ViewType::orderLine;
        bool showRemoveButton = true;
        bool showEmptyAnimation = true;
        ZVMetadataContainerMode mode = ZVMetadataContainerMode::view;
        std::function<void(const QString& id)> onOrderLineClick {};
        std::function<void(const QString& id)> onOrderLineRemove {};
        std::function<void(const QString& id, qint64 amount)> onOrderLineAmountChanged {};
        // A short list sized to its lines, as the popup's, shows its scroll bar only when there is more to scroll to.
        bool scrollBarAsNeeded = false;
    };

    explicit ZVShopCartItemList(Parameters parameters, QWidget* parent = nullptr);
    ~ZVShopCartItemList() override;

    // The cached, present items of the cart in the store's order.
    [[nodiscard]] QList<DatabaseObject> items() const;
    [[nodiscard]] QList<ZVMetadataContainer*> lines() const;
    // The list's scroll area, or null while the empty animation (or nothing) is shown.
    [[nodiscard]] QWidget* scrollArea() const { return m_scroll; }
    // "Shop cart is empty" for none, else the count and " webshop order item(s)".
    [[nodiscard]] static QString emptyText(const QWidget* context, int count);
    // The lines anew as the store holds them. The line with the keys keeps them in the same place, and its amount
    // what the user typed or stepped there that the store does not hold yet.
    void rebuild() override;
    // The same, but an amount the user set that the store does not hold gives way to the stored one: a change that
    // failed.
    void showStored();

signals:
    // The line with the keys went and no line is left to take them; emitted while its controls are still there.
    void keysLeft();

private:
    void rebuildLines(ZVKeysPlace::Work work);

    Parameters m_parameters;
    QPointer<ShopCartItemsStore> _datastore;
    QWidget* m_content = nullptr;
    QWidget* m_scroll = nullptr;
    QWidget* m_column = nullptr;
};
