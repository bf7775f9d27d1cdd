/*
 * Lists folders by parent, finds roots and ancestors, and tracks which folders lie under an
 * approval lock. Both the fetch action and a resumed session go through _doFetch, the latter with
 * again set, so that cached records are read anew; its answer triggers only if the parent counts
 * as watched. Stored records, silent or not, first update m_lockedByApproval, which maps each lock
 * root to the ids of its locked subtree, the root included. m_topLevelLoaded remembers that the
 * top level was asked for, so that a resumed session can repeat that read even when nothing
 * watches it.
 */
#include "core/flux/folders_store.h"

#include "core/flux/future_helpers.h"
#include "core/flux/metadata_definitions_store.h"
#include "core/models/zv_user_model.h"
#include "core/vo/record_reads.h"
#include "pkg_core/exceptions/message_exception.h"
#include "pkg_core/mixins/zv_tracer_mixin.h"
#include "pkg_core_vantle/flux/zv_flux_store_trigger_extension.h"
#include "pkg_core_vantle/utils/service_registry.h"
#include "pkg_melvane_api/api/folder_persister.h"
#include "pkg_melvane_api/api/melvane.h"

#include <QDebug>

#include <algorithm>
#include <functional>

Q_LOGGING_CATEGORY(lcFoldersStore, "FoldersStore")

namespace {

const QString kApprovalInputType = QStringLiteral("LockedByApprovalCheckBox");

} // namespace

FoldersStore::FoldersStore(RecordStore* recordStore, QObject* parent)
    : EntityStore(recordStore, QStringLiteral("Folder"), QStringLiteral("FolderPersister"), &lcFoldersStore, parent)
{
    actions.fetch.listenAsync([this](const std::optional<DatabaseObject>& folder) { return _doFetch(folder); });
    ZVFluxStoreTriggerExtension::triggerOnActionV2(this, actions.clear, [this] {
        doClear();
        // After a clear there is no top level list to refresh, so a resumed session leaves it
        // alone until it is fetched or watched again.
        m_topLevelLoaded = false;
    });
    followRecordStore();
}

std::optional<QString> FoldersStore::listedParentId(const std::optional<DatabaseObject>& parent) const
{
    return parent ? parent->recordId() : QString();
}

std::optional<DatabaseObject> FoldersStore::watch(const void* component, const std::optional<DatabaseObject>& folder)
{
    return m_watchers.watch(component, folder);
}

void FoldersStore::unwatch(const void* component)
{
    m_watchers.unwatch(component);
}

QFuture<void> FoldersStore::watchAndFetch(const void* component, const DatabaseObject& folder)
{
    if (folder.isRecord()) {
        // Watching comes before fetching, so that the isWatched check made on the answer already
        // finds this folder, even if the answer comes at once.
        watch(component, folder);
        return actions.fetch.call(folder);
    }
    // Watching none would watch nothing: the top level is watched as an empty folder, whose "@rid" reads "", the
    // parent of every top-level folder.
    watch(component, DatabaseObject::forKlass(QStringLiteral("Folder")));
    return actions.fetch.call(std::nullopt);
}

bool FoldersStore::isWatched(const std::optional<QString>& parentId) const
{
    return m_watchers.isEmpty() || !parentId || m_watchers.holds(*parentId);
}

std::optional<QString> FoldersStore::parentIdOf(const std::optional<DatabaseObject>& folder)
{
    // No folder, an empty folder and a folder with an empty id all mean the top level. Callers
    // test the result for none and need not tell these cases apart.
    if (folder && folder->isNotEmpty() && !folder->recordId().isEmpty())
        return folder->recordId();
    return std::nullopt;
}

