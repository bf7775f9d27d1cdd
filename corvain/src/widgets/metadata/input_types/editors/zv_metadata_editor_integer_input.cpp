/*
 * Supplies the whole-number side of the number editor. A text that cannot be read as an integer is
 * logged and handed out as text, so the value of this field is not always a number.
 */
#include "widgets/metadata/input_types/editors/zv_metadata_editor_integer_input.h"

#include "widgets/metadata/metadata_components.h"
#include "widgets/metadata/metadata_value_rules.h"

Q_LOGGING_CATEGORY(lcZVMetadataEditorIntegerInput, "ZVMetadataEditorIntegerInput")

namespace {

const bool zvMetadataEditorIntegerInputRegistered
    = MetadataComponents::registerEditorOf<ZVMetadataEditorIntegerInput>(QStringLiteral("IntegerInput"));

} // namespace

ZVMetadataEditorIntegerInput::ZVMetadataEditorIntegerInput(
    const QString& key, const std::optional<JsonObjectV2>& parameters, QWidget* parent)
    : ZVMetadataEditorNumberInput(ZVNumberKind::whole, key, parameters, parent)
{
    redraw();
}

ZVMetadataEditorIntegerInput* ZVMetadataEditorIntegerInput::fromMap(
    const QString& key, const std::optional<JsonObjectV2>& parameters)
{
    return new ZVMetadataEditorIntegerInput(key, parameters);
}

JsonValue ZVMetadataEditorIntegerInput::readText(const QString& text) const
{
    // Filled by readInteger and used when it finds no number. It is this text, not the one passed
    // in, that is logged and returned; "12" never gets that far and gives the number 12.
    QString cut;
    if (const std::optional<qint64> value = MetadataValueRules::readInteger(text, &cut))
        return *value;
    qCWarning(lcZVMetadataEditorIntegerInput).noquote() << fieldName() + QStringLiteral(" Name Not an integer ") + cut;
    return cut;
}

QString ZVMetadataEditorIntegerInput::initialText() const
{
    return sourceText(QStringLiteral("0"));
}

JsonValue ZVMetadataEditorIntegerInput::valueWithoutInput() const
{
    // A read-only field goes through readStoredValue, while an editable one that has no input yet
    // hands out the record's value untouched.
    return _shouldRenderDisabled() ? readStoredValue() : storedValue();
}
