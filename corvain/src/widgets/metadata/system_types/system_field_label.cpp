#include "widgets/metadata/system_types/system_field_label.h"

#include "widgets/metadata/input_types/viewers/zv_metadata_viewer.h"

#include "pkg_widgets/display/zv_label.h"

ZVLabel* systemFieldLabel(const IMetadataViewerComponent& viewer, const QString& text, QString tooltip)
{
    ZVLabelOptions options;
    options.tooltip = [tooltip = std::move(tooltip)] { return tooltip; };
    options.disabled = viewer.disabled();
    options.hidden = viewer.hidden();
    auto* label = new ZVLabel([text] { return text; }, ZVMetadataViewer::labelViewType(viewer.viewtype()), options);
    label->setObjectName(QStringLiteral("value"));
    return label;
}
