/*
 * Fills the entity store of "ShopCart" records with the ids the server lists for the session's
 * customer. The constructor binds the fetch action to _doFetch and the clear action to doClear,
 * then calls followRecordStore. A fetch hands fetchKept a function that makes the server call and
 * reduces its answer to the ids.
 */
#include "core/flux/shop_carts_store.h"

#include "pkg_core_vantle/flux/zv_flux_store_trigger_extension.h"
#include "pkg_melvane_api/api/melvane.h"
#include "pkg_melvane_api/api/shop_cart_persister.h"

Q_LOGGING_CATEGORY(lcShopCartsStore, "ShopCartsStore")

ShopCartsStore::ShopCartsStore(RecordStore* recordStore, QObject* parent)
    : EntityStore(
        recordStore, QStringLiteral("ShopCart"), QStringLiteral("ShopCartsPersister"), &lcShopCartsStore, parent)
{
    actions.fetch.listenAsync([this](const ShopCartsFetchOptions& options) { return _doFetch(options); });
    ZVFluxStoreTriggerExtension::triggerOnActionV2(this, actions.clear, [this] { doClear(); });
    followRecordStore();
}

QFuture<void> ShopCartsStore::_doFetch(const ShopCartsFetchOptions&)
{
    // Kept, so that orders asked for while the connection was away are read once it is back.
    return fetchKept([] {
        // Built inside the function, so each run of it asks for the customer of that moment.
        ShopCartPersisterGetShopCartIdsParameters parameters;
        parameters.customer(sessionCustomerId());
        parameters.user(QString());
        parameters.count(500);
        return Melvane::_singleton()
            .ShopCartPersister()
            .GetShopCartIds(parameters)
            .then(QtFuture::Launch::Sync,
                [](const ShopCartPersisterGetShopCartIdsResult& result) { return result.ids(); });
    });
}
