/*
 * Runs a two-pane browser of folders and files: gestures change the selection, focus, folder,
 * filters or settings held here, and a redraw signal lets the widgets read the new values. A
 * folder change first saves the settings, then asks for the root, swaps the folders, fetches both
 * panes and loads the settings that go with the new place. Answers arrive later, so counters tell
 * an overtaken one from the current one. Editing takes a server lock before a panel is launched,
 * and the focus decides whether folders or files are meant. initState must run before the
 * handlers, since it makes the paging store and the split controller they use unchecked.
 */
#include "base/applications/zv_file_system_app.h"
#include "base/slideouts/zv_record_panel_support.h"

#include "application/application_launcher_service.h"
#include "application/zv_application_scaffold.h"
#include "base/dialogs/zv_field_select_dialog.h"
#include "base/dialogs/zv_yes_no_dialog.h"
#include "base/sheets/zv_list_filter_edit_sheet.h"
#include "base/sheets/zv_list_filter_edit_sheet_state.h"
#include "core/factories/zv_widget_factory.h"
#include "core/flux/data_paging_store.h"
#include "core/flux/files_store.h"
#include "core/flux/folders_store.h"
#include "core/flux/future_helpers.h"
#include "core/flux/metadata_definitions_store.h"
#include "core/flux/record_store.h"
#include "core/flux/users_store.h"
#include "core/io/local_event_bus.h"
#include "core/metadata/dna_fields.h"
#include "core/mixins/zv_error_handling_mixin.h"
#include "core/mixins/zv_failure_report.h"
#include "core/models/zv_user_model.h"
#include "core/providers/melvane_providers.h"
#include "core/util/file_types.h"
#include "core/util/text_utilities.h"
#include "core/vo/record_reads.h"
#include "l10n/melvane_text.h"
#include "widgets/filters/zv_list_filter_simple.h"
#include "widgets/lists/zv_record_grid_view.h"
#include "widgets/lists/zv_record_list.h"
#include "widgets/lists/zv_record_tile_view.h"
#include "widgets/zv_folder_path.h"
#include "widgets/zv_split_view.h"

#include "pkg_core/extensions/guarded_future.h"
#include "pkg_core_vantle/utils/service_registry.h"
#include "pkg_melvane_api/api/entity_locks.h"
#include "pkg_melvane_api/api/file_persister.h"
#include "pkg_melvane_api/api/melvane.h"
#include "pkg_melvane_api/models/zv_api_user_model.h"
#include "pkg_rate_limit/zv_timer_source.h"

#include <QDebug>
#include <QPromise>
#include <QSet>
#include <QTimer>

Q_LOGGING_CATEGORY(lcZVFileSystemApp, "ZVFileSystemApp", QtWarningMsg)

namespace {

const QString kFolder = QStringLiteral("Folder");
const QString kFile = QStringLiteral("File");
constexpr int splitterSaveDelayMs = 300;

// A root record: its parent key is missing or empty.
bool isRootRecord(const DatabaseObject& record)
{
    const std::optional<QString> parent = record.parent();
    return !parent || parent->isEmpty();
}

// The list hands its selection in an order of its own; the ids held stay in the order the user chose them, those
// the report adds follow in its order, and those it no longer holds go.
QStringList inOrderOfSelection(const QStringList& held, const QStringList& reported)
{
    // With held [c, a, b] and reported [a, c, d] the first loop keeps c and a in the held order
    // and drops b, and the second adds d: the result is [c, a, d]. The sets only make the lookups
    // quick; the order comes from the two lists.
    const QSet<QString> now(reported.cbegin(), reported.cend());
    QStringList ordered;
    ordered.reserve(reported.size());
    for (const QString& id : held) {
        if (now.contains(id))
            ordered << id;
    }
    const QSet<QString> kept(ordered.cbegin(), ordered.cend());
    for (const QString& id : reported) {
        if (!kept.contains(id))
            ordered << id;
    }
    return ordered;
}

} // namespace

ZVFileSystemAppPayload ZVFileSystemAppPayload::parse(const QString& text)
{
    ZVFileSystemAppPayload payload;
    // Blank text leaves the payload at the defaults of its own type. The "--" label below is a
    // fallback for JSON that lacks a label, so it does not appear for an empty payload.
    if (text.trimmed().isEmpty())
        return payload;
    const JsonObjectV2 json = JsonObjectV2::fromJsonString(text);
    payload.readOnly = json.getBoolean(QStringLiteral("readOnly"));
    payload.label = json.getString(QStringLiteral("label"), QStringLiteral("--"));
    payload.path = json.getString(QStringLiteral("path"));
    payload.viewtype = json.getString(QStringLiteral("viewtype"));
    payload.fields = json.getStrings(QStringLiteral("fields"));
    return payload;
}

ViewType ZVFileSystemAppPayload::viewTypeOf(const QString& name)
{
    QString text = name;
    // Both "datagrid" and "grid" must lead to the same view, so the longer word is shortened
    // before the lookup. A name the lookup doesn't know falls back to the table. Stored settings
    // pass through here too, not just the payload.
    text.replace(QStringLiteral("datagrid"), QStringLiteral("grid"));
    return viewTypeFromName(text).value_or(ViewType::table);
}

// The app is the QObject parent, so this object is deleted with it. Without a timer source of the
// caller's own, the default one serves the delayed splitter save.
ZVFileSystemAppState::ZVFileSystemAppState(ZVFileSystemApp* app, ZVTimerSource* timers)
    : QObject(app)
    , m_app(app)
    , m_timers(timers ? timers : ZVTimerSource::defaultSource())
{ }

ZVFileSystemAppState::~ZVFileSystemAppState()
{
    dispose();
}

QString ZVFileSystemAppState::id() const
{
    return m_app ? m_app->id() : QString();
}

QString ZVFileSystemAppState::customerId() const
{
    const ZVApiUserModel* user = ServiceRegistry::find<ZVApiUserModel>();
    return user ? user->customerId() : QString();
}

bool ZVFileSystemAppState::isDutch() const
{
    return MelvaneText::of(m_app).isDutch();
}

void ZVFileSystemAppState::fireError(const QString& english, const QString& dutch) const
{
    if (LocalEventBus* bus = ServiceRegistry::find<LocalEventBus>())
        bus->ErrorEventHandling.FireError(isDutch() ? dutch : english);
}

// A folder record of the right class without an identity. It stands for the top level wherever a
// folder is expected, and isRecord() is what tells it from a stored folder.
DatabaseObject ZVFileSystemAppState::emptyFolder() const
{
    return DatabaseObject::forKlass(kFolder);
}

