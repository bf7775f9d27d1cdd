/*
 * Links a field to a folder chosen in a dialog. The current link and the configured start together
 * decide where the dialog opens and whether it shows that folder's children.
 */
#include "widgets/metadata/input_types/editors/zv_metadata_editor_folder_link.h"

#include "core/vo/database_object.h"
#include "widgets/metadata/input_types/viewers/zv_metadata_viewer_folder_link.h"
#include "widgets/metadata/metadata_components.h"
#include "widgets/metadata/metadata_field_rules.h"
#include "widgets/pickers/zv_folder_select_dialog.h"

Q_LOGGING_CATEGORY(lcZVMetadataEditorFolderLink, "ZVMetadataEditorFolderLink")

namespace {

const bool zvMetadataEditorFolderLinkRegistered
    = MetadataComponents::registerEditorOf<ZVMetadataEditorFolderLink>(QStringLiteral("FolderLink"));

} // namespace

ZVMetadataEditorFolderLink::ZVMetadataEditorFolderLink(
    const QString& key, const std::optional<JsonObjectV2>& parameters, QWidget* parent)
    : ZVMetadataEditorLink(key, parameters, parent)
{
    redraw();
}

ZVMetadataEditorFolderLink* ZVMetadataEditorFolderLink::fromMap(
    const QString& key, const std::optional<JsonObjectV2>& parameters)
{
    return new ZVMetadataEditorFolderLink(key, parameters);
}

const QLoggingCategory& ZVMetadataEditorFolderLink::logger() const
{
    return lcZVMetadataEditorFolderLink();
}

bool ZVMetadataEditorFolderLink::opensInsideStartFolder() const
{
    // Both tests are on the form of a record id, not on emptiness, so a link holding some other
    // text counts as unfilled. No linked id and a valid start id give true; a linked id gives
    // false whatever the start, and so does a start that is no record id.
    return !DatabaseObject::isRecordId(link()) && DatabaseObject::isRecordId(browseStartId());
}

ZVMetadataViewerLink* ZVMetadataEditorFolderLink::makeViewer(const std::optional<JsonObjectV2>& parameters)
{
    return new ZVMetadataViewerFolderLink(link(), parameters);
}

void ZVMetadataEditorFolderLink::_ON_Browse()
{
    trace("_ON_Browse");
    // The same start goes to the dialog and to browseWith, so both work from one value.
    const QString start = browseStartId();
    browseWith(new ZVFolderSelectDialog(start, opensInsideStartFolder(), dialogWindowSize()), start,
        QStringLiteral("FOLDERLINK"));
}
