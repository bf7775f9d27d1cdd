#pragma once

#include "core/flux/entity_store.h"

#include <QHash>

Q_DECLARE_LOGGING_CATEGORY(lcUsersStore)

struct UsersActions
{
    ZVAction<> fetch;
    ZVAction<> clear;
};

// The entity store of "User" records, with the users found by name.
class UsersStore : public EntityStore
{
    Q_OBJECT

public:
    explicit UsersStore(RecordStore* recordStore, QObject* parent = nullptr);

    UsersActions actions;

    [[nodiscard]] std::optional<DatabaseObject> fetchMutable(const QString& id) const { return fetch(id); }
    [[nodiscard]] QList<DatabaseObject> fetchAllMutable() const { return fetchAll(); }
    // The cached user registered under the name ("*" is the joker user of the users application).
    [[nodiscard]] std::optional<DatabaseObject> fetchByName(const QString& name) const;

protected:
    void _ON_Store(const DatabaseObject& record) override;
    [[nodiscard]] bool hearsSilentStores() const override { return true; }
    void _ON_StoreSilent(const DatabaseObject& record) override;
    void _ON_Remove(const DatabaseObject& record) override;

private:
    QFuture<void> _doFetch();
    void indexName(const DatabaseObject& record);

    // user name -> record id
    QHash<QString, QString> _nameIndex;
};