void ZVFileSystemAppState::initState()
{
    traceFileSystemApp("initState");
    const ZVApiUserModel* user = ServiceRegistry::find<ZVApiUserModel>();
    // The customer's name is part of the settings name, so that the choices made under one
    // customer are not applied under another.
    _cookieSettingsName = QStringLiteral("zv-file-system-app-") + (user ? user->customerName() : QString());
    _splitterWeight = 0.3;
    _slideoutOpen = false;
    _showInactive = false;
    _settingsPerRootFolder = true;
    _fixedRegio = false;
    _dnaRegio.clear();
    _rootFolder.clear();
    _focus = ZVFileSystemAppFocusMode::FOLDERS;
    _multipleSelect = true;
    _selectedFileRecordIds.clear();
    _selectedFolderRecordIds.clear();
    _isBusy = false;

    m_payload = ZVFileSystemAppPayload::parse(m_app ? m_app->payloadText() : QString());
    _readOnly = m_payload.readOnly;
    _viewtype = ZVFileSystemAppPayload::viewTypeOf(m_payload.viewtype);
    // "name" is put in front whatever the payload asks for. Should the payload name it as well,
    // the double goes when the settings are applied, which keeps the first of equal fields.
    _fields = QStringList { QStringLiteral("name") } + m_payload.fields;
    _filters.clear();

    _foldersStore = ServiceRegistry::find<FoldersStore>();
    _filesStore = ServiceRegistry::find<FilesStore>();
    m_definitions = ServiceRegistry::find<MetadataDefinitionsStore>();
    // Owned by this object as a QObject child. A folder change calls it without a null check, so
    // it has to exist before the first answer of _doUpdateFolders comes in.
    _datapaging = new DataPagingStore(this);
    _splitController = std::make_unique<ZVSplitController>(QList<double> { _splitterWeight, 1 - _splitterWeight });

    // Both panes start at the top level. The call below does its work only once control is back in
    // the event loop, so the rest of initState still runs before the first fetch.
    _folderForFolders = emptyFolder();
    _folderForFiles = emptyFolder();
    (void)_doUpdateFolders(_folderForFiles, _folderForFolders);

    // A fixed folder already in the cache starts a second folder change right here, which
    // overtakes the one above: that one then does nothing. If the folder has to be asked for
    // first, the top level is shown until the answer comes.
    _fixedFolder = !m_payload.path.isEmpty();
    if (_fixedFolder)
        startFixedFolder();

    // Needs m_definitions, set above, and must come after _dnaRegio was cleared, or the fixed
    // region would be wiped again.
    decideFixedRegio();

    if (LocalEventBus* bus = ServiceRegistry::find<LocalEventBus>()) {
        bus->ApplicationEventHandling.OnApplicationStarted(
            this, "fileSystemStarted", [this](const ZVApplicationStartedEvent& event) { trackStarted(event); });
        bus->ApplicationEventHandling.OnApplicationStopped(
            this, "fileSystemStopped", [this](const ZVApplicationStoppedEvent& event) { trackStopped(event); });
    }

    // These keys have no prefix. The load at the end writes the values once more, then with the
    // prefix that fits the folder and root of that moment.
    JsonObjectV2& settings = cookieSettings();
    settings.put(QStringLiteral("splitterWeight"), _splitterWeight);
    settings.put(QStringLiteral("showInactive"), _showInactive);
    settings.put(QStringLiteral("settingsPerRootFolder"), _settingsPerRootFolder);
    settings.put(QStringLiteral("multipleSelect"), _multipleSelect);
    settings.put(QStringLiteral("viewType"), viewTypeName(_viewtype));
    settings.put(QStringLiteral("fields"), textListValue(_fields));
    settings.put(QStringLiteral("filters"), ZVListFilterEditSheetState::rowsToJsonText(_filters));
    settings.put(QStringLiteral("dnaRegio"), _dnaRegio);
    (void)_doLoadCookieSettings();
}

void ZVFileSystemAppState::startFixedFolder()
{
    const QString path = m_payload.path;
    // Looked up anew at each call, so the same lambda can serve before and after the fetch. The
    // payload's path is used as the name of a folder without a parent.
    const auto found = [this, path]() -> std::optional<DatabaseObject> {
        return _foldersStore ? _foldersStore->fetchByName(std::nullopt, path) : std::nullopt;
    };
    // Shows the folder's files while the folder pane stays where it is. Selection and focus are
    // set in the callback because _doUpdateFolders clears the selection first; set before the
    // call, they would be lost.
    const auto go = [this](const DatabaseObject& folder) {
        const QString rid = folder.recordId();
        (void)_doUpdateFolders(folder, _folderForFolders, [this, rid] {
            if (!_selectedFolderRecordIds.contains(rid))
                _selectedFolderRecordIds.append(rid);
            _focus = ZVFileSystemAppFocusMode::FILES;
        });
    };
    if (const std::optional<DatabaseObject> folder = found()) {
        go(*folder);
        return;
    }
    // The top-level folders may not be cached yet on a first launch: ask once, then look again.
    if (!_foldersStore) {
        _doFetchFiles();
        return;
    }
    // The outcome of the fetch itself is not read: whether the folder is in the cache now decides.
    // A failed fetch therefore ends like an unknown name, with a file fetch for the folder already
    // shown.
    onSettled(_foldersStore->actions.fetch.call(std::nullopt), this, [this, found, go](QFuture<void>) {
        if (const std::optional<DatabaseObject> folder = found())
            go(*folder);
        else
            _doFetchFiles();
    });
}

void ZVFileSystemAppState::decideFixedRegio()
{
    // A region tied to the user wins over a stored one: with _fixedRegio set, loading the settings
    // leaves _dnaRegio alone. Without such a region the stored choice applies.
    const std::optional<QString> region = DnaFields::fixedRegionOfUser(m_definitions);
    if (!region)
        return;
    _fixedRegio = true;
    _dnaRegio = *region;
}

void ZVFileSystemAppState::dispose()
{
    // The destructor calls this as well, so an earlier explicit call must make the second one do
    // nothing.
    if (m_disposed)
        return;
    m_disposed = true;
    if (_filesStore)
        _filesStore->unwatch(this);
    if (_foldersStore)
        _foldersStore->unwatch(this);
    // The names must equal those given when initState connected; they are what the bus finds the
    // connections by.
    if (LocalEventBus* bus = ServiceRegistry::find<LocalEventBus>()) {
        bus->_disconnectNamed(this, "fileSystemStarted");
        bus->_disconnectNamed(this, "fileSystemStopped");
    }
    m_splitterSave.reset();
    // A zip or a recursive delete that still runs reports to nobody any more.
    for (const QString& address : m_talkBacks.keys())
        unsubscribeTalkBack(address);
    m_deleteStatus.reset();
}

// ---- derived values

QStringList ZVFileSystemAppState::_selectedRecordIds() const
{
    // The answer changes with the focus. Code that waits for the server must therefore take the
    // ids before it waits instead of asking again afterwards.
    return _isFocusOnFolders() ? _selectedFolderRecordIds : _selectedFileRecordIds;
}

bool ZVFileSystemAppState::_isFolderForFilesDNA() const
{
    // "DNA" is the name used unless the providers supply another. Only a top-level folder counts,
    // in any letter case: "dna" at the root does, a folder "DNA" inside another one does not.
    QString dna = QStringLiteral("DNA");
    if (auto* providers = ServiceRegistry::find<MelvaneProviders>(); providers && providers->folderProviderDna)
        dna = providers->folderProviderDna();
    return isRootRecord(_folderForFiles) && _folderForFiles.name().compare(dna, Qt::CaseInsensitive) == 0;
}

bool ZVFileSystemAppState::_isLockedByApproval() const
{
    if (!_foldersStore)
        return false;
    return _foldersStore->isLockedByApproval(_folderForFolders) || _foldersStore->isLockedByApproval(_folderForFiles);
}

bool ZVFileSystemAppState::_isLockedByApprovalAndNotTheOriginator() const
{
    // For files a lock on either shown folder is enough. For folders the selection must be exactly
    // one, and that one must not be the root of the approval: with the approval root itself
    // selected the answer is false although the lock holds.
    if (!_isFocusOnFolders())
        return _isLockedByApproval();
    return _isLockedByApproval() && _selectedFolderRecordIds.size() == 1 && _foldersStore
        && !_foldersStore->isLockedByApprovalRoot(_selectedFolderRecordIds.constFirst());
}

std::optional<QString> ZVFileSystemAppState::_getSelectedFolderName() const
{
    if (_selectedFolderRecordIds.isEmpty())
        return std::nullopt;
    const QString first = _selectedFolderRecordIds.constFirst();
    // The folder whose children are listed is not a choice from that list, so it yields no name,
    // just as an empty selection or a folder missing from the cache does.
    if (first == _folderForFolders.recordId() || !_foldersStore)
        return std::nullopt;
    const std::optional<DatabaseObject> folder = _foldersStore->fetch(first);
    if (!folder)
        return std::nullopt;
    return folder->name();
}

