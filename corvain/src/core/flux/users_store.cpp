/*
 * Keeps the "User" records of the session's customer together with an index from user name to
 * record id. The store and remove hooks maintain the index, and fetchByName goes through it from
 * name to id and from there to the cached record. Silent stores update the index as well, but only
 * ordinary stores and removals call trigger().
 */
#include "core/flux/users_store.h"

#include "pkg_core_vantle/flux/zv_flux_store_trigger_extension.h"
#include "pkg_melvane_api/api/melvane.h"
#include "pkg_melvane_api/api/user_persister.h"

Q_LOGGING_CATEGORY(lcUsersStore, "UsersStore")

UsersStore::UsersStore(RecordStore* recordStore, QObject* parent)
    : EntityStore(recordStore, QStringLiteral("User"), QStringLiteral("UserPersister"), &lcUsersStore, parent)
{
    actions.fetch.listenAsync([this](std::nullptr_t) { return _doFetch(); });
    ZVFluxStoreTriggerExtension::triggerOnActionV2(this, actions.clear, [this] { doClear(); });
    followRecordStore();
}

QFuture<void> UsersStore::_doFetch()
{
    return fetchKept([] {
        UserPersisterGetUserIdsParameters parameters;
        parameters.customer(sessionCustomerId());
        return Melvane::_singleton()
            .UserPersister()
            .GetUserIds(parameters)
            .then(QtFuture::Launch::Sync, [](const UserPersisterGetUserIdsResult& result) { return result.ids(); });
    });
}

std::optional<DatabaseObject> UsersStore::fetchByName(const QString& name) const
{
    const auto found = _nameIndex.constFind(name);
    if (found == _nameIndex.constEnd())
        return std::nullopt;
    // The index holds ids and not records, so the caller gets whatever fetch() finds for that id
    // now.
    return fetch(found.value());
}

void UsersStore::indexName(const DatabaseObject& record)
{
    const QString rid = record.recordId();
    // A renamed user is found under its new name only.
    _nameIndex.removeIf([&](const QHash<QString, QString>::iterator entry) { return entry.value() == rid; });
    // Replaces an entry of the same name: of two users called "ann", the one stored last is found.
    _nameIndex.insert(record.name(), rid);
}

void UsersStore::_ON_Store(const DatabaseObject& record)
{
    // Indexed before the trigger, so a listener that calls fetchByName already finds the new name.
    indexName(record);
    trigger();
}

void UsersStore::_ON_StoreSilent(const DatabaseObject& record)
{
    indexName(record);
}

void UsersStore::_ON_Remove(const DatabaseObject& record)
{
    // Only the entry of this user: another user of the same name keeps its own.
    const auto found = _nameIndex.constFind(record.name());
    if (found != _nameIndex.constEnd() && found.value() == record.recordId())
        _nameIndex.erase(found);
    trigger();
}
