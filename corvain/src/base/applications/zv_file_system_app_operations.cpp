/*
 * Decides which drawer entries the user sees and carries out adding, duplicating, copying, moving,
 * transferring and deleting. Small gate methods combine focus, selection, approval lock, user
 * groups and REST mode, and building the drawer asks them for each entry. Downloads and deletes
 * watch for a lost connection, so a late answer is ignored once the loss has been told. Deletes go
 * from lock to question to request, and the locks are released when the delete is refused or
 * fails. Long server jobs report their progress over a talk-back address that exists for that job
 * alone.
 */
#include "base/applications/zv_file_system_app.h"

#include "application/zv_application_scaffold.h"
#include "base/dialogs/zv_delete_files_dialog.h"
#include "base/dialogs/zv_not_available_dialog.h"
#include "base/dialogs/zv_yes_no_dialog.h"
#include "core/flux/files_store.h"
#include "core/flux/folders_store.h"
#include "core/flux/future_helpers.h"
#include "core/flux/metadata_definitions_store.h"
#include "core/flux/record_store.h"
#include "core/io/file_io.h"
#include "core/io/local_event_bus.h"
#include "core/mixins/zv_error_handling_mixin.h"
#include "core/mixins/zv_status_message_mixin.h"
#include "core/models/zv_user_model.h"
#include "core/providers/melvane_providers.h"
#include "core/util/text_utilities.h"
#include "l10n/melvane_text.h"
#include "widgets/zv_lost_answer_watch.h"
#include "widgets/zv_upload_dialog.h"

#include "pkg_core_vantle/utils/service_registry.h"
#include "pkg_locale/model/zv_locale_model.h"
#include "pkg_melvane_api/api/entity.h"
#include "pkg_melvane_api/api/file_persister.h"
#include "pkg_melvane_api/api/folder_persister.h"
#include "pkg_melvane_api/api/melvane.h"
#include "pkg_melvane_api/api/temp_file.h"
#include "pkg_melvane_api/models/zv_api_user_model.h"
#include "pkg_melvane_api/services/service_urls.h"
#include "pkg_melvane_api/stubs/i_configuration.h"
#include "pkg_rate_limit/zv_timer_source.h"
#include "pkg_themes/qt/zv_active_theme.h"
#include "pkg_widgets/display/zv_label.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>

namespace {

const QString folderRecordClass = QStringLiteral("Folder");
const QString fileRecordClass = QStringLiteral("File");
const QString kFolderEditor = QStringLiteral("zv-folder-record-editor-slideout");
const QString kFileEditor = QStringLiteral("zv-file-record-editor-slideout");
const QString kCopyPanel = QStringLiteral("zv-file-copy-to-slideout");
const QString kZipChannel = QStringLiteral("zip");
const QString kDeleteChannel = QStringLiteral("delete-folder");
// Milliseconds a progress text of a folder delete has to stay the latest one before it is shown.
constexpr int deleteStatusDebounceMs = 30;

const QStringList& adminDev()
{
    static const QStringList groups { QStringLiteral("admin"), QStringLiteral("dev") };
    return groups;
}

const QStringList& adminDevManager()
{
    static const QStringList groups { QStringLiteral("admin"), QStringLiteral("dev"), QStringLiteral("manager") };
    return groups;
}

// Without a locale model the Dutch locale is used, so the recursive delete always has one to send.
QString localeName()
{
    const auto* locale = ServiceRegistry::find<ZVLocaleModel>();
    return locale ? locale->locale() : QStringLiteral("nl_NL");
}

// The continuation throws away the answer to give the QFuture<void> that confirmDelete expects; a
// failure still travels along in that future.
QFuture<void> deleteFile(const QString& rid)
{
    FilePersisterDeleteFileByIdParameters parameters;
    parameters.file(rid);
    return Melvane::_singleton().FilePersister().DeleteFileById(parameters).then(
        [](const FilePersisterDeleteFileByIdResult&) { });
}

// Copying and moving share one panel and differ only in the mode text. The panel opens after the
// locks are answered, with the locked ids both in its payload and as the last argument of launch.
void openCopyPanel(ZVFileSystemAppState& state, const QString& mode)
{
    state._doCloseDrawer();
    if (!state._checkSelectionNotEmpty() || !state._checkSelectionNotLocked())
        return;
    // The screen may be closed before the locks are answered, so the callback holds a guarded
    // pointer and not the reference.
    QPointer<ZVFileSystemAppState> self(&state);
    state._doLockAllEntities([self, mode](const QStringList& locked) {
        if (!self)
            return;
        JsonObjectV2 payload;
        payload.put(QStringLiteral("recordIds"), textListValue(locked));
        payload.put(QStringLiteral("mode"), mode);
        (void)self->launch(kCopyPanel, payload.toString(), true, true, false, {}, locked);
    });
}

} // namespace

// ---- gates

bool ZVFileSystemAppState::isRestMode() const
{
    // Without a configuration this answers false, so the entries that REST mode hides stay
    // available.
    const auto* configuration = ServiceRegistry::find<IConfiguration>();
    return configuration && configuration->useRestForSocket();
}

// Without a logged-in user model the answer is no, which hides each entry that asks for a group.
bool ZVFileSystemAppState::inGroups(const QStringList& groups) const
{
    const auto* user = ServiceRegistry::find<ZVUserModel>();
    return user && user->isValidForUserGroups(groups);
}

// The only gate here that asks for the originator too: someone who is locked out by an approval
// can't edit, but the one who started it still can.
bool ZVFileSystemAppState::_shouldRenderEdit() const
{
    return !_readOnly && !_isLockedByApprovalAndNotTheOriginator() && !_selectedRecordIds().isEmpty();
}

// A folder can be added at the top level as well, so the folder pane asks for no parent. A file
// needs an open folder that is a real record, because its id becomes the file's parent.
bool ZVFileSystemAppState::_shouldRenderAdd() const
{
    return !_readOnly && !_isLockedByApproval()
        && (_isFocusOnFolders() || (!_folderForFiles.recordId().isEmpty() && _folderForFiles.isRecord()));
}