QString ZVFileSystemAppState::settingsPrefix() const
{
    // With root "Projects" and settings per root on, the prefix is "projects_" and the view type
    // is kept under "projects_viewType". With the option off, a shown folder "Drawings" gives
    // "drawings_". The root comes first, so folders below one root share their settings. The
    // prefix is worked out at each call and so changes as soon as the root, the folder or the
    // option does.
    if (!_rootFolder.isEmpty() && _settingsPerRootFolder)
        return (_rootFolder + u'_').toLower();
    if (!_folderForFiles.isEmpty())
        return (_folderForFiles.name() + u'_').toLower();
    return QString();
}

ZVFileSystemAppState::RecordFilter ZVFileSystemAppState::filterSlot(ZVFileSystemFilterType type) const
{
    return m_slots.at(size_t(type));
}

QList<DatabaseObject> ZVFileSystemAppState::folderPathEntries() const
{
    if (m_app && m_app->m_folderPath && !m_app->m_folderPath->path().isEmpty())
        return m_app->m_folderPath->path();
    // Without a path on screen (fixed folder, or before it has drawn): the same entries from the cache.
    QList<DatabaseObject> entries;
    // The first entry stands for the top level and has no identity. It counts in the depth that
    // _getFolderDependentComponent compares, so a folder directly under the top level has depth 2.
    DatabaseObject root = DatabaseObject::forKlass(kFolder);
    root.put(QStringLiteral("name"), isDutch() ? QStringLiteral("basis") : QStringLiteral("root"));
    entries << root;
    if (!_foldersStore || !_folderForFolders.isRecord())
        return entries;
    QList<DatabaseObject> chain;
    std::optional<DatabaseObject> next = _foldersStore->fetch(_folderForFolders.recordId());
    // Parents come from data, so a folder that leads back to itself must not keep the walk going:
    // it stops at the first id met twice.
    QSet<QString> seen;
    while (next && !seen.contains(next->recordId())) {
        seen.insert(next->recordId());
        // The walk goes upwards while the path reads downwards. From C in B in A it meets C, B, A,
        // and prepending yields A, B, C.
        chain.prepend(*next);
        const std::optional<QString> parent = next->parent();
        next = parent && !parent->isEmpty() ? _foldersStore->fetch(*parent) : std::nullopt;
    }
    return entries + chain;
}

// ---- focus and redraw

void ZVFileSystemAppState::redraw()
{
    emit redrawRequested();
}

void ZVFileSystemAppState::_doUpdateFocus(ZVFileSystemAppFocusMode mode)
{
    if (_focus == mode)
        return;
    _focus = mode;
    redraw();
}

void ZVFileSystemAppState::_ON_SlideoutOpened(bool open)
{
    traceFileSystemApp("_ON_SlideoutOpened");
    if (open == _slideoutOpen)
        return;
    _slideoutOpen = open;
    redraw();
}

void ZVFileSystemAppState::_doCloseDrawer()
{
    if (m_app && m_app->m_scaffold && m_app->m_scaffold->isDrawerOpen())
        m_app->m_scaffold->doCloseDrawerOrSlideout();
    redraw();
}

void ZVFileSystemAppState::trackStarted(const ZVApplicationStartedEvent& event)
{
    if (event.componentId == id()) {
        redraw();
        return;
    }
    // Starts of other applications come past here too. value() gives false for an id that launch
    // did not note as a slideout, so those are ignored.
    if (m_launchedAsSlideout.value(event.componentId)) {
        m_openSlideouts.insert(event.componentId);
        _ON_SlideoutOpened(true);
    }
}

void ZVFileSystemAppState::trackStopped(const ZVApplicationStoppedEvent& event)
{
    if (const auto held = m_standInLocks.constFind(event.componentId); held != m_standInLocks.cend()) {
        const QStringList ids = *held;
        m_standInLocks.erase(held);
        for (const QString& rid : ids)
            _doUnlockEntity(rid);
    }
    m_launchedAsSlideout.remove(event.componentId);
    // Several slideouts can be open at once: with two open, stopping one leaves the state open,
    // and only the last one closes it. An id that was not in the set changes nothing.
    if (m_openSlideouts.remove(event.componentId))
        _ON_SlideoutOpened(!m_openSlideouts.isEmpty());
}

// ---- navigation

QFuture<void> ZVFileSystemAppState::_doUpdateFolders(
    const DatabaseObject& forFiles, const DatabaseObject& forFolders, std::function<void()> fn)
{
    traceFileSystemApp("_doUpdateFolders");
    // The save must come before the swap. Its keys are built from the present root and folder, so
    // a save after the swap would put this folder's view under the next folder's prefix.
    _doSaveCookieSettings();
    _selectedFileRecordIds.clear();
    _selectedFolderRecordIds.clear();
    // If change 4 still waits when the user starts change 5, the answer to 4 finds the counter at
    // 5 and leaves the folders alone.
    const quint64 change = ++m_folderChange;
    // A QPromise can be moved but not copied, while take is copied into the callbacks below; the
    // shared pointer lets those copies finish one and the same promise.
    auto done = std::make_shared<QPromise<void>>();
    done->start();
    QFuture<void> future = done->future();

    const auto take = [this, change, forFiles, forFolders, fn, done](
                          const std::optional<DatabaseObject>& root, bool failed) {
        // An answer of a change that a later one has overtaken changes nothing.
        if (change != m_folderChange) {
            // Finished here as well, or whoever waits on the future of an overtaken change would
            // wait for ever.
            done->finish();
            return;
        }
        _rootFolder = root ? root->name() : QString();
        _folderForFolders = forFolders;
              // Another folder's files start at their first page, whichever page the last folder was left on.
              if (_folderForFiles.recordId() != forFiles.recordId())
                  _datapaging->actions.gotoFirstPage.call();
        _folderForFiles = forFiles;
        // The place for a caller to restore a selection: the old one has been cleared and the new
        // folders are set, but neither the fetches nor the redraw have begun.
        if (fn)
            fn();
        // The two fetches read the folders just set and the settings load reads the new prefix, so
        // these calls can't move above the assignments.
        _doFetchFolders();
        _doFetchFiles();
        (void)_doLoadCookieSettings();
        if (failed && m_app) {
            if (m_app->m_folderList)
                m_app->m_folderList->doRedraw();
            if (m_app->m_fileList)
                m_app->m_fileList->doRedraw();
        }
        redraw();
        done->finish();
    };
    if (!_foldersStore || !forFiles.isRecord()) {
        // Without a store or a stored folder there is no root to ask for. The swap still waits for
        // the event loop, so a caller finds the same order either way: first its own next lines,
        // then the change.
        QTimer::singleShot(0, this, [take] { take(std::nullopt, false); });
        return future;
    }
    // The new folder's files are awaited from here on, also while the server is slow to name its root: the last
    // folder's rows give way to the progress circle.
    if (forFiles.recordId() != _folderForFiles.recordId()) {
        // This only switches the busy state on. It ends in _doFetchFiles, which take calls for the
        // change that still counts.
        _isBusy = true;
        redraw();
    }
    onSettled(_foldersStore->fetchRoot(forFiles.recordId()), this,
        [take](QFuture<std::optional<DatabaseObject>> answer) {
            try {
                // result() throws what the request failed with. The folder then changes all the
                // same, but with an empty root name, so its settings fall under the folder's own
                // name instead of the root's.
                take(answer.result(), false);
            } catch (...) {
                take(std::nullopt, true);
            }
        });
    return future;
}

