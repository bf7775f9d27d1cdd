/*
 * Lets the user set a number by buttons, arrow keys or typed digits, and reports it through
 * m_onChanged. Steps go through change(), which ends any typing; digits and Backspace edit m_typed
 * beside m_value, so the text shown can differ from the number's plain form until settleTyping()
 * runs on focus loss. m_ownerValue remembers what the owner last set, which lets carryOn() tell a
 * user's edit from an outdated value when one spin replaces another.
 */
#include "pkg_widgets/third_party/touch_spin/touch_spin.h"

#include "pkg_widgets/display/zv_focus_ring.h"
#include "pkg_widgets/input/zv_number_kind.h"
#include "pkg_widgets/input/zv_step_button.h"
#include "pkg_widgets/l10n/pkg_widgets_text.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

const QColor TouchSpin::activeColor = QColor(0xFF4CAF50);
const QColor TouchSpin::inactiveColor = QColor(0xFF9E9E9E);

namespace {

QString plainValue(double value)
{
    // 3.0 is formatted as whole, 2.5 as decimal.
    return ZVNumberText::plain(value, std::floor(value) == value ? ZVNumberKind::whole : ZVNumberKind::decimal);
}

} // namespace

// The child widgets are built from the member m_options, since the parameter has been moved from;
// m_options therefore has to stay declared ahead of them.
TouchSpin::TouchSpin(
    double value, double min, double max, std::function<void(double)> onChanged, Options options, QWidget* parent)
    : QWidget(parent)
    , m_value(value)
    , m_ownerValue(value)
    , m_min(min)
    , m_max(max)
    , m_onChanged(std::move(onChanged))
    , m_options(std::move(options))
    , m_subtract(new ZVStepButton(m_options.subtractIcon, 24, 4))
    , m_text(new ZVText(plainValue(value), { .style = m_options.textStyle, .disabled = m_options.disabled }))
    , m_add(new ZVStepButton(m_options.addIcon, 24, 4))
    , m_boundMessage(new ZVText(QString(), { .style = { .fontSize = 10.5, .color = QColor(0xFFDC3545) } }))
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    column->addLayout(row);
    m_boundMessage->setObjectName(QStringLiteral("boundMessage"));
    m_boundMessage->hide();
    column->addWidget(m_boundMessage, 0, Qt::AlignHCenter);
    row->addStretch(1);
    row->addWidget(m_subtract);
    row->addStretch(1);
    row->addWidget(m_text);
    row->addStretch(1);
    row->addWidget(m_add);
    row->addStretch(1);
    for (ZVStepButton* button : { m_subtract, m_add })
        button->setColors(activeColor, inactiveColor);
    m_subtract->setOnClick([this] { change(m_value - 1); });
    m_add->setOnClick([this] { change(m_value + 1); });
    setFocusPolicy(m_options.disabled ? Qt::NoFocus : Qt::StrongFocus);
    refresh();
}

void TouchSpin::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Plus:
        // At a bound the key is still consumed, so it does not move on to a parent widget.
        if (canAdd())
            change(m_value + 1);
        return;
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Minus:
        if (canSubtract())
            change(m_value - 1);
        return;
    case Qt::Key_Backspace:
        if (!m_options.disabled)
            typeBackspace();
        return;
    default:
        if (event->key() >= Qt::Key_0 && event->key() <= Qt::Key_9 && !m_options.disabled) {
            typeDigit(event->key() - Qt::Key_0);
            return;
        }
        QWidget::keyPressEvent(event);
    }
}

void TouchSpin::typeDigit(int digit)
{
    // The first digit replaces the shown number, later ones append. With a maximum of 20, 1 and 5
    // give 15; another 5 would make 155 and is refused, leaving 15 in place. A number below the
    // minimum is let through, as it may be the start of a larger one.
    const QString typed = (m_typing ? m_typed : QString()) + QString::number(digit);
    const double value = typed.toDouble();
    if (value > m_max) {
        // The digit is refused, and not without a word: the line under the spin names the bound.
        tellBound(PkgWidgetsText::of(this).atMost(plainValue(m_max)));
        m_beyond = value;
        return;
    }
    m_beyond.reset();
    m_typing = true;
    m_typed = typed;
    m_value = value;
    refresh();
    // Written after refresh(), which puts the plain form of the number there: 0 then 5 has to show
    // as typed, "05".
    m_text->setText(m_typed);
    tellBound({});
    if (m_onChanged)
        m_onChanged(m_value);
}