// Exactly one, since the click copies only the first selected record.
bool ZVFileSystemAppState::_shouldRenderDuplicate() const
{
    return !_readOnly && _selectedRecordIds().size() == 1 && !_isLockedByApproval();
}

// Serves both "Copy to" and "Move to", so a change here affects the two entries.
bool ZVFileSystemAppState::_shouldRenderCopyTo() const
{
    return !_readOnly && inGroups(adminDev()) && !_isLockedByApproval() && !_isFocusOnFolders()
        && !_selectedFileRecordIds.isEmpty();
}

// Looks at the folder selection whichever pane has the focus, because the upload goes into the
// first selected folder.
bool ZVFileSystemAppState::_shouldRenderUpload() const
{
    return !_readOnly && !_isLockedByApproval() && !_selectedFolderRecordIds.isEmpty();
}

// Does not ask for _readOnly: downloading changes nothing and stays possible in a read-only view.
bool ZVFileSystemAppState::_shouldRenderDownload() const
{
    return !isRestMode() && !_isLockedByApproval() && !_selectedRecordIds().isEmpty();
}

// Exports only read, so neither read-only nor an approval lock hides this entry. It needs a
// selected folder and a DNA folder open in the file pane.
bool ZVFileSystemAppState::_shouldRenderDnaHistoryExport() const
{
    return !isRestMode() && inGroups(adminDevManager()) && !_selectedFolderRecordIds.isEmpty()
        && _isFolderForFilesDNA();
}

// The import writes into the selected folder, hence the tests for read-only, approval and folder
// focus that the spreadsheet export does without.
bool ZVFileSystemAppState::_shouldRenderSpreadsheetImport() const
{
    return !isRestMode() && !_readOnly && inGroups(adminDevManager()) && !_isLockedByApproval()
        && _isFocusOnFolders() && !_selectedFolderRecordIds.isEmpty();
}

bool ZVFileSystemAppState::_shouldRenderSpreadsheetExport() const
{
    return inGroups(adminDevManager()) && !_selectedFolderRecordIds.isEmpty();
}

bool ZVFileSystemAppState::_shouldRenderJsonImport() const
{
    return !_readOnly && inGroups(adminDev()) && !_isLockedByApproval() && _isFocusOnFolders()
        && !_selectedFolderRecordIds.isEmpty();
}

// Takes the selection of the focused pane, as the click also exports by focus.
bool ZVFileSystemAppState::_shouldRenderJsonExport() const
{
    return inGroups(adminDev()) && !_selectedRecordIds().isEmpty();
}

// A parent entry has to be offered as soon as one of its children is; a new child's gate belongs
// in this list too, or the child can't be reached when it is the only one.
bool ZVFileSystemAppState::_shouldRenderImportExport() const
{
    return _shouldRenderDnaHistoryExport() || _shouldRenderSpreadsheetImport() || _shouldRenderSpreadsheetExport()
        || _shouldRenderJsonImport() || _shouldRenderJsonExport();
}

bool ZVFileSystemAppState::_shouldRenderDeleteFolder() const
{
    return !isRestMode() && !_readOnly && !_isLockedByApproval() && _isFocusOnFolders()
        && !_selectedFolderRecordIds.isEmpty();
}

// The order matters: _shouldRenderDeleteFolder has already made sure that the selection is not
// empty, so constFirst may be called. The id must also have the form of a record id.
bool ZVFileSystemAppState::_shouldRenderDeleteFolderRecursive() const
{
    return _shouldRenderDeleteFolder() && inGroups(adminDev())
        && DatabaseObject::isRecordId(_selectedFolderRecordIds.constFirst());
}

// Together with the next gate this splits on the count: 1 selected file shows the singular entry,
// 2 or more the plural one, so the two are never visible at once.
bool ZVFileSystemAppState::_shouldRenderDeleteFile() const
{
    return !_readOnly && !_isLockedByApproval() && !_isFocusOnFolders() && _selectedFileRecordIds.size() == 1;
}

bool ZVFileSystemAppState::_shouldRenderDeleteFiles() const
{
    return !_readOnly && !_isLockedByApproval() && !_isFocusOnFolders() && _selectedFileRecordIds.size() > 1;
}

bool ZVFileSystemAppState::_shouldRenderDelete() const
{
    return _shouldRenderDeleteFolder() || _shouldRenderDeleteFolderRecursive() || _shouldRenderDeleteFile()
        || _shouldRenderDeleteFiles();
}

bool ZVFileSystemAppState::_shouldRenderMetadata() const
{
    return !_readOnly && inGroups(adminDevManager()) && !_isLockedByApproval() && !_selectedRecordIds().isEmpty();
}

bool ZVFileSystemAppState::_shouldRenderFormulasTouchUp() const
{
    return !_readOnly && inGroups(adminDevManager()) && !_isLockedByApproval() && !_isFocusOnFolders()
        && !_selectedFileRecordIds.isEmpty();
}

// The shop's root folder is called "Shop" unless the provider gives another name; the report is
// offered only in the app whose root folder has that name.
bool ZVFileSystemAppState::_shouldRenderShopDuplicatesReport() const
{
    QString shop = QStringLiteral("Shop");
    if (auto* providers = ServiceRegistry::find<MelvaneProviders>(); providers && providers->folderProviderShop)
        shop = providers->folderProviderShop();
    return !isRestMode() && !_readOnly && inGroups(adminDevManager()) && _rootFolder == shop;
}

bool ZVFileSystemAppState::_shouldRenderManagement() const
{
    return _shouldRenderMetadata() || _shouldRenderFormulasTouchUp() || _shouldRenderShopDuplicatesReport();
}

bool ZVFileSystemAppState::_shouldRenderFormatPdfTemplates() const
{
    return !_readOnly && inGroups(adminDevManager()) && !_isLockedByApproval() && !_selectedFileRecordIds.isEmpty();
}

// The menu has one child gated by the format rule and one by the metadata rule, and is shown only
// when both hold.
bool ZVFileSystemAppState::_shouldRenderPdfTemplates() const
{
    return !_readOnly && _shouldRenderFormatPdfTemplates() && _shouldRenderMetadata();
}

