#pragma once

#include "core/flux/entity_store.h"

Q_DECLARE_LOGGING_CATEGORY(lcUserSettingsStore)

struct UserSettingsActions : EntityActions
{ };

// The entity store of "UserSetting" records, listed per user (the "user" key). It serves the administration of
// user settings; the application keeps its own settings of the logged-in user.
class UserSettingsStore : public EntityStore
{
    Q_OBJECT

public:
    explicit UserSettingsStore(RecordStore* recordStore, QObject* parent = nullptr);

    UserSettingsActions actions;

    // The settings of the user; without one, the settings that belong to no user.
    [[nodiscard]] std::optional<QString> listedParentId(const std::optional<DatabaseObject>& user) const override;
    // Copies of the settings of the user, or of the logged-in user when none is given.
    [[nodiscard]] QList<DatabaseObject> fetchAllImmutable(
        const std::optional<DatabaseObject>& user = std::nullopt) const;

private:
    QFuture<void> _doFetch(const std::optional<DatabaseObject>& user);
};
