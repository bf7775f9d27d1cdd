/*
 * Ties the log entry count, the list of log entry ids and the lookup of one entry by id to
 * addresses under zv.logging.persister.
 */
#include "pkg_melvane_api/api/logging_persister.h"

#include "pkg_melvane_api/api/melvane.h"

MELVANE_SUB_API_SINGLETON(_LoggingPersister)

MELVANE_CALL_AT(_LoggingPersister, LoggingPersister, GetLogEntryCount, "zv.logging.persister.get.log.entry.count")
MELVANE_CALL_AT(_LoggingPersister, LoggingPersister, GetLogEntryIds, "zv.logging.persister.get.log.entry.ids")
MELVANE_CALL_AT(_LoggingPersister, LoggingPersister, GetLogEntryById, "zv.logging.persister.get.log.entry.by.id")
