#pragma once

#include "core/flux/entity_store.h"
#include "core/flux/watch_map.h"

Q_DECLARE_LOGGING_CATEGORY(lcFilesStore)

struct FilesActions : EntityActions
{ };

// The entity store of "File" records. Watchers hear only of files in the folders that some screen shows.
class FilesStore : public EntityStore
{
    Q_OBJECT

public:
    explicit FilesStore(RecordStore* recordStore, QObject* parent = nullptr);

    FilesActions actions;

    // The component's folder, replacing its earlier one; returns the folder.
    std::optional<DatabaseObject> watch(const void* component, const std::optional<DatabaseObject>& folder);
    void unwatch(const void* component);
    // True for no id, else when some watched folder has this id.
    [[nodiscard]] bool isWatched(const std::optional<QString>& folderId) const;
    // The folder's joker record: the first of its cached files, sorted, named "*".
    [[nodiscard]] std::optional<DatabaseObject> fetchByName(const std::optional<DatabaseObject>& folder) const;

    // Forgets the watchers and stops following the record store; then closes the change stream.
    void dispose() override;

protected:
    void _ON_Store(const DatabaseObject& record) override;
    void _ON_Remove(const DatabaseObject& record) override;
    void _ON_Lock(const DatabaseObject& record) override;
    void _ON_UnLock(const DatabaseObject& record) override;
    // The watched folders' files read again.
    void _ON_SessionResumed() override;

private:
    QFuture<void> _doFetch(const std::optional<DatabaseObject>& folder);
    [[nodiscard]] QFuture<QStringList> requestIds(const std::optional<QString>& folderId) const;
    void triggerIfWatched(const DatabaseObject& record);

    WatchMap m_watchers;
};
