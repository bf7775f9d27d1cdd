/*
 * Paints a soft shadow around a widget from a separate sibling widget that lies directly beneath
 * it. An event filter on the target calls follow() when the target moves, resizes, shows, hides or
 * changes its stacking, and follow() copies the new state and repaints. The target needs a parent,
 * since the shadow becomes a child of that same parent.
 */
#include "pkg_widgets/decorations/zv_painted_shadow.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {

constexpr int rings = 6;

} // namespace

ZVPaintedShadow::ZVPaintedShadow(QWidget* target, const ZVBoxShadow& shadow, double radius)
    : QWidget(target->parentWidget())
    , m_target(target)
    , m_shadow(shadow)
    , m_radius(radius)
{
    setObjectName(target->objectName() + QStringLiteral("Shadow"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    target->installEventFilter(this);
    // The parent owns the shadow, not the target, so the end of the target has to remove it
    // explicitly.
    connect(target, &QObject::destroyed, this, &QObject::deleteLater);
    follow();
}

ZVPaintedShadow* ZVPaintedShadow::attach(QWidget* target, const ZVBoxShadow& shadow, double radius)
{
    Q_ASSERT(target && target->parentWidget());
    return new ZVPaintedShadow(target, shadow, radius);
}

int ZVPaintedShadow::reach() const
{
    // The larger axis of the offset serves all four sides: blur 12, spread 2 and offset (0, 3)
    // give a margin of 17, enough for the outermost ring.
    const double offset = std::max(std::abs(m_shadow.offset.x()), std::abs(m_shadow.offset.y()));
    return int(std::ceil(m_shadow.blur + m_shadow.spread + offset));
}

void ZVPaintedShadow::follow()
{
    if (!m_target)
        return;
    const int margin = reach();
    setGeometry(m_target->geometry().adjusted(-margin, -margin, margin, margin));
    // A target whose parent is not shown yet is neither visible nor explicitly hidden. The shadow
    // then counts as shown too and appears together with the parent.
    setVisible(m_target->isVisible() || !m_target->isHidden());
    stackUnder(m_target);
    update();
}

bool ZVPaintedShadow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_target) {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::ZOrderChange:
            follow();
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void ZVPaintedShadow::paintEvent(QPaintEvent*)
{
    if (!m_target)
        return;
    // Brings the target's rectangle into the shadow's own coordinates: a target at (100, 50) with
    // a margin of 17 puts the shadow at (83, 33) and this rectangle at (17, 17).
    const QRect widget = m_target->geometry().translated(-pos());
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Only outside the widget: its own painting covers the rest.
    QPainterPath outside;
    outside.addRect(QRectF(rect()));
    QPainterPath inside;
    inside.addRoundedRect(QRectF(widget), m_radius, m_radius);
    painter.setClipPath(outside.subtracted(inside));
    painter.setPen(Qt::NoPen);
    const QRectF base = QRectF(widget)
                            .translated(m_shadow.offset)
                            .adjusted(-m_shadow.spread, -m_shadow.spread, m_shadow.spread, m_shadow.spread);
    // The rings overlap: half the colour's opacity at the edge, falling to none at the blur's reach, as a blurred
    // edge does.
    QColor ring = m_shadow.color;
    ring.setAlphaF(float(m_shadow.color.alphaF() * 0.5 / rings));
    painter.setBrush(ring);
    for (int i = rings; i > 0; --i) {
        const double grow = m_shadow.blur * i / rings;
        painter.drawRoundedRect(base.adjusted(-grow, -grow, grow, grow), m_radius + grow, m_radius + grow);
    }
    QColor core = m_shadow.color;
    core.setAlphaF(float(m_shadow.color.alphaF() * 0.5));
    painter.setBrush(core);
    painter.drawRoundedRect(base, m_radius, m_radius);
}
