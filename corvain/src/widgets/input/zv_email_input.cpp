/*
 * Wraps a text field for one e-mail address and colours its text by whether the address validates.
 * Each reported edit goes to the owner's callback, is stored in _email and then drives the
 * recolouring, which judges _email and not the field. An invalid address is only coloured; the
 * owner still gets the text.
 */
#include "widgets/input/zv_email_input.h"

#include "core/util/email_validator.h"

#include "pkg_widgets/input/zv_text_input.h"

#include <pkg_themes/qt/zv_active_theme.h>

#include <QLineEdit>
#include <QVBoxLayout>

const QColor ZVEmailInput::invalidColor = QColor(0xFFDC3545);

ZVEmailInput::ZVEmailInput(Options options, QWidget* parent)
    : QWidget(parent)
    , m_options(std::move(options))
    , _email(m_options.defaultValue.value_or(QString()))
{
    ZVTextInput::Options inputOptions;
    inputOptions.value = m_options.defaultValue;
    inputOptions.onChanged = [this](const QString& text) { edited(text); };
    inputOptions.onSubmitted = [this] {
        if (m_options.onSubmitted)
            m_options.onSubmitted();
    };
    m_input = new ZVTextInput(m_options.label, m_options.hint, inputOptions);
    m_input->lineEdit()->setInputMethodHints(Qt::ImhEmailCharactersOnly | Qt::ImhNoAutoUppercase);
    m_input->lineEdit()->setObjectName(QStringLiteral("emailField"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_input);
    setFocusProxy(m_input);
    // Reads both m_input and _email, so it runs once both are set; a default value is thus
    // coloured before the first edit.
    applyColor();
}

bool ZVEmailInput::isValid() const
{
    return EmailValidator::validate(_email);
}

void ZVEmailInput::clear()
{
    m_input->clear();
}

void ZVEmailInput::edited(const QString& text)
{
    if (m_options.onChanged)
        m_options.onChanged(text);
    _email = text;
    applyColor();
}

void ZVEmailInput::applyColor()
{
    QLineEdit* line = m_input->lineEdit();
    QPalette palette = line->palette();
    // The theme's error red reads on its surfaces, light or dark; the fixed red is for a theme without one.
    const QColor themed = ZVActiveTheme::theme().colorScheme.error;
    // The normal colour is taken from this widget's palette, as the line's own may still hold the
    // red of an earlier invalid text.
    palette.setColor(QPalette::Text,
        isValid() ? this->palette().color(QPalette::Text) : (themed.isValid() ? themed : invalidColor));
    line->setPalette(palette);
}
