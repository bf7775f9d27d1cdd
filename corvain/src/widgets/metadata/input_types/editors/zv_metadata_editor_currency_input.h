#pragma once

#include "widgets/metadata/input_types/editors/zv_metadata_editor_number_input.h"

// The editor of CurrencyInput fields: the amount typed as a plain number with the currency's decimals, so that it
// reads back unchanged in every locale; read-only, it shows the amount in the locale's currency format.
class ZVMetadataEditorCurrencyInput : public ZVMetadataEditorNumberInput
{
    Q_OBJECT

public:
    ZVMetadataEditorCurrencyInput(
        const QString& key, const std::optional<JsonObjectV2>& parameters, QWidget* parent = nullptr);
    [[nodiscard]] static ZVMetadataEditorCurrencyInput* fromMap(
        const QString& key, const std::optional<JsonObjectV2>& parameters);

protected:
    [[nodiscard]] bool offersReadOnly() const override { return true; }
    [[nodiscard]] JsonValue readText(const QString& text) const override;
    [[nodiscard]] QString initialText() const override;
    [[nodiscard]] JsonValue valueWithoutInput() const override { return storedValue(); }
    [[nodiscard]] QString _transformValue(const QString& value) const override;
};