// Members of admin and dev have the icon enabled even when no entry applies; for others at least
// one of these groups of entries has to be available.
bool ZVFileSystemAppState::_shouldRenderMenuIconEnabled() const
{
    return inGroups(adminDev()) || _shouldRenderDelete() || _shouldRenderImportExport() || _shouldRenderManagement()
        || _shouldRenderMoveCopy() || _shouldRenderPdfTemplates();
}

// ---- the drawer

QList<ZVDrawerMenuItem> ZVFileSystemAppState::_renderDrawerItems()
{
    using Label = std::function<QString()>;
    using Click = std::function<void(const ZVApplicationInfo&)>;
    const ZVToolkitTheme& theme = ZVActiveTheme::theme();
    const ZVApplicationInfo info;
    QPointer<ZVFileSystemAppState> self(this);
    // A label is a function, not a text: the language is looked up each time the label is asked
    // for, so a drawer that exists already can follow a change of language.
    const auto text = [self](const char16_t* english, const char16_t* dutch) -> Label {
        const QString en = QString::fromUtf16(english);
        const QString nl = QString::fromUtf16(dutch);
        return [self, en, nl] { return self && self->isDutch() ? nl : en; };
    };
    // Wraps a pointer to a click method. The guarded pointer turns a click into nothing once the
    // screen is gone, and the cast drops the futures and dialogs that some of the methods return.
    const auto run = [self](auto handler) -> Click {
        return [self, handler](const ZVApplicationInfo&) {
            if (self)
                (void)(self.data()->*handler)();
        };
    };
    const auto sub = [&](ZVIcons icon, const Label& label, const Click& click, bool show) {
        return ZVDrawerSubMenuItem::render<ZVApplicationInfo>(icon, info, label, click, show, theme);
    };
    const auto entry = [&](ZVIcons icon, const Label& label, bool show, const Click& click,
                           const QList<std::optional<ZVDrawerSubMenuItem>>& subs) {
        // A menu whose sub-entries are all hidden is hidden too.
        const QList<ZVDrawerSubMenuItem> shown = ZVDrawerMenuItem::present(subs);
        // Parent entries are passed an empty click, and calling an empty std::function throws, so
        // they get one that does nothing. An entry without children depends on show alone.
        return ZVDrawerMenuItem::render<ZVApplicationInfo>(icon, info, label,
            click ? click : Click([](const ZVApplicationInfo&) { }), show && (subs.isEmpty() || !shown.isEmpty()),
            shown, theme);
    };

    // In a DNA folder files are spoken of as shops. Only the wording changes; the clicks and gates
    // stay the same.
    const bool dna = _isFolderForFilesDNA();
    const Label add = _isFocusOnFolders() ? text(u"Add folder", u"Map toevoegen")
        : dna                             ? text(u"Create shop", u"Maak filiaal")
                                          : text(u"Add file", u"Bestand toevoegen");
    const Label deleteFile = dna ? text(u"Delete shop", u"Verwijder filiaal") : text(u"Delete file", u"Verwijder bestand");
    const Label deleteFiles
        = dna ? text(u"Delete shops", u"Verwijder filialen") : text(u"Delete files", u"Verwijder bestanden");

    const Label dnaHistory = text(u"DNA History export", u"DNA Historie exporteren");
    const Label spreadsheetImport = text(u"Import spreadsheet", u"Spreadsheet importeren");
    const Label spreadsheetExport = text(u"Export spreadsheet", u"Spreadsheet exporteren");
    const Label jsonImport = text(u"JSON import", u"JSON importeren");
    const Label jsonExport = text(u"JSON export", u"JSON exporteren");
    const Label metadata = text(u"Metadata", u"Metadata");
    const Label userGroups = text(u"User-groups", u"Gebruikersgroepen");
    const Label touchUp = text(u"Touch-up formulas", u"Update formules");
    const Label duplicates = text(u"Shop item duplicates report", u"Webwinkel dubbele artikelen rapport");
    const Label format = text(u"Format", u"Format");
    const Label replace = text(u"Replace template", u"Template vervangen");

    // The order in which entries are added here is the order of the list handed to the menu.
    QList<std::optional<ZVDrawerMenuItem>> entries;
    entries << entry(ZVIcons::edit, text(u"Edit", u"Bewerken"), _shouldRenderEdit(),
        run(&ZVFileSystemAppState::_ON_EditClick), {});
    entries << entry(ZVIcons::add, add, _shouldRenderAdd(), run(&ZVFileSystemAppState::_ON_AddClick), {});
    entries << entry(ZVIcons::copy, text(u"Duplicate", u"Dupliceren"), _shouldRenderDuplicate(),
        run(&ZVFileSystemAppState::_ON_DuplicateClick), {});
    entries << entry(ZVIcons::moveCopy, text(u"Move/Copy", u"Verplaatsen/Kopiëren"), _shouldRenderMoveCopy(), {},
        { sub(ZVIcons::moveCopy, text(u"Copy to ...", u"Kopiëren naar ..."), run(&ZVFileSystemAppState::_ON_CopyToClick),
              _shouldRenderCopyTo()),
            sub(ZVIcons::moveCopy, text(u"Move to ...", u"Verplaatsen naar ..."),
                run(&ZVFileSystemAppState::_ON_MoveToClick), _shouldRenderCopyTo()) });
    entries << entry(ZVIcons::fileUpload, text(u"Transfer", u"Overdracht"), _shouldRenderUploadDownload(), {},
        { sub(ZVIcons::fileUpload, text(u"Upload", u"Upload"), run(&ZVFileSystemAppState::_ON_UploadClick),
              _shouldRenderUpload()),
            sub(ZVIcons::fileDownload, text(u"Download", u"Download"), run(&ZVFileSystemAppState::_ON_DownloadClick),
                _shouldRenderDownload()) });
    entries << entry(ZVIcons::importExport, text(u"Import/Export", u"Importeren/Exporteren"),
        _shouldRenderImportExport(), {},
        { sub(ZVIcons::history, dnaHistory, run(&ZVFileSystemAppState::_ON_DnaHistoryExportClick), _shouldRenderDnaHistoryExport()),
            sub(ZVIcons::fileDownload, spreadsheetImport, run(&ZVFileSystemAppState::_ON_SpreadsheetImportClick), _shouldRenderSpreadsheetImport()),
            sub(ZVIcons::fileUpload, spreadsheetExport, run(&ZVFileSystemAppState::_ON_SpreadsheetExportClick), _shouldRenderSpreadsheetExport()),
            sub(ZVIcons::fileDownload, jsonImport, run(&ZVFileSystemAppState::_ON_JsonImportClick), _shouldRenderJsonImport()),
            sub(ZVIcons::fileUpload, jsonExport, run(&ZVFileSystemAppState::_ON_JsonExportClick), _shouldRenderJsonExport()) });
    entries << entry(ZVIcons::trash, text(u"Delete", u"Verwijderen"), _shouldRenderDelete(), {},
        { sub(ZVIcons::trash, text(u"Delete folder", u"Verwijder map"), run(&ZVFileSystemAppState::_ON_DeleteFolderClick),
              _shouldRenderDeleteFolder()),
            sub(ZVIcons::trash, text(u"Delete folder recursive", u"Verwijder map recursief"),
                run(&ZVFileSystemAppState::_ON_DeleteFolderRecursiveClick), _shouldRenderDeleteFolderRecursive()),
            sub(ZVIcons::trash, deleteFile, run(&ZVFileSystemAppState::_ON_DeleteFileClick), _shouldRenderDeleteFile()),
            sub(ZVIcons::trash, deleteFiles, run(&ZVFileSystemAppState::_ON_DeleteFilesClick),
                _shouldRenderDeleteFiles()) });
    entries << entry(ZVIcons::settings, text(u"Management", u"Beheer"), _shouldRenderManagement(), {},
        { sub(ZVIcons::metadata, metadata, run(&ZVFileSystemAppState::_ON_MetadataClick), _shouldRenderMetadata()),
            sub(ZVIcons::userGroup, userGroups, run(&ZVFileSystemAppState::_ON_UserGroupsClick), _shouldRenderMetadata()),
            sub(ZVIcons::touchUp, touchUp, run(&ZVFileSystemAppState::_ON_FormulasTouchUpClick), _shouldRenderFormulasTouchUp()),
            sub(ZVIcons::duplicate, duplicates, run(&ZVFileSystemAppState::_ON_ShopDuplicatesReportClick), _shouldRenderShopDuplicatesReport()) });
    entries << entry(ZVIcons::refresh, text(u"PDF Templates", u"PDF Templates"), _shouldRenderPdfTemplates(), {},
        { sub(ZVIcons::refresh, format, run(&ZVFileSystemAppState::_ON_FormatPdfTemplatesClick), _shouldRenderFormatPdfTemplates()),
            sub(ZVIcons::moveCopy, replace, run(&ZVFileSystemAppState::_ON_ReplaceTemplateClick), _shouldRenderMetadata()) });
    return ZVDrawerMenuItem::present(entries);
}