QFuture<void> FoldersStore::_doFetch(const std::optional<DatabaseObject>& folder, bool again)
{
    const std::optional<QString> parentId = parentIdOf(folder);
    // Set when the read is requested, not when it succeeds: a top level read that failed or was
    // cut off is also repeated when the session resumes.
    if (!parentId)
        m_topLevelLoaded = true;

    FolderPersisterGetFolderIdsParameters parameters;
    parameters.customer(sessionCustomerId());
    if (parentId)
        parameters.folder(*parentId);
    else
        parameters.folder(nullptr);
    // Not the same as parentId: for the top level parentId is none, but watchedId is "", the id
    // under which watchAndFetch watches it. Passing none to isWatched would trigger even if only
    // other folders were watched.
    const QString watchedId = folder ? folder->recordId() : QString();
    // Stays empty below the top level, where the ids are loaded without a reader of this store's
    // own.
    std::function<QFuture<void>(const QString&)> fetchOne;
    if (!parentId) {
        // Root folders are stored with a trigger of the record store; read again, also those cached.
        fetchOne = [this, again](const QString& id) {
            return again ? recordStore()->actions.update.call(id) : recordStore()->actions.fetch.call(id);
        };
    }
    QFuture<QStringList> ids = Melvane::_singleton()
                                   .FolderPersister()
                                   .GetFolderIds(parameters)
                                   .then(QtFuture::Launch::Sync,
                                       [](const FolderPersisterGetFolderIdsResult& result) { return result.ids(); });
    const auto whenReady = [this, watchedId] {
        if (isWatched(watchedId))
            trigger();
    };
    if (again)
        return refetchIds(std::move(ids), whenReady, fetchOne, parentId.value_or(QString()));
    return fetchIds(std::move(ids), whenReady, fetchOne, parentId);
}

QFuture<void> FoldersStore::readAgainUnder(const std::optional<DatabaseObject>& folder)
{
    QFuture<void> again = _doFetch(folder, true);
    // waitForFinished throws the exception of a failed read again. Catching it here keeps
    // onSettled from logging it as well, while the returned future still carries the failure to
    // whoever looks at it.
    onSettled(again, this, [](QFuture<void> read) {
        try {
            read.waitForFinished();
        } catch (...) {
            // Reported by the fetch; the list stays as it was.
        }
    });
    return again;
}

void FoldersStore::_ON_SessionResumed()
{
    ZVTracerMixin::finest(lcFoldersStore(), QStringLiteral("_ON_SessionResumed"));
    keepResumedRead(std::nullopt);
    bool topLevelRead = false;
    for (const DatabaseObject& folder : m_watchers.folders()) {
        QFuture<void> read = readAgainUnder(folder);
        // Only the top level read is handed to keepResumedRead; the reads of watched subfolders
        // just run.
        if (!parentIdOf(folder)) {
            keepResumedRead(read);
            topLevelRead = true;
        }
    }
    // Example: the top level was loaded and only folder "A" is watched. The loop reads the
    // children of "A", and this adds the top level. Had the empty folder been watched, the loop
    // would have read it already, and topLevelRead prevents a second read.
    if (m_topLevelLoaded && !topLevelRead)
        keepResumedRead(readAgainUnder(std::nullopt));
}

std::optional<DatabaseObject> FoldersStore::fetchByName(
    const std::optional<DatabaseObject>& parent, const QString& name) const
{
    for (const DatabaseObject& folder : fetchAll(parent)) {
        if (folder.name() == name)
            return folder;
    }
    return std::nullopt;
}

QStringList FoldersStore::fetchParentNames(const QString& id) const
{
    QStringList names;
    std::optional<QString> next = id;
    QSet<QString> seen;
    // Climbs from the folder to its ancestors and stops at a missing parent link, an uncached
    // record or an id already seen, so a cycle cannot hang it. For a/b/c it collects c, b, a and
    // then reverses them. If an ancestor is not cached, the list starts below the gap.
    while (next && !seen.contains(*next)) {
        seen.insert(*next);
        const std::optional<DatabaseObject> folder = recordStore()->fetch(*next);
        if (!folder)
            break;
        names.append(folder->name());
        next = folder->parent();
    }
    std::reverse(names.begin(), names.end());
    return names;
}

