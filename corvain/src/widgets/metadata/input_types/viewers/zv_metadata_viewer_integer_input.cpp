#include "widgets/metadata/input_types/viewers/zv_metadata_viewer_integer_input.h"

#include "widgets/metadata/metadata_components.h"
#include "widgets/metadata/metadata_value_rules.h"

namespace {

const bool registered
    = MetadataComponents::registerViewerOf<ZVMetadataViewerIntegerInput>(QStringLiteral("IntegerInput"));

} // namespace

ZVMetadataViewerIntegerInput::ZVMetadataViewerIntegerInput(
    const QString& key, const std::optional<JsonObjectV2>& parameters, QWidget* parent)
    : ZVMetadataViewer(key, parameters, parent)
{
    redraw();
}

ZVMetadataViewerIntegerInput* ZVMetadataViewerIntegerInput::fromMap(
    const QString& key, const std::optional<JsonObjectV2>& parameters)
{
    return new ZVMetadataViewerIntegerInput(key, parameters);
}

QString ZVMetadataViewerIntegerInput::_transformValue(const QString& value) const
{
    return QString::number(MetadataValueRules::readInteger(value).value_or(0));
}
