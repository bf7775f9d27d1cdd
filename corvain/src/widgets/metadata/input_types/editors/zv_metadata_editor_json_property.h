#pragma once

#include "widgets/metadata/input_types/editors/zv_metadata_editor.h"

#include "widgets/buttons/zv_labelled_buttons.h"

#include "pkg_widgets/input/zv_text_input.h"

#include <QPointer>

// The editor of JsonProperty fields: the JSON pretty-printed in a monospaced input with a button that formats it
// again. The value is a JSON value while the text is JSON, else the text.
class ZVMetadataEditorJsonProperty : public ZVMetadataEditor
{
    Q_OBJECT

public:
    ZVMetadataEditorJsonProperty(
        const QString& key, const std::optional<JsonObjectV2>& parameters, QWidget* parent = nullptr);
    [[nodiscard]] static ZVMetadataEditorJsonProperty* fromMap(
        const QString& key, const std::optional<JsonObjectV2>& parameters);

    // The display value, JSON written out indented by two blanks.
    [[nodiscard]] QString _defaultValue() const;

    [[nodiscard]] JsonValue getValue() const override;
    void setValue(const JsonValue& value) override;
    // Formats the text again: JSON indented, any other text trimmed.
    void _ON_Refresh();

    [[nodiscard]] ZVTextInput* textInput() const { return m_input; }
    [[nodiscard]] ZVRefreshButton* refreshButton() const { return m_refresh; }

protected:
    [[nodiscard]] QWidget* _renderGeneric() override;

private:
    QPointer<ZVTextInput> m_input;
    QPointer<ZVRefreshButton> m_refresh;
};

// The edit-mode component of ReadOnlyJsonProperty fields: the field's object reduced to the listed keys, read-only.
class ZVMetadataEditorReadOnlyJsonProperty : public ZVMetadataEditor
{
    Q_OBJECT

public:
    ZVMetadataEditorReadOnlyJsonProperty(
        const QString& key, const std::optional<JsonObjectV2>& parameters, QWidget* parent = nullptr);
    [[nodiscard]] static ZVMetadataEditorReadOnlyJsonProperty* fromMap(
        const QString& key, const std::optional<JsonObjectV2>& parameters);

    [[nodiscard]] QString _itemValue() const;

    // The stored value: nothing here changes it.
    [[nodiscard]] JsonValue getValue() const override;
    // Writes the value into the record and shows it reduced.
    void setValue(const JsonValue& value) override;

protected:
    [[nodiscard]] QWidget* _renderGeneric() override;
};
