#pragma once

#include "pkg_plumetta/handlers/canvas_pointer_handler.h"
#include "pkg_plumetta/handlers/element_select_handler.h"
#include "pkg_plumetta/handlers/element_size_handler.h"

#include <QObject>
#include <QPointer>
#include <QPointF>
#include <QTimer>
#include <QTransform>

#include <optional>

class PlumettaCanvas;
class PlumettaObject;
class QMouseEvent;
class QWheelEvent;

// Hands the pointer input of a canvas view to its handlers as the layers of the canvas stand, outside in: the
// disabled canvas takes it all; the handle layer is hit first (handles, then the bands of selected elements); then
// the topmost element under the pointer, a container standing for everything inside it and a non-selectable element
// absorbing what lies in it; then the canvas background. Raw handlers see every event of their press; the taps,
// double taps and long presses of one press go to the innermost element that takes them, else to the canvas. A tap
// waits for the double-tap time, so the two never both happen.
class PlumettaPointerRouter : public QObject
{
    Q_OBJECT

public:
    // ms
    static int doubleTapTimeout;
    static int longPressTimeout;
    // How far a press may move and still be a tap, and how near a second tap must come, in logical pixels.
    static constexpr double TapSlop = 8;
    static constexpr double DoubleTapSlop = 100;

    explicit PlumettaPointerRouter(PlumettaCanvas* canvas);

    // Each returns true when the event was taken; one not taken goes on to the scene (the text being edited).
    bool press(QMouseEvent* event);
    bool move(QMouseEvent* event);
    bool release(QMouseEvent* event);
    bool wheel(QWheelEvent* event);

    // What the viewport shows now: the handle under or in the hand, else the canvas model's cursor.
    [[nodiscard]] Qt::CursorShape cursor() const;
    [[nodiscard]] CanvasTapHandler& tapHandler() { return m_tap; }
    [[nodiscard]] bool tapPending() const { return m_pending.has_value(); }

private:
    enum class Target
    {
        none,
        canvas,
        element
    };
    struct Press
    {
        QPointF window;
        QPointF global;
        QPointF scene;
        Target target = Target::none;
        QPointer<PlumettaObject> tapItem;
        QPointer<PlumettaObject> moveItem;
        QPointer<PlumettaObject> handleItem;
        std::optional<ElementSizeHandler::Handle> sizeHandle;
        bool rotateHandle = false;
        bool withDoubleTap = false;
        bool cancelled = false;
        bool longPressed = false;
        bool secondTap = false;
        bool tapDownReported = false;
        bool passThrough = false;
        QTransform frameAtPress;
    };
    struct PendingTap
    {
        Target target = Target::none;
        QPointer<PlumettaObject> item;
        QPointF window;
        QPointF local;
        bool tapDownReported = false;
    };

    [[nodiscard]] PlumettaObject* elementAt(QPointF scene) const;
    [[nodiscard]] bool onEditedText(QPointF scene) const;
    void resolve(Press& press);
    void cancelTap();
    void deliverPending();
    void deliverTap(Target target, PlumettaObject* item, QPointF local, bool tapDownReported);
    void doubleTap(Target target, PlumettaObject* item);
    void _ON_LongPressTimeout();
    void refreshCursor();
    [[nodiscard]] QPointF detectorLocal(const PlumettaObject& item, QPointF scene) const;

    QPointer<PlumettaCanvas> m_canvas;
    std::optional<Press> m_press;
    std::optional<PendingTap> m_pending;
    QTimer m_doubleTapTimer;
    QTimer m_longPressTimer;
    CanvasTapHandler m_tap;
    ElementSelectHandler m_select;
    std::optional<Qt::CursorShape> m_handleCursor;
};