void ZVFileSystemAppState::_doFetchFolders()
{
    if (!_foldersStore)
        return;
    onSettled(_foldersStore->watchAndFetch(this, _folderForFolders), this, [](QFuture<void> fetched) {
        try {
            // The future has already settled, so this doesn't block; it is called because it
            // throws the stored exception of a failed fetch.
            fetched.waitForFinished();
        } catch (...) {
            (void)ZVErrorHandlingMixin::doReportErrorResult(std::current_exception());
        }
    });
}

void ZVFileSystemAppState::_doFetchFiles()
{
    _isBusy = true;
    // The region narrows the files of the DNA root folder only. Elsewhere the slot is emptied, or
    // files would be hidden by a region chosen for that folder.
    if (_isFolderForFilesDNA())
        _doInitDnaRegioListFilter();
    else
        _doClearDnaRegioListFilter();
    const quint64 fetch = ++m_filesFetch;
    const auto ended = [this, fetch] {
        // Only the folder shown now ends the busy state.
        if (fetch != m_filesFetch)
            return;
        _isBusy = false;
        redraw();
    };
    if (!_filesStore || !_folderForFiles.isRecord()) {
        // With no folder to show, the watch is set to none in place of the last folder.
        if (_filesStore)
            _filesStore->watch(this, std::nullopt);
        QTimer::singleShot(0, this, ended);
        return;
    }
    _filesStore->watch(this, _folderForFiles);
    onSettled(_filesStore->actions.fetch.call(_folderForFiles), this, [ended](QFuture<void> fetched) {
        try {
            fetched.waitForFinished();
        } catch (...) {
            (void)ZVErrorHandlingMixin::doReportErrorResult(std::current_exception());
        }
        // Reached after a failure too, so that the progress circle does not stay on once the error
        // has been reported.
        ended();
    });
    redraw();
}

void ZVFileSystemAppState::deselectLists(bool folders, bool files)
{
    // Without a redraw of their own: the folder change that follows redraws them.
    if (folders && m_app && m_app->m_folderList)
        m_app->m_folderList->doSelectNone(false);
    if (files && m_app && m_app->m_fileList)
        m_app->m_fileList->doSelectNone(false);
    _doUpdateFocus(ZVFileSystemAppFocusMode::FOLDERS);
}

void ZVFileSystemAppState::goInto(const std::optional<DatabaseObject>& folder)
{
    // An unknown folder leads to the top level.
    const DatabaseObject target = folder.value_or(emptyFolder());
    (void)_doUpdateFolders(target, target);
}

void ZVFileSystemAppState::_ON_FolderListTap()
{
    traceFileSystemApp("_ON_FolderListTap");
    _doUpdateFocus(ZVFileSystemAppFocusMode::FOLDERS);
}

void ZVFileSystemAppState::_ON_FolderSelectionChanged(const QStringList& ids)
{
    traceFileSystemApp("_ON_FolderSelectionChanged");
    deselectLists(false, true);
    // The ids are copied into the callback because _doUpdateFolders empties the selection before
    // it asks the server. The folder list still shows them selected, so they are put back once the
    // change is made.
    const auto restore = [this, ids] { _selectedFolderRecordIds = ids; };
    // With no folder selected the files pane falls back to the folder whose children are listed.
    // With several selected, the first one decides which files are shown.
    if (ids.isEmpty()) {
        (void)_doUpdateFolders(_folderForFolders.clone(), _folderForFolders, restore);
        return;
    }
    const std::optional<DatabaseObject> folder = _foldersStore ? _foldersStore->fetch(ids.constFirst()) : std::nullopt;
    (void)_doUpdateFolders(folder.value_or(emptyFolder()), _folderForFolders, restore);
}

void ZVFileSystemAppState::_ON_ChildFolderClick(const QString& id)
{
    traceFileSystemApp("_ON_ChildFolderClick");
    deselectLists(false, true);
    const std::optional<DatabaseObject> folder = _foldersStore ? _foldersStore->fetch(id) : std::nullopt;
    goInto(folder);
}

void ZVFileSystemAppState::_ON_ParentNavigatorClick(const DatabaseObject& folder)
{
    traceFileSystemApp("_ON_ParentNavigatorClick");
    deselectLists(true, true);
    const std::optional<QString> parentId = folder.parent();
    // A top-level folder has no parent id, and a parent may be missing from the cache. Both give
    // nullopt, which goInto turns into the top level.
    const std::optional<DatabaseObject> parent
        = _foldersStore && parentId && !parentId->isEmpty() ? _foldersStore->fetch(*parentId) : std::nullopt;
    goInto(parent);
}

void ZVFileSystemAppState::_ON_FolderItemInfo(const QString& id)
{
    traceFileSystemApp("_ON_FolderItemInfo");
    _doUpdateFocus(ZVFileSystemAppFocusMode::FOLDERS);
    const std::optional<DatabaseObject> folder = _foldersStore ? _foldersStore->fetch(id) : std::nullopt;
    if (!folder)
        return;
    (void)launch(QStringLiteral("zv-folder-record-viewer-slideout"), _doTransformRecord(*folder).toString(), true,
        false, false);
}

void ZVFileSystemAppState::_ON_FolderPathClick(const DatabaseObject& folder)
{
    traceFileSystemApp("_ON_FolderPathClick");
    deselectLists(true, true);
    // The path's top-level entry is a new record without "@rid": it stands for the top level.
    goInto(folder.isRecord() ? std::optional<DatabaseObject>(folder) : std::nullopt);
}

// ---- file pane

void ZVFileSystemAppState::_ON_FileSelectionChanged(const QStringList& ids)
{
    traceFileSystemApp("_ON_FileSelectionChanged");
    _focus = ZVFileSystemAppFocusMode::FILES;
    // The formatter, the batch connectors and the touch-up work through the files in this order.
    _selectedFileRecordIds = inOrderOfSelection(_selectedFileRecordIds, ids);
    redraw();
}

void ZVFileSystemAppState::_ON_FileListTap()
{
    traceFileSystemApp("_ON_FileListTap");
    _doUpdateFocus(ZVFileSystemAppFocusMode::FILES);
}

void ZVFileSystemAppState::_ON_FileDataTableSelectAll(bool checked)
{
    traceFileSystemApp("_ON_FileDataTableSelectAll");
    if (!m_app || !m_app->m_fileList)
        return;
    if (checked)
        m_app->m_fileList->doSelectAll();
    else
        m_app->m_fileList->doSelectNone();
}

void ZVFileSystemAppState::_ON_FileItemInfo(const QString& id)
{
    traceFileSystemApp("_ON_FileItemInfo");
    _doUpdateFocus(ZVFileSystemAppFocusMode::FILES);
    const std::optional<DatabaseObject> file = _filesStore ? _filesStore->fetch(id) : std::nullopt;
    if (!file)
        return;
    (void)launch(QStringLiteral("zv-file-record-viewer-slideout"), _doTransformRecord(*file).toString(), true, false,
        false, QStringLiteral("{\"readOnly\":true}"));
}

QFuture<void> ZVFileSystemAppState::_ON_FileItemContent(
    const QString& id, const QString& name, const QString& contentType)
{
    traceFileSystemApp("_ON_FileItemContent");
    _doUpdateFocus(ZVFileSystemAppFocusMode::FILES);
    FilePersisterExistsParameters parameters;
    parameters.customer(customerId());
    parameters.folder(_folderForFiles.recordId());
    parameters.name(name);
    parameters.withPhysicalFile(true);
    // Each content type has a viewer of its own: "pdf" gives
    // "zv-file-content-viewer-pdf-slideout". The tag is made before the question is asked and
    // carried along to the answer.
    const QString tag = QStringLiteral("zv-file-content-viewer-") + contentType + QStringLiteral("-slideout");
    return guarded(this, Melvane::_singleton().FilePersister().Exists(parameters))
        .then([this, id, name, tag](QFuture<FilePersisterExistsResult> answered) {
            bool exists = false;
            try {
                exists = answered.result().exists();
            } catch (...) {
                // A question that failed says nothing of the file: the user is told what went wrong.
                const bool dutch = isDutch();
                ZVFailureReport::tellWithin(dutch
                        ? QStringLiteral("De inhoud van '") + name + QStringLiteral("' kon niet worden geopend")
                        : QStringLiteral("The content of '") + name + QStringLiteral("' could not be opened"),
                    std::current_exception(), dutch);
                return;
            }
            if (!exists) {
                fireError(QStringLiteral("Physical file '") + name + QStringLiteral("' does not exist"),
                    QStringLiteral("Fysiek bestand '") + name + QStringLiteral("' bestaat niet"));
                return;
            }
            (void)launch(tag, id, true, false, false);
        });
}

