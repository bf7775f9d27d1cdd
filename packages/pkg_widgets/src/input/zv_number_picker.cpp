/*
 * Shows a number between two step buttons and changes it by clicks, held presses and the wheel.
 * These inputs meet in step(), which tests the new value against the limit on that side, stores
 * it, updates the label through refresh() and then reports through onChanged. setValue() skips
 * both the limits and the callback. The event filter on the label turns a left click into onTap.
 */
#include "pkg_widgets/input/zv_number_picker.h"

#include "pkg_widgets/input/zv_step_button.h"

#include <pkg_core/extensions/double_extension.h>
#include <pkg_core/vo/json_object_v2.h>

#include <QEvent>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QWheelEvent>

#include <cmath>

namespace {

const QColor kDisabledGrey(0xFF9E9E9E);

} // namespace

QString toString(NumberPickerAction action)
{
    return action == NumberPickerAction::increment ? QStringLiteral("NumberPickerAction.increment")
                                                   : QStringLiteral("NumberPickerAction.decrement");
}

ZVNumberPickerBase::ZVNumberPickerBase(ZVNumberKind kind, double value, Options options, QWidget* parent)
    : QFrame(parent)
    , m_kind(kind)
    , m_options(std::move(options))
    , m_value(value)
    , m_minus(new ZVStepButton(ZVIcons::decrement, 24, m_options.iconPadding))
    , m_valueBox(new QLabel)
    , m_plus(new ZVStepButton(ZVIcons::increment, 24, m_options.iconPadding))
{
    setObjectName(QStringLiteral("zvNumberPicker"));
    setStyleSheet(QStringLiteral("#zvNumberPicker { border: 1px solid #EEEEEE; border-radius: 0px; background: "
                                 "transparent; }"));
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(1, 1, 1, 1);
    row->setSpacing(0);
    row->addWidget(m_minus);
    row->addWidget(m_valueBox);
    row->addWidget(m_plus);

    m_valueBox->setTextFormat(Qt::PlainText);
    m_valueBox->setAlignment(Qt::AlignCenter);
    QFont font = m_valueBox->font();
    font.setPixelSize(14);
    m_valueBox->setFont(font);
    // Fixed once, from the limits and not from the current value, so the buttons keep their place
    // as the number grows.
    m_valueBox->setFixedWidth(int(std::ceil(valueBoxWidth())));
    m_valueBox->setCursor(Qt::SizeVerCursor);
    m_valueBox->installEventFilter(this);

    for (ZVStepButton* button : { m_minus, m_plus })
        button->setColors(button->currentColor(), kDisabledGrey);
    // A click passes no step and so falls back to options.step, while a held button passes
    // fastStep.
    m_minus->setOnClick([this] { decrement(); });
    m_minus->setOnRepeat([this] { decrement(m_options.fastStep); });
    m_plus->setOnClick([this] { increment(); });
    m_plus->setOnRepeat([this] { increment(m_options.fastStep); });

    if (!m_options.enabled)
        setAttribute(Qt::WA_TransparentForMouseEvents);
    refresh();
}

double ZVNumberPickerBase::stepped(double value, double step)
{
    const double sum = value + step;
    if (!std::isfinite(sum))
        return sum;
    const int decimals = std::max(ZVNumberText::decimalsOf(step), ZVNumberText::decimalsOf(value));
    const double scale = std::pow(10.0, decimals);
    const double rounded = std::round(sum * scale) / scale;
    // Scaling a huge sum can overflow: 1e308 with a step of 0.1 becomes infinite when multiplied
    // by 10, and then the unrounded sum is returned.
    return std::isfinite(rounded) ? rounded : sum;
}

