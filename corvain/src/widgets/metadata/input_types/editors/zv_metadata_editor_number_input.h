#pragma once

#include "widgets/metadata/input_types/editors/zv_metadata_editor.h"

#include "widgets/input/zv_bounded_number_input.h"

#include <QPointer>

// What the integer, decimal and currency editors share: a bounded number input with optional steppers, read back
// through the editor's own text rule. A subclass gives the rule, the initial text and what it hands out while no
// input is shown.
class ZVMetadataEditorNumberInput : public ZVMetadataEditor
{
    Q_OBJECT

public:
    [[nodiscard]] double minimumValue() const;
    [[nodiscard]] double maximumValue() const;
    [[nodiscard]] bool withSteppers() const;

    [[nodiscard]] JsonValue getValue() const override;
    void setValue(const JsonValue& value) override;

    // The inner input while it is shown.
    [[nodiscard]] ZVBoundedNumberInput* numberInput() const { return m_input; }

protected:
    ZVMetadataEditorNumberInput(
        ZVNumberKind kind, const QString& key, const std::optional<JsonObjectV2>& parameters, QWidget* parent);

    // The editor's text rule: a number when the text reads as one, else the text.
    [[nodiscard]] virtual JsonValue readText(const QString& text) const = 0;
    // The input's first text.
    [[nodiscard]] virtual QString initialText() const = 0;
    // getValue while no input is shown.
    [[nodiscard]] virtual JsonValue valueWithoutInput() const = 0;
    // The record's value read by the text rule while the editor renders disabled; none when the record holds none.
    [[nodiscard]] JsonValue readStoredValue() const;
    // The decimal text rule: a real, or the cleaned text after a line on the debug console.
    [[nodiscard]] JsonValue readDecimalText(const QString& text, const QString& emptyText, bool toHalves) const;
    // The text form of the record's value, else "defaultValue", else fallback.
    [[nodiscard]] QString sourceText(const QString& fallback) const;

    [[nodiscard]] QWidget* _renderGeneric() override;

private:
    // A stored value the spinner cannot show: it goes back as stored until someone changes the field.
    [[nodiscard]] bool keepsStoredValue() const;

    ZVNumberKind m_kind;
    QPointer<ZVBoundedNumberInput> m_input;
    bool m_changed = false;
    bool m_settingValue = false;
};
