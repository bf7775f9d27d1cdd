/*
 * Ties each cart item call of the _ShopCartItemPersister singleton to the address it is sent to.
 * The address is a literal of its own, so a method renamed here keeps its address, and a changed
 * literal sends the request elsewhere.
 */
#include "pkg_melvane_api/api/shop_cart_item_persister.h"

#include "pkg_melvane_api/api/melvane.h"

MELVANE_SUB_API_SINGLETON(_ShopCartItemPersister)

MELVANE_CALL_AT(_ShopCartItemPersister, ShopCartItemPersister, Create, "zv.shop.cart.item.persister.create")
MELVANE_CALL_AT(_ShopCartItemPersister, ShopCartItemPersister, DeleteShopCartItemById,
    "zv.shop.cart.item.persister.delete.shop.cart.item.by.id")
MELVANE_CALL_AT(_ShopCartItemPersister, ShopCartItemPersister, Exists, "zv.shop.cart.item.persister.exists")
MELVANE_CALL_AT(_ShopCartItemPersister, ShopCartItemPersister, GetShopCartItemById,
    "zv.shop.cart.item.persister.get.shop.cart.item.by.id")
MELVANE_CALL_AT(_ShopCartItemPersister, ShopCartItemPersister, GetShopCartItemIdsByShopCartId,
    "zv.shop.cart.item.persister.get.shop.cart.item.ids.by.shop.cart.id")
MELVANE_CALL_AT(_ShopCartItemPersister, ShopCartItemPersister, Save, "zv.shop.cart.item.persister.save")
