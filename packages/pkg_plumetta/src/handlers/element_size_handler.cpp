/*
 * Resizes an element by one of eight handles while the opposite corner or side stays in place,
 * even when the element is rotated. The press stores the pointer, offset and size, and each move
 * derives the new size afresh from them, applies the aspect ratio or a snap, and then passes size
 * and offset to the update function for the fixed point. The pointer positions must all be in one
 * frame that does not move with the element. The release clears the snap and brings the element
 * back onto its page.
 */
#include "pkg_plumetta/handlers/element_size_handler.h"

#include "pkg_plumetta/handlers/element_select_handler.h"
#include "pkg_plumetta/models/canvas_model.h"
#include "pkg_plumetta/models/element_model.h"

#include <algorithm>
#include <cmath>

namespace {

using Handle = ElementSizeHandler::Handle;

// The anchor point of a rectangle at offset with size, turned by angle about the rectangle's centre.
QPointF turnedAnchor(QPointF offset, QSizeF size, double angle, QPointF anchor)
{
    // Rotation is about the centre, so the anchor is taken relative to it, turned, and put back. A
    // 100 by 50 box at (0, 0) turned by 90 degrees has its top left anchor at (75, -25).
    const QPointF centre(size.width() / 2, size.height() / 2);
    const double theta = angle * M_PI / 180;
    const double c = std::cos(theta);
    const double s = std::sin(theta);
    const QPointF d = anchor - centre;
    return offset + centre + QPointF(d.x() * c - d.y() * s, d.x() * s + d.y() * c);
}

// Changing the size moves the centre of rotation, which would make a turned element drift. The
// anchor's place before and after is compared and the offset corrected by the difference. Growing
// the 100 by 50 box at 90 degrees to 120 by 50 puts the top left anchor at (85, -35) instead of
// (75, -25), so the offset gets (-10, 10).
void update(QObject* context, ElementModel& element, QPointF offset, QSizeF size, QPointF (*anchorOf)(QSizeF))
{
    const ElementProperties& p = *element.properties();
    const double angle = p.angle;
    // Both points have to be found before the setters below run, as this one needs the old offset
    // and size.
    const QPointF a = turnedAnchor(p.offset, p.size, angle, anchorOf(p.size));
    const QPointF b = turnedAnchor(offset, size, angle, anchorOf(size));
    element.setSize(context, size);
    element.setOffset(context, offset + (a - b));
}

// A snap component is used only below the limit.
double usable(double component)
{
    // Each axis is judged alone, so a snap too far off in x does not discard a near one in y.
    return std::abs(component) < ElementSizeHandler::SnapLimit ? component : 0;
}

} // namespace

bool ElementSizeHandler::_shouldRenderSize(const CanvasModel& canvasModel, const ElementModel& element)
{
    return canvasModel.enabled() && canvasModel.isSelected(&element) && canvasModel.selected().size() == 1
        && element.withSize();
}

// The order matters to hit testing, where the first handle containing the point wins: side handles
// come before corners where they overlap.
QList<Handle> ElementSizeHandler::handles(bool withSideHandles)
{
    QList<Handle> result;
    if (withSideHandles)
        result = { Handle::leftCenter, Handle::bottomCenter, Handle::rightCenter, Handle::topCenter };
    result << Handle::bottomLeft << Handle::bottomRight << Handle::topRight << Handle::topLeft;
    return result;
}

// The result is in the element's own frame. For a 100 by 40 box with both scales at 1, a and pad
// are 6, so the top right handle starts at x = 112 - 6 - 6 = 100 and y = -6, just outside the
// corner. The top centre one spans x from 44 to 56, centred on the side.
QRectF ElementSizeHandler::handleRect(
    Handle handle, QSizeF box, const CanvasModel& canvasModel, const ElementModel& element)
{
    const double s = canvasModel.scale();
    const double pad = ElementSelectHandler::inset(canvasModel, element);
    const double w = box.width();
    const double h = box.height();
    const double a = 6 / s;
    // Boxes placed in the padded box (width w + 2 pad), then moved into the element's frame.
    const double right = w + 2 * pad;
    QRectF area;
    switch (handle) {
    case Handle::topLeft:
        area = QRectF(0, 0, a, a);
        break;
    case Handle::topCenter:
        area = QRectF(w / 2, 0, 2 * a, a);
        break;
    case Handle::topRight:
        area = QRectF(right - a, 0, a, a);
        break;
    case Handle::rightCenter:
        area = QRectF(right - a, h / 2, a, 2 * a);
        break;
    case Handle::bottomRight:
        area = QRectF(right - a, h + a, a, a);
        break;
    case Handle::bottomCenter:
        area = QRectF(w / 2, h + a, 2 * a, a);
        break;
    case Handle::bottomLeft:
        area = QRectF(0, h + a, a, a);
        break;
    case Handle::leftCenter:
        area = QRectF(0, h / 2, a, 2 * a);
        break;
    }
    // Takes the padded box's origin back to the element's, which lies pad further in on both axes.
    return area.translated(-pad, -pad);
}

