#pragma once

#include "widgets/metadata/input_types/editors/zv_metadata_editor.h"

#include "widgets/input/zv_locale_text_input.h"

#include <QPointer>

// The editor of LocaleTextInput fields: one line per offered language, Dutch first. Its value is a compact JSON
// object with one text per language code.
class ZVMetadataEditorLocaleTextInput : public ZVMetadataEditor
{
    Q_OBJECT

public:
    ZVMetadataEditorLocaleTextInput(
        const QString& key, const std::optional<JsonObjectV2>& parameters, QWidget* parent = nullptr);
    [[nodiscard]] static ZVMetadataEditorLocaleTextInput* fromMap(
        const QString& key, const std::optional<JsonObjectV2>& parameters);

    // The record's value, else "defaultValue", else the localised empty mark; as text.
    [[nodiscard]] QString startingValue() const;

    [[nodiscard]] JsonValue getValue() const override;
    void setValue(const JsonValue& value) override;

    [[nodiscard]] ZVLocaleTextInput* localeTextInput() const { return m_input; }

protected:
    ZVMetadataEditorLocaleTextInput(
        const QString& key, const std::optional<JsonObjectV2>& parameters, int maxLines, QWidget* parent);

    [[nodiscard]] QWidget* _renderGeneric() override;

private:
    // The locale label over the starting value, dimmed.
    [[nodiscard]] QWidget* _renderLocaleDisabled();

    int m_maxLines = 1;
    QPointer<ZVLocaleTextInput> m_input;
};

// The editor of LocaleTextAreaInput fields: as the locale text input with up to five lines per language.
class ZVMetadataEditorLocaleTextAreaInput : public ZVMetadataEditorLocaleTextInput
{
    Q_OBJECT

public:
    ZVMetadataEditorLocaleTextAreaInput(
        const QString& key, const std::optional<JsonObjectV2>& parameters, QWidget* parent = nullptr);
    [[nodiscard]] static ZVMetadataEditorLocaleTextAreaInput* fromMap(
        const QString& key, const std::optional<JsonObjectV2>& parameters);
};
