/*
 * Specialises the decimal number input for amounts of money. The typed form is a plain amount
 * without currency formatting, while the disabled label goes through the currency format, so the
 * two conversions must stay separate.
 */
#include "widgets/metadata/input_types/editors/zv_metadata_editor_currency_input.h"

#include "widgets/metadata/metadata_components.h"
#include "widgets/metadata/metadata_value_rules.h"

namespace {

const bool zvMetadataEditorCurrencyInputRegistered
    = MetadataComponents::registerEditorOf<ZVMetadataEditorCurrencyInput>(QStringLiteral("CurrencyInput"));

} // namespace

ZVMetadataEditorCurrencyInput::ZVMetadataEditorCurrencyInput(
    const QString& key, const std::optional<JsonObjectV2>& parameters, QWidget* parent)
    : ZVMetadataEditorNumberInput(ZVNumberKind::decimal, key, parameters, parent)
{
    // Drawn here rather than earlier, because this class's overrides take effect only once its own
    // constructor runs.
    redraw();
}

ZVMetadataEditorCurrencyInput* ZVMetadataEditorCurrencyInput::fromMap(
    const QString& key, const std::optional<JsonObjectV2>& parameters)
{
    return new ZVMetadataEditorCurrencyInput(key, parameters);
}

JsonValue ZVMetadataEditorCurrencyInput::readText(const QString& text) const
{
    return readDecimalText(text, QStringLiteral("0"), false);
}

QString ZVMetadataEditorCurrencyInput::initialText() const
{
    // A text that gives no number counts as 0, so the input starts with a valid amount.
    const double amount
        = MetadataValueRules::readDecimal(sourceText(QStringLiteral("0.0")), QStringLiteral("0.0")).value_or(0);
    return MetadataValueRules::plainAmount(amount, MetadataValueRules::currentLocale());
}

QString ZVMetadataEditorCurrencyInput::_transformValue(const QString& value) const
{
    // Used for the disabled label only; here too an unreadable text becomes 0 before formatting.
    return MetadataValueRules::currencyText(MetadataValueRules::readDecimal(value, QStringLiteral("0.0")).value_or(0));
}
