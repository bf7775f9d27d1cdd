#pragma once

#include "pkg_melvane_api/api/sub_api.h"

class EntityLocksLockParameters : public Parameters
{
    MELVANE_PARAMETERS(EntityLocksLockParameters)
    MELVANE_PARAMETER(customer)
    MELVANE_PARAMETER(sessionId)
    MELVANE_PARAMETER(user)
    MELVANE_PARAMETER(klass)
    MELVANE_PARAMETER(id)
};

class EntityLocksLockResult : public Result
{
    MELVANE_RESULT(EntityLocksLockResult)
    MELVANE_RESULT_TEXT(id)
};

class EntityLocksUnlockParameters : public Parameters
{
    MELVANE_PARAMETERS(EntityLocksUnlockParameters)
    MELVANE_PARAMETER(customer)
    MELVANE_PARAMETER(sessionId)
    MELVANE_PARAMETER(user)
    MELVANE_PARAMETER(klass)
    MELVANE_PARAMETER(id)
};

class EntityLocksUnlockResult : public Result
{
    MELVANE_RESULT(EntityLocksUnlockResult)
};

class EntityLocksIsLockedParameters : public Parameters
{
    MELVANE_PARAMETERS(EntityLocksIsLockedParameters)
    MELVANE_PARAMETER(sessionId)
    MELVANE_PARAMETER(customer)
    MELVANE_PARAMETER(user)
    MELVANE_PARAMETER(klass)
    MELVANE_PARAMETER(id)
};

class EntityLocksIsLockedResult : public Result
{
    MELVANE_RESULT(EntityLocksIsLockedResult)
    MELVANE_RESULT_BOOLEAN(isLocked)
    MELVANE_RESULT_TEXTS(users)
};

class EntityLocksAreLockedParameters : public Parameters
{
    MELVANE_PARAMETERS(EntityLocksAreLockedParameters)
    MELVANE_PARAMETER(user)
    MELVANE_PARAMETER(customer)
    MELVANE_PARAMETER(sessionId)
    MELVANE_PARAMETER(klass)
    MELVANE_PARAMETER(ids)
    MELVANE_PARAMETER(withName)
};

class EntityLocksAreLockedResult : public Result
{
    MELVANE_RESULT(EntityLocksAreLockedResult)
    MELVANE_RESULT_OBJECT(object)
    MELVANE_RESULT_OBJECT(users)
};

class EntityLocksEntityLockedMessagePayload : public Result
{
    MELVANE_RESULT(EntityLocksEntityLockedMessagePayload)
    MELVANE_RESULT_TEXT(id)
    MELVANE_RESULT_TEXT(user)
};
class EntityLocksEntityUnlockedMessagePayload : public Result
{
    MELVANE_RESULT(EntityLocksEntityUnlockedMessagePayload)
    MELVANE_RESULT_TEXT(id)
};

// Record locks: taking, releasing and asking, and the locks others take and release.
class _EntityLocks
{
    MELVANE_SUB_API(_EntityLocks)
    MELVANE_CALL(EntityLocks, Lock)
    MELVANE_CALL(EntityLocks, Unlock)
    MELVANE_CALL(EntityLocks, IsLocked)
    MELVANE_CALL(EntityLocks, AreLocked)
    MELVANE_PUSH(EntityLocked, EntityLocksEntityLockedMessagePayload, "zv.entity.locks.locked")
    MELVANE_PUSH(EntityUnlocked, EntityLocksEntityUnlockedMessagePayload, "zv.entity.locks.unlocked")
};
