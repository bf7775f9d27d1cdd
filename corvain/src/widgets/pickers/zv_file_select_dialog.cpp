/*
 * Lets the user pick one file from two panes, folders on the left and the files of one folder on
 * the right. Folder changes go through _doUpdateFolders, which sets the two folders, runs the
 * caller's selection step, redraws and then fetches both panes. The folder pane lists the children
 * of _folderForFolders and the file pane the files of _folderForFiles; the two differ when a
 * folder is selected but not entered. Answers come in asynchronously, so counters tell the latest
 * folder change and file fetch from older ones. redraw() derives the widgets' state from the
 * members, so handlers change members first and redraw afterwards.
 */
#include "widgets/pickers/zv_file_select_dialog.h"

#include "core/flux/data_paging_store.h"
#include "core/flux/files_store.h"
#include "core/flux/folders_store.h"
#include "core/flux/future_helpers.h"
#include "core/mixins/zv_error_handling_mixin.h"
#include "core/util/view_type_extension.h"
#include "l10n/melvane_text.h"
#include "widgets/data_paging/zv_data_pager.h"
#include "widgets/data_paging/zv_data_pager_limit_select.h"
#include "widgets/filters/zv_list_filter_simple.h"
#include "widgets/lists/zv_record_list.h"
#include "widgets/pickers/zv_picker_panes.h"
#include "widgets/zv_folder_path.h"
#include "widgets/zv_split_view.h"
#include "widgets/zv_view_type_selector.h"

#include "pkg_core/extensions/guarded_future.h"
#include "pkg_core/mixins/zv_tracer_mixin.h"
#include "pkg_core_vantle/utils/service_registry.h"
#include "pkg_melvane_api/api/file_persister.h"
#include "pkg_melvane_api/api/folder_persister.h"
#include "pkg_melvane_api/api/generic_persister.h"
#include "pkg_melvane_api/api/melvane.h"
#include "pkg_melvane_api/models/zv_api_user_model.h"
#include "pkg_rate_limit/zv_timer_source.h"
#include "pkg_themes/qt/zv_active_theme.h"
#include "pkg_themes/theme/zv_toolkit_theme.h"
#include "pkg_widgets/scaffold/zv_application_sub_toolbar.h"

#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

Q_LOGGING_CATEGORY(lcZVFileSelectDialog, "ZVFileSelectDialog")

namespace {

const QString folderKlass = QStringLiteral("Folder");

// Turns the top level, which is not a record, into the empty optional that the files store is
// watched and fetched with.
std::optional<DatabaseObject> parentOf(const DatabaseObject& folder)
{
    return folder.isRecord() ? std::optional<DatabaseObject>(folder) : std::nullopt;
}

} // namespace

