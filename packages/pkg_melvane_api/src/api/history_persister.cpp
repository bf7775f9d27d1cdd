/*
 * Ties the history count, the list of history ids and the lookup of one entry by id to addresses
 * under zv.history.persister.
 */
#include "pkg_melvane_api/api/history_persister.h"

#include "pkg_melvane_api/api/melvane.h"

MELVANE_SUB_API_SINGLETON(_HistoryPersister)

MELVANE_CALL_AT(_HistoryPersister, HistoryPersister, GetCount, "zv.history.persister.get.count")
MELVANE_CALL_AT(_HistoryPersister, HistoryPersister, GetHistoryIds, "zv.history.persister.get.history.ids")
MELVANE_CALL_AT(_HistoryPersister, HistoryPersister, GetHistoryById, "zv.history.persister.get.history.by.id")
