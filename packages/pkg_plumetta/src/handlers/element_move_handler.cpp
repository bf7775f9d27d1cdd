/*
 * Drags selected elements and turns a single one, working from anchors that the press stores in
 * the element itself. A move works step by step from the last pointer position and only records a
 * snap, which the release then adds to the offset before deciding which page the element belongs
 * to. A rotation is measured from the press instead. Both raise a flag in the canvas model that
 * keeps other gestures out until it is cleared elsewhere.
 */
#include "pkg_plumetta/handlers/element_move_handler.h"

#include "pkg_plumetta/handlers/element_select_handler.h"
#include "pkg_plumetta/models/canvas_model.h"
#include "pkg_plumetta/models/element_model.h"
#include "pkg_plumetta/notifications/canvas_notifications.h"

#include <QLineF>

#include <algorithm>
#include <cmath>

namespace {

bool gestureRuns(const CanvasModel& canvasModel)
{
    return canvasModel.moving() || canvasModel.sizing() || canvasModel.rotating();
}

} // namespace

bool ElementMoveHandler::_shouldRenderMove(const CanvasModel& canvasModel, const ElementModel& element)
{
    return canvasModel.enabled() && canvasModel.isSelected(&element) && element.withMove() && !element.isEditing();
}

void ElementMoveHandler::_ON_PointerDown(QObject* context, QPointF window, CanvasModel& canvasModel, ElementModel& element)
{
    if (canvasModel.selected().isEmpty() || gestureRuns(canvasModel))
        return;
    canvasModel.setCursor(context, Qt::OpenHandCursor);
    element.pointerAnchor = window;
    // Unlike pointerAnchor, this point stays where the press was, so the total drag distance can
    // be measured.
    element.pointerDown = window;
}

void ElementMoveHandler::_ON_PointerMove(QObject* context, QPointF window, CanvasModel& canvasModel, ElementModel& element)
{
    if (canvasModel.selected().isEmpty() || canvasModel.sizing() || canvasModel.rotating() || element.isEditing())
        return;
    const ElementProperties& p = *element.properties();
    // Window pixels become canvas units: 30 pixels at scale 2 move the element by 15.
    QPointF delta = (window - element.pointerAnchor) / canvasModel.scale();
    // A locked axis drops its part of the delta, but the gesture still counts as moving.
    if (p.locked || p.lockMovementX)
        delta.setX(0);
    if (p.locked || p.lockMovementY)
        delta.setY(0);
    canvasModel.setCursor(context, Qt::ClosedHandCursor);
    canvasModel.setMoving(context, true);
    element.pointerAnchor = window;
    element.setOffset(context, p.offset + delta);
    if (element.type() == ElementType::page) {
        // The distance is in window pixels, so it does not depend on the zoom. Pages return before
        // the snap below.
        if (QLineF(element.pointerDown, window).length() > PageMoveDistance)
            (void)PageMoveNotification(element.id()).dispatch(context);
        return;
    }
    // The snap is kept apart from the offset during the drag. Adding it here would shift the base
    // of the next step.
    element.setMoveSnap(context, element.getSnap());
}

void ElementMoveHandler::_ON_PointerUp(QObject* context, CanvasModel&, ElementModel& element)
{
    // Takes the snap into the offset first, since the page checks below work on the final
    // position, then clears it so it cannot be added twice.
    element.setOffset(context, element.properties()->offset + element.moveSnap());
    element.setMoveSnap(context, QPointF());
    const bool isPage = element.type() == ElementType::page;
    if (!element.canMoveToPage())
        element.keepOnPage(context);
    else if (element.type() == ElementType::container)
        (void)ContainerReparentNotification().dispatch(context);
    else
        element.moveToPage(context);
    // An empty id tells listeners that no page is being dragged any more.
    if (isPage)
        (void)PageMoveNotification(std::nullopt).dispatch(context);
}

bool ElementRotateHandler::_shouldRenderRotate(const CanvasModel& canvasModel, const ElementModel& element)
{
    // The width must exceed 70 pixels at the canvas scale: at scale 0.5 the element has to be
    // wider than 140.
    return canvasModel.enabled() && canvasModel.isSelected(&element) && canvasModel.selected().size() == 1
        && element.withRotate() && element.properties()->size.width() > 70 / canvasModel.scale();
}

// The result is in the element's own frame. A 100 by 40 box with both scales at 1 has a pad of 6,
// so the handle is 12 by 12 at (76, 14).
QRectF ElementRotateHandler::handleRect(QSizeF box, const CanvasModel& canvasModel, const ElementModel& element)
{
    const double s = canvasModel.scale();
    const double pad = ElementSelectHandler::inset(canvasModel, element);
    // Placed in the padded box: left = width - 18 / s, top = height / 2.
    return QRectF(box.width() - 18 / s - pad, box.height() / 2 - pad, 12 / s, 12 / s);
}

void ElementRotateHandler::_ON_PointerDown(QPointF scenePosition, const CanvasModel& canvasModel, ElementModel& element)
{
    if (canvasModel.selected().isEmpty() || gestureRuns(canvasModel))
        return;
    element.pointerAnchor = scenePosition;
    element.angleAtStart = element.properties()->angle;
}

void ElementRotateHandler::_ON_PointerMove(
    QObject* context, QPointF scenePosition, CanvasModel& canvasModel, ElementModel& element)
{
    if (canvasModel.selected().isEmpty() || canvasModel.moving() || canvasModel.sizing())
        return;
    // Only vertical travel counts, one degree per unit after dividing by the scale. From 30
    // degrees, 45.4 units down give 75.4, rounded to 75. Measuring from the press keeps the
    // rounding from adding up.
    const double a = std::clamp((scenePosition - element.pointerAnchor).y() / canvasModel.scale(), -360.0, 360.0);
    canvasModel.setRotating(context, true);
    canvasModel.setCursor(context, Qt::SizeVerCursor);
    const double b = std::clamp(element.angleAtStart + a, -360.0, 360.0);
    element.setAngle(context, std::round(b));
}
