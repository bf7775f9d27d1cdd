#include "widgets/metadata/input_types/viewers/zv_metadata_viewer_text_input.h"

#include "core/models/zv_shared_models.h"
#include "widgets/metadata/metadata_components.h"
#include "widgets/metadata/metadata_field_rules.h"

#include "pkg_state_management/zv_provider.h"
#include "pkg_widgets/display/zv_label.h"

#include <QHBoxLayout>

namespace {

const bool zvMetadataViewerTextInputRegistered
    = MetadataComponents::registerViewerOf<ZVMetadataViewerTextInput>(QStringLiteral("TextInput"));

// The label across a box as wide as the space, centred vertically.
QWidget* leftInBox(QWidget* label)
{
    auto* box = new QWidget;
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    // A fading text ignores its own width: the label takes the box's, its text starting at the left.
    layout->addWidget(label, 1, Qt::AlignVCenter);
    return box;
}

} // namespace

ZVMetadataViewerTextInput::ZVMetadataViewerTextInput(
    const QString& key, const std::optional<JsonObjectV2>& parameters, QWidget* parent)
    : ZVMetadataViewer(key, parameters, parent)
{
    redraw();
}

ZVMetadataViewerTextInput* ZVMetadataViewerTextInput::fromMap(
    const QString& key, const std::optional<JsonObjectV2>& parameters)
{
    return new ZVMetadataViewerTextInput(key, parameters);
}

QString ZVMetadataViewerTextInput::_transformValue(const QString& value) const
{
    if (fieldName() == QLatin1String("password"))
        return QStringLiteral("//");
    return MetadataFieldRules::nameWithoutExtension(value, fieldName(), viewtype());
}

QWidget* ZVMetadataViewerTextInput::_renderForViewtype()
{
    switch (viewtype()) {
    case ViewType::shop:
        return _renderAsShop();
    case ViewType::table:
    case ViewType::grid:
        return _renderAsTable();
    default:
        return _renderGeneric();
    }
}

QWidget* ZVMetadataViewerTextInput::_renderAsShop()
{
    ZVLabelOptions options;
    const auto* info = ZVProvider<ZVFormFieldInfoModel>::maybeOf(this);
    options.width = info ? info->dataWidth : 450.0;
    return leftInBox(makeLabel(ViewType::shop, options));
}

QWidget* ZVMetadataViewerTextInput::_renderAsTable()
{
    // The label itself is the row's height: its text is centred vertically, and a row of many cells has a widget
    // less in each.
    ZVLabel* label = makeLabel(viewtype(), {});
    label->setFixedHeight(42);
    return label;
}