QWidget* ZVFileSystemApp::renderDrawer()
{
    // A factory that has been set replaces the whole drawer, including the test of the connection
    // below.
    if (drawerFactory)
        return drawerFactory();
    const auto* bus = ServiceRegistry::find<VertxEventBus>();
    // Without an open event bus no menu is built, only a centred text with an object name of its
    // own.
    if (!bus || !bus->isOpen()) {
        auto* closed = new QLabel(QStringLiteral("not open"));
        closed->setObjectName(QStringLiteral("fileSystemDrawerClosed"));
        closed->setTextFormat(Qt::PlainText);
        closed->setAlignment(Qt::AlignCenter);
        return closed;
    }
    auto* header = new QWidget;
    header->setFixedHeight(56);
    // The style below is bound to an object name, so the grey line is drawn under the header alone
    // and is not inherited by the label inside it.
    header->setAttribute(Qt::WA_StyledBackground);
    // The menu names its header "drawerHeader".
    header->setStyleSheet(QStringLiteral("#drawerHeader { border-bottom: 1px solid #9E9E9E; }"));
    auto* layout = new QHBoxLayout(header);
    layout->addWidget(new ZVLabel(caption(this), ViewType::form), 0, Qt::AlignCenter);
    // The menu is at least as high as its 56 pixel header: a window of 40 pixels gives 56, one of
    // 900 gives 900.
    const int height = window() ? window()->height() : this->height();
    auto* menu
        = new ZVDrawerMenu(header, m_state->_renderDrawerItems(), QColor(0xFFCFD8DC), 56, QSize(500, qMax(height, 56)));
    menu->setObjectName(QStringLiteral("fileSystemDrawer"));
    // As high as the window, also while the window is resized under it.
    if (window())
        menu->followHeightOf(window());
    return menu;
}

// ---- add and duplicate

void ZVFileSystemAppState::_ON_AddClick()
{
    traceFileSystemApp("_ON_AddClick");
    _doCloseDrawer();
    // Read once, so that record class, default name, parent and editor all belong to the same
    // pane.
    const bool folders = _isFocusOnFolders();
    const bool dutch = isDutch();
    DatabaseObject record = DatabaseObject::forKlass(folders ? folderRecordClass : fileRecordClass);
    record.put(QStringLiteral("name"),
        folders ? (dutch ? QStringLiteral("Map") : QStringLiteral("Folder"))
                : (dutch ? QStringLiteral("Bestand") : QStringLiteral("File")));
    record.put(QStringLiteral("active"), 1);
    record.put(QStringLiteral("customer"), customerId());
    record.put(QStringLiteral("metadataDefinitions"), textListValue({}));
    record = _doTransformRecord(record);
    // A new folder goes under the selected folder, or under the open one when none is selected. A
    // new file always goes into the folder shown in the file pane.
    if (folders)
        record.setParent(
            _selectedFolderRecordIds.isEmpty() ? _folderForFolders.recordId() : _selectedFolderRecordIds.constFirst());
    else
        record.setParent(_folderForFiles.recordId());
    // Comes last, so that values of the joker record replace the defaults set above.
    _doMergeJokerFields(record);
    (void)launch(folders ? kFolderEditor : kFileEditor, record.toString(), true, true, false);
}

