/*
 * Decides what a tap, long press or double tap on an element or page means and sends it to the bus
 * as select, unselect, edit or zoom actions. The selection is only read here, and changes are
 * requested through the bus. Tap positions are measured from the corner of the padded box around
 * the item, whose margin also comes from here.
 */
#include "pkg_plumetta/handlers/element_select_handler.h"

#include "pkg_plumetta/actions/canvas_actions.h"
#include "pkg_plumetta/events/canvas_events.h"
#include "pkg_plumetta/models/canvas_model.h"
#include "pkg_plumetta/models/element_model.h"
#include "pkg_vantle_flux/microtasks.h"

#include <QPointer>
#include <QRectF>

#include <algorithm>

namespace {

// The page rectangle moved by (10, 10) and grown by 20: where a tap still counts as one on the page.
bool nearPage(QPointF q, const ElementProperties& page)
{
    // For a page at (0, 0) of 100 by 200 this spans (-10, -10) to (130, 230), so the margin is
    // wider on the right and bottom.
    return QRectF(page.offset, page.size).translated(10, 10).adjusted(-20, -20, 20, 20).contains(q);
}

} // namespace

bool ElementSelectHandler::_shouldRenderSelect(const CanvasModel& canvasModel, const ElementModel& element)
{
    return canvasModel.enabled() && element.properties()->withSelect && !element.isEditing();
}

double ElementSelectHandler::inset(const CanvasModel& canvasModel, const ElementModel& element)
{
    // Keeps the margin at 6 pixels on screen: canvas scale 2 and element scale 1.5 give 2 units.
    // The floor of 0.001 prevents a division by zero and caps the margin at 6000.
    return 6 / std::max(canvasModel.scale() * element.properties()->scale, 0.001);
}

void ElementSelectHandler::_ON_TapUp(
    QPointF local, const CanvasModel& canvasModel, ElementModel& element, PlumettaEventBus* bus)
{
    if (element.type() == ElementType::page)
        _ON_TapUpOnPage(local, canvasModel, element, bus);
    else
        _ON_TapUpOnElement(local, canvasModel, element, bus);
}

void ElementSelectHandler::_ON_TapUpOnElement(
    QPointF local, const CanvasModel& canvasModel, ElementModel& element, PlumettaEventBus* bus)
{
    const ElementModel* page = element.getPage();
    if (!page || !bus)
        return;
    const ElementProperties& p = *page->properties();
    if (!nearPage(local + p.offset, p))
        return;
    // Read before the unselect action goes out, as that may change the answer. A tap on a selected
    // element thus leaves it unselected.
    const bool wasSelected = canvasModel.isSelected(&element);
    bus->fire(UnselectAllAction());
    if (!wasSelected)
        bus->fire(SelectByIdAction(element.id()));
}

void ElementSelectHandler::_ON_TapUpOnPage(
    QPointF local, const CanvasModel& canvasModel, ElementModel& page, PlumettaEventBus* bus)
{
    if (!bus)
        return;
    const ElementProperties& p = *page.properties();
    // With the shift of 10, a local x from 0 to the page width plus 40 is accepted.
    if (!nearPage(local + p.offset - QPointF(10, 10), p))
        return;
    if (canvasModel.isSelected(&page)) {
        bus->fire(UnselectAllAction());
        return;
    }
    // Selecting waits until the current handling is over. The id is copied and the bus is held
    // weakly, so neither page nor bus has to live that long.
    Microtasks::schedule([bus = QPointer(bus), id = page.id()] {
        if (bus)
            bus->fire(SelectByIdAction(id));
    });
}

void ElementSelectHandler::_ON_LongPress(const CanvasModel& canvasModel, ElementModel& element, PlumettaEventBus* bus)
{
    if (element.type() == ElementType::page || !bus)
        return;
    // With a selection present, no unselect is sent first, so the element is asked for in addition
    // to it.
    if (!canvasModel.selected().isEmpty()) {
        bus->fire(SelectByIdAction(element.id()));
        return;
    }
    // Without a selection the long press acts as a tap at the position stored when it began; with
    // none stored, nothing happens.
    if (m_longPressStart) {
        _ON_TapUp(m_longPressStart->local, canvasModel, element, bus);
        m_longPressStart.reset();
    }
}

void ElementSelectHandler::_ON_DoubleTap(const CanvasModel& canvasModel, ElementModel& element, PlumettaEventBus* bus)
{
    if (!bus)
        return;
    if (element.type() == ElementType::page) {
        bus->fire(CanvasToggleZoomAction());
        bus->fire(CanvasDoubleTapEvent());
        bus->fire(CloseFabAction());
        return;
    }
    // Editing needs an element that is already selected. Unselecting first then leaves it as the
    // only one before the edit starts.
    if (!canvasModel.isSelected(&element) || element.isEditing())
        return;
    bus->fire(UnselectAllAction());
    bus->fire(SelectByIdAction(element.id()));
    bus->fire(EditByIdAction(element.id()));
}

bool ElementNumbHandler::absorbs(const CanvasModel& canvasModel, const ElementModel& element)
{
    return !(canvasModel.enabled() && element.properties()->withSelect);
}
