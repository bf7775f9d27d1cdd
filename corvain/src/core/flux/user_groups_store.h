#pragma once

#include "core/flux/entity_store.h"

Q_DECLARE_LOGGING_CATEGORY(lcUserGroupsStore)

struct UserGroupsActions
{
    ZVAction<> fetch;
    ZVAction<> clear;
};

// The entity store of "UserGroup" records. A completed fetch first tells the session user model, so that whatever
// shows or hides by user group rebuilds once the groups are cached.
class UserGroupsStore : public EntityStore
{
    Q_OBJECT

public:
    explicit UserGroupsStore(RecordStore* recordStore, QObject* parent = nullptr);

    UserGroupsActions actions;

    [[nodiscard]] std::optional<DatabaseObject> fetchMutable(const QString& id) const { return fetch(id); }
    // The first group, in sort order, whose "value" equals the value.
    [[nodiscard]] std::optional<DatabaseObject> fetchByValue(const JsonValue& value) const;

private:
    QFuture<void> _doFetch();
};