// Fills a new record with the values of a model record from the same place. Folders are looked up
// by the name "*" under the open folder; for files the store is asked with the folder alone. If
// nothing is found, the record keeps its defaults.
void ZVFileSystemAppState::_doMergeJokerFields(DatabaseObject& record) const
{
    const QString joker = QStringLiteral("*");
    std::optional<DatabaseObject> found;
    if (_isFocusOnFolders()) {
        if (_foldersStore)
            found = _foldersStore->fetchByName(
                _folderForFolders.isRecord() ? std::optional<DatabaseObject>(_folderForFolders) : std::nullopt, joker);
    } else if (_filesStore && _folderForFiles.isRecord()) {
        found = _filesStore->fetchByName(_folderForFiles);
    }
    if (!found)
        return;
    // Only fields whose definition is connected to the joker are taken over. If the joker has the
    // keys "colour" and "size" but its list holds only the id of the "colour" definition, then
    // only "colour" is copied; keys without a definition are passed over.
    const QStringList connected = found->metadataDefinitions();
    for (const QString& key : found->keys()) {
        const std::optional<DatabaseObject> definition = m_definitions ? m_definitions->fetchByName(key) : std::nullopt;
        if (definition && connected.contains(definition->recordId()))
            record.put(key, (*found)[key]);
    }
    // User groups are copied apart from the loop, so they do not depend on a connected definition.
    if (found->containsKey(QStringLiteral("userGroups")))
        record.put(QStringLiteral("userGroups"), (*found)[QStringLiteral("userGroups")]);
    // The joker's own name is not taken over. The default put in by the add click is emptied
    // instead, so the editor opens without a name.
    if (found->containsKey(QStringLiteral("name")) && record.containsKey(QStringLiteral("name")))
        record.put(QStringLiteral("name"), QString());
}

void ZVFileSystemAppState::_ON_DuplicateClick()
{
    traceFileSystemApp("_ON_DuplicateClick");
    _doCloseDrawer();
    if (!_checkSelectionNotEmpty() || !_checkSelectionNotLocked())
        return;
    // This store is asked by id for both folders and files, so one path serves both panes.
    auto* records = ServiceRegistry::find<RecordStore>();
    const std::optional<DatabaseObject> source = records ? records->fetch(_selectedRecordIds().constFirst()) : std::nullopt;
    if (!source)
        return;
    // Works on a clone, since the store's record must keep its name and id.
    DatabaseObject copy = DatabaseObject(*source).clone();
    copy.put(QStringLiteral("name"), QString());
    // Without the source's id the editor does not get a record that claims to be the existing one.
    // No lock is taken either, because the source itself is not changed.
    copy.put(QStringLiteral("@rid"), QString());
    copy = _doTransformRecord(copy);
    (void)launch(_isFocusOnFolders() ? kFolderEditor : kFileEditor, copy.toString(), true, true, false);
}

// ---- copy, move, upload and download

void ZVFileSystemAppState::_ON_CopyToClick()
{
    traceFileSystemApp("_ON_CopyToClick");
    openCopyPanel(*this, QStringLiteral("copy"));
}

void ZVFileSystemAppState::_ON_MoveToClick()
{
    traceFileSystemApp("_ON_MoveToClick");
    openCopyPanel(*this, QStringLiteral("move"));
}

void ZVFileSystemAppState::_ON_UploadClick()
{
    traceFileSystemApp("_ON_UploadClick");
    _doCloseDrawer();
    // Both the dialog and the check work with the folder selection, whichever pane has the focus.
    if (_selectedFolderRecordIds.isEmpty()) {
        fireError(QStringLiteral("Select something first"), QStringLiteral("Selecteer eerst iets"));
        return;
    }
    ZVUploadDialog* dialog = ZVUploadDialog::open(m_app, _selectedFolderRecordIds.constFirst());
    onSettled(dialog->result(), this, [](QFuture<bool> done) {
        // A cancelled dialog leaves a future without a value, and result() may only be called when
        // there is one.
        if (done.resultCount() == 1)
            qDebug().noquote() << "UPLOAD DIALOG RETURNED" << done.result();
    });
}

void ZVFileSystemAppState::_ON_DownloadClick()
{
    traceFileSystemApp("_ON_DownloadClick");
    _doCloseDrawer();
    if (!_checkSelectionNotEmpty())
        return;
    // There are three ways to download. A folder is zipped with all that lies below it, several
    // files are zipped without going deeper, and a single file is fetched as it is.
    if (_isFocusOnFolders()) {
        zipDownload(_selectedFolderRecordIds.constFirst(), true, {});
        return;
    }
    if (_selectedFileRecordIds.size() > 1) {
        // The files of the file pane lie in its folder, whether or not that folder is selected in the folder pane.
        zipDownload(_folderForFiles.recordId(), false, _selectedFileRecordIds);
        return;
    }
    TempFileCreateFromFileIdParameters parameters;
    parameters.file(_selectedFileRecordIds.constFirst());
    parameters.sessionId(ServiceUrls::sessionId());
    parameters.tempfileExtension(QStringLiteral("download"));
    // Set up before the request is sent, so that a loss of the connection right after it is
    // noticed as well.
    const std::function<bool()> answered = watchDownload({});
    onSettled(Melvane::_singleton().TempFile().CreateFromFileId(parameters), this,
        [this, answered](QFuture<TempFileCreateFromFileIdResult> answer) {
            // False means that the loss has already been told; a late answer must not start a
            // download after that message.
            if (!answered())
                return;
            try {
                (void)_KT_TempFileFromFileIdCreated(answer.result());
            } catch (...) {
                // An unreached server gets the same message as a lost connection; an error that
                // the server did answer with is reported as such.
                if (ZVErrorHandlingMixin::isUnreached(std::current_exception()))
                    tellDownloadLost();
                else
                    (void)ZVErrorHandlingMixin::doReportErrorResult(std::current_exception());
            }
        });
}

