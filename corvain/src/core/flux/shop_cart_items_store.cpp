/*
 * Gets the item ids of a cart from the server, has the records behind them fetched, and tells
 * listeners when the items change. A fetch action runs through _doFetch and a re-read through
 * fetchAgain; both take their ids from requestIds and end in fetchOrderedRecords and trigger().
 * The record hooks at the end only pass the change on with trigger(), since the records themselves
 * stay in the record store.
 */
#include "core/flux/shop_cart_items_store.h"

#include "core/flux/future_helpers.h"
#include "core/flux/session_ids.h"
#include "pkg_core/mixins/zv_tracer_mixin.h"
#include "pkg_core_vantle/flux/zv_flux_store_trigger_extension.h"
#include "pkg_melvane_api/api/melvane.h"
#include "pkg_melvane_api/api/shop_cart_item_persister.h"

Q_LOGGING_CATEGORY(lcShopCartItemsStore, "ShopCartItemsStore")

ShopCartItemsStore::ShopCartItemsStore(RecordStore* recordStore, QObject* parent)
    : EntityStore(recordStore, QStringLiteral("ShopCartItem"), QStringLiteral("ShopCartItemPersister"),
        &lcShopCartItemsStore, parent)
{
    actions.fetch.listenAsync([this](const std::optional<DatabaseObject>& cart) { return _doFetch(cart); });
    ZVFluxStoreTriggerExtension::triggerOnActionV2(this, actions.clear, [this] { _doClear(); });
    followRecordStore();
}

std::optional<QString> ShopCartItemsStore::listedParentId(const std::optional<DatabaseObject>& cart) const
{
    // No cart gives an empty id, not nullopt, so the list is still narrowed to the items without a
    // parent.
    return ridOf(cart).value_or(QString());
}

QFuture<QStringList> ShopCartItemsStore::requestIds(const std::optional<DatabaseObject>& cart) const
{
    ShopCartItemPersisterGetShopCartItemIdsByShopCartIdParameters parameters;
    parameters.customer(sessionCustomerId());
    parameters.user(SessionIds::userId());
    const QString rid = ridOf(cart).value_or(QString());
    // A blank rid is sent as null, so a missing cart and a cart without an id lead to the same
    // request.
    if (rid.trimmed().isEmpty())
        parameters.shopCart(nullptr);
    else
        parameters.shopCart(rid);
    // The sync continuation only unwraps the ids; if the call fails it is skipped and the returned
    // future carries the failure.
    return Melvane::_singleton()
        .ShopCartItemPersister()
        .GetShopCartItemIdsByShopCartId(parameters)
        .then(QtFuture::Launch::Sync,
            [](const ShopCartItemPersisterGetShopCartItemIdsByShopCartIdResult& result) { return result.ids(); });
}

QFuture<void> ShopCartItemsStore::_doFetch(const std::optional<DatabaseObject>& cart)
{
    return fetchIds(requestIds(cart), [this, cart] {
        fetchOrderedRecords(cart);
        trigger();
    });
}

void ShopCartItemsStore::fetchAgain(const DatabaseObject& cart)
{
    ZVTracerMixin::finest(logger(), QStringLiteral("fetchAgain"));
    // Takes the same ids and callback as _doFetch, plus the parent id that tells which cached
    // items belong to this cart.
    readAgain(
        requestIds(cart),
        [this, cart] {
            fetchOrderedRecords(cart);
            trigger();
        },
        listedParentId(cart));
}

void ShopCartItemsStore::fetchOrderedRecords(const std::optional<DatabaseObject>& cart)
{
    // Each order line names the record it orders; the record store fetches those it does not hold.
    for (const DatabaseObject& item : fetchAll(cart)) {
        // Items without belongsTo name no record and are skipped.
        if (item.containsKey(QStringLiteral("belongsTo")))
            recordStore()->actions.fetch.call(item.getString(QStringLiteral("belongsTo")));
    }
}

void ShopCartItemsStore::_doClear()
{
    // Every item of every cart, not only those without a cart.
    for (const QString& id : recordStore()->fetchAllOfKlass(klass())) {
        // An id whose record is already gone is passed over.
        if (const std::optional<DatabaseObject> record = recordStore()->fetch(id))
            recordStore()->actions.remove.call(*record);
    }
}

void ShopCartItemsStore::_ON_Store(const DatabaseObject&)
{
    ZVTracerMixin::finest(logger(), QStringLiteral("_ON_Store"));
    trigger();
}

void ShopCartItemsStore::_ON_Remove(const DatabaseObject&)
{
    ZVTracerMixin::finest(logger(), QStringLiteral("_ON_Remove"));
    trigger();
}

void ShopCartItemsStore::_ON_Lock(const DatabaseObject&)
{
    ZVTracerMixin::finest(logger(), QStringLiteral("_ON_Lock"));
    trigger();
}

void ShopCartItemsStore::_ON_UnLock(const DatabaseObject&)
{
    ZVTracerMixin::finest(logger(), QStringLiteral("_ON_UnLock"));
    trigger();
}
