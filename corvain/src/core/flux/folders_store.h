#pragma once

#include "core/flux/entity_store.h"
#include "core/flux/watch_map.h"

#include <QHash>
#include <QSet>

Q_DECLARE_LOGGING_CATEGORY(lcFoldersStore)

struct FoldersActions : EntityActions
{ };

// The entity store of "Folder" records: the root folders, the folders under the parents that screens show, root
// and ancestor look-ups, and the subtrees locked by an approval check box.
class FoldersStore : public EntityStore
{
    Q_OBJECT

public:
    explicit FoldersStore(RecordStore* recordStore, QObject* parent = nullptr);

    FoldersActions actions;

    // Without a parent: the root folders (parent "").
    [[nodiscard]] std::optional<QString> listedParentId(const std::optional<DatabaseObject>& parent) const override;

    std::optional<DatabaseObject> watch(const void* component, const std::optional<DatabaseObject>& folder);
    void unwatch(const void* component);
    // The component watches the folder whose child folders it lists, and they are fetched; the top level is an
    // empty folder record.
    [[nodiscard]] QFuture<void> watchAndFetch(const void* component, const DatabaseObject& folder);
    // True while nothing is watched or for no id; else when some watched folder has this id.
    [[nodiscard]] bool isWatched(const std::optional<QString>& parentId) const;

    [[nodiscard]] std::optional<DatabaseObject> fetchByName(
        const std::optional<DatabaseObject>& parent, const QString& name) const;
    // The names of the folder and its cached ancestors, the root first.
    [[nodiscard]] QStringList fetchParentNames(const QString& id) const;
    // The root folder of the folder or file, after reloading its folder stack from the server.
    [[nodiscard]] QFuture<std::optional<DatabaseObject>> fetchRoot(const QString& id);
    [[nodiscard]] bool isRootFolderAvailable(const QString& name) const;
    [[nodiscard]] bool isLockedByApproval(const DatabaseObject& folder) const;
    [[nodiscard]] bool isLockedByApprovalRoot(const QString& id) const;

protected:
    void _ON_Store(const DatabaseObject& record) override;
    [[nodiscard]] bool hearsSilentStores() const override { return true; }
    void _ON_StoreSilent(const DatabaseObject& record) override;
    void _ON_Remove(const DatabaseObject& record) override;
    void _ON_Lock(const DatabaseObject& record) override;
    void _ON_UnLock(const DatabaseObject& record) override;
    // The child folders of the watched folders read again (the top level for the empty folder), and the top level
    // once loaded also while nothing watches it, as the user's basic data lists it.
    void _ON_SessionResumed() override;

private:
    // The id the folder's children are listed under; none for the top level (no folder, or an empty one).
    [[nodiscard]] static std::optional<QString> parentIdOf(const std::optional<DatabaseObject>& folder);
    QFuture<void> _doFetch(const std::optional<DatabaseObject>& folder, bool again = false);
    // _doFetch again, for a read nobody needs to wait for: a failure is reported by the fetch.
    QFuture<void> readAgainUnder(const std::optional<DatabaseObject>& folder);
    void triggerIfWatched(const DatabaseObject& record);
    void _updateLockedByApprovalContext(const DatabaseObject& folder);
    void _updateLockedByApprovalChildNodes(const DatabaseObject& root, const std::optional<DatabaseObject>& child = {});

    QHash<QString, QSet<QString>> m_lockedByApproval;
    WatchMap m_watchers;
    bool m_topLevelLoaded = false;
};
