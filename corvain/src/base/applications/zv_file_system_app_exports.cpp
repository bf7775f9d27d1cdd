/*
 * Answers the export and import clicks of the file system app's drawer. The JSON exports clone
 * cached records, send the clones through a chain of mapping steps and write the text to the
 * download folder; for files some steps answer later and are awaited, for folders everything is
 * done at once. The spreadsheet and DNA history exports only gather ids and hand them to a dialog.
 * The spreadsheet import locks the selected folder first and opens its panel when the lock is
 * answered. The drawer is closed before the selection is looked at.
 */
#include "base/applications/zv_file_system_app.h"
#include "base/applications/zv_file_system_json_export.h"
#include "base/applications/zv_json_import_app.h"

#include "base/dialogs/zv_dna_history_export_dialog.h"
#include "base/dialogs/zv_spreadsheet_export_dialog.h"
#include "core/flux/files_store.h"
#include "core/flux/folders_store.h"
#include "core/flux/future_helpers.h"
#include "core/flux/metadata_definitions_store.h"
#include "core/flux/user_groups_store.h"
#include "core/io/file_io.h"
#include "core/mixins/zv_error_handling_mixin.h"
#include "core/models/zv_user_model.h"
#include "l10n/melvane_text.h"
#include "widgets/lists/zv_record_grid_view.h"
#include "widgets/lists/zv_record_list.h"
#include "widgets/lists/zv_record_tile_view.h"

#include "pkg_core_vantle/utils/service_registry.h"

#include <QPromise>

#include <memory>

namespace {

QString fileSystemExportsCustomerName()
{
    const auto* user = ServiceRegistry::find<ZVUserModel>();
    return user ? user->customerName() : QString();
}

// Turns a folder that is not a record into nullopt, the value with which the store calls below ask
// for the top level.
std::optional<DatabaseObject> parentOrTop(const DatabaseObject& folder)
{
    return folder.isRecord() ? std::optional<DatabaseObject>(folder) : std::nullopt;
}

} // namespace

// ---- JSON export

void ZVFileSystemAppState::_ON_JsonExportClick()
{
    traceFileSystemApp("_ON_JsonExportClick");
    _doCloseDrawer();
    // The pane with the focus decides which export runs. Both return a future that a click has no
    // use for, so it is dropped.
    if (_isFocusOnFolders())
        (void)_ON_JsonExportFoldersClick();
    else
        (void)_ON_JsonExportFilesClick();
}

QFuture<QString> ZVFileSystemAppState::_ON_JsonExportFilesClick()
{
    using namespace ZVFileSystemJsonExport;
    traceFileSystemApp("_ON_JsonExportFilesClick");
    // Either store may be absent. Without definitions the two link lists stay empty, and the
    // mapping steps get the null pointers as they are.
    auto* definitions = m_definitions.data();
    const auto* groups = ServiceRegistry::find<UserGroupsStore>();
    const QList<DatabaseObject> fileLinks
        = definitions ? definitions->fetchAllByInputType(QStringLiteral("FileLink")) : QList<DatabaseObject>();
    const QList<DatabaseObject> folderLinks
        = definitions ? definitions->fetchAllByInputType(QStringLiteral("FolderLink")) : QList<DatabaseObject>();
    QList<QFuture<void>> images;
    QList<QFuture<void>> links;
    QList<DatabaseObject> records;
    const QList<DatabaseObject> cached
        = _filesStore ? _filesStore->fetchAllImmutable(parentOrTop(_folderForFiles)) : QList<DatabaseObject>();
    for (const DatabaseObject& file : cached) {
        // Without a selection the whole folder goes out. With one, the order of the cache is kept,
        // not that of the selection: for cached files A, B, C and selected ids C, A the export
        // holds A, then C.
        if (!_selectedFileRecordIds.isEmpty() && !_selectedFileRecordIds.contains(file.recordId()))
            continue;
        // The cache's own record stays as the server sent it.
        DatabaseObject record = DatabaseObject(file).clone();
        // Has to run while the clone still has all its fields, because the next steps remove
        // system fields and rewrite values.
        images << mapCollectPdfTemplateImages(record, this);
        mapRemoveSystemFields(record);
        mapResolveDefaultValues(record, definitions);
        mapRepairValues(record, definitions);
        mapResolveUserGroupLinks(record, groups);
        // The link steps find their definitions by the names written here.
        mapResolveMetadataDefinitionLinks(record, definitions);
        // Only the futures are kept here; the export text may not be built before they have
        // settled.
        links << mapResolveFileLinks(record, fileLinks, this);
        links << mapResolveFolderLinks(record, folderLinks, this);
        records << record;
    }
    auto promise = std::make_shared<QPromise<QString>>();
    promise->start();
    // The date and time in the name are those of the click, however long the answers take.
    const QString name = filesFileName(fileSystemExportsCustomerName(), QDateTime::currentDateTime());
    // Images first: their answers go into the canvases that step back into text before the links are awaited.
    onSettled(whenAllSettled(images, this), this, [this, records, links, name, promise](QFuture<void>) mutable {
        // The captured records are changed in place, which is why the enclosing lambda is mutable.
        for (DatabaseObject& record : records)
            mapRestorePdfTemplate(record);
        onSettled(whenAllSettled(links, this), this, [this, records, name, promise](QFuture<void>) {
            const QString text = exportText(records);
            FileIo::instance().writeStringToDownloadFolderWithNotification(text, name, &MelvaneText::of(m_app));
            // The caller's future gets the very text that was handed to the file writer.
            promise->addResult(text);
            promise->finish();
        });
    });
    return promise->future();
}

