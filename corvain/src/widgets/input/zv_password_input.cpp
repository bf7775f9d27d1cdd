/*
 * Wraps a text field for a password that starts masked and turns readable once the host sets a
 * text. Changes reach the host through the line edit's own textChanged signal, so typed and set
 * texts take the same path. Masking is one flag, and applyObscuring() carries it over to the line
 * edit.
 */
#include "widgets/input/zv_password_input.h"

#include "pkg_widgets/input/zv_text_input.h"

#include <QLineEdit>
#include <QVBoxLayout>

ZVPasswordInput::ZVPasswordInput(Options options, QWidget* parent)
    : QWidget(parent)
    , m_options(std::move(options))
{
    const QString start = m_options.defaultValue.value_or(QString());
    ZVTextInput::Options inputOptions;
    inputOptions.value = start == QLatin1String("???") ? QString() : start;
    inputOptions.onSubmitted = [this] {
        if (m_options.onSubmitted)
            m_options.onSubmitted();
    };
    inputOptions.autofillHints = m_options.autofillHints;
    inputOptions.disabled = m_options.disabled;
    inputOptions.showBorder = m_options.showBorder;
    m_input = new ZVTextInput(m_options.label, m_options.hint, inputOptions);
    QLineEdit* line = m_input->lineEdit();
    line->setObjectName(QStringLiteral("passwordField"));
    // A hint of "--" is taken out again, leaving the empty field without hint text.
    if (ZVInputDecoration::hintFrom(m_options.hint) == QLatin1String("--")) {
        ZVInputDecoration decoration = m_input->decorated()->decoration();
        decoration.hintText.reset();
        m_input->decorated()->setDecoration(decoration);
    }
    // Typed or set, every change goes to the host.
    connect(line, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (m_options.onChanged)
            m_options.onChanged(text);
    });
    // The style property takes a Unicode code point; 8226 is the bullet, U+2022.
    setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 8226; }"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_input);
    setFocusProxy(m_input);
    applyObscuring();
}

QString ZVPasswordInput::text() const
{
    return m_input->text();
}

// The flag is cleared before the text goes in, so the new text is not masked first. Nothing sets
// it again, so later typing stays readable too.
void ZVPasswordInput::setText(const QString& text)
{
    _obscureText = false;
    applyObscuring();
    m_input->setText(text);
}

// Echo mode and input hints change together, so that an on-screen keyboard treats the text as
// sensitive just while it is masked.
void ZVPasswordInput::applyObscuring()
{
    QLineEdit* line = m_input->lineEdit();
    line->setEchoMode(_obscureText ? QLineEdit::Password : QLineEdit::Normal);
    line->setInputMethodHints(
        _obscureText ? (Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText) : Qt::ImhNone);
}
