/*
 * Loads the customer's import definitions as one list, with no folders and no watchers. The fetch
 * action runs _doFetch, which gives the base store a way to request the ids, and the clear action
 * empties the store.
 */
#include "core/flux/import_definitions_store.h"

#include "pkg_core_vantle/flux/zv_flux_store_trigger_extension.h"
#include "pkg_melvane_api/api/import_definition_persister.h"
#include "pkg_melvane_api/api/melvane.h"

Q_LOGGING_CATEGORY(lcImportDefinitionsStore, "ImportDefinitionsStore")

ImportDefinitionsStore::ImportDefinitionsStore(RecordStore* recordStore, QObject* parent)
    : EntityStore(recordStore, QStringLiteral("ImportDefinition"), QStringLiteral("ImportDefinitionPersister"),
        &lcImportDefinitionsStore, parent)
{
    actions.fetch.listenAsync([this](std::nullptr_t) { return _doFetch(); });
    ZVFluxStoreTriggerExtension::triggerOnActionV2(this, actions.clear, [this] { doClear(); });
    followRecordStore();
}

QFuture<void> ImportDefinitionsStore::_doFetch()
{
    // Passes a function, not a running request: the parameters are built on each call, with the
    // customer id of the session at that time.
    return fetchKept([] {
        ImportDefinitionPersisterGetImportDefinitionIdsParameters parameters;
        parameters.customer(sessionCustomerId());
        return Melvane::_singleton()
            .ImportDefinitionPersister()
            .GetImportDefinitionIds(parameters)
            .then(QtFuture::Launch::Sync,
                [](const ImportDefinitionPersisterGetImportDefinitionIdsResult& result) { return result.ids(); });
    });
}
