#pragma once

#include "pkg_melvane_api/api/call_classes.h"

// The order-line parameters built from a record (a DatabaseObject's map): its top-level entries, then the keys
// the caller writes, which replace copied entries of the same name in place.
#define MELVANE_FROM_MAP(Class)                                                                                        \
    [[nodiscard]] static Class fromMap(const JsonMapPtr& record)                                                       \
    {                                                                                                                  \
        return Class(MelvanePush::copyOf(record ? JsonValue(record) : JsonValue()));                                   \
    }

class ShopCartItemPersisterCreateParameters : public Parameters
{
    MELVANE_PARAMETERS(ShopCartItemPersisterCreateParameters)
    MELVANE_FROM_MAP(ShopCartItemPersisterCreateParameters)
    MELVANE_PARAMETER(customer)
    MELVANE_PARAMETER(user)
    MELVANE_PARAMETER(shopCart)
    MELVANE_PARAMETER(active)
    MELVANE_PARAMETER(name)
    MELVANE_PARAMETER(belongsTo)
    MELVANE_PARAMETER(belongsToClass)
};

class ShopCartItemPersisterCreateResult : public Result
{
    MELVANE_RESULT(ShopCartItemPersisterCreateResult)
};

class ShopCartItemPersisterDeleteShopCartItemByIdParameters : public Parameters
{
    MELVANE_PARAMETERS(ShopCartItemPersisterDeleteShopCartItemByIdParameters)
    MELVANE_PARAMETER(customer)
    MELVANE_PARAMETER(user)
    MELVANE_PARAMETER(shopCartItem)
};

class ShopCartItemPersisterDeleteShopCartItemByIdResult : public Result
{
    MELVANE_RESULT(ShopCartItemPersisterDeleteShopCartItemByIdResult)
};

class ShopCartItemPersisterExistsParameters : public Parameters
{
    MELVANE_PARAMETERS(ShopCartItemPersisterExistsParameters)
    MELVANE_FROM_MAP(ShopCartItemPersisterExistsParameters)
    MELVANE_PARAMETER(customer)
    MELVANE_PARAMETER(user)
    MELVANE_PARAMETER(shopCart)
    MELVANE_PARAMETER(belongsTo)
    MELVANE_PARAMETER(belongsToClass)
    MELVANE_PARAMETER(active)
    MELVANE_PARAMETER(name)
};

class ShopCartItemPersisterExistsResult : public Result
{
    MELVANE_RESULT(ShopCartItemPersisterExistsResult)
    MELVANE_RESULT_TEXT(shopCartItem)
};

class ShopCartItemPersisterGetShopCartItemByIdParameters : public Parameters
{
    MELVANE_PARAMETERS(ShopCartItemPersisterGetShopCartItemByIdParameters)
    MELVANE_PARAMETER(customer)
    MELVANE_PARAMETER(user)
    MELVANE_PARAMETER(shopCartItem)
};

// The order-line record itself.
class ShopCartItemPersisterGetShopCartItemByIdResult : public Result
{
    MELVANE_RESULT(ShopCartItemPersisterGetShopCartItemByIdResult)
    MELVANE_RESULT_TEXT_KEY(recordId, "@rid")
    MELVANE_RESULT_INTEGER(count)
    MELVANE_RESULT_TEXT(name)
};

// `shopCart` is null for a cart without a record id.
class ShopCartItemPersisterGetShopCartItemIdsByShopCartIdParameters : public Parameters
{
    MELVANE_PARAMETERS(ShopCartItemPersisterGetShopCartItemIdsByShopCartIdParameters)
    MELVANE_PARAMETER(customer)
    MELVANE_PARAMETER(user)
    MELVANE_PARAMETER(shopCart)
};

class ShopCartItemPersisterGetShopCartItemIdsByShopCartIdResult : public Result
{
    MELVANE_RESULT(ShopCartItemPersisterGetShopCartItemIdsByShopCartIdResult)
    MELVANE_RESULT_TEXTS(ids)
};

class ShopCartItemPersisterSaveParameters : public Parameters
{
    MELVANE_PARAMETERS(ShopCartItemPersisterSaveParameters)
    MELVANE_FROM_JSON(ShopCartItemPersisterSaveParameters)
};

class ShopCartItemPersisterSaveResult : public Result
{
    MELVANE_RESULT(ShopCartItemPersisterSaveResult)
};

// The order lines of the shop carts.
class _ShopCartItemPersister
{
    MELVANE_SUB_API(_ShopCartItemPersister)
    MELVANE_CALL(ShopCartItemPersister, Create)
    MELVANE_CALL(ShopCartItemPersister, DeleteShopCartItemById)
    // Fails with status "unavailable" when the cart has no line for the ordered record.
    MELVANE_CALL(ShopCartItemPersister, Exists)
    MELVANE_CALL(ShopCartItemPersister, GetShopCartItemById)
    MELVANE_CALL(ShopCartItemPersister, GetShopCartItemIdsByShopCartId)
    MELVANE_CALL(ShopCartItemPersister, Save)
};
