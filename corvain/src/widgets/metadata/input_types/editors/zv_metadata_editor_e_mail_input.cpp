/*
 * Edits a single line of text and recolours it after each change, typed or set from code. The
 * colour is the only effect of the validity check: an invalid address is still reported and handed
 * out. m_input is null while no input exists, and the methods then fall back on the record's
 * value.
 */
#include "widgets/metadata/input_types/editors/zv_metadata_editor_e_mail_input.h"

#include "core/util/email_validator.h"
#include "widgets/metadata/metadata_components.h"
#include "widgets/metadata/metadata_field_rules.h"

#include "pkg_widgets/input/zv_text_input.h"

#include <QLineEdit>

// Black with an alpha of 222 out of 255, about 87 per cent opaque.
const QColor ZVMetadataEditorEMailInput::validColor = QColor(0, 0, 0, 222);
// An RGB value of red 220, green 53 and blue 69, fully opaque.
const QColor ZVMetadataEditorEMailInput::invalidColor = QColor(0xFFDC3545);

namespace {

const bool zvMetadataEditorEMailInputRegistered
    = MetadataComponents::registerEditorOf<ZVMetadataEditorEMailInput>(QStringLiteral("EMailInput"));

} // namespace

ZVMetadataEditorEMailInput::ZVMetadataEditorEMailInput(
    const QString& key, const std::optional<JsonObjectV2>& parameters, QWidget* parent)
    : ZVMetadataEditor(key, parameters, parent)
{
    redraw();
}

ZVMetadataEditorEMailInput* ZVMetadataEditorEMailInput::fromMap(
    const QString& key, const std::optional<JsonObjectV2>& parameters)
{
    return new ZVMetadataEditorEMailInput(key, parameters);
}

bool ZVMetadataEditorEMailInput::isValid() const
{
    return EmailValidator::validate(m_input ? m_input->text() : displayText());
}

QWidget* ZVMetadataEditorEMailInput::_renderGeneric()
{
    if (_shouldRenderDisabled())
        return _renderDisabled();
    ZVTextInput::Options options;
    options.value = displayText();
    options.showBorder = showsInputBorder();
    // The colour follows the text before the owner hears of the change.
    options.onChanged = [this](const QString&) {
        applyColor();
        reportChange();
    };
    // Has to be assigned before applyColor, which reads the input through this member. As a
    // QPointer it becomes null by itself when the widget is destroyed.
    m_input = new ZVTextInput([] { return QString(); }, [] { return QStringLiteral("--"); }, options);
    m_input->setObjectName(QStringLiteral("textInput"));
    applyColor();
    return m_input;
}

void ZVMetadataEditorEMailInput::applyColor()
{
    if (!m_input || !m_input->lineEdit())
        return;
    // Works on a copy of the current palette and replaces the text role alone, so the other
    // colours of the line edit are kept.
    QPalette palette = m_input->lineEdit()->palette();
    palette.setColor(QPalette::Text, isValid() ? validColor : invalidColor);
    m_input->lineEdit()->setPalette(palette);
}

JsonValue ZVMetadataEditorEMailInput::getValue() const
{
    if (m_input)
        return m_input->text();
    return storedValue();
}

void ZVMetadataEditorEMailInput::setValue(const JsonValue& value)
{
    if (m_input) {
        m_input->setText(MetadataFieldRules::valueText(value));
        // Recolours explicitly, so the result does not depend on whether setText also triggers
        // onChanged.
        applyColor();
    } else {
        storeAndRedraw(value);
    }
}
