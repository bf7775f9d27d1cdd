/*
 * Gathers the calls by which records and their locks are fetched, stored or dropped. RecordStore
 * subscribes its handlers to them in its constructor, where it also settles which of them notify
 * the watchers.
 */
#pragma once

#include "core/flux/silent_request.h"
#include "core/vo/database_object.h"
#include "pkg_melvane_api/api/entity_locks.h"
#include "pkg_vantle_flux/zv_action.h"

#include <QString>

// The ten actions through which the record cache changes.
struct RecordActions
{
    ZVAction<QString> fetch;
    ZVAction<SilentString> fetchSilent;
    ZVAction<DatabaseObject> fetchLockInfo;
    ZVAction<QString> update;
    ZVAction<EntityLocksEntityLockedMessagePayload> lock;
    ZVAction<EntityLocksEntityUnlockedMessagePayload> unlock;
    ZVAction<DatabaseObject> store;
    ZVAction<DatabaseObject> storeSilent;
    ZVAction<DatabaseObject> remove;
    ZVAction<> clear;
};
