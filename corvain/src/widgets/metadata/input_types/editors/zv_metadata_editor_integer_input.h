#pragma once

#include "widgets/metadata/input_types/editors/zv_metadata_editor_number_input.h"

Q_DECLARE_LOGGING_CATEGORY(lcZVMetadataEditorIntegerInput)

// The editor of IntegerInput fields: a whole number, typed or stepped. A text that is no whole number is handed out
// as it stands, with a warning.
class ZVMetadataEditorIntegerInput : public ZVMetadataEditorNumberInput
{
    Q_OBJECT

public:
    ZVMetadataEditorIntegerInput(
        const QString& key, const std::optional<JsonObjectV2>& parameters, QWidget* parent = nullptr);
    [[nodiscard]] static ZVMetadataEditorIntegerInput* fromMap(
        const QString& key, const std::optional<JsonObjectV2>& parameters);

protected:
    [[nodiscard]] JsonValue readText(const QString& text) const override;
    [[nodiscard]] QString initialText() const override;
    [[nodiscard]] JsonValue valueWithoutInput() const override;
    [[nodiscard]] const QLoggingCategory& logger() const override { return lcZVMetadataEditorIntegerInput(); }
};
