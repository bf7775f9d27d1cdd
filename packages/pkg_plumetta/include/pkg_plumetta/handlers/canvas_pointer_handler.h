#pragma once

#include <QPointF>

#include <functional>

class CanvasModel;
class PlumettaEventBus;
class QObject;

// The input of the canvas that changes no element: wheel zoom about the pointer, panning while nothing is selected,
// and the reset of the drag state at every pointer up. Positions are viewport positions, logical pixels.
class CanvasPointerHandler
{
public:
    // The canvas point (mm) shown at a viewport point.
    [[nodiscard]] static QPointF realPointerPosition(QPointF point, const CanvasModel& canvasModel);
    // dy: the vertical scroll delta, positive when scrolling down (which zooms out).
    static void _ON_PointerSignal(QObject* context, QPointF position, double dy, CanvasModel& canvasModel);
    static void _ON_PointerDown(QObject* context, QPointF position, CanvasModel& canvasModel);
    static void _ON_PointerMove(QObject* context, QPointF position, CanvasModel& canvasModel);
    static void _ON_PointerUp(QObject* context, CanvasModel& canvasModel, PlumettaEventBus* bus);
    // The zoom step of one scroll delta.
    [[nodiscard]] static double zoomStep(double dy);

private:
    [[nodiscard]] static bool mayPan(const CanvasModel& canvasModel);
};

// Taps on the canvas background: a quick one clears the selection, a double one toggles the zoom.
class CanvasTapHandler
{
public:
    // A tap reported this long or longer after its tap down leaves the selection as it is (ms).
    static constexpr qint64 QuickTap = 100;

    void _ON_TapDown();
    void _ON_Tap(PlumettaEventBus* bus);
    static void _ON_DoubleTap(PlumettaEventBus* bus);

    [[nodiscard]] qint64 lastTapDown() const { return m_lastTapDown; }
    // ms since the epoch; tests may put a clock of their own.
    std::function<qint64()> now;

private:
    [[nodiscard]] qint64 currentTime() const;
    qint64 m_lastTapDown = 0;
};