Qt::CursorShape ElementSizeHandler::cursor(Handle handle)
{
    switch (handle) {
    case Handle::topLeft:
    case Handle::bottomRight:
        return Qt::SizeFDiagCursor;
    case Handle::topRight:
    case Handle::bottomLeft:
        return Qt::SizeBDiagCursor;
    case Handle::topCenter:
    case Handle::bottomCenter:
        return Qt::SizeVerCursor;
    case Handle::rightCenter:
    case Handle::leftCenter:
        return Qt::SizeHorCursor;
    }
    return Qt::ArrowCursor;
}

void ElementSizeHandler::_ON_PointerDown(QPointF local, const CanvasModel& canvasModel, ElementModel& element)
{
    // A running gesture keeps its stored start values; overwriting them would make the size jump.
    if (canvasModel.selected().isEmpty() || canvasModel.moving() || canvasModel.sizing() || canvasModel.rotating())
        return;
    element.pointerAnchor = local;
    element.offsetAtStart = element.properties()->offset;
    element.sizeAtStart = element.properties()->size;
}

void ElementSizeHandler::_ON_PointerMove(
    QObject* context, Handle handle, QPointF local, CanvasModel& canvasModel, ElementModel& element)
{
    canvasModel.setSizing(context, true);
    const ElementProperties& p = *element.properties();
    // This is the whole distance since the press, always applied to the starting size, so clamping
    // in one event leaves no error in the next.
    const QPointF d = local - element.pointerAnchor;
    const double w0 = element.sizeAtStart.width();
    const double h0 = element.sizeAtStart.height();
    const double x0 = element.offsetAtStart.x();
    const double y0 = element.offsetAtStart.y();
    const bool corner = handle == Handle::topLeft || handle == Handle::topRight || handle == Handle::bottomRight
        || handle == Handle::bottomLeft;
    const auto atLeast = [](double v) { return std::max(v, MinSize); };
    double w = w0;
    double h = h0;
    // Left and top handles subtract the distance, as moving them outward is negative: a width of
    // 100 with the left handle dragged by -20 becomes 120. Side handles change one dimension only.
    switch (handle) {
    case Handle::topLeft:
        w = atLeast(w0 - d.x());
        h = atLeast(h0 - d.y());
        break;
    case Handle::topCenter:
        h = atLeast(h0 - d.y());
        break;
    case Handle::topRight:
        w = atLeast(w0 + d.x());
        h = atLeast(h0 - d.y());
        break;
    case Handle::rightCenter:
        w = atLeast(w0 + d.x());
        break;
    case Handle::bottomRight:
        w = atLeast(w0 + d.x());
        h = atLeast(h0 + d.y());
        break;
    case Handle::bottomCenter:
        h = atLeast(h0 + d.y());
        break;
    case Handle::bottomLeft:
        w = atLeast(w0 - d.x());
        h = atLeast(h0 + d.y());
        break;
    case Handle::leftCenter:
        w = atLeast(w0 - d.x());
        break;
    }
    if (corner && p.withAspectRatio) {
        // The height follows the width alone, so vertical travel of a corner has no effect here. A
        // start of 200 by 100 with w = 300 gives h = 150. This branch also leaves out snapping,
        // which would break the ratio.
        h = w / (w0 / h0);
    } else if (p.angle == 0) {
        // The snap point of the new rectangle with the anchor's side unmoved.
        const QPointF at = p.offset;
        QPointF point;
        switch (handle) {
        case Handle::topLeft:
            point = QPointF(x0 + w0 - w, y0 + h0 - h);
            break;
        case Handle::topCenter:
            point = QPointF(x0, y0 + h0 - h);
            break;
        case Handle::topRight:
            point = h0 - d.y() < MinSize ? QPointF(x0 + w, y0) : QPointF(x0 + w, y0 + d.y());
            break;
        case Handle::rightCenter:
            point = QPointF(at.x() + w, at.y() + h / 2);
            break;
        case Handle::bottomRight:
            point = QPointF(at.x() + w, at.y() + h);
            break;
        case Handle::bottomCenter:
            point = QPointF(x0 + w / 2, y0 + h);
            break;
        case Handle::bottomLeft:
            point = QPointF(x0 + w0 - w, y0 + h);
            break;
        case Handle::leftCenter:
            point = QPointF(x0 + w0 - w, y0);
            break;
        }
        // Only the one point being dragged is offered for snapping, and the answer is the distance
        // it should still travel.
        const QPointF snap = element.getSnap(QList<QPointF> { point });
        const double sx = usable(snap.x());
        const double sy = usable(snap.y());
        // The snap distance becomes a change of size. For a left or top edge the sign flips: with
        // w = 100 and sx = 3, the width becomes 97, and the offset x0 + w0 - w computed below
        // moves the edge right by those 3. Side handles ignore the component across their
        // direction.
        switch (handle) {
        case Handle::topLeft:
            w -= sx;
            h -= sy;
            break;
        case Handle::topCenter:
            // The snap is added after the first clamp and could take the height below the minimum,
            // so it is clamped again.
            h = atLeast(h - sy);
            w = atLeast(w);
            break;
        case Handle::topRight:
            w += sx;
            h -= sy;
            break;
        case Handle::rightCenter:
            w = atLeast(w + sx);
            h = atLeast(h);
            break;
        case Handle::bottomRight:
            w += sx;
            h += sy;
            break;
        case Handle::bottomCenter:
            h = atLeast(h + sy);
            w = atLeast(w);
            break;
        case Handle::bottomLeft:
            w -= sx;
            h += sy;
            break;
        case Handle::leftCenter:
            w -= sx;
            break;
        }
    }
    const QSizeF size(w, h);
    // Each handle keeps the point opposite to it fixed. When that point is on the right or bottom,
    // the offset has to move as the size changes: x0 = 10 and w0 = 100 with w = 120 give x = -10,
    // and the right edge stays at 110. These offsets ignore rotation; the correction for it is
    // added in update.
    switch (handle) {
    case Handle::topLeft:
        _updateForBottomRightAnchor(context, element, QPointF(x0 + w0 - w, y0 + h0 - h), size);
        break;
    // The width does not change for the top handle, so holding the bottom left corner holds the
    // whole bottom side.
    case Handle::topCenter:
    case Handle::topRight:
        _updateForBottomLeftAnchor(context, element, QPointF(x0, y0 + h0 - h), size);
        break;
    case Handle::rightCenter:
        _updateForCentreLeftAnchor(context, element, QPointF(x0, y0 + (h0 - h) / 2), size);
        break;
    case Handle::bottomRight:
    case Handle::bottomCenter:
        _updateForTopLeftAnchor(context, element, QPointF(x0, y0), size);
        break;
    case Handle::bottomLeft:
        _updateForTopRightAnchor(context, element, QPointF(x0 + w0 - w, y0), size);
        break;
    case Handle::leftCenter:
        _updateForCentreRightAnchor(context, element, QPointF(x0 + w0 - w, y0 + (h0 - h) / 2), size);
        break;
    }
}

