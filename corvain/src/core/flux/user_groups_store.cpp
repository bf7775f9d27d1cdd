/*
 * Fills the entity store of "UserGroup" records from the ids the server lists for the session's
 * customer, and finds a group by its "value" field. The fetch action leads to _doFetch, which
 * gives fetchKept two functions: one that asks for the ids and one that announces the completed
 * fetch.
 */
#include "core/flux/user_groups_store.h"

#include "pkg_core_vantle/flux/zv_flux_store_trigger_extension.h"
#include "pkg_core_vantle/utils/service_registry.h"
#include "pkg_melvane_api/api/melvane.h"
#include "pkg_melvane_api/api/user_group_persister.h"
#include "pkg_melvane_api/models/zv_api_user_model.h"

Q_LOGGING_CATEGORY(lcUserGroupsStore, "UserGroupsStore")

UserGroupsStore::UserGroupsStore(RecordStore* recordStore, QObject* parent)
    : EntityStore(
        recordStore, QStringLiteral("UserGroup"), QStringLiteral("UserGroupPersister"), &lcUserGroupsStore, parent)
{
    actions.fetch.listenAsync([this](std::nullptr_t) { return _doFetch(); });
    ZVFluxStoreTriggerExtension::triggerOnActionV2(this, actions.clear, [this] { doClear(); });
    followRecordStore();
}

QFuture<void> UserGroupsStore::_doFetch()
{
    return fetchKept(
        [] {
            UserGroupPersisterGetUserGroupIdsParameters parameters;
            parameters.customer(sessionCustomerId());
            return Melvane::_singleton()
                .UserGroupPersister()
                .GetUserGroupIds(parameters)
                .then(QtFuture::Launch::Sync,
                    [](const UserGroupPersisterGetUserGroupIdsResult& result) { return result.ids(); });
        },
        [this] {
            // Without a registered user model the signal is skipped, and trigger() still runs.
            if (ZVApiUserModel* user = ServiceRegistry::find<ZVApiUserModel>())
                Q_EMIT user->changed();
            trigger();
        });
}

std::optional<DatabaseObject> UserGroupsStore::fetchByValue(const JsonValue& value) const
{
    // Walks the groups on each call, so there is no index to keep in step with the cache; no match
    // gives nullopt.
    for (const DatabaseObject& group : fetchAll()) {
        if (group[QStringLiteral("value")] == value)
            return group;
    }
    return std::nullopt;
}
