/*
 * Ties GetObjectById and Save of the generic persister to their addresses under
 * zv.generic.persister.
 */
#include "pkg_melvane_api/api/generic_persister.h"

#include "pkg_melvane_api/api/melvane.h"

MELVANE_SUB_API_SINGLETON(_GenericPersister)

MELVANE_CALL_AT(_GenericPersister, GenericPersister, GetObjectById, "zv.generic.persister.get.object.by.id")
MELVANE_CALL_AT(_GenericPersister, GenericPersister, Save, "zv.generic.persister.save")
