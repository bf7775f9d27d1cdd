/*
 * Asks the server for the card ids of the session's customer and passes the pending answer to the
 * base class's fetchIds, with the constructor tying the fetch and clear actions to that work.
 */
#include "core/flux/cards_store.h"

#include "pkg_core_vantle/flux/zv_flux_store_trigger_extension.h"
#include "pkg_melvane_api/api/card_persister.h"
#include "pkg_melvane_api/api/melvane.h"

Q_LOGGING_CATEGORY(lcCardsStore, "CardsStore")

CardsStore::CardsStore(RecordStore* recordStore, QObject* parent)
    : EntityStore(recordStore, QStringLiteral("Card"), QStringLiteral("CardPersister"), &lcCardsStore, parent)
{
    actions.fetch.listenAsync([this](const std::optional<DatabaseObject>& card) { return _doFetch(card); });
    ZVFluxStoreTriggerExtension::triggerOnActionV2(this, actions.clear, [this] { doClear(); });
    followRecordStore();
}

QFuture<void> CardsStore::_doFetch(const std::optional<DatabaseObject>& parent)
{
    CardPersisterGetCardIdsParameters parameters;
    parameters.customer(sessionCustomerId());
    // When ridOf yields no id, the card is set to null explicitly, not left out of the parameters.
    if (const std::optional<QString> card = ridOf(parent))
        parameters.card(*card);
    else
        parameters.card(nullptr);
    return fetchIds(
        Melvane::_singleton()
            .CardPersister()
            .GetCardIds(parameters)
            .then(QtFuture::Launch::Sync, [](const CardPersisterGetCardIdsResult& result) { return result.ids(); }));
}
