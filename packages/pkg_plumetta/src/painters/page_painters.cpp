/*
 * Draws the aids of a page: registration marks around its frame, guide lines for a selected child,
 * and a plain outline of the canvas. The painters save and restore the painter's state, so the
 * pens and blend modes they set do not leak into later drawing. The guide lines depend on the live
 * canvas and page, which are consulted again at each paint.
 */
#include "pkg_plumetta/painters/page_painters.h"

#include "pkg_plumetta/models/canvas_model.h"
#include "pkg_plumetta/models/element_model.h"
#include "pkg_plumetta/painters/shape_painters.h"

#include <QPainter>

void RegistrationMarksPainter::paint(QPainter* painter, QSizeF size) const
{
    painter->save();
    ShapePaint::setAidPen(painter, Qt::black, 0.5);
    const QRectF r = QRectF(QPointF(0, 0), size).adjusted(Margin, Margin, -Margin, -Margin);
    ShapePaint::drawEdges(painter, r);
    // Two marks per corner, in line with the frame's edges. Those at the left and top run from 0
    // to 7, those at the right and bottom from 3 to 10 beyond the frame.
    const QLineF marks[] = {
        { r.left(), 0, r.left(), 7 },
        { 0, r.top(), 7, r.top() },
        { r.right(), 0, r.right(), 7 },
        { r.right() + 3, r.top(), r.right() + 10, r.top() },
        { r.right(), r.bottom() + 3, r.right(), r.bottom() + 10 },
        { r.right() + 3, r.bottom(), r.right() + 10, r.bottom() },
        { r.left(), r.bottom() + 3, r.left(), r.bottom() + 10 },
        { 0, r.bottom(), 7, r.bottom() },
    };
    for (const QLineF& mark : marks)
        painter->drawLine(mark);
    painter->restore();
}

const ElementModel* GuideLinesPainter::selectedChild() const
{
    if (!m_canvas || !m_page)
        return nullptr;
    // With several children selected, the first in the page's own order supplies the guides.
    for (const ElementModel* child : m_page->children()) {
        if (m_canvas->isSelected(child))
            return child;
    }
    return nullptr;
}

bool GuideLinesPainter::isShowing() const
{
    // selectedChild has to come first: it returns null without a canvas, which protects the
    // m_canvas calls after it.
    return selectedChild() && m_canvas->withSnap() && !m_canvas->selected().isEmpty() && !m_canvas->rotating();
}

void GuideLinesPainter::paint(QPainter* painter, QSizeF size) const
{
    if (!isShowing())
        return;
    // Divided by the zoom so that the lines stay equally thin on screen: 0.25 at scale 2. A scale
    // that is not positive counts as 1.
    const double width = 0.5 / (m_canvas->scale() > 0 ? m_canvas->scale() : 1);
    const QRectF area(QPointF(0, 0), size);
    const AnchorCoords coords = selectedChild()->getAnchorCoords();
    painter->save();
    ShapePaint::setAidPen(painter, QColor(0, 255, 0, 128), width);
    for (const double x : coords.xCoords)
        painter->drawLine(QLineF(x + 10, area.top(), x + 10, area.bottom()));
    for (const double y : coords.yCoords)
        painter->drawLine(QLineF(area.left(), y + 10, area.right(), y + 10));
    // Only the pen changes here; the multiply mode that setAidPen chose for the green lines still
    // applies to the red centre lines.
    painter->setPen(ShapePaint::aidPen(QColor(255, 0, 0, 128), width));
    painter->drawLine(QLineF(area.center().x(), area.top(), area.center().x(), area.bottom()));
    painter->drawLine(QLineF(area.left(), area.center().y(), area.right(), area.center().y()));
    painter->restore();
}

void PlumettaCanvasPainter::paint(QPainter* painter, QSizeF size) const
{
    painter->save();
    ShapePaint::setAidPen(painter, Qt::black, 0.5);
    ShapePaint::drawEdges(painter, QRectF(QPointF(0, 0), size));
    painter->restore();
}