// Tests only the limit in the direction of the step, so a value set above max can still come down.
// A step that would pass the limit is refused, not shortened: from 8 by 5 with max 10 gives 13,
// and the value stays 8.
bool ZVNumberPickerBase::isActionAllowed(NumberPickerAction action, std::optional<double> step) const
{
    const double by = step.value_or(m_options.step);
    if (action == NumberPickerAction::increment)
        return stepped(m_value, by) <= m_options.max;
    return stepped(m_value, -by) >= m_options.min;
}

void ZVNumberPickerBase::step(NumberPickerAction action, std::optional<double> step)
{
    if (isActionAllowed(action, step)) {
        const double by = step.value_or(m_options.step);
        m_value = stepped(m_value, action == NumberPickerAction::increment ? by : -by);
        refresh();
    }
    // Runs after a refused step too, with the value unchanged, so a call does not prove a change.
    if (m_options.onChanged)
        m_options.onChanged(m_value);
}

void ZVNumberPickerBase::increment(std::optional<double> step)
{
    this->step(NumberPickerAction::increment, step);
}

void ZVNumberPickerBase::decrement(std::optional<double> step)
{
    this->step(NumberPickerAction::decrement, step);
}

void ZVNumberPickerBase::setValue(double value)
{
    m_value = value;
    refresh();
}

QString ZVNumberPickerBase::displayText(double value, ZVNumberKind kind, int decimals)
{
    if (kind == ZVNumberKind::whole)
        return ZVNumberText::plain(value, kind);
    if (!std::isfinite(value))
        return JsonObjectV2::realToText(value);
    // Only the text is rounded, m_value keeps its precision. Reading the fixed text back as a
    // number drops trailing zeros: 2.5 with two decimals passes through 2.50 and is 2.5 again.
    const QString fixed = DoubleExtension::toFixedText(value, std::clamp(decimals, 0, 20));
    return JsonObjectV2::realToText(fixed.toDouble());
}

QString ZVNumberPickerBase::displayText() const
{
    return displayText(m_value, m_kind, m_options.decimals);
}

double ZVNumberPickerBase::valueBoxWidth() const
{
    if (m_options.width)
        return *m_options.width;
    QString sample;
    if (m_options.widthText) {
        sample = *m_options.widthText;
    } else {
        const QString max = displayText(m_options.max, m_kind, m_options.decimals);
        const QString min = displayText(m_options.min, m_kind, m_options.decimals);
        // The longer text by character count wins, max on a tie: for -100 to 50 the sample is
        // -100. It is measured at 16 pixels though the label draws at 14, and capped at 32 per
        // character, here 128.
        sample = min.size() > max.size() ? min : max;
    }
    QFont font = m_valueBox->font();
    font.setPixelSize(16);
    const double measured = QFontMetricsF(font).horizontalAdvance(sample);
    return std::min(measured, 32.0 * double(sample.size()));
}

void ZVNumberPickerBase::refresh()
{
    m_valueBox->setText(displayText());
    const bool enabled = m_options.enabled;
    // This also runs in the middle of a held press: setActive(true) leaves the repeat timer going,
    // since only an inactive button calls stop().
    m_minus->setActive(enabled);
    m_plus->setActive(enabled);
    QPalette palette = m_valueBox->palette();
    palette.setColor(QPalette::WindowText, enabled ? this->palette().color(QPalette::WindowText) : kDisabledGrey);
    m_valueBox->setPalette(palette);
}

void ZVNumberPickerBase::wheelEvent(QWheelEvent* event)
{
    const int dy = event->angleDelta().y();
    if (m_options.enabled && dy < 0)
        decrement(m_options.fastStep);
    else if (m_options.enabled && dy > 0)
        increment(m_options.fastStep);
    // The scroll also reaches what lies below.
    event->ignore();
}

bool ZVNumberPickerBase::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_valueBox && event->type() == QEvent::MouseButtonRelease && m_options.enabled) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton && m_valueBox->rect().contains(mouse->position().toPoint())
            && m_options.onTap)
            m_options.onTap();
    }
    return QFrame::eventFilter(watched, event);
}
