/*
 * Binds the user calls, for creating, reading, validating and saving, to their server addresses.
 * They belong to the _UserPersister singleton, and each has its own address.
 */
#include "pkg_melvane_api/api/user_persister.h"

#include "pkg_melvane_api/api/melvane.h"

MELVANE_SUB_API_SINGLETON(_UserPersister)

MELVANE_CALL_AT(_UserPersister, UserPersister, Create, "zv.user.persister.create")
MELVANE_CALL_AT(_UserPersister, UserPersister, GetUserById, "zv.user.persister.get.user.by.id")
MELVANE_CALL_AT(_UserPersister, UserPersister, GetUserIds, "zv.user.persister.get.user.ids")
MELVANE_CALL_AT(_UserPersister, UserPersister, Save, "zv.user.persister.save")
MELVANE_CALL_AT(_UserPersister, UserPersister, Validate, "zv.user.persister.validate")
