/*
 * Binds the shop cart calls to their addresses on the _ShopCartPersister singleton. Carts, their
 * ids and their logs are read by separate calls, so a caller that needs a cart with its logs makes
 * two requests.
 */
#include "pkg_melvane_api/api/shop_cart_persister.h"

#include "pkg_melvane_api/api/melvane.h"

MELVANE_SUB_API_SINGLETON(_ShopCartPersister)

MELVANE_CALL_AT(_ShopCartPersister, ShopCartPersister, Create, "zv.shop.cart.persister.create")
MELVANE_CALL_AT(_ShopCartPersister, ShopCartPersister, Exists, "zv.shop.cart.persister.exists")
MELVANE_CALL_AT(_ShopCartPersister, ShopCartPersister, GetShopCartById, "zv.shop.cart.persister.get.shop.cart.by.id")
MELVANE_CALL_AT(_ShopCartPersister, ShopCartPersister, GetShopCartIds, "zv.shop.cart.persister.get.shop.cart.ids")
MELVANE_CALL_AT(
    _ShopCartPersister, ShopCartPersister, GetShopCartLogsById, "zv.shop.cart.persister.get.shop.cart.logs.by.id")
MELVANE_CALL_AT(_ShopCartPersister, ShopCartPersister, Save, "zv.shop.cart.persister.save")