// The base class is initialised first and gets a copy of the id, so moving it into _recordId
// afterwards is in order. The widgets are all made before the first redraw(), which uses both
// panes, both strips and the spinners without checking them for null.
ZVFileSelectDialog::ZVFileSelectDialog(QString recordId, QSize windowSize, ZVTimerSource* timers, QWidget* parent)
    : ZVRecordSelectDialog(lcZVFileSelectDialog(), recordId, timers, parent)
    , _recordId(std::move(recordId))
{
    setObjectName(QStringLiteral("fileSelectDialog"));
    _cookieSettingsName = settingsNameOfUser();
    _datapaging = new DataPagingStore(this);
    _filesStore = ServiceRegistry::find<FilesStore>();
    _foldersStore = ServiceRegistry::find<FoldersStore>();
    _focus = ZVFileSystemAppFocusMode::FOLDERS;
    _folderForFiles = ZVPickerPanes::rootLevel();
    _folderForFolders = ZVPickerPanes::rootLevel();
    _splitterWeight = 0.3;
    _viewtype = ViewType::table;
    _splitController = std::make_unique<ZVSplitController>(QList<double> { 0.3, 0.7 });

    // The body: a spinner until settings and start position are known, then the two panes.
    auto* body = new QWidget;
    m_body = new QStackedLayout(body);
    m_spinner = ZVPickerPanes::spinner();
    m_body->addWidget(m_spinner);

    m_folderPane = new QWidget;
    m_folderPane->setObjectName(QStringLiteral("folderPane"));
    auto* folderColumn = new QVBoxLayout(m_folderPane);
    folderColumn->setContentsMargins(0, 0, 0, 0);
    folderColumn->setSpacing(0);
    m_folderStrip = ZVPickerPanes::focusStrip([this] { _doUpdateFocus(ZVFileSystemAppFocusMode::FOLDERS); });
    m_folderStrip->setObjectName(QStringLiteral("folderFocusStrip"));
    folderColumn->addWidget(m_folderStrip);
    m_parentNavigator = new ZVParentFolderNavigator(
        _folderForFolders, [this](const DatabaseObject& folder) { _ON_ParentNavigatorClick(folder); },
        ZVFileSystemApp::backButtonColor);
    folderColumn->addWidget(m_parentNavigator);

    m_filePane = new QWidget;
    m_filePane->setObjectName(QStringLiteral("filePane"));
    auto* fileColumn = new QVBoxLayout(m_filePane);
    fileColumn->setContentsMargins(0, 0, 0, 0);
    m_fileStack = new QStackedLayout;
    fileColumn->addLayout(m_fileStack);
    m_fileSpinner = ZVPickerPanes::spinner();
    m_fileContent = new QWidget;
    m_fileContentLayout = new QVBoxLayout(m_fileContent);
    m_fileContentLayout->setContentsMargins(0, 0, 0, 0);
    m_fileContentLayout->setSpacing(0);
    m_fileStrip = ZVPickerPanes::focusStrip([this] { _doUpdateFocus(ZVFileSystemAppFocusMode::FILES); });
    m_fileStrip->setObjectName(QStringLiteral("fileFocusStrip"));
    m_fileContentLayout->addWidget(m_fileStrip);
    m_fileStack->addWidget(m_fileContent);
    m_fileStack->addWidget(m_fileSpinner);

    m_split = new ZVSplitView(_splitController.get(), [this](const QList<double>& weights) { _ON_SplitterChanged(weights); },
        { m_folderPane, m_filePane });
    m_body->addWidget(m_split);

    // The handlers read m_fileList when they run, not now: no list exists yet, and a later redraw
    // may put another one in its place.
    m_search = new ZVListFilterSimple({ .width = 200,
        .showLabel = true,
        .onChange = [this](const ZVListFilterSimple::RecordFilter& filter) { _ON_ListFilterSimple(filter); },
        .onDown = [this] { ZVPickerPanes::takeKeys(m_fileList); } });
    m_search->setObjectName(QStringLiteral("fileSelectSearch"));

    // Without a valid window size 1366 by 768 is assumed, which gives a dialog of 1093 by 614. A
    // window of 1920 by 1080 gives 1248 by 864: the width meets its cap, the height does not.
    const QSize window = windowSize.isValid() ? windowSize : QSize(1366, 768);
    // At most 80 % of the window, so that the dialog fits inside it.
    const QSize size(qMin(qRound(window.width() * 0.8), 1248), qMin(qRound(window.height() * 0.8), 960));
    buildFrame(
        size, [this] { return MelvaneText::of(this).isDutch() ? QStringLiteral("Selecteer een bestand") : QStringLiteral("Select a file"); },
        { m_search }, body);

    // These values are in place before the load starts. The view type is not among them;
    // _ON_CookieSettings falls back on the current one when it is missing.
    JsonObjectV2& settings = cookieSettings();
    settings.put(QStringLiteral("splitterWeight"), 0.3);
    settings.put(QStringLiteral("showInactive"), false);
    settings.put(QStringLiteral("multipleSelect"), false);
    guarded(this, doLoadCookieSettings(this)).then([this](QFuture<JsonObjectV2>) { _ON_CookieSettings(cookieSettings()); });

    // Both panes begin at the top level, whatever the id. With a record id, m_ready stays false
    // and the spinner stays up until placeAt() has put the dialog at that record; without one
    // there is nothing to wait for. The placement is a later folder change and so wins over this
    // one.
    _doUpdateFolders(ZVPickerPanes::rootLevel(), ZVPickerPanes::rootLevel());
    if (DatabaseObject::isRecordId(_recordId))
        m_startTimer = this->timers()->startOneShot(startDelayMs, [this] { startPosition(); });
    else
        m_ready = true;
    redraw();
}

