#pragma once

#include "widgets/metadata/input_types/editors/zv_metadata_editor_number_input.h"

// The editor of FloatInput fields: a decimal number, typed or stepped, optionally brought to the nearest half. A
// text that is no number is handed out as it stands, with a line on the debug console.
class ZVMetadataEditorFloatInput : public ZVMetadataEditorNumberInput
{
    Q_OBJECT

public:
    ZVMetadataEditorFloatInput(
        const QString& key, const std::optional<JsonObjectV2>& parameters, QWidget* parent = nullptr);
    [[nodiscard]] static ZVMetadataEditorFloatInput* fromMap(
        const QString& key, const std::optional<JsonObjectV2>& parameters);

    [[nodiscard]] bool roundToHalves() const;

protected:
    [[nodiscard]] bool offersReadOnly() const override { return true; }
    [[nodiscard]] JsonValue readText(const QString& text) const override;
    [[nodiscard]] QString initialText() const override;
    [[nodiscard]] JsonValue valueWithoutInput() const override;
};
