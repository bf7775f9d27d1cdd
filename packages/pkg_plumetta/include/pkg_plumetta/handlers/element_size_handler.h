#pragma once

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

class CanvasModel;
class ElementModel;
class QObject;

// The eight size handles of the single selected element. The corner or side opposite the dragged handle keeps its
// place on the page, also on a turned element; sizes stay at least 14 mm; an unturned element snaps the dragged edge.
// The drag is measured in the element's own frame as it was at the press, so the handle moving along with the new
// size never feeds back into it.
class ElementSizeHandler
{
public:
    enum class Handle
    {
        topLeft,
        topCenter,
        topRight,
        rightCenter,
        bottomRight,
        bottomCenter,
        bottomLeft,
        leftCenter
    };

    static constexpr double MinSize = 14;
    static constexpr double SnapLimit = 5;

    [[nodiscard]] static bool _shouldRenderSize(const CanvasModel& canvasModel, const ElementModel& element);
    // The handles there are, in the order they are hit: the side handles (when there) before the corners.
    [[nodiscard]] static QList<Handle> handles(bool withSideHandles);
    // A handle's box in the element's own units, (0, 0) at the top-left corner of the element's box.
    [[nodiscard]] static QRectF handleRect(
        Handle handle, QSizeF box, const CanvasModel& canvasModel, const ElementModel& element);
    [[nodiscard]] static Qt::CursorShape cursor(Handle handle);

    // local: the pointer in the element's frame at the press, mm.
    static void _ON_PointerDown(QPointF local, const CanvasModel& canvasModel, ElementModel& element);
    static void _ON_PointerMove(
        QObject* context, Handle handle, QPointF local, CanvasModel& canvasModel, ElementModel& element);
    static void _ON_PointerUp(QObject* context, ElementModel& element);

    static void _updateForTopLeftAnchor(QObject* context, ElementModel& element, QPointF offset, QSizeF size);
    static void _updateForTopRightAnchor(QObject* context, ElementModel& element, QPointF offset, QSizeF size);
    static void _updateForBottomLeftAnchor(QObject* context, ElementModel& element, QPointF offset, QSizeF size);
    static void _updateForBottomRightAnchor(QObject* context, ElementModel& element, QPointF offset, QSizeF size);
    static void _updateForCentreLeftAnchor(QObject* context, ElementModel& element, QPointF offset, QSizeF size);
    static void _updateForCentreRightAnchor(QObject* context, ElementModel& element, QPointF offset, QSizeF size);
};