void TouchSpin::typeBackspace()
{
    // Outside typing, Backspace starts from the shown number: 15 becomes "1" and 1 is reported.
    const QString shown = m_typing ? m_typed : plainValue(m_value);
    m_typing = true;
    m_typed = shown.left(shown.size() - 1);
    m_beyond.reset();
    tellBound({});
    if (m_typed.isEmpty()) {
        // Nothing typed stands for no number yet: the value stays until a digit comes.
        m_text->setText(QString());
        return;
    }
    m_value = m_typed.toDouble();
    refresh();
    m_text->setText(m_typed);
    if (m_onChanged)
        m_onChanged(m_value);
}

void TouchSpin::settleTyping()
{
    const bool wasTyping = m_typing;
    m_typing = false;
    m_typed.clear();
    if (!wasTyping)
        return;
    // With a minimum of 10, a typed 3 becomes 10 and is reported. change() clears both the message
    // and m_beyond, so they are set after it.
    if (m_value < m_min) {
        const double typed = m_value;
        change(m_min);
        tellBound(PkgWidgetsText::of(this).atLeast(plainValue(m_min)));
        m_beyond = typed;
    } else {
        refresh();
    }
}

void TouchSpin::tellBound(const QString& message)
{
    m_boundMessage->setText(message);
    m_boundMessage->setVisible(!message.isEmpty());
}

void TouchSpin::paintEvent(QPaintEvent*)
{
    // Reached by the keyboard, the stepper shows where the focus is.
    if (!hasFocus())
        return;
    QPainter painter(this);
    paintFocusRing(painter, *this);
}

void TouchSpin::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    update();
}

void TouchSpin::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    settleTyping();
    update();
}

bool TouchSpin::canSubtract() const
{
    // A whole step has to fit: at 0.5 with a minimum of 0 there is no step down, though the value
    // is above the bound.
    return !(m_value <= m_min || m_value - 1 < m_min || m_options.disabled);
}

bool TouchSpin::canAdd() const
{
    return !(m_value >= m_max || m_value + 1 > m_max || m_options.disabled);
}

// Takes the value without a range check. State and display are updated before the callback runs,
// so an owner that answers with setValue() of the same number causes no second change.
void TouchSpin::change(double value)
{
    // A step goes on from the typed number; the next digit starts a new one.
    m_typing = false;
    m_typed.clear();
    m_beyond.reset();
    m_value = value;
    refresh();
    tellBound({});
    if (m_onChanged)
        m_onChanged(m_value);
}

void TouchSpin::setValue(double value)
{
    // Recorded even when the number is unchanged: an owner that accepts the user's value makes it
    // its own, and carryOn() no longer counts it as an edit.
    m_ownerValue = value;
    if (value != m_value)
        change(value);
}

void TouchSpin::carryOn(TouchSpin& from)
{
    // Say the owner set 5. If the user made it 7, a successor built with 5 takes the 7 and emits
    // the signal. If the user left it, a successor built with 8 keeps 8. With equal numbers, just
    // the typing state and the message move over.
    const bool userSet = from.m_value != from.m_ownerValue;
    if (userSet || from.m_value == m_value) {
        const bool carried = from.m_value != m_value;
        m_value = from.m_value;
        m_typing = from.m_typing;
        m_typed = from.m_typed;
        m_beyond = from.m_beyond;
        refresh();
        if (m_typing)
            m_text->setText(m_typed);
        tellBound(from.m_boundMessage->text());
        if (carried)
            Q_EMIT valueCarriedOver(m_value);
    }
    // Otherwise the old spin, on losing focus, would settle the typing too and could report a
    // change of its own.
    from.forgetTyping();
}

void TouchSpin::forgetTyping()
{
    m_typing = false;
    m_typed.clear();
}

void TouchSpin::refresh()
{
    m_text->setText(plainValue(m_value));
    m_subtract->setActive(canSubtract());
    m_add->setActive(canAdd());
}
