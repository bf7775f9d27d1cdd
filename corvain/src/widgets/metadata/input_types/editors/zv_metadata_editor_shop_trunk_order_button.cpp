/*
 * Lets a folder be linked, using the shared link row with a folder viewer and a folder select
 * dialog. The base class holds the link, redraws the row and reports changes; this class chooses
 * the viewer and the dialog and replaces the row with plain text while disabled.
 */
#include "widgets/metadata/input_types/editors/zv_metadata_editor_shop_trunk_order_button.h"

#include "widgets/metadata/input_types/viewers/zv_metadata_viewer_folder_link.h"
#include "widgets/metadata/metadata_components.h"
#include "widgets/pickers/zv_folder_select_dialog.h"

Q_LOGGING_CATEGORY(lcZVMetadataEditorShopTrunkOrderButton, "ZVMetadataEditorShopTrunkOrderButton")

namespace {

const bool zvMetadataEditorShopTrunkOrderButtonRegistered
    = MetadataComponents::registerEditorOf<ZVMetadataEditorShopTrunkOrderButton>(
        QStringLiteral("ShopTrunkOrderButton"));

} // namespace

ZVMetadataEditorShopTrunkOrderButton::ZVMetadataEditorShopTrunkOrderButton(
    const QString& key, const std::optional<JsonObjectV2>& parameters, QWidget* parent)
    : ZVMetadataEditorLink(key, parameters, parent)
{
    // The base constructor leaves drawing to this one, where makeViewer can be called.
    redraw();
}

ZVMetadataEditorShopTrunkOrderButton* ZVMetadataEditorShopTrunkOrderButton::fromMap(
    const QString& key, const std::optional<JsonObjectV2>& parameters)
{
    return new ZVMetadataEditorShopTrunkOrderButton(key, parameters);
}

const QLoggingCategory& ZVMetadataEditorShopTrunkOrderButton::logger() const
{
    return lcZVMetadataEditorShopTrunkOrderButton();
}

QWidget* ZVMetadataEditorShopTrunkOrderButton::_renderGeneric()
{
    return _shouldRenderDisabled() ? _renderLinkText() : ZVMetadataEditorLink::_renderGeneric();
}

ZVMetadataViewerLink* ZVMetadataEditorShopTrunkOrderButton::makeViewer(const std::optional<JsonObjectV2>& parameters)
{
    return new ZVMetadataViewerFolderLink(link(), parameters);
}

void ZVMetadataEditorShopTrunkOrderButton::_ON_Browse()
{
    trace("_ON_Browse");
    // The link is both the dialog's starting point and the id compared with the result, so picking
    // the linked folder again reports without a redraw.
    browseWith(new ZVFolderSelectDialog(link(), false, dialogWindowSize()), link(), QStringLiteral("FOLDERLINK"));
}