void ZVFileSystemAppState::_ON_LimitSelectChanged(const QString& value)
{
    traceFileSystemApp("_ON_LimitSelectChanged");
    bool ok = false;
    // "25" sets 25 rows a page. Text that is no number, zero and negative numbers all give 10, so
    // the page length is always positive.
    const qint64 length = value.trimmed().toLongLong(&ok, 10);
    _datapaging->actions.setPageLength.call(ok && length > 0 ? length : 10);
}

void ZVFileSystemAppState::_ON_ViewTypeChanged(ViewType viewtype)
{
    traceFileSystemApp("_ON_ViewTypeChanged");
    _viewtype = viewtype;
    redraw();
    _doSaveCookieSettings();
}

void ZVFileSystemAppState::_ON_FieldSelectClick()
{
    traceFileSystemApp("_ON_FieldSelectClick");
    if (m_app)
        m_app->openFieldSelect();
}

void ZVFileSystemAppState::_ON_FilterEditClick()
{
    traceFileSystemApp("_ON_FilterEditClick");
    if (m_app)
        m_app->openFilterSheet();
}

void ZVFileSystemAppState::_ON_ListFilter(const RecordFilter& filter)
{
    traceFileSystemApp("_ON_ListFilter");
    // The rows are read back from the sheet because they are what the settings store; a filter
    // function can't be saved. Without a sheet there are no rows.
    _filters = m_app && m_app->m_filterSheet ? m_app->m_filterSheet->filters() : Rows {};
    _doUpdateFileListFilters(ZVFileSystemFilterType::sheet, ZVListFilterEditSheetState::bind(filter, _filters));
    redraw();
}

void ZVFileSystemAppState::_ON_ListFilterSimple(const RecordFilter& filter)
{
    qCDebug(lcZVFileSystemApp) << "filter on: simple";
    // Kept in its own slot and not in _filters, so this filter works beside the sheet's and is not
    // part of the saved settings.
    _doUpdateFileListFilters(ZVFileSystemFilterType::simple, filter);
}

void ZVFileSystemAppState::_ON_SelectAllClick()
{
    traceFileSystemApp("_ON_SelectAllClick");
    if (m_app && m_app->m_fileList)
        m_app->m_fileList->doSelectAll();
}

void ZVFileSystemAppState::_ON_SelectNoneClick()
{
    traceFileSystemApp("_ON_SelectNoneClick");
    if (m_app && m_app->m_fileList)
        m_app->m_fileList->doSelectNone();
}

void ZVFileSystemAppState::_ON_ToggleSelectionClick()
{
    traceFileSystemApp("_ON_ToggleSelectionClick");
    if (m_app && m_app->m_fileList)
        m_app->m_fileList->doSelectInverted();
}

void ZVFileSystemAppState::_ON_OptionChanged(const QString& option, bool value)
{
    traceFileSystemApp("_ON_OptionChanged");
    if (option == QLatin1String("multipleSelect"))
        _multipleSelect = value;
    else if (option == QLatin1String("showInactive"))
        _showInactive = value;
    else if (option == QLatin1String("settingsPerRootFolder"))
        _settingsPerRootFolder = value;
    redraw();
    // Saved after the assignment on purpose: switching settingsPerRootFolder changes the prefix,
    // so the present view is written under the keys that count from now on. An option of another
    // name changes no value but still gets here.
    _doSaveCookieSettings();
}

void ZVFileSystemAppState::_doUpdateFileListFilters(ZVFileSystemFilterType type, RecordFilter filter)
{
    m_slots.at(size_t(type)) = std::move(filter);
    // A function can't be compared with the one before it, so the raised version is the sign that
    // the filters have changed. Replacing one slot leaves the others as they were.
    ++m_filterVersion;
    redraw();
}

bool ZVFileSystemAppState::isSheetFilterActive() const
{
    // A list that isn't empty doesn't prove that the user filters: loading settings without rows
    // puts a default row in. Hence the look at whether the first row is valid.
    return !_filters.isEmpty() && _filters.constFirst().isValid();
}

// ---- settings

void ZVFileSystemAppState::writeSettings(JsonObjectV2& settings) const
{
    const QString p = settingsPrefix();
    // These two are shared by all folders. settingsPerRootFolder can't have a prefix, since the
    // prefix itself depends on it; the other keys follow the root or folder.
    settings.put(QStringLiteral("splitterWeight"), _splitterWeight);
    settings.put(QStringLiteral("settingsPerRootFolder"), _settingsPerRootFolder);
    settings.put(p + QStringLiteral("showInactive"), _showInactive);
    settings.put(p + QStringLiteral("multipleSelect"), _multipleSelect);
    settings.put(p + QStringLiteral("viewType"), viewTypeName(_viewtype));
    settings.put(p + QStringLiteral("fields"), textListValue(_fields));
    settings.put(p + QStringLiteral("filters"), ZVListFilterEditSheetState::rowsToJsonText(_filters));
    settings.put(p + QStringLiteral("dnaRegio"), _dnaRegio);
}

void ZVFileSystemAppState::_doSaveCookieSettings()
{
    // As long as this is false nothing is written, which keeps the starting values of initState
    // from replacing what the user stored earlier.
    if (!isCookieSettingsDone())
        return;
    traceFileSystemApp("_doSaveCookieSettings");
    writeSettings(cookieSettings());
    (void)doSaveCookieSettings();
    redraw();
}

QFuture<void> ZVFileSystemAppState::_doLoadCookieSettings()
{
    traceFileSystemApp("_doLoadCookieSettings");
    // Puts the values in use under the prefix of the folder now shown, so the document has an
    // entry for each of them when the load begins, also for a folder visited for the first time.
    writeSettings(cookieSettings());
    const quint64 load = ++m_settingsLoad;
    auto done = std::make_shared<QPromise<void>>();
    done->start();
    QFuture<void> future = done->future();
    onSettled(doLoadCookieSettings(this), this, [this, load, done](QFuture<JsonObjectV2>) {
        // A load that a later folder change overtook leaves the document to that one.
        if (load == m_settingsLoad)
            _ON_CookieSettings(cookieSettings());
        done->finish();
    });
    redraw();
    return future;
}