ZVFileSelectDialog::~ZVFileSelectDialog()
{
    // Drops a splitter save that is still waiting, so that its callback cannot run into a dialog
    // being torn down.
    m_splitterSave.reset();
    // The lists report to the paging store as they go: before it.
    delete m_fileList.data();
    delete m_folderList.data();
    if (_filesStore)
        _filesStore->unwatch(this);
    if (_foldersStore)
        _foldersStore->unwatch(this);
}

// The settings are kept per customer name; without a user the name ends at the hyphen.
QString ZVFileSelectDialog::settingsNameOfUser()
{
    const auto* user = ServiceRegistry::find<ZVApiUserModel>();
    return QStringLiteral("zv-file-select-dialog-") + (user ? user->customerName() : QString());
}

QFuture<std::optional<QString>> ZVFileSelectDialog::choose(QWidget* context, const QString& currentId)
{
    return open(context, new ZVFileSelectDialog(currentId, windowSizeOf(context)));
}

QString ZVFileSelectDialog::chosenId() const
{
    // value() gives an empty string when nothing is selected, where at() would need an entry. Of
    // several selected files the first one counts.
    return _selectedFileRecordIds.value(0);
}

void ZVFileSelectDialog::failed(const std::exception_ptr& error)
{
    // Reported from the event loop, after the handler.
    QTimer::singleShot(0, this, [error] { (void)ZVErrorHandlingMixin::doReportErrorResult(error); });
}

// ---- start position

void ZVFileSelectDialog::startPosition()
{
    // The id alone does not say what it belongs to, so the class is asked for first. A folder
    // takes one more request, its own record. Anything else is read as a file, which takes two:
    // the file for its folder's id, then that folder. Each step has its own failure handler, since
    // the inner requests are not part of the outer chain.
    trace("startPosition");
    m_startTimer.reset();
    GenericPersisterGetObjectByIdParameters object;
    object.id(_recordId);
    guarded(this, Melvane::_singleton().GenericPersister().GetObjectById(object))
        .then([this](const GenericPersisterGetObjectByIdResult& found) {
            if (found.recordClass() == folderKlass) {
                FolderPersisterGetFolderByIdParameters folder;
                folder.folder(_recordId);
                guarded(this, Melvane::_singleton().FolderPersister().GetFolderById(folder))
                    .then([this](const FolderPersisterGetFolderByIdResult& f) {
                        placeAt(DatabaseObject::fromMap(f.json()), std::nullopt);
                    })
                    .onFailed([this] { failed(std::current_exception()); });
                return;
            }
            FilePersisterGetFileByIdParameters file;
            file.file(_recordId);
            guarded(this, Melvane::_singleton().FilePersister().GetFileById(file))
                .then([this](const FilePersisterGetFileByIdResult& f) {
                    FolderPersisterGetFolderByIdParameters folder;
                    folder.folder(f.folder());
                    guarded(this, Melvane::_singleton().FolderPersister().GetFolderById(folder))
                        .then([this](const FolderPersisterGetFolderByIdResult& answer) {
                            placeAt(DatabaseObject::fromMap(answer.json()), _recordId);
                        })
                        .onFailed([this] { failed(std::current_exception()); });
                })
                .onFailed([this] { failed(std::current_exception()); });
        })
        .onFailed([this] { failed(std::current_exception()); });
}