QFuture<std::optional<DatabaseObject>> FoldersStore::fetchRoot(const QString& id)
{
    // Shared because the callbacks below complete the promise after this method has returned.
    auto result = std::make_shared<QPromise<std::optional<DatabaseObject>>>();
    result->start();
    QFuture<std::optional<DatabaseObject>> future = result->future();

    // A record whose parent link is none is its own root; a chain always ends at the parent "", which is never
    // cached, and then the stack is asked from the server.
    std::optional<DatabaseObject> record = fetch(id);
    QSet<QString> seen;
    // A cycle among the cached records ends this loop without a root, and the server is asked as
    // well.
    while (record && !seen.contains(record->recordId())) {
        seen.insert(record->recordId());
        const std::optional<QString> parent = record->parent();
        if (!parent) {
            result->addResult(record);
            result->finish();
            return future;
        }
        record = fetch(*parent);
    }

    FolderPersisterGetFolderStackParameters parameters;
    parameters.customer(sessionCustomerId());
    parameters.folder(id);
    onSettled(Melvane::_singleton().FolderPersister().GetFolderStack(parameters), this,
        [this, result](QFuture<FolderPersisterGetFolderStackResult> answer) {
            QList<JsonObjectV2> objects;
            try {
                // result() throws if the call failed. An empty stack is turned into an exception
                // too, so both cases are reported and fail the returned future in one place.
                objects = answer.result().objects();
                if (objects.isEmpty())
                    throw MessageException(QStringLiteral("No folder stack"));
            } catch (...) {
                const std::exception_ptr error = std::current_exception();
                doReportErrorResult(error);
                result->setException(error);
                result->finish();
                return;
            }
            // The first object of the stack is taken as the root, so the order of the answer
            // matters here.
            const QString firstId = objects.first().getString(QStringLiteral("@rid"));
            // Holds the full count before any request starts, because onSettled may run its
            // callback at once for a finished future. With three objects it goes 3, 2, 1, 0, and
            // only the last callback completes the promise; counting up inside the loop could
            // complete it too early.
            auto remaining = std::make_shared<qsizetype>(objects.size());
            const qsizetype count = objects.size();
            for (const JsonObjectV2& object : objects) {
                SilentString request(object.getString(QStringLiteral("@rid")), QStringLiteral("Folder"));
                recordStore()->actions.fetchSilent.call(request);
                onSettled(request.future(), this, [this, result, remaining, count, firstId](QFuture<QString>) {
                    // A failed load counts down as well, so one bad record does not block the
                    // answer. The root is then looked up in the cache and may be none.
                    if (--*remaining > 0)
                        return;
                    qCInfo(lcFoldersStore).noquote()
                        << QString::number(count) + QStringLiteral(" FolderPersister CALLS READY");
                    result->addResult(fetch(firstId));
                    result->finish();
                });
            }
        });
    return future;
}

bool FoldersStore::isRootFolderAvailable(const QString& name) const
{
    // Without a registered user model no rights can be checked, and the answer is no.
    const ZVUserModel* user = ServiceRegistry::find<ZVUserModel>();
    if (!user)
        return false;
    for (const DatabaseObject& folder : fetchAll()) {
        // Names need not be unique: a folder that fails a check is passed over, and a later one of
        // the same name can still qualify.
        if (folder.name() != name || !folder.isActive() || !user->isValidForUser(folder))
            continue;
        // A folder that has no user group list does not count as available, even if it passed the
        // checks above.
        if (const std::optional<QStringList> groups = RecordReads::userGroups(folder);
            groups && user->isValidForUserGroups(*groups))
            return true;
    }
    return false;
}

bool FoldersStore::isLockedByApproval(const DatabaseObject& folder) const
{
    const QString id = folder.recordId();
    // A folder can lie under several lock roots, so every root's set is searched. A lock root is
    // found too, as its set holds its own id.
    return std::any_of(m_lockedByApproval.cbegin(), m_lockedByApproval.cend(),
        [&id](const QSet<QString>& ids) { return ids.contains(id); });
}

bool FoldersStore::isLockedByApprovalRoot(const QString& id) const
{
    return m_lockedByApproval.contains(id);
}

void FoldersStore::triggerIfWatched(const DatabaseObject& record)
{
    if (isWatched(record.parent()))
        trigger();
}

void FoldersStore::_ON_Store(const DatabaseObject& record)
{
    ZVTracerMixin::finest(lcFoldersStore(), QStringLiteral("_ON_Store"));
    // Updated before the trigger, so that listeners who then ask isLockedByApproval get the new
    // state.
    _updateLockedByApprovalContext(record);
    triggerIfWatched(record);
}

void FoldersStore::_ON_StoreSilent(const DatabaseObject& record)
{
    ZVTracerMixin::finest(lcFoldersStore(), QStringLiteral("_ON_StoreSilent"));
    // The lock map must follow silent stores too, but no trigger is sent for them.
    _updateLockedByApprovalContext(record);
}

void FoldersStore::_ON_Remove(const DatabaseObject& record)
{
    ZVTracerMixin::finest(lcFoldersStore(), QStringLiteral("_ON_Remove"));
    triggerIfWatched(record);
}

