/*
 * Links a field to a file picked from one fixed folder, and makes that folder when the server
 * answers that it does not exist. A browse starts _initDnaFolder; its answer goes through
 * takeFolder, which refreshes the folders store, keeps the folder, redraws and then runs the
 * callback that opens the dialog. m_findingFolder spans this chain of asynchronous steps: it is
 * set before the first request and cleared in takeFolder or failed, so a new way out of the chain
 * has to pass through one of these two.
 */
#include "widgets/metadata/input_types/editors/zv_metadata_editor_dna_link.h"

#include "core/flux/folders_store.h"
#include "core/flux/future_helpers.h"
#include "core/flux/metadata_definitions_store.h"
#include "core/flux/session_ids.h"
#include "core/io/local_event_bus.h"
#include "core/metadata/dna_fields.h"
#include "core/mixins/zv_error_handling_mixin.h"
#include "core/mixins/zv_failure_report.h"
#include "l10n/melvane_text.h"
#include "widgets/metadata/input_types/viewers/zv_metadata_viewer_dna_link.h"
#include "widgets/metadata/metadata_components.h"
#include "widgets/pickers/zv_fixed_folder_file_select_dialog.h"

#include "pkg_core/extensions/guarded_future.h"
#include "pkg_core_vantle/utils/service_registry.h"
#include "pkg_melvane_api/api/folder_persister.h"
#include "pkg_melvane_api/api/melvane.h"

Q_LOGGING_CATEGORY(lcZVMetadataEditorDnaLink, "ZVMetadataEditorDnaLink")

namespace {

// The constant exists for its initialiser, which ties the type name to this class while the
// program's static objects are being set up.
const bool zvMetadataEditorDnaLinkRegistered
    = MetadataComponents::registerEditorOf<ZVMetadataEditorDnaLink>(QStringLiteral("DnaLink"));

// Used for the first look-up and again after a create, so that both ask for the same customer and
// path.
QFuture<FolderPersisterGetFolderByPhysicalPathResult> lookUpDnaFolder()
{
    FolderPersisterGetFolderByPhysicalPathParameters parameters;
    parameters.customer(SessionIds::customerId());
    parameters.path(DnaFields::folderName());
    return Melvane::_singleton().FolderPersister().GetFolderByPhysicalPath(parameters);
}

} // namespace

ZVMetadataEditorDnaLink::ZVMetadataEditorDnaLink(
    const QString& key, const std::optional<JsonObjectV2>& parameters, QWidget* parent)
    : ZVMetadataEditorLink(key, parameters, parent)
{
    // Read once for the life of the editor: a region that changes later does not reach the filter
    // of this instance.
    if (const std::optional<QString> region
        = DnaFields::fixedRegionOfUser(ServiceRegistry::find<MetadataDefinitionsStore>())) {
        _fixedRegio = true;
        _dnaRegio = *region;
    }
    // Virtual calls made in a base constructor do not reach the overrides of this class, so the
    // drawing is started here.
    redraw();
}

ZVMetadataEditorDnaLink* ZVMetadataEditorDnaLink::fromMap(
    const QString& key, const std::optional<JsonObjectV2>& parameters)
{
    // Made without a parent, so the caller has to place it in a widget tree or delete it.
    return new ZVMetadataEditorDnaLink(key, parameters);
}

const QLoggingCategory& ZVMetadataEditorDnaLink::logger() const
{
    return lcZVMetadataEditorDnaLink();
}

QStringList ZVMetadataEditorDnaLink::shopColumns()
{
    return { QStringLiteral("name"), DnaFields::regionField(), DnaFields::branchNameField(), DnaFields::addressField() };
}

QWidget* ZVMetadataEditorDnaLink::_renderGeneric()
{
    // Only the parameter itself leads here; an inactive record or definition keeps the row, greyed.
    return disabled() ? _renderLinkText() : ZVMetadataEditorLink::_renderGeneric();
}

ZVMetadataViewerLink* ZVMetadataEditorDnaLink::makeViewer(const std::optional<JsonObjectV2>& parameters)
{
    return new ZVMetadataViewerDnaLink(link(), parameters);
}

void ZVMetadataEditorDnaLink::_ON_Browse()
{
    trace("_ON_Browse");
    // A second look-up meanwhile could make a second folder.
    if (m_findingFolder)
        return;
    _initDnaFolder([this] { openDialog(); });
}