void ZVFileSelectDialog::placeAt(const DatabaseObject& folder, const std::optional<QString>& fileId)
{
    // The file pane opens the folder itself and the folder pane the level above, so that the
    // folder can be seen there as the selected row. For a file in folder B under folder A, the
    // left pane lists the children of A with B selected, and the right pane lists the files of B
    // with the file selected.
    const QString folderId = folder.recordId();
    const auto place = [this, folder, folderId, fileId](const DatabaseObject& forFolders) {
        // The selections and m_ready are set in the callback, which runs after the folders are set
        // and before the redraw. The lists drawn then get the start selection along with the
        // folder it belongs to.
        _doUpdateFolders(folder, forFolders, [this, folderId, fileId] {
            if (fileId) {
                _selectedFolderRecordIds = { folderId };
                _selectedFileRecordIds = { *fileId };
            } else {
                // Without a file id the record looked up was itself the folder, so _recordId is
                // the folder's id here.
                _selectedFolderRecordIds = { _recordId };
                _selectedFileRecordIds.clear();
            }
            m_ready = true;
        });
    };
    const std::optional<QString> parent = folder.parent();
    // A folder without a parent record is on the top level already: the folder pane keeps the
    // level it has.
    if (!parent || !DatabaseObject::isRecordId(*parent)) {
        place(_folderForFolders);
        return;
    }
    if (const std::optional<DatabaseObject> cached = _foldersStore ? _foldersStore->fetch(*parent) : std::nullopt) {
        place(*cached);
        return;
    }
    // A record of the id alone would count as the top level: the parent is read whole.
    FolderPersisterGetFolderByIdParameters lookup;
    lookup.folder(*parent);
    guarded(this, Melvane::_singleton().FolderPersister().GetFolderById(lookup))
        .then([place](const FolderPersisterGetFolderByIdResult& answer) { place(DatabaseObject::fromMap(answer.json())); })
        .onFailed([this] { failed(std::current_exception()); });
}

// ---- folders

void ZVFileSelectDialog::_doUpdateFocus(ZVFileSystemAppFocusMode mode)
{
    // Several handlers call this on each click, so an unchanged focus must not cost a redraw.
    if (mode == _focus)
        return;
    _focus = mode;
    redraw();
}

void ZVFileSelectDialog::_doUpdateFolders(
    const DatabaseObject& forFiles, const DatabaseObject& forFolders, std::function<void()> fn)
{
    trace("_doUpdateFolders");
    _doSaveCookieSettings();
    // Each change takes a number, and its answer compares that number with the latest. If change 4
    // starts while 3 is still being looked up, the answer of 3 finds 4 and leaves without touching
    // folders, selections or lists.
    const quint64 change = ++m_folderChange;
    ++m_lookups;
    const auto take = [this, change, forFiles, forFolders, fn](bool lookupFailed) {
        // Counted down before the check for a later change, so that overtaken lookups leave the
        // count as well.
        --m_lookups;
        // Only the latest folder change is shown; an earlier one that answers late changes nothing.
        if (change != m_folderChange)
            return;
        _folderForFolders = forFolders;
        // Another folder's files start at their first page.
        if (_folderForFiles.recordId() != forFiles.recordId())
            _datapaging->actions.gotoFirstPage.call();
        // The order matters: the comparison above needs the old folder, the callback needs the new
        // ones in place, and the redraw must come after the callback to show the selections it
        // sets.
        _folderForFiles = forFiles;
        if (fn)
            fn();
        redraw();
        _doFetchFolders();
        _doFetchFiles();
        if (lookupFailed) {
            if (m_folderList)
                m_folderList->doRedraw();
            if (m_fileList)
                m_fileList->doRedraw();
        }
    };
    // The top level has no root to look up. The change still goes through the event loop, so the
    // caller finishes its handler before the folders change, as with a real lookup; the timer is
    // dropped if the dialog goes first.
    if (!_foldersStore || !forFiles.isRecord()) {
        QTimer::singleShot(0, this, [take] { take(false); });
        return;
    }
    // Only the outcome of the lookup is used, not the root it finds. result() throws the stored
    // exception of a failed lookup, which leads to the call that also redraws the lists.
    onSettled(_foldersStore->fetchRoot(forFiles.recordId()), this,
        [take](QFuture<std::optional<DatabaseObject>> answer) {
            try {
                (void)answer.result();
                take(false);
            } catch (...) {
                take(true);
            }
        });
}

void ZVFileSelectDialog::_doFetchFolders()
{
    if (!_foldersStore)
        return;
    // The future has settled by now, so waitForFinished() does not block; it is called because it
    // throws the stored exception, which is then reported.
    onSettled(_foldersStore->watchAndFetch(this, _folderForFolders), this, [this](QFuture<void> fetched) {
        try {
            fetched.waitForFinished();
        } catch (...) {
            failed(std::current_exception());
        }
        // Folders that were cached already do not trigger the store: the list is drawn again with all of them.
        if (m_folderList)
            m_folderList->doRedraw();
    });
}