// Watches one request for a lost connection. The returned function has to be called when the
// answer arrives: true means the answer was still awaited and may be used, false that the loss
// came first. On a loss the clean-up passed in runs before the user is told. The watch deletes
// itself later on both paths, and the guarded pointer makes a call after that return false.
std::function<bool()> ZVFileSystemAppState::watchDownload(std::function<void()> ended)
{
    QPointer<ZVLostAnswerWatch> watch(new ZVLostAnswerWatch(this));
    watch->await([this, watch, ended] {
        if (ended)
            ended();
        tellDownloadLost();
        watch->deleteLater();
    });
    return [watch] {
        if (!watch)
            return false;
        const bool awaited = watch->settle();
        watch->deleteLater();
        return awaited;
    };
}

void ZVFileSystemAppState::tellDownloadLost() const
{
    fireError(QStringLiteral("The connection to the server was lost before it answered: nothing was downloaded"),
        QStringLiteral("De verbinding met de server is verbroken voordat die antwoordde: er is niets gedownload"));
}

// Has the server zip a folder, or some files in it, and shows its progress on the status line
// until the result is saved. Every request gets an address of its own, so the messages of two
// downloads can't be mixed up.
void ZVFileSystemAppState::zipDownload(const QString& folder, bool deep, const QStringList& files)
{
    const QString address = newUuid();
    redraw();
    // Listening starts before the request goes out; otherwise the first progress messages could be
    // missed.
    subscribeTalkBack(address, [this](const JsonObjectV2& message) { _KW_ZipFolderTalkBack(message); });
    const ZVApiUserModel* user = ServiceRegistry::find<ZVApiUserModel>();
    TempFileCreateFromFolderIdParameters parameters;
    parameters.customer(customerId());
    parameters.user(user ? user->userId() : QString());
    parameters.folder(folder);
    parameters.sessionId(ServiceUrls::sessionId());
    parameters.tempfileExtension(QStringLiteral("download"));
    parameters.withFileVersions(false);
    parameters.deepZip(deep);
    // The file ids are sent only for the shallow zip; a deep one takes the whole folder.
    if (!deep)
        parameters.files(textListValue(files));
    parameters.talkBackAddress(address);
    // Kept as a value, so that the clean-up clears the line that was written under this id.
    const QString statusId = id();
    // Runs once for each download: after a loss, after a failed request or after the save has
    // settled. The watch prevents a second run, because an answer after a loss stops at the test
    // of answered().
    const auto ended = [this, address, statusId] {
        ZVStatusMessageMixin::statusMessageClear(statusId, kZipChannel);
        unsubscribeTalkBack(address);
    };
    const std::function<bool()> answered = watchDownload(ended);
    onSettled(Melvane::_singleton().TempFile().CreateFromFolderId(parameters), this,
        [this, ended, answered](QFuture<TempFileCreateFromFolderIdResult> answer) {
            if (!answered())
                return;
            // Assigned inside the try but used after it, so that only the request's own failure
            // and the start of the save are caught here.
            QFuture<QString> saved;
            try {
                saved = _KT_TempFileFromFolderIdCreated(answer.result());
            } catch (...) {
                if (ZVErrorHandlingMixin::isUnreached(std::current_exception()))
                    tellDownloadLost();
                else
                    (void)ZVErrorHandlingMixin::doReportErrorResult(std::current_exception());
                ended();
                return;
            }
            // The status line stays until the file has been written or the writing has failed, not
            // just until the zip is ready.
            onSettled(saved, this, [ended](QFuture<QString>) { ended(); });
        });
}

QFuture<QString> ZVFileSystemAppState::_KT_TempFileFromFileIdCreated(const TempFileCreateFromFileIdResult& result)
{
    traceFileSystemApp("_KT_TempFileFromFileIdCreated");
    return FileIo::instance().writeTempfileToDownloadFolder(id(), MelvaneText::of(m_app), result.targetFilename(),
        result.tempfileExtension(), result.tempfileId(), result.tempfileSize());
}

QFuture<QString> ZVFileSystemAppState::_KT_TempFileFromFolderIdCreated(const TempFileCreateFromFolderIdResult& result)
{
    traceFileSystemApp("_KT_TempFileFromFolderIdCreated");
    return FileIo::instance().writeTempfileToDownloadFolder(id(), MelvaneText::of(m_app), result.targetFilename(),
        result.tempfileExtension(), result.tempfileId(), result.tempfileSize());
}

// Writes to the zip channel, so clearing a folder delete's progress leaves this text in place.
void ZVFileSystemAppState::_KW_ZipFolderTalkBack(const JsonObjectV2& message)
{
    ZVStatusMessageMixin::statusMessageUpdate(id(), message.getString(QStringLiteral("message")), kZipChannel);
}

// Registers a handler for one address and keeps it in m_talkBacks, as unregistering needs the same
// handler again. Each call should have a matching unsubscribeTalkBack, or the entry and the
// registration remain.
void ZVFileSystemAppState::subscribeTalkBack(const QString& address, std::function<void(const JsonObjectV2&)> handler)
{
    // A message may still arrive after the screen has closed; it is then ignored.
    QPointer<ZVFileSystemAppState> self(this);
    const VertxHandler subscriber = makeVertxHandler([self, handler](const VertxPayload& payload, const VertxReply&) {
        if (self)
            handler(payload.body);
    });
    m_talkBacks.insert(address, Melvane::_singleton().Entity().OnTalkBack(subscriber, address));
}

void ZVFileSystemAppState::unsubscribeTalkBack(const QString& address)
{
    // Taking the handler out of the map makes a second call for the same address harmless: it
    // finds nothing and does nothing.
    const VertxHandler subscriber = m_talkBacks.take(address);
    if (subscriber)
        Melvane::_singleton().Entity().UnregisterOnTalkBack(subscriber, address);
}

// ---- deletes

void ZVFileSystemAppState::unlockIds(bool folders, const QStringList& ids)
{
    // The focus may have moved since the records were locked, so the ids are unlocked under the
    // pane they came from. The ids are captured by reference, which needs withFocus to run the
    // lambda before it returns.
    withFocus(folders, [this, &ids] {
        for (const QString& rid : ids)
            _doUnlockEntity(rid);
    });
}

