/*
 * Supplies the decimal side of the number editor: how a text is read, which text the input starts
 * with, and what is handed out when there is no input.
 */
#include "widgets/metadata/input_types/editors/zv_metadata_editor_float_input.h"

#include "widgets/metadata/metadata_components.h"
#include "widgets/metadata/metadata_field_rules.h"
#include "widgets/metadata/metadata_value_rules.h"

namespace {

const bool zvMetadataEditorFloatInputRegistered
    = MetadataComponents::registerEditorOf<ZVMetadataEditorFloatInput>(QStringLiteral("FloatInput"));

} // namespace

ZVMetadataEditorFloatInput::ZVMetadataEditorFloatInput(
    const QString& key, const std::optional<JsonObjectV2>& parameters, QWidget* parent)
    : ZVMetadataEditorNumberInput(ZVNumberKind::decimal, key, parameters, parent)
{
    // Drawing waits for this constructor, since initialText and the other overrides are not
    // reachable from the base constructor.
    redraw();
}

ZVMetadataEditorFloatInput* ZVMetadataEditorFloatInput::fromMap(
    const QString& key, const std::optional<JsonObjectV2>& parameters)
{
    return new ZVMetadataEditorFloatInput(key, parameters);
}

bool ZVMetadataEditorFloatInput::roundToHalves() const
{
    return MetadataFieldRules::settingsFlag(metadataDefinition(), QStringLiteral("roundToHalves"));
}

JsonValue ZVMetadataEditorFloatInput::readText(const QString& text) const
{
    // The rounding flag is read from the definition on each call. With it set, 2.3 is brought to
    // 2.5, the nearest half.
    return readDecimalText(text, QStringLiteral("0.0"), roundToHalves());
}

QString ZVMetadataEditorFloatInput::initialText() const
{
    return sourceText(QStringLiteral("0.0"));
}

JsonValue ZVMetadataEditorFloatInput::valueWithoutInput() const
{
    return _shouldRenderDisabled() ? readStoredValue() : storedValue();
}
