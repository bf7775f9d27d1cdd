/*
 * Draws the frame and handles of the selected elements above the scene and answers which handle or
 * move area lies under a point. A sync collects the selected items and listens to their models and
 * to the transforms of their ancestors, so that each change refreshes the bounds and repaints.
 * Drawing and hit testing share the same visibility checks, which keeps invisible handles from
 * being hit. The layer works in scene coordinates, so its own transform has to stay neutral.
 */
#include "pkg_plumetta/handlers/plumetta_handle_layer.h"

#include "pkg_plumetta/elements/plumetta_object.h"
#include "pkg_plumetta/elements/plumetta_page.h"
#include "pkg_plumetta/handlers/element_move_handler.h"
#include "pkg_plumetta/handlers/element_select_handler.h"
#include "pkg_plumetta/models/canvas_model.h"
#include "pkg_plumetta/models/element_model.h"
#include "pkg_plumetta/painters/selection_painters.h"
#include "pkg_plumetta/widgets/plumetta_canvas.h"

#include <QPainter>

#include <algorithm>

namespace {

double markScale(const CanvasModel& canvas, const ElementModel& element)
{
    // Has the same floor as the selection inset, so marks and padding keep step at tiny scales.
    return std::max(canvas.scale() * element.properties()->scale, 0.001);
}

} // namespace

PlumettaHandleLayer::PlumettaHandleLayer(PlumettaCanvas* canvas)
    : m_canvas(canvas)
{
    setFlag(ItemHasNoContents, false);
    // The layer lies over everything it marks, and without this it would take the mouse presses
    // meant for the items below.
    setAcceptedMouseButtons(Qt::NoButton);
    setZValue(1e6);
}

// The result is in the item's own coordinates. An item lacking either model gets no padding, since
// the inset depends on both.
QRectF PlumettaHandleLayer::paddedBox(const PlumettaObject& item)
{
    const QRectF box = item.contentRect();
    if (!item.model() || !item.canvasModel())
        return box;
    const double pad = ElementSelectHandler::inset(*item.canvasModel(), *item.model());
    return box.adjusted(-pad, -pad, pad, pad);
}

bool PlumettaHandleLayer::showsFrame(const PlumettaObject& item) const
{
    const ElementModel* model = item.model();
    const CanvasModel* canvas = item.canvasModel();
    return model && canvas && canvas->isSelected(model) && ElementSelectHandler::_shouldRenderSelect(*canvas, *model);
}

bool PlumettaHandleLayer::showsSizeHandles(const PlumettaObject& item) const
{
    // Four things must agree: the element is not numb, its item offers the size handler, it is the
    // only one selected, and it allows resizing.
    const ElementModel* model = item.model();
    const CanvasModel* canvas = item.canvasModel();
    return model && canvas && !ElementNumbHandler::absorbs(*canvas, *model)
        && item.handlers().contains(PlumettaObject::Handler::size) && ElementSizeHandler::_shouldRenderSize(*canvas, *model);
}

bool PlumettaHandleLayer::showsRotateHandle(const PlumettaObject& item) const
{
    const ElementModel* model = item.model();
    const CanvasModel* canvas = item.canvasModel();
    return model && canvas && !ElementNumbHandler::absorbs(*canvas, *model)
        && item.handlers().contains(PlumettaObject::Handler::rotate)
        && ElementRotateHandler::_shouldRenderRotate(*canvas, *model);
}

// Has to run again when the selection changes, because refresh only looks at the items that track
// gathered.
void PlumettaHandleLayer::sync()
{
    track();
    refresh();
}

void PlumettaHandleLayer::track()
{
    // Old connections go first; otherwise each sync would add another refresh per change and
    // deselected elements would keep triggering it.
    for (const QMetaObject::Connection& connection : std::as_const(m_connections))
        disconnect(connection);
    m_connections.clear();
    m_items.clear();
    if (!m_canvas || !m_canvas->model())
        return;
    for (const ElementModel* model : m_canvas->model()->selected()) {
        PlumettaObject* item = m_canvas->itemById(model->id());
        // An item found by id may belong to a different model, and its marks would then follow the
        // wrong element.
        if (!item || item->model() != model)
            continue;
        m_items.append(item);
        // The item is held weakly because the model can still signal after the item is gone; the
        // walk to the page then does not start.
        m_connections << connect(model, &ElementModel::changed, this, [this, item = QPointer(item)] {
            refresh();
            // The guide lines of its page follow the element.
            for (QGraphicsItem* up = item ? item->parentItem() : nullptr; up; up = up->parentItem()) {
                if (auto* page = dynamic_cast<PlumettaPage*>(up)) {
                    page->canvasChanged();
                    break;
                }
            }
        });
        // Its transform and those above it move it while they animate.
        for (QGraphicsItem* up = item; up; up = up->parentItem()) {
            // Only graphics objects have change signals, so plain items on the way up are passed
            // over.
            auto* object = dynamic_cast<QGraphicsObject*>(up);
            if (!object || object == this)
                continue;
            m_connections << connect(object, &QGraphicsObject::xChanged, this, &PlumettaHandleLayer::refresh);
            m_connections << connect(object, &QGraphicsObject::yChanged, this, &PlumettaHandleLayer::refresh);
            m_connections << connect(object, &QGraphicsObject::rotationChanged, this, &PlumettaHandleLayer::refresh);
            m_connections << connect(object, &QGraphicsObject::scaleChanged, this, &PlumettaHandleLayer::refresh);
        }
    }
}

