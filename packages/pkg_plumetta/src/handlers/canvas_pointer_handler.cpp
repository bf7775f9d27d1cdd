/*
 * Turns wheel, press and tap input on the canvas into changes of the canvas model and events on
 * the bus. A press stores an anchor in the model and each move shifts the offset by the distance
 * from it, while the wheel zooms about the pointer. Panning gives way to a selection or a running
 * gesture, and the release clears the gesture flags.
 */
#include "pkg_plumetta/handlers/canvas_pointer_handler.h"

#include "pkg_plumetta/actions/canvas_actions.h"
#include "pkg_plumetta/events/canvas_events.h"
#include "pkg_plumetta/models/canvas_model.h"
#include "pkg_plumetta/widgets/plumetta_canvas.h"

#include <QDateTime>

#include <algorithm>
#include <cmath>

QPointF CanvasPointerHandler::realPointerPosition(QPointF point, const CanvasModel& canvasModel)
{
    return (point - canvasModel.offset()) / canvasModel.scale();
}

// The step per event runs from 0.0015 to 0.15; a dy of 50 gives 0.075.
double CanvasPointerHandler::zoomStep(double dy)
{
    return std::clamp(std::abs(dy), 1.0, 100.0) / 100 * 0.15;
}

// Positive dy zooms out. The offset shifts so that the canvas point under the pointer stays put:
// from offset 0 and scale 1, a pointer at (200, 100) with dy = -100 gives, limits permitting,
// scale 1.15 and offset (-30, -15), and 200 * 1.15 - 30 is 200 again.
void CanvasPointerHandler::_ON_PointerSignal(QObject* context, QPointF position, double dy, CanvasModel& canvasModel)
{
    if (dy == 0)
        return;
    const double step = zoomStep(dy);
    const double oldScale = canvasModel.scale();
    const double newScale
        = std::clamp(dy > 0 ? oldScale - step : oldScale + step, PlumettaCanvas::MinScale, PlumettaCanvas::MaxScale);
    // Must be worked out before setScale, as it depends on the old scale and offset.
    const QPointF p = realPointerPosition(position, canvasModel);
    const QPointF oldOffset = canvasModel.offset();
    canvasModel.setScale(context, newScale);
    canvasModel.setOffset(context, oldOffset + p * oldScale - p * newScale);
}

bool CanvasPointerHandler::mayPan(const CanvasModel& canvasModel)
{
    return canvasModel.selected().isEmpty() && !canvasModel.moving() && !canvasModel.sizing()
        && !canvasModel.rotating();
}

void CanvasPointerHandler::_ON_PointerDown(QObject* context, QPointF position, CanvasModel& canvasModel)
{
    if (!mayPan(canvasModel))
        return;
    canvasModel.setCursor(context, Qt::OpenHandCursor);
    canvasModel.setPanAnchor(position);
}

void CanvasPointerHandler::_ON_PointerMove(QObject* context, QPointF position, CanvasModel& canvasModel)
{
    if (!mayPan(canvasModel))
        return;
    const QPointF delta = position - canvasModel.panAnchor();
    canvasModel.setCursor(context, Qt::ClosedHandCursor);
    // The anchor follows the pointer, so the next event adds only the distance moved since this
    // one.
    canvasModel.setPanAnchor(position);
    canvasModel.setOffset(context, canvasModel.offset() + delta);
}

void CanvasPointerHandler::_ON_PointerUp(QObject* context, CanvasModel& canvasModel, PlumettaEventBus* bus)
{
    canvasModel.setCursor(context, Qt::ArrowCursor);
    canvasModel.setMoving(context, false);
    canvasModel.setSizing(context, false);
    canvasModel.setRotating(context, false);
    if (!bus)
        return;
    bus->fire(CanvasPointerUpEvent());
    bus->fire(CloseFabAction());
}

qint64 CanvasTapHandler::currentTime() const
{
    return now ? now() : QDateTime::currentMSecsSinceEpoch();
}

void CanvasTapHandler::_ON_TapDown()
{
    m_lastTapDown = currentTime();
}

void CanvasTapHandler::_ON_Tap(PlumettaEventBus* bus)
{
    if (!bus)
        return;
    // Only a tap soon after its tap down clears the selection; a slower one still fires the other
    // two events.
    if (currentTime() - m_lastTapDown < QuickTap)
        bus->fire(UnselectAllAction());
    bus->fire(CanvasTapEvent());
    bus->fire(CloseFabAction());
}

void CanvasTapHandler::_ON_DoubleTap(PlumettaEventBus* bus)
{
    if (!bus)
        return;
    bus->fire(CanvasToggleZoomAction());
    bus->fire(CanvasDoubleTapEvent());
    bus->fire(CloseFabAction());
}