void ZVFileSelectDialog::_doFetchFiles()
{
    if (!_filesStore)
        return;
    // The spinner covers the file pane from the redraw at the end until the latest fetch settles,
    // whether that succeeds or fails. When the folder changes during a fetch, the earlier fetch
    // still reports its error but leaves m_fetching to the later one.
    m_fetching = true;
    const quint64 fetch = ++m_filesFetch;
    const std::optional<DatabaseObject> folder = parentOf(_folderForFiles);
    // The store is watched for the new folder before the fetch is started, so that the watch is in
    // place when records arrive.
    _filesStore->watch(this, folder);
    onSettled(_filesStore->actions.fetch.call(folder), this, [this, fetch](QFuture<void> fetched) {
        try {
            fetched.waitForFinished();
        } catch (...) {
            failed(std::current_exception());
        }
        // Only the fetch of the folder shown ends the spinner.
        if (fetch != m_filesFetch)
            return;
        m_fetching = false;
        redraw();
    });
    redraw();
}

void ZVFileSelectDialog::deselect(bool folders, bool files)
{
    // Without report: the dialog's own selections keep their values.
    if (folders && m_folderList)
        m_folderList->doSelectNone(false);
    if (files && m_fileList)
        m_fileList->doSelectNone(false);
}

void ZVFileSelectDialog::_ON_ChildFolderClick(const QString& id)
{
    trace("_ON_ChildFolderClick");
    // Entering a folder moves both panes to it, unlike selecting one, which changes the file pane
    // alone. A folder that the store does not hold leads to the top level.
    deselect(false, true);
    _doUpdateFocus(ZVFileSystemAppFocusMode::FOLDERS);
    const std::optional<DatabaseObject> folder = _foldersStore ? _foldersStore->fetch(id) : std::nullopt;
    const DatabaseObject target = folder.value_or(ZVPickerPanes::rootLevel());
    _doUpdateFolders(target, target);
}

void ZVFileSelectDialog::_ON_FolderSelectionChanged(const QStringList& ids)
{
    trace("_ON_FolderSelectionChanged");
    deselect(false, true);
    _doUpdateFocus(ZVFileSystemAppFocusMode::FOLDERS);
    // The ids are stored when the change is taken up, not now: if another change overtakes this
    // one, its selection is not overwritten by these.
    const auto restore = [this, ids] { _selectedFolderRecordIds = ids; };
    if (ids.isEmpty()) {
        // With no folder selected, the file pane falls back to the folder whose children the left
        // pane lists. With A open and B selected it shows the files of B, and after deselecting B
        // those of A.
        _doUpdateFolders(DatabaseObject(_folderForFolders).clone(), _folderForFolders, restore);
        return;
    }
    const std::optional<DatabaseObject> folder = _foldersStore ? _foldersStore->fetch(ids.constFirst()) : std::nullopt;
    _doUpdateFolders(folder.value_or(ZVPickerPanes::rootLevel()), _folderForFolders, restore);
}

void ZVFileSelectDialog::_ON_ParentNavigatorClick(const DatabaseObject& folder)
{
    trace("_ON_ParentNavigatorClick");
    // Both lists are cleared because both panes leave their folder.
    deselect(true, true);
    _doUpdateFocus(ZVFileSystemAppFocusMode::FOLDERS);
    // The navigator hands over the folder that is open, so the target is its parent. A missing or
    // empty parent id, or a parent the store does not hold, gives the top level.
    const std::optional<QString> parentId = folder.parent();
    const std::optional<DatabaseObject> parent
        = _foldersStore && parentId && !parentId->isEmpty() ? _foldersStore->fetch(*parentId) : std::nullopt;
    const DatabaseObject target = parent.value_or(ZVPickerPanes::rootLevel());
    _doUpdateFolders(target, target);
}

void ZVFileSelectDialog::_ON_FolderListTap()
{
    _doUpdateFocus(ZVFileSystemAppFocusMode::FOLDERS);
}

// ---- files

void ZVFileSelectDialog::_ON_FileSelectionChanged(const QStringList& ids)
{
    trace("_ON_FileSelectionChanged");
    // Set directly and not through _doUpdateFocus(), which skips the redraw when the focus is on
    // the files already. The redraw is needed here in any case, since the selection has changed.
    _focus = ZVFileSystemAppFocusMode::FILES;
    _selectedFileRecordIds = ids;
    redraw();
}

