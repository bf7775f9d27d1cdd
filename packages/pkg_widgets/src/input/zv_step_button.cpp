/*
 * Draws an icon and turns a left press into either one click or a run of repeats. A press starts
 * the single-shot m_longPress, whose timeout sets m_longPressed and starts m_repeat. Release,
 * hiding and deactivation all go through stop(), which ends both timers.
 */
#include "pkg_widgets/input/zv_step_button.h"

#include <pkg_icons/widgets/zv_icon.h>

#include <QMouseEvent>
#include <QPainter>

#include <cmath>

ZVStepButton::ZVStepButton(ZVIcons icon, double iconSize, double padding, QWidget* parent)
    : QWidget(parent)
    , m_icon(icon)
    , m_iconSize(iconSize)
    , m_padding(padding)
    , m_activeColor(ZVIcon::defaultColorFor(this))
{
    m_longPress.setSingleShot(true);
    m_longPress.setInterval(longPressMs);
    m_repeat.setInterval(repeatMs);
    // Without a repeat handler m_longPressed stays false, so even a long hold ends in a click.
    // With one, the first call comes a full repeatMs after this timeout.
    connect(&m_longPress, &QTimer::timeout, this, [this] {
        if (!m_onRepeat)
            return;
        m_longPressed = true;
        m_repeat.start();
    });
    connect(&m_repeat, &QTimer::timeout, this, [this] {
        if (m_onRepeat)
            m_onRepeat();
    });
    setActive(true);
}

void ZVStepButton::setColors(QColor active, QColor inactive)
{
    m_activeColor = active;
    m_inactiveColor = inactive;
    update();
}

void ZVStepButton::setActive(bool active)
{
    m_active = active;
    setCursor(active ? Qt::PointingHandCursor : Qt::ArrowCursor);
    if (!active)
        stop();
    update();
}

QSize ZVStepButton::sizeHint() const
{
    const int side = int(std::ceil(m_iconSize + 2 * m_padding));
    return QSize(side, side);
}

void ZVStepButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Rendered for the screen's pixel ratio but drawn into a rectangle of logical size, so the
    // icon stays sharp on a scaled display.
    const QImage image = ZVIcon::render(m_icon, currentColor(), m_iconSize, devicePixelRatioF());
    const QPointF at((width() - m_iconSize) / 2, (height() - m_iconSize) / 2);
    painter.drawImage(QRectF(at, QSizeF(m_iconSize, m_iconSize)), image);
}

void ZVStepButton::mousePressEvent(QMouseEvent* event)
{
    if (!m_active || event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    m_pressed = true;
    m_longPressed = false;
    m_longPress.start();
}

void ZVStepButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_pressed)
        return;
    const bool click = !m_longPressed && rect().contains(event->position().toPoint());
    // The timers stop before the handler runs, and nothing of the button is used after it.
    stop();
    if (click && m_active && m_onClick)
        m_onClick();
}

void ZVStepButton::hideEvent(QHideEvent* event)
{
    // A button taken away while held stops stepping.
    stop();
    QWidget::hideEvent(event);
}

void ZVStepButton::stop()
{
    m_pressed = false;
    m_longPress.stop();
    m_repeat.stop();
}