// The first step of each delete. The callback runs only when at least one record was locked, so it
// may call constFirst on its list, and it gets the pane that had the focus at the click, not the
// one focused when the locks are answered.
void ZVFileSystemAppState::lockForDelete(std::function<void(bool folders, const QStringList& locked)> then)
{
    _doCloseDrawer();
    if (!_checkSelectionNotEmpty() || !_checkSelectionNotLocked())
        return;
    const bool folders = _isFocusOnFolders();
    QPointer<ZVFileSystemAppState> self(this);
    _doLockAllEntities([self, folders, then](const QStringList& locked) {
        if (self && !locked.isEmpty())
            then(folders, locked);
    });
}

// Asks the question and then runs remove, whose future tells when the delete is done. A no gives
// the locks back. With watchesItsAnswers set, remove follows its own requests and the locks are
// released however it ends. Otherwise this method watches the connection itself and releases them
// only on a failure or a loss; a remove that decides not to delete and returns a finished future
// has to unlock by itself.
void ZVFileSystemAppState::confirmDelete(bool folders, const QStringList& locked, const QString& question,
    std::function<QFuture<void>(const QStringList& locked)> remove, bool watchesItsAnswers)
{
    const bool dutch = isDutch();
    const QFuture<QString> answer = ZVYesNoDialog::open(m_app,
        { .header = [dutch] { return dutch ? QStringLiteral("Verwijderen") : QStringLiteral("Delete"); },
            .question = [question] { return question; },
            .icon = ZVIcons::trash });
    onSettled(answer, this, [this, folders, locked, remove, watchesItsAnswers](QFuture<QString> done) {
        // A dialog that was cancelled delivers no value, and asking for one is not allowed.
        if (done.resultCount() != 1)
            return;
        const QString result = done.result();
        if (result == QLatin1String("no")) {
            unlockIds(folders, locked);
            return;
        }
        if (result != QLatin1String("yes"))
            return;
        // From the event loop: the question's answer is still being delivered here.
        QTimer::singleShot(0, this, [this, folders, locked, remove, watchesItsAnswers] {
            // No busy cursor and no watch here: the delete dialog has to stay usable while it
            // works.
            if (watchesItsAnswers) {
                QPointer<ZVFileSystemAppState> self(this);
                onSettled(remove(locked), this, [self, folders, locked](QFuture<void>) {
                    if (self)
                        self->unlockIds(folders, locked);
                });
                return;
            }
            // The busy cursor over the lists until the server answers, or until the connection is seen lost: the
            // user then learns that the delete may or may not have been done instead of waiting on no answer.
            QPointer<ZVLostAnswerWatch> watch(new ZVLostAnswerWatch(this));
            // The app widget can disappear while the request runs, so the clean-up tests this
            // pointer before it touches the cursor.
            QPointer<QWidget> app(m_app);
            // Shared by the loss and the answer, so both restore the cursor and drop the watch.
            const auto idle = [watch, app] {
                if (app)
                    app->unsetCursor();
                if (watch)
                    watch->deleteLater();
            };
            if (app)
                app->setCursor(Qt::BusyCursor);
            // Registered before remove is called, so the request is watched from its start.
            watch->await([this, folders, locked, idle] {
                idle();
                // Kept until the connection is back: a delete that did not happen leaves no lock behind.
                unlockIds(folders, locked);
                ZVErrorHandlingMixin::doReportErrorResultOrLoss(ZVLostAnswerWatch::givenUp(),
                    { .lost = { QStringLiteral("The connection to the server was lost before it answered: the delete "
                                               "may or may not have been done"),
                          QStringLiteral("De verbinding met de server is verbroken voordat die antwoordde: er is "
                                         "misschien wel, misschien niet verwijderd") } });
            });
            onSettled(remove(locked), this, [this, folders, locked, watch, idle](QFuture<void> deleted) {
                // When the loss was handled first, the locks were released and the user was told
                // already; doing it again for a late answer would report the same delete twice.
                if (!watch || !watch->settle())
                    return;
                idle();
                try {
                    // Does not block, since the future has settled. It is called because it throws
                    // the stored failure, which a QFuture<void> shows in no other way here.
                    deleted.waitForFinished();
                } catch (...) {
                    unlockIds(folders, locked);
                    (void)ZVErrorHandlingMixin::doReportErrorResult(std::current_exception());
                }
            });
        });
    });
}

void ZVFileSystemAppState::_ON_DeleteFolderClick()
{
    traceFileSystemApp("_ON_DeleteFolderClick");
    lockForDelete([this](bool folders, const QStringList& locked) {
        const std::optional<DatabaseObject> folder = _foldersStore ? _foldersStore->fetch(locked.constFirst()) : std::nullopt;
        // The folder can have left the store while the lock was awaited; without it there is no
        // name to ask about, so the lock is given back.
        if (!folder) {
            unlockIds(folders, locked);
            return;
        }
        const QString name = folder->name();
        const QString question = isDutch() ? QStringLiteral("Verwijder  map '") + name + u'\''
                                           : QStringLiteral("Delete folder '") + name + u'\'';
        // The record is captured as a copy, so the folder that is deleted is the one named in the
        // question, even if the selection has changed since.
        confirmDelete(folders, locked, question, [this, folders, record = *folder](const QStringList& ids) {
            // Tested after the yes, so files that arrived while the question was open count too.
            // The finished future looks like a success to confirmDelete, which is why the locks
            // are released here.
            if (_filesStore && !_filesStore->fetchAll(record).isEmpty()) {
                fireError(QStringLiteral("Folder is not empty"), QStringLiteral("Map is niet leeg"));
                unlockIds(folders, ids);
                return QtFuture::makeReadyFuture();
            }
            FolderPersisterDeleteFolderByIdParameters parameters;
            parameters.folder(record.recordId());
            return Melvane::_singleton().FolderPersister().DeleteFolderById(parameters).then(
                [](const FolderPersisterDeleteFolderByIdResult&) { });
        });
    });
}

