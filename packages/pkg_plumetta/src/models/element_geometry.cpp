/*
 * Works out where an element sits, what it can snap to and which page it belongs on. Anchor points
 * of the element are matched with those of its whole page, first to collect nearby coordinates for
 * each axis and then to pick the smallest correction. Element offsets are relative to the parent,
 * so the page search shifts the corners by the parent's offset first. Corrections to the position
 * go through setOffset, so listeners hear of them, while a change of page is only requested by a
 * notification.
 */
#include "pkg_plumetta/models/canvas_model.h"
#include "pkg_plumetta/models/element_model.h"
#include "pkg_plumetta/notifications/canvas_notifications.h"
#include "models/exact_equality.h"

#include <QRectF>

#include <cmath>
#include <limits>

namespace {

// Used twice: as the reach when candidate coordinates are collected, and as the largest correction
// that nearestSnap returns. A distance of exactly 5 still counts.
constexpr double kSnapDistance = 5;
constexpr double kPageInset = 3;

void appendUnique(QList<QPointF>& points, const QPointF& point)
{
    for (const QPointF& p : std::as_const(points)) {
        if (samePoint(p, point))
            return;
    }
    points.append(point);
}

void appendUnique(QList<double>& values, double value)
{
    if (!values.contains(value))
        values.append(value);
}

// Gives the corners in the order top left, top right, bottom right, bottom left, turned around the
// centre by an angle in degrees. A 10 by 4 rectangle at the origin has its centre at (5, 2); at 90
// degrees its top left corner goes to (7, -3), up to rounding.
QList<QPointF> cornersOf(const QRectF& rect, double angle)
{
    QList<QPointF> corners { rect.topLeft(), rect.topRight(), rect.bottomRight(), rect.bottomLeft() };
    // Without rotation the corners stay exact, which the exact comparison of anchors benefits
    // from.
    if (angle == 0)
        return corners;
    const double a = angle * M_PI / 180;
    const double c = std::cos(a);
    const double s = std::sin(a);
    const QPointF centre = rect.center();
    for (QPointF& p : corners) {
        const double x = p.x() - centre.x();
        const double y = p.y() - centre.y();
        p = QPointF(centre.x() + c * x - s * y, centre.y() + s * x + c * y);
    }
    return corners;
}

// Returns the amount to add to a target to reach its nearest coordinate, taking the smallest such
// step over all targets. With coords 100 and 200 and targets 97 and 204 the steps are 3 and -4, so
// the result is 3. On a tie the earlier target wins.
double nearestSnap(const QList<double>& coords, const QList<double>& targets)
{
    if (coords.isEmpty() || targets.isEmpty())
        return 0;
    double best = std::numeric_limits<double>::infinity();
    for (const double t : targets) {
        double nearest = coords.first();
        for (const double c : coords) {
            if (std::abs(c - t) < std::abs(nearest - t))
                nearest = c;
        }
        const double d = nearest - t;
        if (std::abs(d) < std::abs(best))
            best = d;
    }
    // The value is still infinite when no comparison succeeded, as with NaN input; that means no
    // snap, just like a step that is too large.
    if (std::isinf(best) || std::abs(best) > kSnapDistance)
        return 0;
    return best;
}

} // namespace

QList<QPointF> ElementModel::rotatedCorners() const
{
    return cornersOf(QRectF(m_properties->offset, m_properties->size), m_properties->angle);
}

QList<QPointF> ElementModel::getAnchorOffsets(bool recursive) const
{
    const ElementProperties& p = *m_properties;
    // A page's children are placed relative to the page, so its own anchors start at the origin
    // instead of at its offset on the canvas.
    const QRectF rect(p.type == ElementType::page ? QPointF() : p.offset, p.size);
    QList<QPointF> anchors;
    if (p.type == ElementType::grid) {
        anchors = { rect.topRight(), rect.bottomRight() };
        // A pitch of 0 or less has no rows; a pitch too fine to count anchors only the first rows.
        if (p.spacing > 0 && std::isfinite(p.spacing)) {
            // Rows run down the left edge from the top: height 10 and spacing 4 give anchors at 0,
            // 4 and 8. The count also ends the loop when the step is too small to change s.
            int rows = 0;
            for (double s = 0; s <= rect.height() && rows < MaxGridRowAnchors; s += p.spacing, ++rows)
                anchors.append(QPointF(rect.left(), rect.top() + s));
        }
    } else {
        anchors = cornersOf(rect, p.angle);
        anchors.append(rect.center());
        if (p.type == ElementType::text) {
            const double y0 = rect.top() + p.strokeWidth + p.spacing;
            anchors.append(QPointF(rect.left(), y0));
            // With top 10, stroke 1 and spacing 2, y0 is 13. A text offset of 20 and a computed
            // top of 5 then give 13 + 20 - (5 - 2) = 30.
            for (const double v : p.textOffsetsY)
                anchors.append(QPointF(rect.left(), y0 + v - (p.textComputedOffsetTop - 2)));
            if (p.spacing > 0) {
                anchors.append(QPointF(rect.left() + p.strokeWidth + p.spacing, rect.top()));
                anchors.append(QPointF(rect.right() - p.strokeWidth - p.spacing, rect.top()));
            }
        }
    }
    if (recursive) {
        for (const ElementModel* child : m_children) {
            // A selected child is left out with everything below it, so elements being moved do
            // not snap to themselves or to each other.
            if (!m_canvasModel || !m_canvasModel->isSelected(child))
                anchors.append(child->getAnchorOffsets(true));
        }
    }
    QList<QPointF> unique;
    unique.reserve(anchors.size());
    for (const QPointF& anchor : std::as_const(anchors))
        appendUnique(unique, anchor);
    return unique;
}

