/*
 * Draws the marks of a selected element: a double frame, the resize handles and the rotation
 * handle. Lengths are divided by the canvas scale, so the marks keep their size on screen while
 * the element is zoomed, and the scale must therefore not be zero.
 */
#include "pkg_plumetta/painters/selection_painters.h"

#include "pkg_plumetta/painters/shape_painters.h"

#include <QPainter>

namespace {

// Leaves a painter->save() open, so each caller has to end with painter->restore().
void begin(QPainter* painter, double scale)
{
    painter->save();
    painter->setCompositionMode(QPainter::CompositionMode_Multiply);
    painter->setPen(ShapePaint::aidPen(Qt::black, 0.5 / scale));
}

void handle(QPainter* painter, const QRectF& r)
{
    painter->fillRect(r, Qt::white);
    ShapePaint::drawEdges(painter, r);
}

} // namespace

void SelectedPainter::paint(QPainter* painter, QSizeF size) const
{
    begin(painter, m_scale);
    // The frames lie 3 and 6 screen units inside the element; at scale 2 that is 1.5 and 3 in its
    // own coordinates.
    const double d = 3 / m_scale;
    const QRectF r1 = QRectF(QPointF(0, 0), size).adjusted(d, d, -d, -d);
    ShapePaint::drawEdges(painter, r1);
    ShapePaint::drawEdges(painter, r1.adjusted(d, d, -d, -d));
    painter->restore();
}

void SizeHandlePainter::paint(QPainter* painter, QSizeF size) const
{
    begin(painter, m_scale);
    const double a = 6 / m_scale;
    const double w = size.width();
    const double h = size.height();
    if (m_withCorners) {
        handle(painter, QRectF(0, 0, a, a));
        handle(painter, QRectF(w - a, 0, a, a));
        handle(painter, QRectF(w - a, h - a, a, a));
        handle(painter, QRectF(0, h - a, a, a));
    }
    if (m_withSideHandles) {
        // Side handles are as deep as the corner ones but twice as long, centred on their side. At
        // scale 1 and height 100 this one covers 44 to 56.
        handle(painter, QRectF(QPointF(0, h / 2 - a), QPointF(a, h / 2 + a)));
        handle(painter, QRectF(QPointF(w - a, h / 2 - a), QPointF(w, h / 2 + a)));
        handle(painter, QRectF(QPointF(w / 2 - a, 0), QPointF(w / 2 + a, a)));
        handle(painter, QRectF(QPointF(w / 2 - a, h - a), QPointF(w / 2 + a, h)));
    }
    painter->restore();
}

void RotateHandlePainter::paint(QPainter* painter, QSizeF size) const
{
    begin(painter, m_scale);
    // The handle sits 24 screen units in from the right edge at mid height: at scale 2 and width
    // 200, its centre is at x 188.
    const QPointF handleCentre(size.width() - 24 / m_scale, size.height() / 2);
    const QPointF centre(size.width() / 2, size.height() / 2);
    painter->setBrush(Qt::NoBrush);
    painter->drawEllipse(handleCentre, 6 / m_scale, 6 / m_scale);
    painter->drawEllipse(centre, 2 / m_scale, 2 / m_scale);
    painter->drawLine(centre, handleCentre);
    painter->restore();
}