void ZVFileSystemAppState::_ON_DeleteFolderRecursiveClick()
{
    traceFileSystemApp("_ON_DeleteFolderRecursiveClick");
    lockForDelete([this](bool folders, const QStringList& locked) {
        const std::optional<DatabaseObject> folder = _foldersStore ? _foldersStore->fetch(locked.constFirst()) : std::nullopt;
        if (!folder) {
            unlockIds(folders, locked);
            return;
        }
        const QString name = folder->name();
        const QString question = isDutch() ? QStringLiteral("Verwijder map '") + name + QStringLiteral("' recursief")
                                           : QStringLiteral("Delete folder '") + name + QStringLiteral("' recursive");
        confirmDelete(folders, locked, question, [this, rid = folder->recordId()](const QStringList&) {
            // As with the zip, a fresh address is subscribed before the request that mentions it,
            // and it is given up again when the request has settled.
            const QString address = newUuid();
            redraw();
            subscribeTalkBack(address, [this](const JsonObjectV2& message) { _KW_DeleteFolderTalkBack(message); });
            FolderPersisterDeleteFolderRecursiveByIdParameters parameters;
            parameters.folder(rid);
            parameters.talkBackAddress(address);
            parameters.customer(customerId());
            parameters.locale(localeName());
            // Captured by value for the continuation, which takes the future itself and not its
            // result, and so also runs when the delete failed.
            const QString statusId = id();
            // The clean-up is part of the chain handed back: a future takes one continuation only.
            return guarded(this, Melvane::_singleton().FolderPersister().DeleteFolderRecursiveById(parameters))
                .then([this, address, statusId](QFuture<FolderPersisterDeleteFolderRecursiveByIdResult> done) {
                    // A progress text still waiting would show after the line was cleared.
                    m_deleteStatus.reset();
                    ZVStatusMessageMixin::statusMessageClear(statusId, kDeleteChannel);
                    unsubscribeTalkBack(address);
                    // Throws the failure again after the clean-up. Without this the chain would
                    // end as a success, and confirmDelete would neither report the error nor
                    // release the locks.
                    done.waitForFinished();
                })
                .future();
        });
    });
}

// Shows only the latest text of a burst. Each message replaces the waiting timer: with messages at
// 0, 10 and 20 ms only the third is shown, at 50 ms. The status id and text are copied into the
// callback, so it does not touch the screen object.
void ZVFileSystemAppState::_KW_DeleteFolderTalkBack(const JsonObjectV2& message)
{
    const QString text = message.getString(QStringLiteral("message"));
    const QString statusId = id();
    m_deleteStatus = m_timers->startOneShot(deleteStatusDebounceMs,
        [statusId, text] { ZVStatusMessageMixin::statusMessageUpdate(statusId, text, kDeleteChannel); });
}

void ZVFileSystemAppState::_ON_DeleteFileClick()
{
    traceFileSystemApp("_ON_DeleteFileClick");
    lockForDelete([this](bool folders, const QStringList& locked) {
        const std::optional<DatabaseObject> file = _filesStore ? _filesStore->fetch(locked.constFirst()) : std::nullopt;
        // A file that left the store in the meantime is not asked about; its lock is released.
        if (!file) {
            unlockIds(folders, locked);
            return;
        }
        const QString name = file->name();
        const bool dna = _isFolderForFilesDNA();
        QString question;
        if (isDutch())
            question = (dna ? QStringLiteral("Verwijder filiaal '") : QStringLiteral("Verwijder bestand '")) + name + u'\'';
        else
            question = (dna ? QStringLiteral("Delete shop '") : QStringLiteral("Delete file '")) + name + u'\'';
        // Only the id is captured, so the request does not depend on the store or the selection at
        // the time of the answer.
        confirmDelete(folders, locked, question, [rid = file->recordId()](const QStringList&) { return deleteFile(rid); });
    });
}

void ZVFileSystemAppState::_ON_DeleteFilesClick()
{
    traceFileSystemApp("_ON_DeleteFilesClick");
    lockForDelete([this](bool folders, const QStringList& locked) {
        const QStringList work = locked;
        // Counts the records that were locked, which is what will be deleted, and not those that
        // were selected.
        const qsizetype n = work.size();
        const bool dna = _isFolderForFilesDNA();
        QString noun;
        if (isDutch())
            noun = dna ? (n == 1 ? QStringLiteral(" filiaal") : QStringLiteral(" filialen"))
                       : (n == 1 ? QStringLiteral(" bestand") : QStringLiteral(" bestanden"));
        else
            noun = dna ? (n == 1 ? QStringLiteral(" shop") : QStringLiteral(" shops"))
                       : (n == 1 ? QStringLiteral(" file") : QStringLiteral(" files"));
        // Three shops in a DNA folder give "Verwijder 3 filialen" in Dutch, and one ordinary file
        // gives "Delete 1 file" in English.
        const QString question
            = (isDutch() ? QStringLiteral("Verwijder ") : QStringLiteral("Delete ")) + QString::number(n) + noun;
        confirmDelete(
            folders, locked, question,
            [this, work, dna](const QStringList&) -> QFuture<void> {
                // Of several selected files perhaps only one could be locked. It is then deleted
                // directly, and confirmDelete does the watching. From two on the dialog takes
                // over, and the flag passed at the end of this call has to use the same limit, or
                // the delete would be watched twice or not at all.
                if (work.size() < 2)
                    return work.isEmpty() ? QtFuture::makeReadyFuture() : deleteFile(work.constFirst());
                // The dialog gets the list of locked ids, so it works on exactly the files counted
                // in the question.
                ZVDeleteFilesDialog* dialog = ZVDeleteFilesDialog::open(m_app, work, dna, m_timers);
                return guarded(this, dialog->result()).then([](const QString&) {});
            },
            work.size() >= 2);
    });
}

// ---- entries of screens that are not there yet

void ZVFileSystemAppState::_ON_NotAvailableClick(const QString& title)
{
    traceFileSystemApp("_ON_NotAvailableClick");
    _doCloseDrawer();
    auto* notice = new ZVNotAvailableDialog([title] { return title; }, m_app);
    // Nobody keeps a pointer to the notice, so it has to free itself when the user closes it.
    notice->setAttribute(Qt::WA_DeleteOnClose);
    notice->open();
}
