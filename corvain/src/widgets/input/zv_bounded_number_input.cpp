/*
 * Provides a number input for whole and decimal values, either as a line edit with an error
 * message or as a stepper. A typed edit is filtered by the pattern, handed to onChanged and then
 * validated; a step is turned into text and handed to the same callback without validation. In
 * both forms m_edit holds the current text and m_lastText has to follow it.
 */
#include "widgets/input/zv_bounded_number_input.h"

#include "l10n/melvane_text.h"
#include "widgets/input/zv_float_input.h"
#include "widgets/input/zv_integer_input.h"

#include <pkg_core/vo/json_object_v2.h>
#include <pkg_themes/qt/zv_active_theme.h>
#include <pkg_widgets/display/zv_disabled.h>
#include <pkg_widgets/input/zv_input_decoration.h>
#include <pkg_widgets/input/zv_number_input.h>
#include <pkg_widgets/l10n/pkg_widgets_text.h>
#include <pkg_widgets/third_party/touch_spin/touch_spin.h>

#include <QEvent>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

// A decimal needs a digit ahead of its point: 5. fits on the way to 5.2, .5 does not. The pattern
// is looser than a number, as with a negative minimum 3-4 fits too; validate then calls it
// invalid.
QRegularExpression ZVBoundedNumberRules::pattern(ZVNumberKind kind, double minimum)
{
    const bool sign = minimum < 0;
    if (kind == ZVNumberKind::whole)
        return QRegularExpression(sign ? QStringLiteral("[-0-9]+") : QStringLiteral("[0-9]+"));
    return QRegularExpression(sign ? QStringLiteral("[-0-9]+[.]?[0-9]*") : QStringLiteral("[0-9]+[.]?[0-9]*"));
}

// A bound of 0 stands for no bound. Whole numbers are checked once the minimum is set: with 1 and
// 0, the text 0 is too small and 500 passes. Decimals are checked only when both bounds are set,
// so with 1 and 0 even 0.5 passes.
std::optional<QString> ZVBoundedNumberRules::validate(const QString& text, ZVNumberKind kind, double minimum,
    double maximum, bool dutch, std::optional<ZVNumberKind> boundsKind)
{
    const PkgWidgetsText& texts = PkgWidgetsText::of(QLocale(dutch ? QLocale::Dutch : QLocale::English));
    const QString minText = ZVNumberText::plain(minimum, boundsKind.value_or(kind));
    const QString maxText = ZVNumberText::plain(maximum, boundsKind.value_or(kind));
    if (text.isEmpty())
        return minimum == 0 || maximum == 0 ? texts.emptyUnbounded() : texts.outOfRange(minText, maxText);
    bool ok = false;
    // toLongLong also fails on numbers beyond 64 bits, so these are reported as invalid and not as
    // too large.
    const double value = kind == ZVNumberKind::whole ? double(text.toLongLong(&ok)) : text.toDouble(&ok);
    if (!ok)
        return texts.invalidNumber(text);
    const bool checked = kind == ZVNumberKind::whole ? minimum != 0 : minimum != 0 && maximum != 0;
    if (!checked)
        return std::nullopt;
    if (value < minimum)
        return texts.tooSmall(minText);
    if (minimum != 0 && maximum != 0 && value > maximum)
        return texts.tooLarge(maxText);
    return std::nullopt;
}

QString ZVBoundedNumberRules::stepperText(double value, ZVNumberKind kind)
{
    // The cast cuts the fraction off: 2.9 becomes 2.
    return kind == ZVNumberKind::whole ? QString::number(qint64(value)) : JsonObjectV2::realToText(value);
}

double ZVBoundedNumberRules::stepperMaximum(double minimum, double maximum)
{
    // A stepper needs an upper end: a minimum of 5 with a maximum of 0 gives 133.
    return maximum == 0 ? minimum + 128 : maximum;
}

