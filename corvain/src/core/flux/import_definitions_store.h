/*
 * Declares a store whose fetch and clear actions take no argument, as its records form one list,
 * not one per folder.
 */
#pragma once

#include "core/flux/entity_store.h"

Q_DECLARE_LOGGING_CATEGORY(lcImportDefinitionsStore)

struct ImportDefinitionsActions
{
    ZVAction<> fetch;
    ZVAction<> clear;
};

// The entity store of the customer's "ImportDefinition" records.
class ImportDefinitionsStore : public EntityStore
{
    Q_OBJECT

public:
    explicit ImportDefinitionsStore(RecordStore* recordStore, QObject* parent = nullptr);

    ImportDefinitionsActions actions;

private:
    QFuture<void> _doFetch();
};
