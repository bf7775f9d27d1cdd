/*
 * Ties taking and releasing entity locks, and the IsLocked and AreLocked queries, to their
 * addresses under zv.entity.locks.
 */
#include "pkg_melvane_api/api/entity_locks.h"

#include "pkg_melvane_api/api/melvane.h"

MELVANE_SUB_API_SINGLETON(_EntityLocks)

MELVANE_CALL_AT(_EntityLocks, EntityLocks, Lock, "zv.entity.locks.lock")
MELVANE_CALL_AT(_EntityLocks, EntityLocks, Unlock, "zv.entity.locks.unlock")
MELVANE_CALL_AT(_EntityLocks, EntityLocks, IsLocked, "zv.entity.locks.is.locked")
MELVANE_CALL_AT(_EntityLocks, EntityLocks, AreLocked, "zv.entity.locks.are.locked")
