#pragma once

#include <QPointF>

#include <optional>

class CanvasModel;
class ElementModel;
class PlumettaEventBus;

// Taps, long presses and double taps on one element: they select it, add a sibling to the selection, or start
// editing it. Local positions are in the handler's box: the element with its band of 6 / scale on every side.
class ElementSelectHandler
{
public:
    [[nodiscard]] static bool _shouldRenderSelect(const CanvasModel& canvasModel, const ElementModel& element);
    // The band around the element, in the element's own units.
    [[nodiscard]] static double inset(const CanvasModel& canvasModel, const ElementModel& element);

    static void _ON_TapUp(QPointF local, const CanvasModel& canvasModel, ElementModel& element, PlumettaEventBus* bus);
    static void _ON_TapUpOnPage(QPointF local, const CanvasModel& canvasModel, ElementModel& page, PlumettaEventBus* bus);
    static void _ON_TapUpOnElement(
        QPointF local, const CanvasModel& canvasModel, ElementModel& element, PlumettaEventBus* bus);
    void _ON_LongPressStart(QPointF global, QPointF local) { m_longPressStart = Start { global, local }; }
    void _ON_LongPress(const CanvasModel& canvasModel, ElementModel& element, PlumettaEventBus* bus);
    static void _ON_DoubleTap(const CanvasModel& canvasModel, ElementModel& element, PlumettaEventBus* bus);

private:
    struct Start
    {
        QPointF global;
        QPointF local;
    };
    std::optional<Start> m_longPressStart;
};

// Swallows all pointer input of an element and its handlers while the element may not be selected.
class ElementNumbHandler
{
public:
    [[nodiscard]] static bool absorbs(const CanvasModel& canvasModel, const ElementModel& element);
};
