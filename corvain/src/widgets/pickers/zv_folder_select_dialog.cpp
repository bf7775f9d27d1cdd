/*
 * Runs a folder picker from two pieces of state, the folder shown and the ids selected in it. Each
 * navigation handler sets the folder, calls redraw() for what is cached already and then asks the
 * store for the children, which leads to another redraw. A start folder with a record id first
 * passes through a timer, start() and showFolder(); otherwise the top level is fetched at once.
 * The start selection is also kept on its own until the list shows the record it names.
 */
#include "widgets/pickers/zv_folder_select_dialog.h"

#include "base/applications/zv_file_system_app.h"
#include "core/flux/folders_store.h"
#include "core/flux/future_helpers.h"
#include "core/mixins/zv_error_handling_mixin.h"
#include "l10n/melvane_text.h"
#include "widgets/lists/zv_record_list.h"
#include "widgets/pickers/zv_picker_panes.h"
#include "widgets/zv_folder_path.h"

#include "pkg_core/extensions/guarded_future.h"
#include "pkg_core_vantle/utils/service_registry.h"
#include "pkg_melvane_api/api/folder_persister.h"
#include "pkg_melvane_api/api/melvane.h"
#include "pkg_melvane_api/models/zv_api_user_model.h"
#include "pkg_rate_limit/zv_timer_source.h"
#include "pkg_widgets/scaffold/zv_application_sub_toolbar.h"

#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

Q_LOGGING_CATEGORY(lcZVFolderSelectDialog, "ZVFolderSelectDialog")

ZVFolderSelectDialog::ZVFolderSelectDialog(
    QString folderId, bool openFolder, QSize windowSize, ZVTimerSource* timers, QWidget* parent)
    : ZVRecordSelectDialog(lcZVFolderSelectDialog(), folderId, timers, parent)
    , _folderId(std::move(folderId))
    , _openFolder(openFolder)
    , _foldersStore(ServiceRegistry::find<FoldersStore>())
    , _folderForFolders(ZVPickerPanes::rootLevel())
{
    setObjectName(QStringLiteral("folderSelectDialog"));
    auto* body = new QWidget;
    m_body = new QStackedLayout(body);
    m_spinner = ZVPickerPanes::spinner();
    m_body->addWidget(m_spinner);
    m_content = new QWidget;
    m_contentLayout = new QVBoxLayout(m_content);
    m_contentLayout->setContentsMargins(0, 0, 0, 0);
    m_contentLayout->setSpacing(0);
    m_folderPath = new ZVFolderPath(_folderForFolders,
        { .onFolderClick = [this](const DatabaseObject& folder) { _ON_FolderPathClick(folder); }, .clickable = true });
    m_folderPath->setObjectName(QStringLiteral("folderSelectPath"));
    auto* pathBar = new ZVApplicationSubToolbar({ m_folderPath });
    pathBar->growWithContent();
    m_contentLayout->addWidget(pathBar);
    m_parentNavigator = new ZVParentFolderNavigator(
        _folderForFolders, [this](const DatabaseObject& folder) { _ON_ParentNavigatorClick(folder); },
        ZVFileSystemApp::backButtonColor);
    m_contentLayout->addWidget(m_parentNavigator);
    m_body->addWidget(m_content);

    // A default QSize is invalid, so 1366 x 768 stands in for it: 60% is 820 x 461, and the cap of
    // 640 makes the dialog 640 x 461. A window of 800 x 600 gives 480 x 360.
    const QSize window = windowSize.isValid() ? windowSize : QSize(1366, 768);
    const QSize size(qMin(qRound(window.width() * 0.6), 640), qMin(qRound(window.height() * 0.6), 640));
    buildFrame(
        size, [this] { return MelvaneText::of(this).isDutch() ? QStringLiteral("Selecteer een map") : QStringLiteral("Select a folder"); },
        {}, body);

    // The chosen folder's name after the path changes in the cache when it is renamed; the folders store does not
    // tell of every such change.
    m_chosenPath.start([this] { renderPath(); });
    // The widgets must all exist by now, because without a store _doFetchFolders() calls redraw()
    // before it returns. The constructor's timers parameter hides the method of that name, hence
    // this->timers().
    if (DatabaseObject::isRecordId(_folderId))
        m_startTimer = this->timers()->startOneShot(startDelayMs, [this] { start(); });
    else
        _doFetchFolders();
    redraw();
}

ZVFolderSelectDialog::~ZVFolderSelectDialog()
{
    // The watch was registered under this dialog by watchAndFetch(). The QPointer is null if the
    // store was destroyed first.
    if (_foldersStore)
        _foldersStore->unwatch(this);
}

QFuture<std::optional<QString>> ZVFolderSelectDialog::choose(QWidget* context, const QString& folderId, bool openFolder)
{
    return open(context, new ZVFolderSelectDialog(folderId, openFolder, windowSizeOf(context)));
}

