/*
 * Turns the icon from 0.5 to 1.0 turns in half a second when the pointer enters, and lets a turn
 * already under way run on instead of starting it again.
 */
#include "pkg_widgets/buttons/zv_rotating_icon_button.h"

#include <QEnterEvent>

ZVRotatingIconButton::ZVRotatingIconButton(
    ZVIcons icon, std::function<void()> onPressed, std::optional<QColor> color, QWidget* parent)
    : ZVIconButton(icon, std::move(onPressed), { .color = std::move(color) }, parent)
{
    m_animation.setDuration(500);
    m_animation.setStartValue(0.5);
    m_animation.setEndValue(1.0);
    connect(&m_animation, &QVariantAnimation::valueChanged, this,
        [this](const QVariant& value) { setIconTurns(value.toDouble()); });
    // Set by hand because the connection carries no value until the animation runs.
    setIconTurns(0.5);
}

void ZVRotatingIconButton::enterEvent(QEnterEvent* event)
{
    if (!isTurning())
        m_animation.start();
    ZVIconButton::enterEvent(event);
}