void ZVFileSelectDialog::_ON_FileListTap()
{
    _doUpdateFocus(ZVFileSystemAppFocusMode::FILES);
}

void ZVFileSelectDialog::_ON_FileDataTableSelectAll(bool checked)
{
    trace("_ON_FileDataTableSelectAll");
    ZVPickerPanes::selectAll(m_fileList, checked);
}

void ZVFileSelectDialog::_ON_LimitSelectChanged(const QString& value)
{
    trace("_ON_LimitSelectChanged");
    (void)_datapaging->actions.setPageLength.call(ZVPickerPanes::pageLengthOf(value));
}

void ZVFileSelectDialog::_ON_ViewTypeChanged(ViewType viewtype)
{
    trace("_ON_ViewTypeChanged");
    _viewtype = viewtype;
    // The view type is part of the keys of both the toolbar and the file list, so this redraw
    // makes the toolbar anew and passes the list a new key.
    redraw();
    _doSaveCookieSettings();
}

void ZVFileSelectDialog::_ON_SplitterChanged(const QList<double>& weights)
{
    // Moves reported while the dialog is hidden are not the user's and must not replace the stored
    // weight.
    if (weights.isEmpty() || !isVisible())
        return;
    _splitterWeight = weights.constFirst();
    // The two weights add up to 1: a first weight of 0.3 leaves 0.7 for the files.
    _splitController->setWeights({ _splitterWeight, 1 - _splitterWeight });
    // One save per burst of moves; a close before it is due drops it.
    m_splitterSave = timers()->startOneShot(splitterSaveDelayMs, [this] {
        m_splitterSave.reset();
        _doSaveCookieSettings();
    });
}

void ZVFileSelectDialog::_ON_ListFilterSimple(const RecordFilter& filter)
{
    ZVTracerMixin::finest(lcZVFileSelectDialog(), QStringLiteral("filter on: ") + (filter ? QStringLiteral("search") : QStringLiteral("none")));
    // Kept as well as applied: renderFilePane() passes it on with each redraw, so that a list made
    // for another folder or view has the same search.
    m_searchFilter = filter;
    ZVPickerPanes::setSearch(m_fileList, m_searchFilter);
}

// ---- settings

void ZVFileSelectDialog::_ON_CookieSettings(const JsonObjectV2& settings)
{
    trace("_ON_CookieSettings");
    // A stored value that is not a number leaves the current weight. The clamp keeps both panes
    // within reach: a stored 0.95 becomes 0.9, which leaves 0.1 for the files.
    const JsonValue weight = settings.getNumber(QStringLiteral("splitterWeight"), _splitterWeight);
    _splitterWeight = std::clamp(weight.isNumber() ? weight.toDouble() : _splitterWeight, 0.1, 0.9);
    _viewtype = safeViewTypeFromName(settings.getString(QStringLiteral("viewType"), viewTypeName(_viewtype)));
    _splitController->setWeights({ _splitterWeight, 1 - _splitterWeight });
    if (m_split) {
        // The weights come from the controller the view shares; a resize lays the panes out anew.
        m_split->resize(m_split->size() + QSize(1, 0));
        m_split->resize(m_split->size() - QSize(1, 0));
    }
    redraw();
}

void ZVFileSelectDialog::_doSaveCookieSettings()
{
    // Folder changes save too, the first of them from the constructor. Before the settings have
    // been loaded, such a save could put the defaults over what the user had stored.
    if (!isCookieSettingsDone())
        return;
    JsonObjectV2& settings = cookieSettings();
    settings.put(QStringLiteral("splitterWeight"), _splitterWeight);
    settings.put(QStringLiteral("showInactive"), false);
    settings.put(QStringLiteral("viewType"), viewTypeName(_viewtype));
    (void)doSaveCookieSettings();
}

// ---- drawing