void ZVFileSystemAppState::_ON_CookieSettings(const JsonObjectV2& settings)
{
    traceFileSystemApp("_ON_CookieSettings");
    // A value is taken only if it has the expected type; a missing or odd one leaves the present
    // value in place. The same goes for the single values below.
    const JsonValue weight = settings[QStringLiteral("splitterWeight")];
    if (weight.isNumber())
        _splitterWeight = weight.toDouble();
    const JsonValue perRoot = settings[QStringLiteral("settingsPerRootFolder")];
    if (perRoot.isBool())
        _settingsPerRootFolder = perRoot.toBool();
    // Worked out only after settingsPerRootFolder was read above, because that option decides
    // whether the keys below start with the root's name or the folder's.
    const QString p = settingsPrefix();
    if (const JsonValue v = settings[p + QStringLiteral("showInactive")]; v.isBool())
        _showInactive = v.toBool();
    if (const JsonValue v = settings[p + QStringLiteral("multipleSelect")]; v.isBool())
        _multipleSelect = v.toBool();
    if (const JsonValue v = settings[p + QStringLiteral("viewType")]; v.isString())
        _viewtype = ZVFileSystemAppPayload::viewTypeOf(v.toText());

    QStringList fields = settings.containsKey(p + QStringLiteral("fields"))
        ? settings.getStrings(p + QStringLiteral("fields"))
        : _fields;
    // The payload's fields are always added. Stored [name, size] with payload [size, owner]
    // becomes [name, size, owner]: the first of equal fields stays, so the stored order leads.
    fields += m_payload.fields;
    fields.removeDuplicates();
    // Which fields are excluded depends on the view type, so this must follow the reading of
    // viewType. It comes after the payload's fields were added and so applies to them too.
    if (m_definitions) {
        for (const QString& excluded : m_definitions->fetchExcludedViewerFieldsForViewType(_viewtype))
            fields.removeAll(excluded);
    }
    _fields = fields;

    if (settings.containsKey(p + QStringLiteral("filters"))) {
        Rows rows = ZVListFilterEditSheetState::rowsFromJsonText(settings.getString(p + QStringLiteral("filters")))
                        .value_or(Rows {});
        // Text that can't be read and an empty list both end here, so _filters holds at least one
        // row for the sheet to show.
        if (rows.isEmpty())
            rows << ZVListFilterEditSheetState::defaultRow();
        _filters = rows;
    }

    // Neither pane can vanish: a stored 0.97 becomes 0.9, which leaves 0.1 for the other side. The
    // two weights always add up to 1.
    _splitterWeight = std::clamp(_splitterWeight, 0.1, 0.9);
    // The split view keeps the controller it was made with: the weights change in place.
    _splitController->setWeights({ _splitterWeight, 1 - _splitterWeight });
    if (!_fixedRegio) {
        if (const JsonValue v = settings[p + QStringLiteral("dnaRegio")]; v.isString())
            _dnaRegio = v.toText();
    }
    // The filter keeps a copy of the rows. Later edits of _filters do not reach it until a new
    // filter is put in the slot.
    const Rows rows = _filters;
    _doUpdateFileListFilters(ZVFileSystemFilterType::sheet,
        [rows](const QList<DatabaseObject>& records, const std::optional<Rows>&) {
            return ZVListFilterEditSheetState::doApplyFilter(records, rows);
        });
    _doInitDnaRegioListFilter();
    redraw();
}

void ZVFileSystemAppState::_ON_SplitterChanged(const QList<double>& weights)
{
    traceFileSystemApp("_ON_SplitterChanged");
    // A hidden app may be laid out at sizes that say nothing of the user's wish, so weights
    // reported while it is not visible are not stored.
    if (weights.isEmpty() || !m_app || !m_app->isVisible())
        return;
    _splitterWeight = weights.constFirst();
    if (_splitController)
        _splitController->setWeights({ _splitterWeight, 1 - _splitterWeight });
    // One save per burst of moves.
    m_splitterSave = m_timers->startOneShot(splitterSaveDelayMs, [this] {
        m_splitterSave.reset();
        _doSaveCookieSettings();
    });
}

// ---- DNA region

QString ZVFileSystemAppState::_getNormalizedDnaRegio(const QString& value)
{
    return DnaFields::normalizedRegion(value);
}

void ZVFileSystemAppState::_doNormalizeDnaRegio(const QString& value)
{
    _dnaRegio = _getNormalizedDnaRegio(value);
}

std::optional<DatabaseObject> ZVFileSystemAppState::regioDefinition() const
{
    return m_definitions ? m_definitions->fetchByName(DnaFields::regionField()) : std::nullopt;
}

ZVFileSystemAppState::RecordFilter ZVFileSystemAppState::dnaRegioFilter() const
{
    // Copies of this filter are handed out and may live longer than this object, hence the guarded
    // pointer. The region is read when the filter runs, not when it is made; with no region, or
    // the object gone, the records pass unchanged.
    QPointer<const ZVFileSystemAppState> self(this);
    return [self](const QList<DatabaseObject>& records, const std::optional<Rows>&) {
        if (!self || self->_dnaRegio.isEmpty())
            return records;
        return DnaFields::inRegion(records, self->_dnaRegio);
    };
}

void ZVFileSystemAppState::_doInitDnaRegioListFilter()
{
    _doUpdateFileListFilters(ZVFileSystemFilterType::regio, dnaRegioFilter());
}

void ZVFileSystemAppState::_doClearDnaRegioListFilter()
{
    // An empty slot needs no clearing. Returning here keeps the version as it is, so opening one
    // ordinary folder after another doesn't make the list filter anew for nothing.
    if (!m_slots.at(size_t(ZVFileSystemFilterType::regio)))
        return;
    _doUpdateFileListFilters(ZVFileSystemFilterType::regio, {});
}

void ZVFileSystemAppState::_ON_DnaRegioChanged(const JsonValue& value)
{
    traceFileSystemApp("_ON_DnaRegioChanged");
    // Another region can hide files that are selected now. The selection is emptied first, so that
    // an edit does not touch files that are no longer in view.
    if (m_app && m_app->m_fileList)
        m_app->m_fileList->doSelectNone();
    _doNormalizeDnaRegio(value.isNull() ? QString() : value.toText());
    // The list reads the region each time it filters: a new filter version makes it filter again.
    ++m_filterVersion;
    redraw();
    _doSaveCookieSettings();
}

// ---- editing and locking

std::optional<DatabaseObject> ZVFileSystemAppState::cachedOfFocus(const QString& id) const
{
    if (_isFocusOnFolders())
        return _foldersStore ? _foldersStore->fetch(id) : std::nullopt;
    return _filesStore ? _filesStore->fetch(id) : std::nullopt;
}

template <typename Parameters> Parameters ZVFileSystemAppState::lockParameters(const QString& id) const
{
    // Without a signed-in user the three identity values go out empty. The class comes from the
    // focus and not from the id, so the focus must fit the id at the time of the call.
    const ZVApiUserModel* user = ServiceRegistry::find<ZVApiUserModel>();
    Parameters parameters;
    parameters.customer(user ? user->customerId() : QString());
    parameters.sessionId(user ? user->sessionId() : QString());
    parameters.user(user ? user->userId() : QString());
    parameters.klass(_isFocusOnFolders() ? kFolder : kFile);
    parameters.id(id);
    return parameters;
}

void ZVFileSystemAppState::withFocus(bool folders, const std::function<void()>& fn)
{
    // Lets code that runs on a late answer work with the focus the request had, though the user
    // may have moved on. No redraw takes place, so the change doesn't show. It covers only what fn
    // does before it returns; work that fn leaves for later sees the restored focus.
    const ZVFileSystemAppFocusMode focus = _focus;
    _focus = folders ? ZVFileSystemAppFocusMode::FOLDERS : ZVFileSystemAppFocusMode::FILES;
    fn();
    _focus = focus;
}

bool ZVFileSystemAppState::_checkSelectionNotEmpty()
{
    if (!_selectedRecordIds().isEmpty())
        return true;
    fireError(QStringLiteral("Select something first"), QStringLiteral("Selecteer eerst iets"));
    return false;
}

bool ZVFileSystemAppState::_checkSelectionNotLocked()
{
    const QStringList ids = _selectedRecordIds();
    if (ids.isEmpty())
        return true;
    // A quick check against the cache, and of the first record only. A record missing from the
    // cache passes, because the server decides when the lock is asked for. An empty selection
    // passes too, so the check for emptiness has to come first.
    const std::optional<DatabaseObject> first = cachedOfFocus(ids.constFirst());
    if (first && first->isLocked()) {
        fireError(QStringLiteral("Item is locked"), QStringLiteral("Element is vergrendeld"));
        return false;
    }
    return true;
}

