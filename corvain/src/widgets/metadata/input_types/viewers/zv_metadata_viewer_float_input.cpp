#include "widgets/metadata/input_types/viewers/zv_metadata_viewer_float_input.h"

#include "widgets/metadata/metadata_components.h"
#include "widgets/metadata/metadata_value_rules.h"

namespace {

const bool zvMetadataViewerFloatInputRegistered
    = MetadataComponents::registerViewerOf<ZVMetadataViewerFloatInput>(QStringLiteral("FloatInput"));

} // namespace

ZVMetadataViewerFloatInput::ZVMetadataViewerFloatInput(
    const QString& key, const std::optional<JsonObjectV2>& parameters, QWidget* parent)
    : ZVMetadataViewer(key, parameters, parent)
{
    redraw();
}

ZVMetadataViewerFloatInput* ZVMetadataViewerFloatInput::fromMap(
    const QString& key, const std::optional<JsonObjectV2>& parameters)
{
    return new ZVMetadataViewerFloatInput(key, parameters);
}

QString ZVMetadataViewerFloatInput::_transformValue(const QString& value) const
{
    // A stored value that is no number shows as empty, or as the default, not as a number made from it.
    const std::optional<double> number = MetadataValueRules::shownDecimal(entity(), metadataDefinition(), value);
    return number ? MetadataValueRules::decimalText(*number) : QString();
}
