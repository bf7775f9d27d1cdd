/*
 * Sorts the mouse input of a canvas into handle drags, element moves, panning, taps, double taps
 * and long presses, and passes each to its handler. A press decides once what it belongs to and is
 * remembered until the release, so later moves go to the same item. A finished tap may be held
 * back until a second one can no longer follow, and a drag or long press cancels or replaces it.
 * Element handlers run before the canvas handler, whose release resets the gesture flags and the
 * cursor that the next press checks.
 */
#include "pkg_plumetta/handlers/plumetta_pointer_router.h"

#include "pkg_plumetta/elements/plumetta_object.h"
#include "pkg_plumetta/elements/plumetta_shapes.h"
#include "pkg_plumetta/elements/plumetta_text.h"
#include "pkg_plumetta/handlers/element_move_handler.h"
#include "pkg_plumetta/handlers/plumetta_handle_layer.h"
#include "pkg_plumetta/models/canvas_model.h"
#include "pkg_plumetta/models/element_model.h"
#include "pkg_plumetta/widgets/plumetta_canvas.h"

#include <QGraphicsScene>
#include <QLineF>
#include <QMouseEvent>
#include <QWheelEvent>

// Both times are in milliseconds and shared by all routers. They are read when a timer starts, so
// a change takes effect from the next start.
int PlumettaPointerRouter::doubleTapTimeout = 300;
int PlumettaPointerRouter::longPressTimeout = 500;

namespace {

// The press deadline after which a tap down is reported even though the tap is not decided yet (ms).
constexpr int kPressTimeout = 100;

} // namespace

PlumettaPointerRouter::PlumettaPointerRouter(PlumettaCanvas* canvas)
    : QObject(canvas)
    , m_canvas(canvas)
{
    m_doubleTapTimer.setSingleShot(true);
    m_longPressTimer.setSingleShot(true);
    connect(&m_doubleTapTimer, &QTimer::timeout, this, &PlumettaPointerRouter::deliverPending);
    connect(&m_longPressTimer, &QTimer::timeout, this, &PlumettaPointerRouter::_ON_LongPressTimeout);
}

// A pressed handle comes before a hovered one, and both before the model's cursor. The pressed
// handle's shape therefore stays even when the pointer slips off it.
Qt::CursorShape PlumettaPointerRouter::cursor() const
{
    const CanvasModel* model = m_canvas ? m_canvas->model() : nullptr;
    if (!model || !model->enabled())
        return Qt::ArrowCursor;
    if (m_press && m_press->handleItem)
        return m_press->sizeHandle ? ElementSizeHandler::cursor(*m_press->sizeHandle) : Qt::SizeVerCursor;
    if (!m_press && m_handleCursor)
        return *m_handleCursor;
    return model->cursor();
}

void PlumettaPointerRouter::refreshCursor()
{
    // The viewport receives the mouse in a graphics view, so the cursor has to be set there rather
    // than on the view.
    if (m_canvas && m_canvas->view())
        m_canvas->view()->viewport()->setCursor(cursor());
}

QPointF PlumettaPointerRouter::detectorLocal(const PlumettaObject& item, QPointF scene) const
{
    const double pad = ElementSelectHandler::inset(*item.canvasModel(), *item.model());
    // Measures from the padded box's corner: with a pad of 6, the item point (-6, -6) becomes (0,
    // 0).
    return item.mapFromScene(scene) + QPointF(pad, pad);
}

bool PlumettaPointerRouter::onEditedText(QPointF scene) const
{
    for (PlumettaObject* item : m_canvas->items()) {
        auto* text = dynamic_cast<PlumettaText*>(item);
        // Editing alone is not enough; there must be an editor and the point must lie within its
        // text area.
        if (text && text->model() && text->model()->isEditing() && text->editor()
            && text->textArea().contains(text->mapFromScene(scene)))
            return true;
    }
    return false;
}

