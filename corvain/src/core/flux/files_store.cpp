/*
 * Keeps the file lists of folders current for the components that watch them. A fetch asks the
 * server for a folder's file ids, the base store takes them from there, and a trigger follows if
 * the folder is watched at that moment. Record events pass the same gate, through triggerIfWatched
 * and the record's parent, and a resumed session reads the watched folders again. These paths
 * share m_watchers: watch and unwatch change it, isWatched reads it.
 */
#include "core/flux/files_store.h"

#include "core/flux/future_helpers.h"
#include "pkg_core/mixins/zv_tracer_mixin.h"
#include "pkg_core_vantle/flux/zv_flux_store_trigger_extension.h"
#include "pkg_melvane_api/api/file_persister.h"
#include "pkg_melvane_api/api/melvane.h"

Q_LOGGING_CATEGORY(lcFilesStore, "FilesStore")

FilesStore::FilesStore(RecordStore* recordStore, QObject* parent)
    : EntityStore(recordStore, QStringLiteral("File"), QStringLiteral("FilePersister"), &lcFilesStore, parent)
{
    actions.fetch.listenAsync([this](const std::optional<DatabaseObject>& folder) { return _doFetch(folder); });
    ZVFluxStoreTriggerExtension::triggerOnActionV2(this, actions.clear, [this] { doClear(); });
    followRecordStore();
}

std::optional<DatabaseObject> FilesStore::watch(const void* component, const std::optional<DatabaseObject>& folder)
{
    return m_watchers.watch(component, folder);
}

void FilesStore::unwatch(const void* component)
{
    m_watchers.unwatch(component);
}

bool FilesStore::isWatched(const std::optional<QString>& folderId) const
{
    return !folderId || m_watchers.holds(*folderId);
}

std::optional<DatabaseObject> FilesStore::fetchByName(const std::optional<DatabaseObject>& folder) const
{
    for (const DatabaseObject& file : fetchAll(folder)) {
        if (file.name() == QLatin1String("*"))
            return file;
    }
    return std::nullopt;
}

void FilesStore::dispose()
{
    m_watchers.clear();
    stopFollowingRecordStore();
    EntityStore::dispose();
}

QFuture<QStringList> FilesStore::requestIds(const std::optional<QString>& folderId) const
{
    FilePersisterGetFileIdsParameters parameters;
    parameters.customer(sessionCustomerId());
    if (folderId)
        parameters.folder(*folderId);
    else
        parameters.folder(nullptr);
    // The continuation may run on the thread that completes the call, so it only unpacks the ids
    // and touches no member of the store.
    return Melvane::_singleton()
        .FilePersister()
        .GetFileIds(parameters)
        .then(QtFuture::Launch::Sync, [](const FilePersisterGetFileIdsResult& result) { return result.ids(); });
}

QFuture<void> FilesStore::_doFetch(const std::optional<DatabaseObject>& folder)
{
    const std::optional<QString> folderId = ridOf(folder);
    return fetchIds(
        requestIds(folderId),
        [this, folderId] {
            // Asked when the answer comes, not when the fetch starts: if the component has moved
            // to another folder meanwhile, the late answer causes no trigger. A fetch without a
            // folder has no id and triggers anyway.
            if (isWatched(folderId))
                trigger();
        },
        {}, folderId.value_or(QString()));
}

void FilesStore::_ON_SessionResumed()
{
    ZVTracerMixin::finest(lcFilesStore(), QStringLiteral("_ON_SessionResumed"));
    for (const DatabaseObject& folder : m_watchers.folders()) {
        // The id is captured by value, as the callback outlives this loop and its folder record.
        const QString folderId = folder.recordId();
        readAgain(
            requestIds(folderId),
            [this, folderId] {
                if (isWatched(folderId))
                    trigger();
            },
            folderId);
    }
}

void FilesStore::triggerIfWatched(const DatabaseObject& record)
{
    // A record with no parent link passes the gate too, since isWatched is true for no id.
    if (isWatched(record.parent()))
        trigger();
}

void FilesStore::_ON_Store(const DatabaseObject& record)
{
    ZVTracerMixin::finest(lcFilesStore(), QStringLiteral("_ON_Store"));
    triggerIfWatched(record);
}

void FilesStore::_ON_Remove(const DatabaseObject& record)
{
    ZVTracerMixin::finest(lcFilesStore(), QStringLiteral("_ON_Remove"));
    triggerIfWatched(record);
}

void FilesStore::_ON_Lock(const DatabaseObject& record)
{
    ZVTracerMixin::finest(lcFilesStore(), QStringLiteral("_ON_Lock"));
    triggerIfWatched(record);
}

void FilesStore::_ON_UnLock(const DatabaseObject& record)
{
    ZVTracerMixin::finest(lcFilesStore(), QStringLiteral("_ON_UnLock"));
    triggerIfWatched(record);
}