void FoldersStore::_ON_Lock(const DatabaseObject& record)
{
    ZVTracerMixin::finest(lcFoldersStore(), QStringLiteral("_ON_Lock"));
    triggerIfWatched(record);
}

void FoldersStore::_ON_UnLock(const DatabaseObject& record)
{
    ZVTracerMixin::finest(lcFoldersStore(), QStringLiteral("_ON_UnLock"));
    triggerIfWatched(record);
}

void FoldersStore::_updateLockedByApprovalContext(const DatabaseObject& folder)
{
    ZVTracerMixin::finest(lcFoldersStore(), QStringLiteral("_updateLockedByApprovalContext"));
    MetadataDefinitionsStore* definitions = ServiceRegistry::find<MetadataDefinitionsStore>();
    QSet<QString> approvalIds;
    // Without the definitions store approvalIds stays empty, so the search below finds nothing and
    // definitions is not dereferenced.
    if (definitions) {
        for (const DatabaseObject& definition : definitions->fetchAllByInputType(kApprovalInputType))
            approvalIds.insert(definition.recordId());
    }
    const QString folderId = folder.recordId();
    const QStringList own = RecordReads::metadataDefinitions(folder);
    // The first approval definition in the folder's own list decides; any further ones are not
    // looked at.
    const auto approval = std::find_if(
        own.cbegin(), own.cend(), [&approvalIds](const QString& id) { return approvalIds.contains(id); });
    if (approval != own.cend()) {
        const std::optional<DatabaseObject> definition = definitions->fetch(*approval);
        if (definition) {
            const QString field = definition->name();
            const bool value = folder.getBoolean(field);
            qDebug().noquote() << QStringLiteral("Locked by approval: ") + folderId + QStringLiteral(" ")
                    + folder.name() + QStringLiteral(" ") + field + QStringLiteral(" = ")
                    + (value ? QStringLiteral("true") : QStringLiteral("false"));
            // Example: with "A" checked and "B" below it, the map holds A: [A, B]. Unchecking "A"
            // drops the whole entry, and "B" is unlocked too unless another root's set holds it.
            if (value)
                _updateLockedByApprovalChildNodes(folder);
            else
                m_lockedByApproval.remove(folderId);
        }
    } else {
        const std::optional<QString> parentId = folder.parent();
        // Catches children stored after their parent was walked: a folder without an approval
        // check box of its own joins the set of a parent that is a lock root.
        if (parentId && m_lockedByApproval.contains(*parentId)) {
            if (const std::optional<DatabaseObject> parent = fetch(*parentId))
                _updateLockedByApprovalChildNodes(*parent, folder);
        }
    }
    if (!m_lockedByApproval.isEmpty()) {
        QStringList lines;
        for (auto it = m_lockedByApproval.cbegin(); it != m_lockedByApproval.cend(); ++it)
            lines.append(it.key() + QStringLiteral(": [") + QStringList(it->cbegin(), it->cend()).join(u", ")
                + QLatin1Char(']'));
        qDebug().noquote() << QStringLiteral("Locked by approval: {") + lines.join(u", ") + QLatin1Char('}');
    }
}

void FoldersStore::_updateLockedByApprovalChildNodes(
    const DatabaseObject& root, const std::optional<DatabaseObject>& child)
{
    const QString rootId = root.recordId();
    // Starting with the root's id stops a cycle that leads back to the root from walking it again.
    QSet<QString> visited { rootId };
    // Depth first in sorted order; a folder met twice (a cycle in the cached tree) is not walked again.
    std::function<void(const DatabaseObject&)> collect = [&](const DatabaseObject& folder) {
        const QString folderId = folder.recordId();
        if (visited.contains(folderId))
            return;
        visited.insert(folderId);
        m_lockedByApproval[rootId].insert(folderId);
        // Walks cached folders only; nothing is requested from the server.
        for (const DatabaseObject& next : fetchAll(folder))
            collect(next);
    };
    // Adds just one branch. With R: [R], a new child "C" and its cached child "D", the entry
    // becomes R: [R, C, D], without walking the root's other children.
    if (child) {
        collect(*child);
        return;
    }
    // Entered even if the root has no cached children, so that isLockedByApprovalRoot knows it and
    // later children can join.
    if (!m_lockedByApproval.contains(rootId))
        m_lockedByApproval.insert(rootId, QSet<QString> { rootId });
    for (const DatabaseObject& folder : fetchAll(root))
        collect(folder);
}