void ZVFolderSelectDialog::start()
{
    trace("start");
    m_startTimer.reset();
    FolderPersisterGetFolderByIdParameters parameters;
    parameters.folder(_folderId);
    guarded(this, Melvane::_singleton().FolderPersister().GetFolderById(parameters))
        .then([this](const FolderPersisterGetFolderByIdResult& answer) {
            const DatabaseObject folder = DatabaseObject::fromMap(answer.json());
            // Take folder B inside folder A: with _openFolder set the dialog shows the children of
            // B and selects nothing, without it the dialog shows the children of A with B
            // selected.
            if (_openFolder) {
                showFolder(folder, {});
                return;
            }
            FolderPersisterGetFolderByIdParameters parent;
            parent.folder(folder.parent().value_or(QString()));
            guarded(this, Melvane::_singleton().FolderPersister().GetFolderById(parent))
                .then([this](const FolderPersisterGetFolderByIdResult& found) {
                    showFolder(DatabaseObject::fromMap(found.json()), { _folderId });
                })
                // A folder of the top level has no parent to find: it is shown among the top-level folders.
                .onFailed([this] { showFolder(ZVPickerPanes::rootLevel(), { _folderId }); });
        })
        .onFailed([] { (void)ZVErrorHandlingMixin::doReportErrorResult(std::current_exception()); });
}

void ZVFolderSelectDialog::showFolder(const DatabaseObject& folder, const QStringList& selection)
{
    _folderForFolders = folder;
    _selectedFolderRecordIds = selection;
    // A second copy, so that handOverStartSelection() can tell by comparison whether the user has
    // chosen something else since. It must be set before redraw(), which may create the list and
    // connect it to that method.
    m_startSelection = selection;
    redraw();
    // The top level has no record id to look up ancestors for, so its children are fetched
    // directly.
    if (!_foldersStore || !folder.isRecord()) {
        _doFetchFolders();
        return;
    }
    // The folders above it go into the cache too, so that the parent steps find them.
    onSettled(_foldersStore->fetchRoot(folder.recordId()), this, [this](QFuture<std::optional<DatabaseObject>>) {
        // This runs later, so the store and the folder are tested again. The cached record
        // replaces the one built from the API answer; if there is none, the answer's record stays.
        // The children are fetched in either case.
        if (_foldersStore && _folderForFolders.isRecord()) {
            if (const std::optional<DatabaseObject> cached = _foldersStore->fetch(_folderForFolders.recordId()))
                _folderForFolders = *cached;
        }
        _doFetchFolders();
    });
}

void ZVFolderSelectDialog::_doFetchFolders()
{
    // With no store there is nothing to wait for: the spinner gives way at once.
    if (!_foldersStore) {
        m_ready = true;
        redraw();
        return;
    }
    onSettled(_foldersStore->watchAndFetch(this, _folderForFolders), this, [this](QFuture<void> fetched) {
        try {
            // The future has finished already, so this does not block; it is called because it
            // rethrows the exception of a failed fetch.
            fetched.waitForFinished();
        } catch (...) {
            const std::exception_ptr error = std::current_exception();
            // Reporting waits for the event loop, so the dialog first leaves its spinner and
            // redraws. With this as context the report is dropped if the dialog is destroyed
            // before then.
            QTimer::singleShot(0, this, [error] { (void)ZVErrorHandlingMixin::doReportErrorResult(error); });
        }
        // Set after a failure too, so that cached folders can still be chosen.
        m_ready = true;
        redraw();
        // Folders that were cached already do not trigger the store: the list is drawn again with all of them.
        if (m_folderList)
            m_folderList->doRedraw();
    });
}

std::optional<QString> ZVFolderSelectDialog::_getSelectedFolderName() const
{
    // A selected folder that is also the one shown already ends the breadcrumb, and its name would
    // appear twice.
    if (_selectedFolderRecordIds.isEmpty() || _selectedFolderRecordIds.constFirst() == _folderForFolders.recordId())
        return std::nullopt;
    const std::optional<DatabaseObject> folder
        = _foldersStore ? _foldersStore->fetch(_selectedFolderRecordIds.constFirst()) : std::nullopt;
    if (!folder)
        return std::nullopt;
    return folder->name();
}

void ZVFolderSelectDialog::_ON_ChildFolderClick(const QString& id)
{
    // An id that is not in the cache leads to the top level. The selection is not touched here, so
    // a folder that was selected and then opened can remain the chosen one.
    trace("_ON_ChildFolderClick");
    const std::optional<DatabaseObject> folder = _foldersStore ? _foldersStore->fetch(id) : std::nullopt;
    _folderForFolders = folder.value_or(ZVPickerPanes::rootLevel());
    redraw();
    _doFetchFolders();
}

void ZVFolderSelectDialog::_ON_FolderSelectionChanged(const QStringList& ids)
{
    trace("_ON_FolderSelectionChanged");
    _selectedFolderRecordIds = ids;
    redraw();
}

