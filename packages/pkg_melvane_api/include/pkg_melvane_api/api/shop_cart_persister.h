#pragma once

#include "pkg_melvane_api/api/call_classes.h"

// The shop-cart store writes all five keys; the add-to-cart behaviour only `customer`, `user` and `active`.
class ShopCartPersisterCreateParameters : public Parameters
{
    MELVANE_PARAMETERS(ShopCartPersisterCreateParameters)
    MELVANE_PARAMETER(customer)
    MELVANE_PARAMETER(user)
    MELVANE_PARAMETER(active)
    MELVANE_PARAMETER(finalized)
    MELVANE_PARAMETER(processed)
};

class ShopCartPersisterCreateResult : public Result
{
    MELVANE_RESULT(ShopCartPersisterCreateResult)
    MELVANE_RESULT_TEXT(shopCart)
};

class ShopCartPersisterExistsParameters : public Parameters
{
    MELVANE_PARAMETERS(ShopCartPersisterExistsParameters)
    MELVANE_PARAMETER(customer)
    MELVANE_PARAMETER(user)
};

class ShopCartPersisterExistsResult : public Result
{
    MELVANE_RESULT(ShopCartPersisterExistsResult)
    MELVANE_RESULT_TEXT(shopCart)
};

class ShopCartPersisterGetShopCartByIdParameters : public Parameters
{
    MELVANE_PARAMETERS(ShopCartPersisterGetShopCartByIdParameters)
    MELVANE_PARAMETER(customer)
    MELVANE_PARAMETER(user)
    MELVANE_PARAMETER(shopCart)
};

// The cart record itself.
class ShopCartPersisterGetShopCartByIdResult : public Result
{
    MELVANE_RESULT(ShopCartPersisterGetShopCartByIdResult)
    MELVANE_RESULT_TEXT_KEY(recordId, "@rid")
};

// Callers list the carts of every user: `user` the empty text, `count` 500.
class ShopCartPersisterGetShopCartIdsParameters : public Parameters
{
    MELVANE_PARAMETERS(ShopCartPersisterGetShopCartIdsParameters)
    static constexpr int maximumCount = 500;
    MELVANE_PARAMETER(customer)
    MELVANE_PARAMETER(user)
    MELVANE_PARAMETER(count)
};

class ShopCartPersisterGetShopCartIdsResult : public Result
{
    MELVANE_RESULT(ShopCartPersisterGetShopCartIdsResult)
    MELVANE_RESULT_TEXTS(ids)
};

class ShopCartPersisterGetShopCartLogsByIdParameters : public Parameters
{
    MELVANE_PARAMETERS(ShopCartPersisterGetShopCartLogsByIdParameters)
    MELVANE_PARAMETER(customer)
    MELVANE_PARAMETER(shopCart)
};

// One entry per log: its name and its text.
class ShopCartPersisterGetShopCartLogsByIdResult : public Result
{
    MELVANE_RESULT(ShopCartPersisterGetShopCartLogsByIdResult)
    MELVANE_RESULT_OBJECT(object)
};

// Placing the order writes `customer`, `user`, `finalized` true, `reference` and `address` after the copy.
class ShopCartPersisterSaveParameters : public Parameters
{
    MELVANE_PARAMETERS(ShopCartPersisterSaveParameters)
    MELVANE_FROM_JSON(ShopCartPersisterSaveParameters)
    MELVANE_PARAMETER(customer)
    MELVANE_PARAMETER(user)
    MELVANE_PARAMETER(finalized)
    MELVANE_PARAMETER(reference)
    MELVANE_PARAMETER(address)
};

class ShopCartPersisterSaveResult : public Result
{
    MELVANE_RESULT(ShopCartPersisterSaveResult)
};

// The server's shop carts: one user's order in the making until it is finalized.
class _ShopCartPersister
{
    MELVANE_SUB_API(_ShopCartPersister)
    MELVANE_CALL(ShopCartPersister, Create)
    // Fails with status "unavailable" when the user has no open cart.
    MELVANE_CALL(ShopCartPersister, Exists)
    MELVANE_CALL(ShopCartPersister, GetShopCartById)
    MELVANE_CALL(ShopCartPersister, GetShopCartIds)
    MELVANE_CALL(ShopCartPersister, GetShopCartLogsById)
    MELVANE_CALL(ShopCartPersister, Save)
};
