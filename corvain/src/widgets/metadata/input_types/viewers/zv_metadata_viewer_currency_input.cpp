#include "widgets/metadata/input_types/viewers/zv_metadata_viewer_currency_input.h"

#include "widgets/metadata/metadata_components.h"
#include "widgets/metadata/metadata_value_rules.h"

namespace {

const bool zvMetadataViewerCurrencyInputRegistered
    = MetadataComponents::registerViewerOf<ZVMetadataViewerCurrencyInput>(QStringLiteral("CurrencyInput"));

} // namespace

ZVMetadataViewerCurrencyInput::ZVMetadataViewerCurrencyInput(
    const QString& key, const std::optional<JsonObjectV2>& parameters, QWidget* parent)
    : ZVMetadataViewer(key, parameters, parent)
{
    redraw();
}

ZVMetadataViewerCurrencyInput* ZVMetadataViewerCurrencyInput::fromMap(
    const QString& key, const std::optional<JsonObjectV2>& parameters)
{
    return new ZVMetadataViewerCurrencyInput(key, parameters);
}

QString ZVMetadataViewerCurrencyInput::_transformValue(const QString& value) const
{
    // A stored value that is no number shows as empty, or as the default, not as a number made from it.
    const std::optional<double> number = MetadataValueRules::shownDecimal(entity(), metadataDefinition(), value);
    return number ? MetadataValueRules::currencyText(*number) : QString();
}
