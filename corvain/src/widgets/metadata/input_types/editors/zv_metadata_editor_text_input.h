#pragma once

#include "widgets/metadata/input_types/editors/zv_metadata_editor.h"

#include "widgets/input/zv_password_input.h"
#include "widgets/input/zv_text_input_with_type_ahead.h"
#include "pkg_widgets/input/zv_text_input.h"

#include <QPointer>


Q_DECLARE_LOGGING_CATEGORY(lcZVMetadataEditorTextInput)

// The modes of the text input editor; the parameter "mode" holds one (or its name), absent means text.
enum class ZVMetadataInputtypesEditorsTextInputMode
{
    text,
    password,
    uuid,
};
Q_DECLARE_METATYPE(ZVMetadataInputtypesEditorsTextInputMode)

// The editor of TextInput fields: a line of text with optional suggestions, a password with a generate button, or
// an identifier with a button that makes a new one.
class ZVMetadataEditorTextInput : public ZVMetadataEditor
{
    Q_OBJECT

public:
    using Mode = ZVMetadataInputtypesEditorsTextInputMode;

    ZVMetadataEditorTextInput(
        const QString& key, const std::optional<JsonObjectV2>& parameters, QWidget* parent = nullptr);
    [[nodiscard]] static ZVMetadataEditorTextInput* fromMap(
        const QString& key, const std::optional<JsonObjectV2>& parameters);

    [[nodiscard]] Mode textInputMode() const;
    [[nodiscard]] bool _shouldRenderWithTypeAhead() const;

    [[nodiscard]] JsonValue getValue() const override;
    void setValue(const JsonValue& value) override;

    void _ON_PasswordGeneratorClick();
    void _ON_IdGeneratorClick();

    // The inner inputs while they are shown.
    [[nodiscard]] ZVTextInput* textInput() const { return m_text; }
    [[nodiscard]] ZVTextInputWithTypeAhead* typeAheadInput() const { return m_typeAhead; }
    [[nodiscard]] ZVPasswordInput* passwordInput() const { return m_password; }

protected:
    [[nodiscard]] bool offersReadOnly() const override { return true; }
    [[nodiscard]] QWidget* _renderGeneric() override;
    [[nodiscard]] QString _transformValue(const QString& value) const override;
    [[nodiscard]] const QLoggingCategory& logger() const override { return lcZVMetadataEditorTextInput(); }

private:
    QWidget* _renderGenericForText();
    QWidget* _renderGenericForTextWithTypeAhead();
    QWidget* _renderGenericForPassword();
    QWidget* _renderGenericForUuid();
    // The password as typed: no trimming, "--" kept; the empty text is null when empty values are allowed.
    [[nodiscard]] JsonValue passwordValue() const;

    QPointer<ZVTextInput> m_text;
    QPointer<ZVTextInputWithTypeAhead> m_typeAhead;
    QPointer<ZVPasswordInput> m_password;
};