QFuture<QString> ZVFileSystemAppState::_doLockEntity(const QString& id)
{
    return RecordStore::takeLock(lockParameters<EntityLocksLockParameters>(id))
        .then([](const EntityLocksLockResult& result) { return result.id(); });
}

void ZVFileSystemAppState::_doLockAllEntities(std::function<void(const QStringList&)> then)
{
    // One lock is asked for per record, all at the same time, and the last answer decides: either
    // every lock was granted and then gets the ids, or the granted ones are returned and the user
    // is told. Ids and focus are fixed here because both may change meanwhile.
    const QStringList ids = _selectedRecordIds();
    const bool folders = _isFocusOnFolders();
    struct Outcome
    {
        // One place per requested id, so the order of the selection survives whatever order the
        // answers have: for [a, b, c] answered as c, a, b the result is still a, b, c. A place
        // without a value is a refusal.
        QList<std::optional<QString>> granted;
        qsizetype pending = 0;
        bool refused = false;
        // Each refused record, as the list names it, with the reason in the user's language.
        QStringList refusals;
        // The server's own words of those reasons that leave them out.
        QStringList serverTexts;
    };
    auto outcome = std::make_shared<Outcome>();
    outcome->granted.resize(ids.size());
    outcome->pending = ids.size();
    // No request means no answer that could count down to zero, so the callback is called
    // directly.
    if (ids.isEmpty()) {
        then({});
        return;
    }
    const bool dutch = isDutch();
    const auto settle = [this, outcome, then, folders, dutch] {
        // With three records the count goes 3, 2, 1, 0, and only the call that reaches 0 goes on.
        // A refusal therefore doesn't stop the others early: locks granted after it must be known
        // to be given back.
        if (--outcome->pending > 0)
            return;
        QStringList locked;
        for (const std::optional<QString>& id : outcome->granted) {
            if (id)
                locked << *id;
        }
        if (!outcome->refused) {
            then(locked);
            return;
        }
        // Only what this session was granted is given back: the refused records are another session's.
        withFocus(folders, [this, &locked] {
            for (const QString& id : locked)
                _doUnlockEntity(id);
        });
        // The user learns which records stood in the way, and why: another user's lock names its holder.
        const QString which = QStringLiteral(": ") + outcome->refusals.join(QStringLiteral(", "));
        if (LocalEventBus* bus = ServiceRegistry::find<LocalEventBus>())
            bus->ErrorEventHandling.FireError((dutch ? QStringLiteral("Niet alle records konden worden vergrendeld")
                                                     : QStringLiteral("Not all entities could be locked"))
                    + which,
                outcome->serverTexts.isEmpty() ? std::nullopt : std::optional(outcome->serverTexts.join(u'\n')));
    };
    // Only used to name a refused record. The store may be gone when the answer arrives, hence the
    // guarded pointer; the record's id then stands in for its name.
    QPointer<EntityStore> store
        = folders ? static_cast<EntityStore*>(_foldersStore.data()) : static_cast<EntityStore*>(_filesStore.data());
    for (qsizetype i = 0; i < ids.size(); ++i) {
        onSettled(_doLockEntity(ids.at(i)), this,
            [outcome, settle, i, rid = ids.at(i), store, dutch](QFuture<QString> answer) {
                try {
                    outcome->granted[i] = answer.result();
                } catch (...) {
                    outcome->refused = true;
                    const std::optional<DatabaseObject> record = store ? store->fetch(rid) : std::nullopt;
                    const QString name = record ? record->name() : rid;
                    const ServerReason reason = ZVFailureReport::reasonOf(std::current_exception(), dutch);
                    outcome->refusals << name + QStringLiteral(" (") + reason.message + u')';
                    if (reason.serverText)
                        outcome->serverTexts << name + QStringLiteral(": ") + *reason.serverText;
                }
                // Outside the try block, so a refusal counts as an answer as well; otherwise the
                // count would never reach zero and neither the callback nor the message would
                // follow.
                settle();
            });
    }
}

void ZVFileSystemAppState::_doUnlockEntity(const QString& id)
{
    // The class is that of the focus at this moment. After a wait, call this inside withFocus, or
    // a folder's id could be sent as that of a file.
    RecordPanels::unlock(_isFocusOnFolders() ? kFolder : kFile, id);
}

void ZVFileSystemAppState::_doUnlockAllEntities()
{
    for (const QString& id : _selectedRecordIds())
        _doUnlockEntity(id);
}

DatabaseObject ZVFileSystemAppState::_doTransformRecord(const DatabaseObject& record) const
{
    // A copy: the cache keeps the record as the server sent it.
    DatabaseObject copy = DatabaseObject(record).clone();
    // The panel shows what this list names, so the definitions of the three common fields are
    // added where the record's own list lacks them. One that isn't cached is logged and left out,
    // and none is added twice.
    QStringList definitions = RecordReads::metadataDefinitions(copy);
    for (const QString& name : { QStringLiteral("active"), QStringLiteral("name"), QStringLiteral("sortKey") }) {
        const std::optional<DatabaseObject> definition = m_definitions ? m_definitions->fetchByName(name) : std::nullopt;
        if (!definition) {
            qCWarning(lcZVFileSystemApp).noquote() << name + QStringLiteral(" is absent");
            continue;
        }
        const QString rid = definition->recordId();
        if (!rid.isEmpty() && !definitions.contains(rid))
            definitions << rid;
    }
    copy.put(QStringLiteral("metadataDefinitions"), textListValue(definitions));
    return copy;
}

QString ZVFileSystemAppState::_getFolderDependentComponent(const QString& choice) const
{
    // A choice is a list of parts split by commas: a plain tag, or a folder name with an optional
    // depth in brackets, a colon and a tag. Text with neither comma nor colon is already a tag.
    if (!choice.contains(u',') && !choice.contains(u':'))
        return choice;
    const QList<DatabaseObject> path = folderPathEntries();
    const qsizetype depth = path.size();
    const QString filesFolder = _folderForFiles.name();
    // Later parts override earlier ones. Take "a,Reports[>2]:b" with the path root, Archive,
    // Reports: "a" is set first, then the depth 3 is more than 2 and the name fits, so "b" wins. A
    // plain tag therefore belongs in front as the default.
    QString candidate = choice;
    for (const QString& part : choice.split(u',')) {
        if (!part.contains(u':')) {
            candidate = part;
            continue;
        }
        const QString head = part.section(u':', 0, 0);
        const QString tag = part.section(u':', 1, 1);
        const qsizetype bracket = head.indexOf(u'[');
        const QString name = bracket >= 0 ? head.left(bracket) : head;
        QString level;
        if (bracket >= 0) {
            const qsizetype close = head.indexOf(u']', bracket);
            // For "Reports[>2]" this yields ">2". Without a closing bracket the rest of the text
            // is taken as the level.
            level = close >= 0 ? head.mid(bracket + 1, close - bracket - 1) : head.mid(bracket + 1);
        }
        bool folderHolds = false;
        for (const DatabaseObject& entry : path) {
            if (entry.name().compare(name, Qt::CaseInsensitive) == 0) {
                folderHolds = true;
                break;
            }
        }
        if (!folderHolds)
            folderHolds = filesFolder.compare(name, Qt::CaseInsensitive) == 0;
        bool levelHolds = level.isEmpty();
        if (!levelHolds) {
            bool ok = false;
            const qsizetype n = level.mid(1).toLongLong(&ok);
            const QChar op = level.at(0);
            // The first character is the operator, the rest the number: "<3" holds for depths 1
            // and 2. If the rest is no number the condition fails, and so does an operator other
            // than <, = or >.
            if (ok) {
                levelHolds = (op == u'<' && depth < n) || (op == u'=' && depth == n) || (op == u'>' && depth > n);
            }
        }
        if (folderHolds && levelHolds)
            candidate = tag;
    }
    return candidate;
}