void ZVFolderSelectDialog::_ON_ParentNavigatorClick(const DatabaseObject& folder)
{
    trace("_ON_ParentNavigatorClick");
    if (m_folderList) {
        m_folderList->doSelectNone(true);
        // What the list's report says: the selection it keeps.
        _selectedFolderRecordIds = m_folderList->selectedIds();
    }
    // A parent id that is missing, empty or not cached ends at the top level in each case.
    const std::optional<QString> parentId = folder.parent();
    const std::optional<DatabaseObject> parent
        = _foldersStore && parentId && !parentId->isEmpty() ? _foldersStore->fetch(*parentId) : std::nullopt;
    _folderForFolders = parent.value_or(ZVPickerPanes::rootLevel());
    redraw();
    // The parent's children may not all be cached: they are asked for as they are shown.
    _doFetchFolders();
}

void ZVFolderSelectDialog::_ON_FolderPathClick(const DatabaseObject& folder)
{
    trace("_ON_FolderPathClick");
    if (m_folderList)
        m_folderList->doSelectNone(false);
    // A crumb that is no record stands for the top of the path and is replaced by the same root
    // value used elsewhere.
    _folderForFolders = folder.isRecord() ? folder : ZVPickerPanes::rootLevel();
    redraw();
    _doFetchFolders();
}

void ZVFolderSelectDialog::redraw()
{
    m_body->setCurrentWidget(m_ready ? m_content : m_spinner);
    updateButtons(false);
    renderPath();
    m_parentNavigator->setFolder(_folderForFolders);
    // At the top level there is no parent to go back to.
    m_parentNavigator->setVisible(_folderForFolders.isRecord());
    const auto* user = ServiceRegistry::find<ZVApiUserModel>();
    ZVRecordList::Parameters p
        = ZVPickerPanes::folderListParameters(_folderForFolders, _foldersStore, user && user->isRootUser());
    // The list is told it is ready even during the first fetch, as the dialog's own spinner covers
    // it until m_ready is set.
    p.ready = true;
    p.selectedIds = _selectedFolderRecordIds;
    p.onSelectionChanged = [this](const QStringList& ids) { _ON_FolderSelectionChanged(ids); };
    p.onChildFoldersClick = [this](const QString& rid) { _ON_ChildFolderClick(rid); };
    // For a folder with id f7 the key goes from "f7|0" to "f7|1" when the first fetch settles,
    // which makes showList() pass the parameters on again. A mere change of selection leaves the
    // key alone, so p.selectedIds does not reach a list already shown.
    const QString key = _folderForFolders.recordId() + u'|' + QString::number(m_ready);
    ZVPickerPanes::showList(m_folderList, m_listKey, key, p, m_contentLayout, QStringLiteral("folderList"));
    // redraw() runs many times for one list. Remembering the list that was connected keeps the
    // slot from being connected again and running several times per signal.
    if (m_folderList && m_folderList != m_followedList) {
        m_followedList = m_folderList;
        connect(m_folderList, &ZVRecordList::built, this, &ZVFolderSelectDialog::handOverStartSelection);
    }
}

void ZVFolderSelectDialog::renderPath()
{
    const std::optional<QString> trailing = _getSelectedFolderName();
    // Watched also while it is not cached: its name shows once it is.
    const QString chosen = _selectedFolderRecordIds.value(0);
    // An empty id is noted when the chosen folder is the one shown, since no name follows the path
    // then.
    m_chosenPath.note(chosen != _folderForFolders.recordId() ? chosen : QString());
    // A renamed folder on the path the path widget follows by itself.
    const QString pathKey = _folderForFolders.recordId() + u'|' + trailing.value_or(QStringLiteral("\x1f"));
    // Both redraw() and the path watch come here, often with nothing new. The control character in
    // the key marks a missing name, so that it differs from a name that is empty. The key contains
    // a bar in any case, so the first call never matches the empty m_pathKey.
    if (pathKey == m_pathKey)
        return;
    m_pathKey = pathKey;
    m_folderPath->setFolder(_folderForFolders,
        { .trailingName = trailing,
            .onFolderClick = [this](const DatabaseObject& folder) { _ON_FolderPathClick(folder); },
            .clickable = true });
}

void ZVFolderSelectDialog::handOverStartSelection()
{
    // Runs after every build of the list, and does nothing once the start selection has been
    // handed over or given up.
    if (m_startSelection.isEmpty() || !m_folderList)
        return;
    // Another choice of the user's since: the start's is over.
    if (_selectedFolderRecordIds != m_startSelection) {
        m_startSelection.clear();
        return;
    }
    const QList<DatabaseObject>& shown = m_folderList->pageRecords();
    const bool listed = std::any_of(shown.cbegin(), shown.cend(),
        [this](const DatabaseObject& record) { return m_startSelection.contains(record.recordId()); });
    // The start selection is kept for a later build, when the fetched folders may include it.
    if (!listed)
        return;
    // The member is emptied before the loop starts, so a call that comes back here during
    // doSelect() finds nothing left to hand over.
    for (const QString& id : std::exchange(m_startSelection, {})) {
        if (!m_folderList->isSelected(id))
            m_folderList->doSelect(id, true, false);
    }
    m_folderList->doRedraw();
}

ZVRecordList* ZVFolderSelectDialog::folderList() const
{
    return m_folderList;
}
