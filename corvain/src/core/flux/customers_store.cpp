/*
 * Fetches the ids of the customers from the server through the base class, which is also given the
 * clearing and the following of the record store.
 */
#include "core/flux/customers_store.h"

#include "pkg_core_vantle/flux/zv_flux_store_trigger_extension.h"
#include "pkg_melvane_api/api/customer_persister.h"
#include "pkg_melvane_api/api/melvane.h"

Q_LOGGING_CATEGORY(lcCustomersStore, "CustomersStore")

CustomersStore::CustomersStore(RecordStore* recordStore, QObject* parent)
    : EntityStore(
        recordStore, QStringLiteral("Customer"), QStringLiteral("CustomerPersister"), &lcCustomersStore, parent)
{
    // The action's argument carries no choice and is ignored.
    actions.fetch.listenAsync([this](std::nullptr_t) { return _doFetch(); });
    ZVFluxStoreTriggerExtension::triggerOnActionV2(this, actions.clear, [this] { doClear(); });
    followRecordStore();
}

QFuture<void> CustomersStore::_doFetch()
{
    // Hands over a function instead of a running request, so the server is asked only when
    // fetchKept calls it.
    return fetchKept([] {
        return Melvane::_singleton()
            .CustomerPersister()
            .GetCustomerIds(CustomerPersisterGetCustomerIdsParameters())
            .then(QtFuture::Launch::Sync,
                [](const CustomerPersisterGetCustomerIdsResult& result) { return result.ids(); });
    });
}
