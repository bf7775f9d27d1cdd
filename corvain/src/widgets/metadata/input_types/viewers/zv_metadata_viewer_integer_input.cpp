#include "widgets/metadata/input_types/viewers/zv_metadata_viewer_integer_input.h"

#include "widgets/metadata/metadata_components.h"
#include "widgets/metadata/metadata_value_rules.h"

namespace {

const bool zvMetadataViewerIntegerInputRegistered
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
    // A stored value that is no number shows as empty, or as the default, not as a number made from it.
    const std::optional<qint64> number = MetadataValueRules::shownInteger(entity(), metadataDefinition(), value);
    return number ? QString::number(*number) : QString();
}
