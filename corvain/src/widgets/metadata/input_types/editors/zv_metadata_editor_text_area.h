#pragma once

#include "widgets/metadata/input_types/editors/zv_metadata_editor.h"

#include "pkg_widgets/input/zv_text_input.h"

#include <QPointer>


// The editor of TextArea fields: up to five lines, JSON values shown indented.
class ZVMetadataEditorTextArea : public ZVMetadataEditor
{
    Q_OBJECT

public:
    ZVMetadataEditorTextArea(const QString& key, const std::optional<JsonObjectV2>& parameters, QWidget* parent = nullptr);
    [[nodiscard]] static ZVMetadataEditorTextArea* fromMap(
        const QString& key, const std::optional<JsonObjectV2>& parameters);

    [[nodiscard]] JsonValue getValue() const override;
    void setValue(const JsonValue& value) override;

    // The display value, JSON written out indented by two blanks.
    [[nodiscard]] QString _defaultValue() const;
    [[nodiscard]] ZVTextInput* textInput() const { return m_input; }

protected:
    [[nodiscard]] bool offersReadOnly() const override { return true; }
    [[nodiscard]] QWidget* _renderGeneric() override;

private:
    QPointer<ZVTextInput> m_input;
};