void ElementSizeHandler::_ON_PointerUp(QObject* context, ElementModel& element)
{
    // A snap left in the model would be added to the offset by the next move's release.
    element.setMoveSnap(context, QPointF());
    element.keepOnPage(context);
}

// clang-format off
void ElementSizeHandler::_updateForTopLeftAnchor(QObject* c, ElementModel& e, QPointF o, QSizeF s) { update(c, e, o, s, [](QSizeF) { return QPointF(0, 0); }); }
// The anchor is a function of the size because update needs it for both the old and the new one.
// The lambda must not capture anything, or it would not convert to the function pointer.
void ElementSizeHandler::_updateForTopRightAnchor(QObject* c, ElementModel& e, QPointF o, QSizeF s) { update(c, e, o, s, [](QSizeF z) { return QPointF(z.width(), 0); }); }
void ElementSizeHandler::_updateForBottomLeftAnchor(QObject* c, ElementModel& e, QPointF o, QSizeF s) { update(c, e, o, s, [](QSizeF z) { return QPointF(0, z.height()); }); }
void ElementSizeHandler::_updateForBottomRightAnchor(QObject* c, ElementModel& e, QPointF o, QSizeF s) { update(c, e, o, s, [](QSizeF z) { return QPointF(z.width(), z.height()); }); }
void ElementSizeHandler::_updateForCentreLeftAnchor(QObject* c, ElementModel& e, QPointF o, QSizeF s) { update(c, e, o, s, [](QSizeF z) { return QPointF(0, z.height() / 2); }); }
void ElementSizeHandler::_updateForCentreRightAnchor(QObject* c, ElementModel& e, QPointF o, QSizeF s) { update(c, e, o, s, [](QSizeF z) { return QPointF(z.width(), z.height() / 2); }); }
// clang-format on