void ZVFileSelectDialog::redraw()
{
    // Both conditions arrive in their own time and in either order; each of them ends in a redraw,
    // and the later one brings up the panes.
    const bool shown = isCookieSettingsDone() && m_ready;
    m_body->setCurrentWidget(shown ? static_cast<QWidget*>(m_split) : m_spinner);
    m_fileStack->setCurrentWidget(m_fetching ? m_fileSpinner : m_fileContent);
    const QColor highlight = ZVActiveTheme::theme().highlightColor;
    ZVPickerPanes::colorStrip(m_folderStrip, _focus == ZVFileSystemAppFocusMode::FOLDERS ? highlight : ZVFileSystemApp::focusStripIdle);
    ZVPickerPanes::colorStrip(m_fileStrip, _focus == ZVFileSystemAppFocusMode::FILES ? highlight : ZVFileSystemApp::focusStripIdle);
    renderFolderPane();
    renderFilePane();
    updateButtons(m_fetching);
}

void ZVFileSelectDialog::renderFolderPane()
{
    m_parentNavigator->setFolder(_folderForFolders);
    // On the top level there is no parent to go back to, so the navigator is hidden.
    m_parentNavigator->setVisible(_folderForFolders.isRecord());
    const auto* user = ServiceRegistry::find<ZVApiUserModel>();
    ZVRecordList::Parameters p = ZVPickerPanes::folderListParameters(_folderForFolders, _foldersStore, user && user->isRootUser());
    p.ready = isCookieSettingsDone();
    p.selectedIds = _selectedFolderRecordIds;
    p.onSelectionChanged = [this](const QStringList& ids) { _ON_FolderSelectionChanged(ids); };
    p.onChildFoldersClick = [this](const QString& rid) { _ON_ChildFolderClick(rid); };
    p.onTap = [this] { _ON_FolderListTap(); };
    // Selections are the list's own once shown; the start position hands its selection over once.
    const QString key = _folderForFolders.recordId() + u'|' + QString::number(p.ready) + u'|' + QString::number(m_ready);
    ZVPickerPanes::showList(m_folderList, m_folderListKey, key, p, static_cast<QVBoxLayout*>(m_folderPane->layout()),
        QStringLiteral("folderList"));
}

void ZVFileSelectDialog::renderToolbar()
{
    const QString key = viewTypeName(_viewtype) + QString::number(MelvaneText::of(this).isDutch());
    // The toolbar depends on the view type and the language alone, so other redraws keep it, along
    // with the state of its controls.
    if (m_toolbar && key == m_toolbarKey)
        return;
    m_toolbarKey = key;
    QWidget* toolbar = ZVPickerPanes::fileToolbar(_datapaging, _cookieSettingsName, _viewtype,
        [this](const QString& value) { _ON_LimitSelectChanged(value); },
        [this](ViewType view) { _ON_ViewTypeChanged(view); }, MelvaneText::of(this).isDutch());
    // Place 1 is directly below the focus strip, which has place 0. The toolbar is rendered before
    // the list, so that on the first drawing the list comes below it.
    ZVPickerPanes::replaceAt(m_fileContentLayout, 1, m_toolbar, toolbar);
}

void ZVFileSelectDialog::renderFilePane()
{
    renderToolbar();
    ZVRecordList::Parameters p = ZVPickerPanes::fileListParameters(_folderForFiles, _filesStore, _datapaging, _viewtype, { QStringLiteral("name") });
    p.ready = isCookieSettingsDone();
    p.selectedIds = _selectedFileRecordIds;
    p.simpleFilterImpl = m_searchFilter;
    p.onSelectionChanged = [this](const QStringList& ids) { _ON_FileSelectionChanged(ids); };
    p.onTap = [this] { _ON_FileListTap(); };
    p.onSelectAll = [this](bool checked) { _ON_FileDataTableSelectAll(checked); };
    const QString key = _folderForFiles.recordId() + u'|' + viewTypeName(_viewtype) + u'|' + QString::number(p.ready)
        + u'|' + QString::number(m_ready);
    // The key holds the folder, the view type and the two flags for loaded settings and start
    // position. Selection, search and focus are left out, so changing those does not change the
    // key.
    ZVPickerPanes::showList(m_fileList, m_fileListKey, key, p, m_fileContentLayout, QStringLiteral("fileList"));
}

ZVRecordList* ZVFileSelectDialog::folderList() const
{
    return m_folderList;
}

ZVRecordList* ZVFileSelectDialog::fileList() const
{
    return m_fileList;
}
