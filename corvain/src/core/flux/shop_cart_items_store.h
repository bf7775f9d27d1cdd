#pragma once

#include "core/flux/entity_store.h"

Q_DECLARE_LOGGING_CATEGORY(lcShopCartItemsStore)

struct ShopCartItemsActions : EntityActions
{ };

// The entity store of "ShopCartItem" records, listed per cart.
class ShopCartItemsStore : public EntityStore
{
    Q_OBJECT

public:
    explicit ShopCartItemsStore(RecordStore* recordStore, QObject* parent = nullptr);

    ShopCartItemsActions actions;

    // The items of the cart; without a cart, the items that belong to none.
    [[nodiscard]] std::optional<QString> listedParentId(const std::optional<DatabaseObject>& cart) const override;
    // The cart's items read again after a lost connection: each listed one fetched anew, the cached ones the server
    // no longer lists removed. A failure leaves the cached items as they are.
    void fetchAgain(const DatabaseObject& cart);

protected:
    void _ON_Store(const DatabaseObject& record) override;
    void _ON_Remove(const DatabaseObject& record) override;
    void _ON_Lock(const DatabaseObject& record) override;
    void _ON_UnLock(const DatabaseObject& record) override;

private:
    QFuture<void> _doFetch(const std::optional<DatabaseObject>& cart);
    [[nodiscard]] QFuture<QStringList> requestIds(const std::optional<DatabaseObject>& cart) const;
    void _doClear();
    void fetchOrderedRecords(const std::optional<DatabaseObject>& cart);
};