PlumettaObject* PlumettaPointerRouter::elementAt(QPointF scene) const
{
    const CanvasModel& model = *m_canvas->model();
    // The search square is enlarged because the padding lies outside the items' bounds; at scale
    // 0.5 it reaches 13 units each way. The exact test follows per item.
    const double reach = 6 / model.scale() + 1;
    const QList<QGraphicsItem*> candidates = m_canvas->view()->scene()->items(
        QRectF(scene - QPointF(reach, reach), QSizeF(2 * reach, 2 * reach)), Qt::IntersectsItemBoundingRect,
        Qt::DescendingOrder, m_canvas->view()->transform());
    for (QGraphicsItem* candidate : candidates) {
        auto* item = dynamic_cast<PlumettaObject*>(candidate);
        if (!item || !item->model() || !item->canvasModel() || !item->isVisible())
            continue;
        // An absorbing element shows no selection frame, so it gets no band around it.
        const QRectF area = ElementNumbHandler::absorbs(model, *item->model()) ? item->contentRect()
                                                                                : PlumettaHandleLayer::paddedBox(*item);
        if (!area.contains(item->mapFromScene(scene)))
            continue;
        bool clipped = false;
        PlumettaObject* outer = nullptr;
        // The walk goes up to the top even after a container is found, so the outermost container
        // wins, and clipping by any ancestor rules the candidate out. The next lower candidate is
        // then tried.
        for (QGraphicsItem* up = item->parentItem(); up; up = up->parentItem()) {
            if ((up->flags() & QGraphicsItem::ItemClipsChildrenToShape) && !up->shape().contains(up->mapFromScene(scene)))
                clipped = true;
            // A container takes the input of everything inside it.
            if (auto* container = dynamic_cast<PlumettaContainer*>(up))
                outer = container;
        }
        if (clipped)
            continue;
        return outer ? outer : item;
    }
    return nullptr;
}

void PlumettaPointerRouter::resolve(Press& press)
{
    const CanvasModel& model = *m_canvas->model();
    PlumettaHandleLayer* layer = m_canvas->handleLayer();
    if (layer) {
        // A handle takes the press alone: returning here leaves the tap and move items empty.
        if (const std::optional<PlumettaHandleLayer::HandleHit> hit = layer->handleAt(press.scene)) {
            press.handleItem = hit->item;
            press.sizeHandle = hit->size;
            press.rotateHandle = !hit->size;
            // Resizing changes the item's transform. Mapping later points through the one from the
            // press keeps the pointer distance free of that feedback.
            press.frameAtPress = hit->item->sceneTransform();
            return;
        }
    }
    // A selected element takes the press in the band around it and over what covers it, but what lies inside it,
    // such as the elements of a selected page, keeps its own taps; the selected one still moves on a drag.
    PlumettaObject* hit = elementAt(press.scene);
    PlumettaObject* mover = layer ? layer->moveAreaAt(press.scene) : nullptr;
    if (mover && !(hit && mover->isAncestorOf(hit)))
        hit = mover;
    // Runs from the innermost object outward, so index 0 is the one hit.
    QList<PlumettaObject*> path;
    for (QGraphicsItem* up = hit; up; up = up->parentItem()) {
        if (auto* object = dynamic_cast<PlumettaObject*>(up); object && object->model())
            path.append(object);
    }
    // A non-selectable element absorbs what lies inside it; what is around it still takes the press.
    for (qsizetype i = path.size() - 1; i >= 0; --i) {
        if (ElementNumbHandler::absorbs(model, *path.at(i)->model())) {
            path = path.mid(i + 1);
            break;
        }
    }
    // The tap and the move are assigned separately, each to the innermost object that accepts it.
    // A press on an unselected element of a selected page can thus tap the element but drag the
    // page.
    for (PlumettaObject* object : std::as_const(path)) {
        const ElementModel& element = *object->model();
        if (!press.tapItem && ElementSelectHandler::_shouldRenderSelect(model, element))
            press.tapItem = object;
        if (!press.moveItem && object->handlers().contains(PlumettaObject::Handler::move)
            && ElementMoveHandler::_shouldRenderMove(model, element))
            press.moveItem = object;
    }
}

