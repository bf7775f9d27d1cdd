#pragma once

#include "core/flux/entity_store.h"

Q_DECLARE_LOGGING_CATEGORY(lcShopCartsStore)

// What the orders application asks for; the store asks for 500 carts of any user whatever it is given.
struct ShopCartsFetchOptions
{
    int count = 500;
    QString text;
};

struct ShopCartsActions
{
    ZVAction<ShopCartsFetchOptions> fetch;
    ZVAction<> clear;
};

// The entity store of the customer's "ShopCart" records.
class ShopCartsStore : public EntityStore
{
    Q_OBJECT

public:
    explicit ShopCartsStore(RecordStore* recordStore, QObject* parent = nullptr);

    ShopCartsActions actions;

private:
    QFuture<void> _doFetch(const ShopCartsFetchOptions& options);
};
