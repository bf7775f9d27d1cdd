#pragma once

#include "core/flux/entity_store.h"

Q_DECLARE_LOGGING_CATEGORY(lcCustomersStore)

struct CustomersActions
{
    ZVAction<> fetch;
    ZVAction<> clear;
};

// The entity store of "Customer" records; the server gives every customer the session may see.
class CustomersStore : public EntityStore
{
    Q_OBJECT

public:
    explicit CustomersStore(RecordStore* recordStore, QObject* parent = nullptr);

    CustomersActions actions;

private:
    QFuture<void> _doFetch();
};
