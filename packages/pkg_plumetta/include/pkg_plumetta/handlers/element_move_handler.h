#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>

class CanvasModel;
class ElementModel;
class QObject;

// Drags the selected element (a shape, text, image, page or selection container) and, at the release, keeps it on
// its page or hands it to the page it now lies on. Positions are viewport positions, logical pixels; the context is
// an object inside the canvas's page subtree, from which the notifications go up.
class ElementMoveHandler
{
public:
    // A dragged page reports itself to the page layout once it is this far from where it was pressed.
    static constexpr double PageMoveDistance = 50;

    [[nodiscard]] static bool _shouldRenderMove(const CanvasModel& canvasModel, const ElementModel& element);
    static void _ON_PointerDown(QObject* context, QPointF window, CanvasModel& canvasModel, ElementModel& element);
    static void _ON_PointerMove(QObject* context, QPointF window, CanvasModel& canvasModel, ElementModel& element);
    static void _ON_PointerUp(QObject* context, CanvasModel& canvasModel, ElementModel& element);
};

// The rotation handle of the single selected element: a vertical drag turns it in whole degrees. The handle's
// movement is measured on the page (mm) from where it was pressed, so a turning element never turns its own input.
class ElementRotateHandler
{
public:
    [[nodiscard]] static bool _shouldRenderRotate(const CanvasModel& canvasModel, const ElementModel& element);
    // The handle's touch area in the element's own units, (0, 0) at the element's top-left corner.
    [[nodiscard]] static QRectF handleRect(QSizeF box, const CanvasModel& canvasModel, const ElementModel& element);
    static void _ON_PointerDown(QPointF scenePosition, const CanvasModel& canvasModel, ElementModel& element);
    static void _ON_PointerMove(
        QObject* context, QPointF scenePosition, CanvasModel& canvasModel, ElementModel& element);
};
