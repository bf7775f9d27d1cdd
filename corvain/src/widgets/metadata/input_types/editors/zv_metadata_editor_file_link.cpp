/*
 * Links a field to a file chosen in a dialog and can open that file's content in a separate panel.
 * A click on the content icon finds the file in the files store, asks the server whether it
 * exists, and only on a yes launches the viewer. The answer arrives later, so the steps after the
 * request work on values copied beforehand.
 */
#include "widgets/metadata/input_types/editors/zv_metadata_editor_file_link.h"

#include "application/application_launcher_service.h"
#include "core/flux/files_store.h"
#include "core/flux/session_ids.h"
#include "core/io/local_event_bus.h"
#include "core/util/file_types.h"
#include "core/vo/database_object.h"
#include "l10n/melvane_text.h"
#include "widgets/metadata/input_types/viewers/zv_metadata_viewer_file_link.h"
#include "widgets/metadata/metadata_components.h"
#include "widgets/metadata/metadata_field_rules.h"
#include "widgets/pickers/zv_file_select_dialog.h"
#include "widgets/zv_file_content_icon.h"

#include "pkg_core/extensions/guarded_future.h"
#include "pkg_core/factories/zv_uuid_factory.h"
#include "pkg_core_vantle/utils/service_registry.h"
#include "pkg_melvane_api/api/file_persister.h"
#include "pkg_melvane_api/api/melvane.h"

Q_LOGGING_CATEGORY(lcZVMetadataEditorFileLink, "ZVMetadataEditorFileLink")

namespace {

const bool zvMetadataEditorFileLinkRegistered
    = MetadataComponents::registerEditorOf<ZVMetadataEditorFileLink>(QStringLiteral("FileLink"));

} // namespace

ZVMetadataEditorFileLink::ZVMetadataEditorFileLink(
    const QString& key, const std::optional<JsonObjectV2>& parameters, QWidget* parent)
    : ZVMetadataEditorLink(key, parameters, parent)
{
    redraw();
}

ZVMetadataEditorFileLink* ZVMetadataEditorFileLink::fromMap(
    const QString& key, const std::optional<JsonObjectV2>& parameters)
{
    return new ZVMetadataEditorFileLink(key, parameters);
}

const QLoggingCategory& ZVMetadataEditorFileLink::logger() const
{
    return lcZVMetadataEditorFileLink();
}

bool ZVMetadataEditorFileLink::withFileContentViewer() const
{
    const JsonValue flag = metadataDefinition()[QStringLiteral("withFileContentViewer")];
    // Only a real boolean true counts: a number 1 or a text "true" leaves the icon out.
    return flag.isBool() && flag.toBool();
}

ZVMetadataViewerLink* ZVMetadataEditorFileLink::makeViewer(const std::optional<JsonObjectV2>& parameters)
{
    return new ZVMetadataViewerFileLink(link(), parameters);
}

QWidget* ZVMetadataEditorFileLink::extraItem()
{
    // Cleared first, so that contentIcon() gives null when the definition no longer asks for the
    // icon.
    m_contentIcon = nullptr;
    if (!withFileContentViewer())
        return nullptr;
    // The lambda returns the future of the click, so the icon can tell when the opening has ended.
    m_contentIcon = new ZVFileContentIcon(link(), [this] { return _ON_FileContentClick(); });
    m_contentIcon->setObjectName(QStringLiteral("fileContent"));
    return m_contentIcon;
}

void ZVMetadataEditorFileLink::_ON_Browse()
{
    trace("_ON_Browse");
    // Read once, so that the dialog and browseWith are given the same start.
    const QString start = browseStartId();
    browseWith(new ZVFileSelectDialog(start, dialogWindowSize()), start, QStringLiteral("FILELINK"));
}

QFuture<void> ZVMetadataEditorFileLink::_ON_FileContentClick()
{
    trace("_ON_FileContentClick");
    const auto* files = ServiceRegistry::find<FilesStore>();
    // Without a store, or with a link the store does not know, the click ends in a finished future
    // and no message.
    if (const std::optional<DatabaseObject> file = files ? files->fetch(link()) : std::nullopt)
        return _ON_FileItemContent(*file);
    return QtFuture::makeReadyFuture();
}

QFuture<void> ZVMetadataEditorFileLink::_ON_FileItemContent(const DatabaseObject& file)
{
    trace("_ON_FileItemContent");
    const QString name = file.containsKey(QStringLiteral("name")) ? file.name() : QStringLiteral("--");
    const qsizetype dot = name.lastIndexOf(u'.');
    // The part from the last dot on is mapped, dot included: "plan.v2.pdf" has its last dot at
    // index 7 and gives ".pdf". A name without a dot gives -1 and so an empty text.
    const QString type = ZVFilesWithPreview::getMappedType(dot < 0 ? QString() : name.mid(dot));
    const QString panelId = ZVUuidFactory::instance().newUuid();
    // Taken out now because file is a reference, for a click to a local of _ON_FileContentClick,
    // which is gone by the time the server answers.
    const QString recordId = file.recordId();
    const bool dutch = texts().isDutch();
    // Shared by the three ways to fail: a negative answer, a failed request and an exception on
    // sending. It holds copies instead of the editor, and stays silent when no event bus is
    // registered.
    const auto missing = [name, dutch] {
        if (auto* bus = ServiceRegistry::find<LocalEventBus>())
            bus->ErrorEventHandling.FireError(dutch
                    ? QStringLiteral("Fysiek bestand '") + name + QStringLiteral("' bestaat niet")
                    : QStringLiteral("Physical file '") + name + QStringLiteral("' does not exist"));
    };
    FilePersisterExistsParameters parameters;
    parameters.customer(SessionIds::customerId());
    parameters.folder(file.parent().value_or(QString()));
    parameters.name(name);
    parameters.withPhysicalFile(true);
    try {
        return guarded(this, Melvane::_singleton().FilePersister().Exists(parameters))
            .then([this, missing, type, panelId, recordId](const FilePersisterExistsResult& answer) {
                if (!answer.exists()) {
                    missing();
                    return;
                }
                // Set only after a positive answer, so a missing file leaves the id of the
                // previous panel in place.
                m_contentPanelId = panelId;
                auto* launcher = new ApplicationLauncherService(ServiceRegistry::find<LocalEventBus>());
                launcher->componentId = panelId;
                // The viewer is chosen by tag: a mapped type x gives
                // "zv-file-content-viewer-x-slideout". The payload is the record id, not the
                // content, and the panel id is the one kept in m_contentPanelId.
                launcher->info = ZVApplicationInfo { .componentId = panelId,
                    .componentTag = contentViewerTagPrefix + u'-' + type + QStringLiteral("-slideout"),
                    .componentUnique = QString(),
                    .payload = recordId,
                    .pushValue = QString(),
                    .modal = false,
                    .fullWidth = true,
                    .ignorePayload = false,
                    .requestEditNext = false };
                launcher->doLaunch();
            })
            .onFailed([missing] { missing(); });
    } catch (const std::exception&) {
        // onFailed sees only failures carried by the future; a standard exception thrown while the
        // request is being made ends here, and the caller still gets a finished future.
        missing();
    }
    return QtFuture::makeReadyFuture();
}