// Returns false for a press on edited text, so that it can still reach the editor, and true for a
// press handled or swallowed here.
bool PlumettaPointerRouter::press(QMouseEvent* event)
{
    if (!m_canvas || !m_canvas->model())
        return false;
    CanvasModel& model = *m_canvas->model();
    if (event->button() != Qt::LeftButton)
        return true;
    if (!model.enabled())
        return true;
    // A press whose release never came (the window lost the pointer) ends here, so it holds nothing back.
    if (m_press) {
        m_press.reset();
        m_longPressTimer.stop();
        // Besides clearing the gesture flags this restores the arrow cursor, without which the new
        // press would not be resolved below.
        CanvasPointerHandler::_ON_PointerUp(m_canvas, model, m_canvas->bus());
    }
    Press press;
    press.window = event->position();
    press.global = event->globalPosition();
    press.scene = m_canvas->view()->mapToScene(event->position().toPoint());
    if (onEditedText(press.scene)) {
        press.passThrough = true;
        CanvasPointerHandler::_ON_PointerDown(m_canvas, press.window, model);
        m_press = press;
        return false;
    }
    // While a gesture runs (its cursor shows) the elements take no new press.
    if (model.cursor() == Qt::ArrowCursor)
        resolve(press);
    if (!press.handleItem) {
        // A handle press gets no target and so never ends in a tap. A canvas tap made while
        // editing does not wait for a second one.
        press.target = press.tapItem ? Target::element : Target::canvas;
        press.withDoubleTap = press.target == Target::element || !model.isEditing();
    }
    // A press on the same target and item, close to the first tap, becomes a second tap. The first
    // is kept rather than dropped, as this press may still turn into a drag. Any other press
    // delivers the first tap at once, so the order is preserved.
    if (m_pending) {
        if (m_pending->target == press.target && m_pending->item == press.tapItem
            && QLineF(m_pending->window, press.window).length() < DoubleTapSlop) {
            press.secondTap = true;
            m_doubleTapTimer.stop();
        } else {
            deliverPending();
        }
    }
    // Each handler gets its own coordinates: rotation uses the scene, resizing the item's frame at
    // the press, and moving the window.
    if (PlumettaObject* item = press.handleItem) {
        if (press.rotateHandle)
            ElementRotateHandler::_ON_PointerDown(press.scene, model, *item->model());
        else
            ElementSizeHandler::_ON_PointerDown(press.frameAtPress.inverted().map(press.scene), model, *item->model());
    } else if (PlumettaObject* item = press.moveItem) {
        ElementMoveHandler::_ON_PointerDown(item, press.window, model, *item->model());
    }
    // This does not clash with an element's move, since panning requires an empty selection and
    // moving a non-empty one.
    CanvasPointerHandler::_ON_PointerDown(m_canvas, press.window, model);
    m_press = press;
    if (press.target == Target::element)
        m_longPressTimer.start(longPressTimeout);
    if (press.target == Target::canvas) {
        // By the time this fires the press may be over or replaced, so the target and position are
        // compared first. A tap released earlier has its tap down reported just before the tap
        // itself.
        QTimer::singleShot(kPressTimeout, this, [this, window = press.window] {
            if (m_press && m_press->target == Target::canvas && !m_press->cancelled && !m_press->tapDownReported
                && m_press->window == window) {
                m_press->tapDownReported = true;
                m_tap._ON_TapDown();
            }
        });
    }
    refreshCursor();
    return true;
}

void PlumettaPointerRouter::cancelTap()
{
    // Calling this on each move of a long drag is harmless, because only the first call does
    // anything. The press itself stays, so the drag goes on.
    if (!m_press || m_press->cancelled)
        return;
    m_press->cancelled = true;
    m_longPressTimer.stop();
    // The second tap has become a drag, which means the first was a single tap and is due now.
    if (m_press->secondTap) {
        m_press->secondTap = false;
        deliverPending();
    }
}

bool PlumettaPointerRouter::move(QMouseEvent* event)
{
    if (!m_canvas || !m_canvas->model())
        return false;
    CanvasModel& model = *m_canvas->model();
    if (!m_press) {
        // Cleared on each hover move so the shape disappears once the pointer leaves the handle.
        m_handleCursor.reset();
        if (event->buttons() == Qt::NoButton && model.enabled() && m_canvas->handleLayer()) {
            const QPointF scene = m_canvas->view()->mapToScene(event->position().toPoint());
            if (const auto hit = m_canvas->handleLayer()->handleAt(scene))
                m_handleCursor = hit->size ? ElementSizeHandler::cursor(*hit->size) : Qt::SizeVerCursor;
        }
        refreshCursor();
        return false;
    }
    if (!model.enabled())
        return true;
    const QPointF window = event->position();
    // The event goes on to the editor, but the canvas handler still sees the movement.
    if (m_press->passThrough) {
        CanvasPointerHandler::_ON_PointerMove(m_canvas, window, model);
        return false;
    }
    const QPointF scene = m_canvas->view()->mapToScene(event->position().toPoint());
    if (PlumettaObject* item = m_press->handleItem) {
        if (m_press->rotateHandle)
            ElementRotateHandler::_ON_PointerMove(item, scene, model, *item->model());
        else
            ElementSizeHandler::_ON_PointerMove(
                item, *m_press->sizeHandle, m_press->frameAtPress.inverted().map(scene), model, *item->model());
    } else if (PlumettaObject* item = m_press->moveItem) {
        ElementMoveHandler::_ON_PointerMove(item, window, model, *item->model());
    }
    CanvasPointerHandler::_ON_PointerMove(m_canvas, window, model);
    // A selected element reports moving on its first step, so even a shift below the slop cancels
    // its tap. Otherwise the distance from the press decides.
    if (m_press && (QLineF(m_press->window, window).length() > TapSlop || model.moving() || model.sizing() || model.rotating()))
        cancelTap();
    refreshCursor();
    return true;
}

