/*
 * Paints a round icon button with an optional shadow and lets Enter press it. The widget has a
 * fixed size made up of diameter and shadow, and the circle sits in its top left corner to leave
 * the shadow room.
 */
#include "pkg_widgets/fabs/zv_fab_button.h"

#include "pkg_widgets/buttons/enter_press.h"
#include "pkg_widgets/display/zv_focus_ring.h"

#include <pkg_icons/widgets/zv_icon.h>

#include <QKeyEvent>
#include <QPainter>

namespace {

// Room for the shadow of a raised button below and beside it.
constexpr int kShadow = 3;

} // namespace

ZVFabButton::ZVFabButton(ZVIcons icon, QColor background, QColor iconColor, int diameter, bool raised, QWidget* parent)
    : QAbstractButton(parent)
    , m_icon(icon)
    , m_background(background)
    , m_iconColor(iconColor)
    , m_diameter(diameter)
    , m_raised(raised)
{
    setCursor(Qt::PointingHandCursor);
    setFixedSize(sizeHint());
}

QSize ZVFabButton::sizeHint() const
{
    // A raised button of diameter 56 takes 59 by 59 pixels.
    const int side = m_diameter + (m_raised ? kShadow : 0);
    return QSize(side, side);
}

void ZVFabButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF circle(0, 0, m_diameter, m_diameter);
    painter.setPen(Qt::NoPen);
    if (m_raised) {
        // Translucent ellipses, the lowest and widest first, overlap into a shadow that is darkest
        // near the circle.
        for (int i = kShadow; i > 0; --i) {
            painter.setBrush(QColor(0, 0, 0, 22));
            painter.drawEllipse(circle.translated(0, i).adjusted(-i / 2.0, 0, i / 2.0, 0));
        }
    }
    QColor fill = m_background;
    if (isDown())
        fill = fill.darker(115);
    else if (underMouse())
        fill = fill.lighter(108);
    painter.setBrush(fill);
    painter.drawEllipse(circle);
    const double icon = 24;
    // Rendered at the screen's pixel ratio and drawn into 24 logical pixels, so it stays sharp on
    // dense screens.
    const QImage image = ZVIcon::render(m_icon, m_iconColor, icon, devicePixelRatioF());
    painter.drawImage(QRectF(circle.center() - QPointF(icon / 2, icon / 2), QSizeF(icon, icon)), image);
    // Tab stops here and Enter presses the button: the ring tells the user so.
    if (hasFocus())
        paintFocusRing(painter, *this);
}

void ZVFabButton::keyPressEvent(QKeyEvent* event)
{
    // Keys not taken here go to the base class, which handles Space.
    if (!pressOnEnter(this, event))
        QAbstractButton::keyPressEvent(event);
}