// Sends one request when the folder exists and three when it does not: look-up, create, look-up.
// The inner futures are not returned to the outer chain, so their failures would not reach its
// onFailed; each therefore has its own.
void ZVMetadataEditorDnaLink::_initDnaFolder(std::function<void()> found)
{
    trace("_initDnaFolder");
    // A call that arrives during a search is dropped together with its callback: found is not
    // queued for later.
    if (m_findingFolder)
        return;
    m_findingFolder = true;
    try {
        guarded(this, absentWhenUnavailable(lookUpDnaFolder()))
            .then([this, found](const std::optional<FolderPersisterGetFolderByPhysicalPathResult>& answer) {
                if (answer) {
                    takeFolder(answer->json(), found);
                    return;
                }
                // Only an answer that there is no such folder makes one.
                FolderPersisterCreateParameters create;
                create.customer(SessionIds::customerId());
                create.name(DnaFields::folderName());
                create.active(1);
                // The result of the create is not used as the folder; the record is fetched by
                // path again, so both routes hand takeFolder the same kind of answer.
                guarded(this, Melvane::_singleton().FolderPersister().Create(create))
                    .then([this, found](const FolderPersisterCreateResult&) {
                        // Without absentWhenUnavailable, a folder that is still absent counts as a
                        // failure here, so one browse cannot lead to a second create.
                        guarded(this, lookUpDnaFolder())
                            .then([this, found](const FolderPersisterGetFolderByPhysicalPathResult& made) {
                                takeFolder(made.json(), found);
                            })
                            .onFailed([this] { failed(std::current_exception()); });
                    })
                    .onFailed([this] { failed(std::current_exception(), true); });
            })
            .onFailed([this] { failed(std::current_exception()); });
    } catch (...) {
        // Catches what is thrown before a future exists to carry it. Otherwise the flag would stay
        // set and later browses would return at once.
        failed(std::current_exception());
    }
}

void ZVMetadataEditorDnaLink::takeFolder(const JsonObjectV2& folder, const std::function<void()>& found)
{
    // The lambda holds copies of folder and found, because the references belong to an answer that
    // may be gone when the reload ends.
    reloadRootFolders([this, folder, found] {
        _dnaFolder = DatabaseObject::fromMap(folder);
        // Cleared before found runs, so that the callback already sees the search as finished.
        m_findingFolder = false;
        redrawKeepingKeys();
        if (found)
            found();
    });
}

void ZVMetadataEditorDnaLink::reloadRootFolders(std::function<void()> then)
{
    auto* folders = ServiceRegistry::find<FoldersStore>();
    if (!folders) {
        then();
        return;
    }
    // The future handed to the callback is ignored, so the outcome of the fetch is not examined
    // before going on.
    onSettled(folders->actions.fetch.call(std::nullopt), this, [then](QFuture<void>) { then(); });
}

// Has to be given the exception from inside a handler, since std::current_exception() is empty
// elsewhere. The flag is cleared first, so the user can browse again after the report.
void ZVMetadataEditorDnaLink::failed(const std::exception_ptr& error, bool creating)
{
    m_findingFolder = false;
    // Also "unavailable", which the general report keeps quiet about: here it means the folder just made cannot be
    // found.
    const bool dutch = texts().isDutch();
    const QString folder = DnaFields::folderName();
    // The + binds tighter than the ?:, so each language branch builds a whole sentence. In
    // English, with creating false and a folder named DNA, it reads: The folder 'DNA' was not
    // found.
    const QString what = dutch ? QStringLiteral("De map '") + folder
            + (creating ? QStringLiteral("' kon niet worden gemaakt") : QStringLiteral("' is niet gevonden"))
                               : QStringLiteral("The folder '") + folder
            + (creating ? QStringLiteral("' could not be made") : QStringLiteral("' was not found"));
    ZVFailureReport::tellWithin(what, error, dutch);
}

void ZVMetadataEditorDnaLink::openDialog()
{
    // Stays empty for a user without a fixed region. Otherwise the lambda carries its own copy of
    // the region and does not reach back into the editor.
    ZVFixedFolderFileSelectDialog::RecordFilter filter;
    if (_fixedRegio) {
        filter = [region = _dnaRegio](const QList<DatabaseObject>& records, const std::optional<QList<ListFilterObject>>&) {
            return DnaFields::inRegion(records, region);
        };
    }
    browseWith(new ZVFixedFolderFileSelectDialog(link(), _dnaFolder, shopColumns(), filter, dialogWindowSize()), link(),
        QStringLiteral("DNALINK"));
}