QFuture<QString> ZVFileSystemAppState::_ON_JsonExportFoldersClick()
{
    using namespace ZVFileSystemJsonExport;
    traceFileSystemApp("_ON_JsonExportFoldersClick");
    const auto* groups = ServiceRegistry::find<UserGroupsStore>();
    QList<DatabaseObject> records;
    // The export covers the cached folders under the open one, whatever is selected.
    const QList<DatabaseObject> cached
        = _foldersStore ? _foldersStore->fetchAllImmutable(parentOrTop(_folderForFolders)) : QList<DatabaseObject>();
    for (const DatabaseObject& folder : cached) {
        DatabaseObject record = DatabaseObject(folder).clone();
        mapRemoveSystemFields(record);
        mapResolveUserGroupLinks(record, groups);
        mapResolveMetadataDefinitionLinks(record, m_definitions.data());
        records << record;
    }
    const QString text = exportText(records);
    FileIo::instance().writeStringToDownloadFolderWithNotification(
        text, foldersFileName(fileSystemExportsCustomerName(), QDateTime::currentDateTime()), &MelvaneText::of(m_app));
    // No step above has to be awaited, so the future is already finished on return.
    return QtFuture::makeReadyFuture(text);
}

// ---- the other exports and the spreadsheet import

void ZVFileSystemAppState::_ON_SpreadsheetExportClick()
{
    traceFileSystemApp("_ON_SpreadsheetExportClick");
    _doCloseDrawer();
    ZVRecordList* list = m_app ? m_app->fileList() : nullptr;
    ZVSpreadsheetExportDialog::Parameters parameters;
    parameters.folder = _folderForFiles;
    // A selection goes before the filter of the list: with 2 files selected and 40 left by the
    // filter, the dialog gets the 2 ids.
    parameters.filteredIds = !_selectedFileRecordIds.isEmpty() ? _selectedFileRecordIds
        : list                                                 ? list->getFilteredIds()
                                                               : QStringList();
    if (list) {
        // The unfiltered ids still keep to the regio filter when the folder is a DNA one, the
        // regio is fixed and that filter is set.
        const RecordFilter regio = filterSlot(ZVFileSystemFilterType::regio);
        parameters.unfilteredIds
            = _isFolderForFilesDNA() && _fixedRegio && regio ? list->getUnfilteredIds(regio) : list->getUnfilteredIds();
    }
    parameters.fields = _fields;
    (void)ZVSpreadsheetExportDialog::openOver(m_app, std::move(parameters));
}

void ZVFileSystemAppState::_ON_DnaHistoryExportClick()
{
    traceFileSystemApp("_ON_DnaHistoryExportClick");
    _doCloseDrawer();
    (void)ZVDnaHistoryExportDialog::openOver(m_app, _selectedFileRecordIds);
}

void ZVFileSystemAppState::_ON_SpreadsheetImportClick()
{
    traceFileSystemApp("_ON_SpreadsheetImportClick");
    _doCloseDrawer();
    if (!_checkSelectionNotEmpty() || !_checkSelectionNotLocked())
        return;
    if (_selectedFolderRecordIds.isEmpty())
        return;
    // The lambda fills this local through a reference, so withFocus has to run it before
    // returning. The true stands for the folder pane, where the id was selected.
    QFuture<QString> lock;
    withFocus(true, [this, &lock] { lock = _doLockEntity(_selectedFolderRecordIds.constFirst()); });
    onSettled(lock, this, [this](QFuture<QString> answer) {
        QString locked;
        // A failed lock request throws from result(); it is reported and the panel stays closed.
        try {
            locked = answer.result();
        } catch (...) {
            (void)ZVErrorHandlingMixin::doReportErrorResult(std::current_exception());
            return;
        }
        // The panel takes the folder's id as plain text and releases the lock when it goes.
        (void)launch(QStringLiteral("zv-spreadsheet-import-slideout"), locked, true, true, false, {}, { locked });
    });
}

void ZVFileSystemAppState::_ON_JsonImportClick()
{
    traceFileSystemApp("_ON_JsonImportClick");
    _doCloseDrawer();
    // constFirst below may not be called on an empty list.
    if (_selectedFolderRecordIds.isEmpty())
        return;
    (void)launch(ZVJsonImportApp::tag, ZVJsonImportAppPayload(_selectedFolderRecordIds.constFirst()).toString(), false,
        false, false);
}
