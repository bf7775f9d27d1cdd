/*
 * Draws a fixed "--" label where a field has nothing to edit, and registers that widget under a
 * tag of its own. The label is built anew by _renderGeneric, which the constructor triggers
 * through redraw.
 */
#include "widgets/metadata/input_types/editors/zv_metadata_editor_stock_item_viewer.h"

#include "widgets/metadata/metadata_components.h"

#include "pkg_widgets/display/zv_label.h"

namespace {

// The input type has no editor tag: screens that want the stand-in make it by this one.
const bool zvMetadataEditorStockItemViewerRegistered
    = MetadataComponents::registerTag(QStringLiteral("zv-metadata-editor-stock-item-viewer"),
        [](const QString& key, const std::optional<JsonObjectV2>& parameters) -> QWidget* {
            return ZVMetadataEditorStockItemViewer::fromMap(key, parameters);
        });

} // namespace

ZVMetadataEditorStockItemViewer::ZVMetadataEditorStockItemViewer(
    const QString& key, const std::optional<JsonObjectV2>& parameters, QWidget* parent)
    : ZVMetadataEditor(key, parameters, parent)
{
    // Called here and not left to the base constructor, where a virtual call would not yet reach
    // this class's _renderGeneric.
    redraw();
}

ZVMetadataEditorStockItemViewer* ZVMetadataEditorStockItemViewer::fromMap(
    const QString& key, const std::optional<JsonObjectV2>& parameters)
{
    return new ZVMetadataEditorStockItemViewer(key, parameters);
}

QWidget* ZVMetadataEditorStockItemViewer::_renderGeneric()
{
    // Both states are read while rendering, so a later change shows after the next redraw.
    ZVLabel::Options options;
    options.disabled = _shouldRenderDisabled();
    options.hidden = hidden();
    auto* label = new ZVLabel([] { return QStringLiteral("--"); }, ViewType::form, options);
    label->setObjectName(QStringLiteral("value"));
    return label;
}