QString ZVFileSystemAppState::editorTagOf(const QString& baseTag, const QString& fileType, bool asApplication)
{
    // The type goes in before the last part of the tag. From "zv-file-record-editor-slideout" and
    // "docx" come "zv-file-record-editor-docx-slideout" for a panel and
    // "zv-file-record-editor-docx-app" for an application. The base tag needs a dash for this to
    // work.
    const qsizetype dash = baseTag.lastIndexOf(u'-');
    return baseTag.left(dash) + u'-' + fileType + (asApplication ? QStringLiteral("-app") : baseTag.mid(dash));
}

void ZVFileSystemAppState::_ON_EditClick()
{
    traceFileSystemApp("_ON_EditClick");
    _doCloseDrawer();
    // The order matters: an empty selection passes the lock check, and lockFirstThen takes the
    // first id without asking whether there is one.
    if (!_checkSelectionNotEmpty() || !_checkSelectionNotLocked())
        return;
    const QStringList ids = _selectedRecordIds();
    if (ids.size() == 1) {
        lockFirstThen([this](const DatabaseObject& record) { openEditorForOne(record); });
        return;
    }
    // The batch editor starts only when every record was locked. The ids go along twice: in the
    // payload for the editor, and as the locks that launch may have to remember.
    _doLockAllEntities([this](const QStringList& locked) {
        JsonObjectV2 parameters;
        parameters.put(QStringLiteral("ids"), textListValue(locked));
        parameters.put(QStringLiteral("fields"), textListValue(_fields));
        (void)launch(QStringLiteral("zv-batch-record-editor-slideout"), parameters.toString(), true, true, false, {},
            locked);
    });
}

void ZVFileSystemAppState::lockFirstThen(std::function<void(const DatabaseObject& record)> then)
{
    // Noted before the request, since a click in the other pane while it runs would make the
    // answer look in the wrong store and unlock under the wrong class.
    const bool folders = _isFocusOnFolders();
    onSettled(_doLockEntity(_selectedRecordIds().constFirst()), this, [this, folders, then](QFuture<QString> answer) {
        QString locked;
        try {
            locked = answer.result();
        } catch (...) {
            (void)ZVErrorHandlingMixin::doReportErrorResult(std::current_exception());
            return;
        }
        const std::optional<DatabaseObject> record = folders
            ? (_foldersStore ? _foldersStore->fetch(locked) : std::nullopt)
            : (_filesStore ? _filesStore->fetch(locked) : std::nullopt);
        if (!record) {
            // Nothing opens that would release it: the record left the cache meanwhile.
            withFocus(folders, [this, &locked] { _doUnlockEntity(locked); });
            return;
        }
        // The callback asks the focus which kind of editor to open, so it runs under the focus of
        // the click.
        withFocus(folders, [&then, &record] { then(*record); });
    });
}

void ZVFileSystemAppState::openEditorForOne(const DatabaseObject& record)
{
    if (_isFocusOnFolders()) {
        (void)launch(QStringLiteral("zv-folder-record-editor-slideout"), _doTransformRecord(record).toString(), true,
            true, false, {}, { record.recordId() });
        return;
    }
    const QString type = record.fileType();
    const QString base = QStringLiteral("zv-file-record-editor-slideout");
    // From special to general: a type with its own application opens there, in some cases after a
    // question; a type with its own panel opens that at full width; the rest, and files without a
    // valid type, get the common editor panel.
    if (FileTypes::hasValidFileType(record) && FileTypes::hasEditorApp(type)) {
        if (FileTypes::mustAskForEditor(type))
            doEditFileWithQuestion(record);
        else
            doEditFileExternalWith(record, editorTagOf(base, type, true));
        return;
    }
    if (FileTypes::hasValidFileType(record) && FileTypes::hasSlideoutApp(type)) {
        doEditFileWith(record, editorTagOf(base, type, false), true);
        return;
    }
    doEditFileWith(record, base, false);
}

// The tag may be a choice that depends on the folder, so it is resolved against the current path
// before the launch. The record's id goes along as the lock the panel holds.
void ZVFileSystemAppState::doEditFileWith(const DatabaseObject& record, const QString& tag, bool fullWidth)
{
    (void)launch(_getFolderDependentComponent(tag), _doTransformRecord(record).toString(), true, true, fullWidth, {},
        { record.recordId() });
}

void ZVFileSystemAppState::doEditFileExternalWith(const DatabaseObject& record, const QString& tag)
{
    (void)launch(tag, _doTransformRecord(record).toString(), false, false, false, {}, { record.recordId() });
}

void ZVFileSystemAppState::doEditFileWithQuestion(const DatabaseObject& record)
{
    const QString type = record.fileType();
    // Taken once and copied into the dialog's texts, which are functions the dialog calls itself,
    // possibly after this method has returned.
    const bool dutch = isDutch();
    QFuture<QString> answer = ZVYesNoDialog::open(m_app,
        { .header = [dutch] { return dutch ? QStringLiteral("Bewerken") : QStringLiteral("Edit"); },
            .question =
                [dutch, type] {
                    return dutch ? QStringLiteral("Bewerken als '") + type + u'\''
                                 : QStringLiteral("Edit as '") + type + u'\'';
                },
            .icon = ZVIcons::edit });
    onSettled(answer, this, [this, record, type](QFuture<QString> done) {
        QString result;
        try {
            result = done.result();
        } catch (...) {
            return;
        }
        qDebug().noquote() << QStringLiteral("EDIT DIALOG RETURNED ") + result;
        // "yes" leads to the type's own application, "no" to the common editor panel in this app.
        if (result == QLatin1String("yes"))
            doEditFileExternalWith(
                record, editorTagOf(QStringLiteral("zv-file-record-editor-slideout"), type, true));
        else if (result == QLatin1String("no"))
            doEditFileWith(record, QStringLiteral("zv-file-record-editor-slideout"), false);
    });
}

QString ZVFileSystemAppState::launch(const QString& tag, const QString& payload, bool asSlideout, bool modal,
    bool fullWidth, const QString& pushValue, const QStringList& lockedIds)
{
    const QString componentId = newUuid();
    QString shownTag = tag;
    const bool known = ZVWidgetFactory::tags().contains(tag);
    if (!known && asSlideout) {
        // Panels not built yet open the stand-in, which shows what the panel would get.
        shownTag = ZVWidgetFactory::tagOf(QStringLiteral("ZVUnknownSlideout"));
    }
    // An unknown tag has no editor that would release the locks, so they are kept under the new
    // component's id until trackStopped sees it end. For a known tag they are not kept here.
    if (!known && !lockedIds.isEmpty())
        m_standInLocks.insert(componentId, lockedIds);
    // Noted before the launch, because trackStarted looks the id up to tell this app's slideouts
    // from other applications.
    if (asSlideout)
        m_launchedAsSlideout.insert(componentId, true);
    LocalEventBus* bus = ServiceRegistry::find<LocalEventBus>();
    if (!bus)
        return componentId;
    // It goes with the bus it talks to, should the session end before its start is due.
    auto* launcher = new ApplicationLauncherService(bus, bus);
    // A slideout is launched in the name of this app, which is also its parent; an application of
    // its own goes by its new id and has no parent. In both cases info carries the new id, and the
    // start and stop events are matched against that one.
    launcher->componentId = asSlideout ? id() : componentId;
    launcher->info = ZVApplicationInfo { .parentId = asSlideout ? std::optional<QString>(id()) : std::nullopt,
        .componentId = componentId,
        .componentTag = shownTag,
        .payload = payload,
        .pushValue = pushValue,
        .modal = modal,
        .fullWidth = fullWidth };
    launcher->doLaunch();
    return componentId;
}