AnchorCoords ElementModel::getAnchorCoords() const
{
    const ElementModel* page = getPage();
    if (!page)
        return {};
    const QList<QPointF> own = getAnchorOffsets(false);
    const QList<QPointF> candidates = page->getAnchorOffsets(true);
    AnchorCoords coords;
    for (const QPointF& o : own) {
        for (const QPointF& c : candidates) {
            // The axes are tested separately, so a candidate far away vertically can still offer
            // its x. What is stored is the candidate's coordinate, not the element's own.
            if (c.x() - kSnapDistance <= o.x() && o.x() <= c.x() + kSnapDistance)
                appendUnique(coords.xCoords, c.x());
        }
        for (const QPointF& c : candidates) {
            if (c.y() - kSnapDistance <= o.y() && o.y() <= c.y() + kSnapDistance)
                appendUnique(coords.yCoords, c.y());
        }
    }
    return coords;
}

// Returns a correction to add to the position, zero on an axis where nothing is near. Given
// targets replace the points being aligned, but the coordinates on offer still come from the
// element's own anchors.
QPointF ElementModel::getSnap(const std::optional<QList<QPointF>>& targets) const
{
    if (!m_canvasModel || !m_canvasModel->withSnap())
        return {};
    const QList<QPointF> points = targets ? *targets : getAnchorOffsets(false);
    const AnchorCoords coords = getAnchorCoords();
    QList<double> xs;
    QList<double> ys;
    for (const QPointF& p : points) {
        xs.append(p.x());
        ys.append(p.y());
    }
    return QPointF(nearestSnap(coords.xCoords, xs), nearestSnap(coords.yCoords, ys));
}

// Pulls an element back only when it lies wholly outside the inset area; one that still overlaps
// it stays where it is. With a parent 200 wide the area ends at 197, so an element whose leftmost
// corner is at 210 moves 13 to the left.
void ElementModel::keepOnPage(QObject* context)
{
    if (!m_parent)
        return;
    const QRectF area = QRectF(QPointF(), m_parent->properties()->size)
                            .adjusted(kPageInset, kPageInset, -kPageInset, -kPageInset);
    const QList<QPointF> corners = rotatedCorners();
    double minX = corners.first().x();
    double maxX = minX;
    double minY = corners.first().y();
    double maxY = minY;
    for (const QPointF& c : corners) {
        minX = std::min(minX, c.x());
        maxX = std::max(maxX, c.x());
        minY = std::min(minY, c.y());
        maxY = std::max(maxY, c.y());
    }
    if (minX > area.right())
        setOffset(context, m_properties->offset - QPointF(minX - area.right(), 0));
    if (maxX < area.left())
        setOffset(context, m_properties->offset + QPointF(area.left() - maxX, 0));
    // The offset is read afresh here, so a vertical correction builds on a horizontal one already
    // made. The corners need no new calculation, since a sideways move leaves their y unchanged.
    if (maxY < area.top())
        setOffset(context, m_properties->offset + QPointF(0, area.top() - maxY));
    if (minY > area.bottom())
        setOffset(context, m_properties->offset - QPointF(0, minY - area.bottom()));
}

bool ElementModel::containsAllGlobalOffsets(const QList<QPointF>& points) const
{
    const ElementProperties& p = *m_properties;
    const double left = p.offset.x();
    const double top = p.offset.y();
    const double right = left + p.size.width();
    const double bottom = top + p.size.height();
    return std::all_of(points.cbegin(), points.cend(), [&](const QPointF& point) {
        // Left and top edges belong to the element, right and bottom edges do not. A point on the
        // border between two adjoining pages is thus inside one of them only.
        return point.x() >= left && point.x() < right && point.y() >= top && point.y() < bottom;
    });
}

// Gives the first page that holds all four rotated corners, or null when the element straddles
// pages or lies outside them.
ElementModel* ElementModel::findTargetPage() const
{
    if (!m_parent || !m_canvasModel || m_canvasModel->elementModels().isEmpty())
        return nullptr;
    QList<QPointF> corners = rotatedCorners();
    const QPointF shift = m_parent->properties()->offset;
    for (QPointF& corner : corners)
        corner += shift;
    for (ElementModel* page : m_canvasModel->elementModels().first()->children()) {
        if (page->containsAllGlobalOffsets(corners))
            return page;
    }
    return nullptr;
}

bool ElementModel::canMoveToPage() const
{
    const ElementModel* page = findTargetPage();
    return page && page != m_parent;
}

void ElementModel::moveToPage(const QObject* context)
{
    if (type() == ElementType::container)
        return;
    const ElementModel* page = findTargetPage();
    if (!page || page == m_parent)
        return;
    // Keeps the element in the same place on the canvas: offset (250, 10) on a page at (0, 0)
    // becomes (30, 10) on a page at (220, 0).
    const QPointF offset = m_properties->offset + m_parent->properties()->offset - page->properties()->offset;
    // Nothing is changed here; the move happens only if a listener above the context acts on the
    // notification.
    ElementReparentNotification(id(), page->id(), offset).dispatch(context);
}