bool PlumettaPointerRouter::release(QMouseEvent* event)
{
    // While a press is held, the release of another button is swallowed and leaves the press
    // untouched.
    if (!m_canvas || !m_canvas->model() || event->button() != Qt::LeftButton || !m_press)
        return m_press.has_value();
    CanvasModel& model = *m_canvas->model();
    // Works on a copy with the member already cleared, so events fired by the handlers below find
    // no press in progress.
    const Press press = *m_press;
    m_press.reset();
    m_longPressTimer.stop();
    if (press.passThrough) {
        CanvasPointerHandler::_ON_PointerUp(m_canvas, model, m_canvas->bus());
        return false;
    }
    if (!model.enabled())
        return true;
    if (PlumettaObject* item = press.handleItem) {
        // Rotation has no release step of its own; the canvas handler ends it by clearing its
        // flag.
        if (press.sizeHandle)
            ElementSizeHandler::_ON_PointerUp(item, *item->model());
    } else if (PlumettaObject* item = press.moveItem) {
        ElementMoveHandler::_ON_PointerUp(item, model, *item->model());
    }
    CanvasPointerHandler::_ON_PointerUp(m_canvas, model, m_canvas->bus());
    // An element tap needs its item to be there still, since it may have gone away during the
    // press.
    if (!press.cancelled && !press.longPressed && press.target != Target::none
        && (press.target == Target::canvas || press.tapItem)) {
        // The tap is placed where the press was, not where the button came up.
        const QPointF local = press.tapItem ? detectorLocal(*press.tapItem, press.scene) : press.window;
        // The held first tap is discarded, so a double tap does not also act as two single ones.
        // The first tap of a possible pair waits up to doubleTapTimeout after its release.
        if (press.secondTap) {
            m_pending.reset();
            doubleTap(press.target, press.tapItem);
        } else if (press.withDoubleTap) {
            m_pending = PendingTap { press.target, press.tapItem, press.window, local, press.tapDownReported };
            m_doubleTapTimer.start(doubleTapTimeout);
        } else {
            deliverTap(press.target, press.tapItem, local, press.tapDownReported);
        }
    }
    refreshCursor();
    return true;
}

bool PlumettaPointerRouter::wheel(QWheelEvent* event)
{
    if (!m_canvas || !m_canvas->model())
        return false;
    CanvasModel& model = *m_canvas->model();
    if (!model.enabled())
        return true;
    // Pixel deltas are preferred where the device supplies them. The sign is turned because a
    // positive dy zooms out: an angle delta of 120 becomes -120, which counts as 100 and zooms in
    // by 0.15.
    const QPoint delta = event->pixelDelta().isNull() ? event->angleDelta() : event->pixelDelta();
    CanvasPointerHandler::_ON_PointerSignal(m_canvas, event->position(), -double(delta.y()), model);
    return true;
}

void PlumettaPointerRouter::deliverPending()
{
    m_doubleTapTimer.stop();
    if (!m_pending)
        return;
    const PendingTap tap = *m_pending;
    // Cleared before delivery, so that a call back into this method from an event cannot deliver
    // the tap twice.
    m_pending.reset();
    deliverTap(tap.target, tap.item, tap.local, tap.tapDownReported);
}

void PlumettaPointerRouter::deliverTap(Target target, PlumettaObject* item, QPointF local, bool tapDownReported)
{
    if (!m_canvas || !m_canvas->model())
        return;
    if (target == Target::canvas) {
        // The tap handler measures the time since the tap down, so one must be reported before the
        // tap.
        if (!tapDownReported)
            m_tap._ON_TapDown();
        m_tap._ON_Tap(m_canvas->bus());
    } else if (target == Target::element && item && item->model()) {
        ElementSelectHandler::_ON_TapUp(local, *m_canvas->model(), *item->model(), m_canvas->bus());
    }
}

void PlumettaPointerRouter::doubleTap(Target target, PlumettaObject* item)
{
    if (!m_canvas || !m_canvas->model())
        return;
    if (target == Target::canvas)
        CanvasTapHandler::_ON_DoubleTap(m_canvas->bus());
    else if (target == Target::element && item && item->model())
        ElementSelectHandler::_ON_DoubleTap(*m_canvas->model(), *item->model(), m_canvas->bus());
}

void PlumettaPointerRouter::_ON_LongPressTimeout()
{
    if (!m_press || m_press->cancelled || m_press->target != Target::element || !m_press->tapItem
        || !m_press->tapItem->model() || !m_canvas || !m_canvas->model())
        return;
    // The second press is held rather than tapped, so the first tap is delivered on its own before
    // the long press acts.
    if (m_press->secondTap) {
        m_press->secondTap = false;
        deliverPending();
    }
    // Keeps the release from sending a tap as well, while moves still reach the handlers.
    m_press->longPressed = true;
    PlumettaObject* item = m_press->tapItem;
    // Stores the position that the long press uses when it acts as a tap, so it has to come first.
    m_select._ON_LongPressStart(m_press->global, detectorLocal(*item, m_press->scene));
    m_select._ON_LongPress(*m_canvas->model(), *item->model(), m_canvas->bus());
}
