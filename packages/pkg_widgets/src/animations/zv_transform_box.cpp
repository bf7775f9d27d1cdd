/*
 * Shows a child faded, scaled, turned or shifted by painting a snapshot of it. With no transform
 * in effect the real child is shown and takes input; otherwise it is hidden and the picture stands
 * in for it. Both setTransform and a resize go through sync, which switches between the two and
 * looks after the snapshot.
 */
#include "pkg_widgets/animations/zv_transform_box.h"

#include <QPainter>

ZVTransformBox::ZVTransformBox(QWidget* child, QWidget* parent)
    : QWidget(parent)
    , m_child(child)
{
    if (m_child) {
        m_child->setParent(this);
        m_child->move(0, 0);
        m_child->show();
    }
}

bool ZVTransformBox::isIdentity() const
{
    return m_opacity >= 1 && m_scale == 1 && m_rotation == 0 && m_offset.isNull();
}

void ZVTransformBox::setTransform(double opacity, double scale, double rotationDegrees, QPointF offset)
{
    m_opacity = std::clamp(opacity, 0.0, 1.0);
    m_scale = std::max(0.0, scale);
    m_rotation = rotationDegrees;
    m_offset = offset;
    sync();
    update();
}

void ZVTransformBox::sync()
{
    if (!m_child)
        return;
    if (isIdentity()) {
        // Dropping the picture makes the next transform take a fresh one, with the child as it
        // looks by then.
        m_snapshot = QPixmap();
        m_child->show();
        return;
    }
    // One picture serves a whole animation instead of a grab on every tick. Sizes are compared in
    // device-independent units, since a grab on a high-density screen holds more pixels than the
    // child's size.
    if (m_snapshot.isNull() || m_snapshot.deviceIndependentSize().toSize() != m_child->size())
        m_snapshot = m_child->grab();
    m_child->hide();
}

void ZVTransformBox::setChildMargins(const QMargins& margins)
{
    m_margins = margins;
    if (m_child)
        m_child->setGeometry(rect().marginsRemoved(m_margins));
    updateGeometry();
}

QSize ZVTransformBox::sizeHint() const
{
    // The child is in no layout, so the box has to pass on its hint, with the margins added.
    return m_child ? m_child->sizeHint().grownBy(m_margins) : QSize();
}

QSize ZVTransformBox::minimumSizeHint() const
{
    return m_child ? m_child->minimumSizeHint().grownBy(m_margins) : QSize();
}

void ZVTransformBox::resizeEvent(QResizeEvent*)
{
    if (!m_child)
        return;
    m_child->setGeometry(rect().marginsRemoved(m_margins));
    if (!isIdentity()) {
        m_snapshot = QPixmap();
        m_child->show();
        sync();
    }
}

void ZVTransformBox::paintEvent(QPaintEvent*)
{
    if (isIdentity() || m_snapshot.isNull() || m_opacity <= 0 || m_scale <= 0)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(m_opacity);
    const QPointF centre = QRectF(rect()).center();
    // Painter steps act on the picture last to first: it is scaled and turned about the centre and
    // only then shifted, so the offset itself is neither scaled nor turned.
    painter.translate(centre + m_offset);
    painter.rotate(m_rotation);
    painter.scale(m_scale, m_scale);
    painter.translate(-centre);
    painter.drawPixmap(QPointF(m_margins.left(), m_margins.top()), m_snapshot);
}
