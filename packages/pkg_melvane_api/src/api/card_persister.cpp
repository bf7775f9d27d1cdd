/*
 * Ties the card id query to its address under zv.card.persister.
 */
#include "pkg_melvane_api/api/card_persister.h"

#include "pkg_melvane_api/api/melvane.h"

MELVANE_SUB_API_SINGLETON(_CardPersister)

MELVANE_CALL_AT(_CardPersister, CardPersister, GetCardIds, "zv.card.persister.get.card.ids")