void PlumettaHandleLayer::refresh()
{
    QRectF bounds;
    for (const QPointer<PlumettaObject>& item : std::as_const(m_items)) {
        // Rotated boxes are mapped to their upright bounds in the scene, and destroyed items are
        // skipped.
        if (item)
            bounds |= item->sceneTransform().mapRect(paddedBox(*item));
    }
    // With nothing to mark the bounds stay empty rather than becoming a small square at the
    // origin.
    if (!bounds.isNull())
        bounds.adjust(-2, -2, 2, 2);
    if (bounds != m_bounds) {
        // The scene has to be told before boundingRect changes its answer, or its index keeps the
        // old area.
        prepareGeometryChange();
        m_bounds = bounds;
    }
    // Needed even with equal bounds, since the marks inside may have changed.
    update();
}

QRectF PlumettaHandleLayer::boundingRect() const
{
    return m_bounds;
}

void PlumettaHandleLayer::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    painter->setRenderHint(QPainter::Antialiasing);
    for (const QPointer<PlumettaObject>& item : std::as_const(m_items)) {
        if (!item || !item->model() || !item->canvasModel())
            continue;
        const CanvasModel& canvas = *item->canvasModel();
        const QRectF area = paddedBox(*item);
        painter->save();
        // Combined with the painter's present transform, so the item's scale and rotation apply on
        // top of the view's. The translation then puts the origin at the padded corner, and save
        // and restore keep this from reaching the next item.
        painter->setTransform(item->sceneTransform(), true);
        painter->translate(area.topLeft());
        if (showsFrame(*item))
            SelectedPainter(canvas.scale()).paint(painter, area.size());
        if (showsSizeHandles(*item))
            SizeHandlePainter(markScale(canvas, *item->model()), true, item->sizeHandlesOnSides())
                .paint(painter, area.size());
        if (showsRotateHandle(*item))
            RotateHandlePainter(markScale(canvas, *item->model())).paint(painter, area.size());
        painter->restore();
    }
}

std::optional<PlumettaHandleLayer::HandleHit> PlumettaHandleLayer::handleAt(QPointF scenePosition) const
{
    for (const QPointer<PlumettaObject>& item : std::as_const(m_items)) {
        if (!item || !item->model() || !item->canvasModel())
            continue;
        const QPointF local = item->sceneTransform().inverted().map(scenePosition);
        const QSizeF box = item->contentRect().size();
        // The rotate handle is tried before the size handles and wins where they overlap. A hit
        // without a size handle stands for rotation.
        if (showsRotateHandle(*item)
            && ElementRotateHandler::handleRect(box, *item->canvasModel(), *item->model()).contains(local))
            return HandleHit { item, std::nullopt };
        if (!showsSizeHandles(*item))
            continue;
        for (const ElementSizeHandler::Handle handle : ElementSizeHandler::handles(item->sizeHandlesOnSides())) {
            if (ElementSizeHandler::handleRect(handle, box, *item->canvasModel(), *item->model()).contains(local))
                return HandleHit { item, handle };
        }
    }
    return std::nullopt;
}

// Returns the first selected item whose padded box holds the point. Whether it may actually move
// is not checked here, only that it offers the move handler.
PlumettaObject* PlumettaHandleLayer::moveAreaAt(QPointF scenePosition) const
{
    for (const QPointer<PlumettaObject>& item : std::as_const(m_items)) {
        if (!item || !item->model() || !item->canvasModel() || ElementNumbHandler::absorbs(*item->canvasModel(), *item->model()))
            continue;
        if (!item->handlers().contains(PlumettaObject::Handler::move))
            continue;
        if (paddedBox(*item).contains(item->sceneTransform().inverted().map(scenePosition)))
            return item;
    }
    return nullptr;
}
