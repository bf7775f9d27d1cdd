/*
 * Declares a store that fetches card ids for the session's customer, optionally narrowed by the
 * card given to the fetch.
 */
#pragma once

#include "core/flux/entity_store.h"

Q_DECLARE_LOGGING_CATEGORY(lcCardsStore)

struct CardsActions : EntityActions
{ };

// The entity store of "Card" records.
class CardsStore : public EntityStore
{
    Q_OBJECT

public:
    explicit CardsStore(RecordStore* recordStore, QObject* parent = nullptr);

    CardsActions actions;

private:
    QFuture<void> _doFetch(const std::optional<DatabaseObject>& parent);
};