// Members are initialised in the order of their declaration, so m_options has to be declared
// before m_pattern and m_edit, and m_edit before m_lastText. The initialisers read m_options
// because options has been moved from.
ZVBoundedNumberInput::ZVBoundedNumberInput(ZVNumberKind kind, Options options, QWidget* parent)
    : QWidget(parent)
    , m_kind(kind)
    , m_options(std::move(options))
    , m_pattern(ZVBoundedNumberRules::pattern(kind, m_options.minimum))
    , m_edit(new QLineEdit(m_options.defaultValue.value_or(QString())))
    , m_lastText(m_edit->text())
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (m_options.withSteppers) {
        const double lower = m_options.minimum;
        const double upper = ZVBoundedNumberRules::stepperMaximum(m_options.minimum, m_options.maximum);
        const ZVTextStyle& title = ZVActiveTheme::theme().textTheme.titleLarge;
        m_spin = new TouchSpin(parsedDefault(m_edit->text()), lower, upper, [this](double value) { stepped(value); },
            { .subtractIcon = ZVIcons::valueSubtract,
                .addIcon = ZVIcons::valueAdd,
                .textStyle = { .fontSize = title.size, .weight = 400 },
                .disabled = m_options.disabled });
        layout->addWidget(m_spin);
        // A value carried over from the stepper this one stands in for was reported by that one's input.
        connect(m_spin, &TouchSpin::valueCarriedOver, this, [this](double value) {
            m_lastText = ZVBoundedNumberRules::stepperText(value, m_kind);
            m_edit->setText(m_lastText);
        });
        // Kept hidden as the store behind text(). It needs a parent here, as no decorated field
        // takes it in on this branch.
        m_edit->setParent(this);
        m_edit->hide();
        return;
    }
    m_edit->setInputMethodHints(m_options.minimum < 0 ? Qt::ImhFormattedNumbersOnly : Qt::ImhDigitsOnly);
    m_edit->setEnabled(!m_options.disabled);
    if (!m_options.showBorder)
        m_edit->setFrame(false);
    m_field = new ZVDecoratedField(m_edit,
        { .labelText = ZVInputDecoration::labelFrom(m_options.label),
            .hintText = ZVInputDecoration::hintFrom(m_options.hint),
            .border = m_options.showBorder });
    layout->addWidget(new ZVDisabled(m_field, m_options.disabled));
    setFocusProxy(m_edit);
    // textEdited is sent for typing and not for setText, so values set by the program do not come
    // back through onChanged.
    connect(m_edit, &QLineEdit::textEdited, this, &ZVBoundedNumberInput::edited);
    connect(m_edit, &QLineEdit::returnPressed, this, [this] {
        if (m_kind == ZVNumberKind::decimal && m_options.onSubmitted)
            m_options.onSubmitted();
    });
    // The message shows as soon as the input is on screen.
    QTimer::singleShot(0, this, &ZVBoundedNumberInput::_validate);
}

// Empty or unreadable text counts as 0, and in a whole input so does 12.5.
double ZVBoundedNumberInput::parsedDefault(const QString& text) const
{
    bool ok = false;
    const double value = m_kind == ZVNumberKind::whole ? double(text.toLongLong(&ok)) : text.toDouble(&ok);
    return ok ? value : 0;
}

QString ZVBoundedNumberInput::text() const
{
    return m_edit->text();
}

void ZVBoundedNumberInput::setText(const QString& text)
{
    m_edit->setText(text);
    m_edit->setCursorPosition(int(text.size()));
    // applyEdit is given m_lastText at the next edit, so it must match what is shown.
    m_lastText = text;
}

void ZVBoundedNumberInput::clear()
{
    m_edit->clear();
    m_lastText.clear();
}

void ZVBoundedNumberInput::setDefaultValue(const QString& value)
{
    if (m_spin)
        m_spin->setValue(parsedDefault(value));
}

void ZVBoundedNumberInput::edited(const QString& text)
{
    // A refused edit ends here and the owner does not hear of it. An accepted one is passed on
    // even when it is out of range.
    if (!ZVNumberInputRules::applyEdit(m_edit, text, m_pattern, m_lastText))
        return;
    if (m_options.onChanged)
        m_options.onChanged(m_lastText);
    _validate();
}

void ZVBoundedNumberInput::stepped(double value)
{
    const QString text = ZVBoundedNumberRules::stepperText(value, m_kind);
    // Both copies are updated before onChanged, so an owner that calls text() from it reads the
    // new value.
    m_edit->setText(text);
    m_lastText = text;
    if (m_options.onChanged)
        m_options.onChanged(text);
}

void ZVBoundedNumberInput::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // The message is worded in the language of the moment it is made, so a new locale needs a new
    // one.
    if (event->type() == QEvent::LocaleChange && m_field)
        QTimer::singleShot(0, this, &ZVBoundedNumberInput::_validate);
}

void ZVBoundedNumberInput::_validate()
{
    if (!m_field)
        return;
    std::optional<QString> message = ZVBoundedNumberRules::validate(m_edit->text(), m_kind, m_options.minimum,
        m_options.maximum, MelvaneText::of(this).isDutch(), m_options.boundsKind);
    // Typing on while the same message applies emits nothing; errorTextChanged stands for a real
    // change.
    if (message == m_errorText)
        return;
    m_errorText = std::move(message);
    m_field->setErrorText(m_errorText);
    Q_EMIT errorTextChanged();
}

ZVIntegerInput::ZVIntegerInput(Options options, QWidget* parent)
    : ZVBoundedNumberInput(ZVNumberKind::whole, std::move(options), parent)
{ }

namespace {

// Takes the options by value, so the caller's own keep their flag. A decimal input thereby ignores
// disabled, with or without steppers.
ZVBoundedNumberInputOptions alwaysEnabled(ZVBoundedNumberInputOptions options)
{
    options.disabled = false;
    return options;
}

} // namespace

ZVFloatInput::ZVFloatInput(Options options, QWidget* parent)
    : ZVBoundedNumberInput(ZVNumberKind::decimal, alwaysEnabled(std::move(options)), parent)
{ }
