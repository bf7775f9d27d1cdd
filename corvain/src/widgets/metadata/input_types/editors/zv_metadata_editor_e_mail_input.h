#pragma once

#include "widgets/metadata/input_types/editors/zv_metadata_editor.h"

#include "pkg_widgets/input/zv_text_input.h"

#include <QPointer>


// The editor of EMailInput fields: one line whose colour tells whether it holds a valid address.
class ZVMetadataEditorEMailInput : public ZVMetadataEditor
{
    Q_OBJECT

public:
    ZVMetadataEditorEMailInput(
        const QString& key, const std::optional<JsonObjectV2>& parameters, QWidget* parent = nullptr);
    [[nodiscard]] static ZVMetadataEditorEMailInput* fromMap(
        const QString& key, const std::optional<JsonObjectV2>& parameters);

    [[nodiscard]] JsonValue getValue() const override;
    void setValue(const JsonValue& value) override;

    // The input's text, or the display value while no input is shown, is an e-mail address.
    [[nodiscard]] bool isValid() const;
    [[nodiscard]] ZVTextInput* textInput() const { return m_input; }

    static const QColor validColor;
    static const QColor invalidColor;

protected:
    [[nodiscard]] QWidget* _renderGeneric() override;

private:
    void applyColor();

    QPointer<ZVTextInput> m_input;
};
