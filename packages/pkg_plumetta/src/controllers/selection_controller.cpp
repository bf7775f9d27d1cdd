/*
 * Keeps the canvas selection and, once two or more elements are selected, gathers them in a
 * container element that is then selected in their place. Selecting changes the canvas model
 * directly; wrapping, dissolving, grouping and restacking rearrange the models, write them as a
 * document and send that over the event bus as a LoadAction. What is to be selected afterwards is
 * requested before the load is sent. A container's childOrder carries the page's stacking order
 * from wrapping to dissolving, so that its children return to their places among the other
 * elements.
 */
#include "pkg_plumetta/controllers/selection_controller.h"

#include "controllers/document_map.h"
#include "pkg_core_vantle/extensions/navigator_key.h"
#include "pkg_plumetta/actions/canvas_actions.h"
#include "pkg_plumetta/events/canvas_events.h"
#include "pkg_plumetta/events/plumetta_event_bus.h"
#include "pkg_plumetta/models/canvas_model.h"
#include "pkg_plumetta/models/element_model.h"
#include "pkg_vantle_flux/microtasks.h"
#include "vo/element_reading.h"

#include <QRectF>

#include <algorithm>
#include <cmath>
#include <utility>

Q_LOGGING_CATEGORY(lcSelectionController, "SelectionController")

namespace {

// The one id that wrapped containers get, which lets group() and the reselection after a load find
// the container without keeping a pointer to it.
const QString kContainer = QString::fromLatin1(SelectionController::ContainerId);

void warn(const QString& text)
{
    qCWarning(lcSelectionController).noquote() << text;
}

QStringList idsOf(const QList<ElementModel*>& models)
{
    QStringList ids;
    for (const ElementModel* model : models)
        ids << model->id();
    return ids;
}

// Looks at direct children only and returns the first match; parent must not be null.
ElementModel* childOfType(const ElementModel* parent, ElementType type)
{
    for (ElementModel* child : parent->children()) {
        if (child->type() == type)
            return child;
    }
    return nullptr;
}

// The id-to-element map in insertion order, walked by order; what order does not name is appended. The two texts
// take the caller's warnings: one id ("%1"), and the list of ids left over ("%1").
QList<ElementModel*> orderedByChildOrder(QList<std::pair<QString, ElementModel*>> byId, const QStringList& order,
    const QString& notFound, const QString& incomplete)
{
    // byId is a copy that is used up on the way: an id named twice in order counts as not found
    // the second time. With a, b, c and the order c, x, a the result is c, a, b, with one warning
    // for x and one for [b].
    QList<ElementModel*> result;
    for (const QString& id : order) {
        const auto it = std::find_if(byId.begin(), byId.end(), [&](const auto& entry) { return entry.first == id; });
        if (it == byId.end()) {
            warn(notFound.arg(id));
            continue;
        }
        result.append(it->second);
        byId.erase(it);
    }
    if (!byId.isEmpty()) {
        QStringList rest;
        for (const auto& entry : std::as_const(byId)) {
            rest << entry.first;
            result.append(entry.second);
        }
        warn(incomplete.arg(u'[' + rest.join(QStringLiteral(", ")) + u']'));
    }
    return result;
}

// The parent's children by id, in order, without the one of that id.
QList<std::pair<QString, ElementModel*>> childrenById(const ElementModel* parent, const QString& except)
{
    QList<std::pair<QString, ElementModel*>> byId;
    for (ElementModel* child : parent->children()) {
        if (child->id() != except)
            byId.append({ child->id(), child });
    }
    return byId;
}

// Makes byId the parent's children in the order of the carrier's childOrder (taken from byId when empty), then
// clears that order; the warnings are named after the caller.
void applyChildOrder(QObject* context, ElementModel* parent, ElementModel* carrier,
    const QList<std::pair<QString, ElementModel*>>& byId, const QString& caller)
{
    // Without this an empty order would leave all children over and raise the warning about an
    // incomplete order; filled from byId, it keeps them as they stand.
    if (carrier->properties()->childOrder.isEmpty()) {
        QStringList ids;
        for (const auto& entry : byId)
            ids << entry.first;
        carrier->setChildOrder(context, ids);
    }
    parent->setChildren(orderedByChildOrder(byId, carrier->properties()->childOrder,
        caller + QStringLiteral(": child \"%1\" referenced in childOrder was not found — skipping."),
        caller + QStringLiteral(": childOrder was incomplete — %1 were not listed; appending to preserve them.")));
    // Cleared only now because the order is read by reference above. Left in place, it would be
    // applied again later, when the children may have changed.
    carrier->properties()->childOrder.clear();
}

struct Box
{
    QPointF offset;
    QSizeF size;
};

// Empty only when no element has an anchor point; a single point gives a box of size zero.
std::optional<Box> boundingBox(const QList<ElementModel*>& elements)
{
    QList<QPointF> points;
    for (const ElementModel* element : elements)
        points << element->getAnchorOffsets(false);
    if (points.isEmpty())
        return std::nullopt;
    // The limits start at a real point, not at zero, or a selection away from the origin would get
    // a box stretched to it.
    double minX = points.first().x();
    double maxX = minX;
    double minY = points.first().y();
    double maxY = minY;
    for (const QPointF& p : std::as_const(points)) {
        minX = std::min(minX, p.x());
        maxX = std::max(maxX, p.x());
        minY = std::min(minY, p.y());
        maxY = std::max(maxY, p.y());
    }
    return Box { QPointF(minX, minY), QSizeF(maxX - minX, maxY - minY) };
}

} // namespace

namespace SelectionGeometry {

// Turns a child's placement inside the container into the one it has outside: its centre is turned
// about the container's centre, then the container's offset and angle are added. For a container
// at (100, 100), sized 200 x 100 and turned by 90 degrees, a 20 x 20 child at (0, 0) has its
// centre at (10, 10), which is (-90, -40) from the pivot (100, 50). It turns to (140, -40), so the
// child lands at (230, 50) with 90 degrees added to its angle.
Placement released(const ElementProperties& container, const ElementProperties& child)
{
    const QPointF centre = child.offset + QPointF(child.size.width() / 2, child.size.height() / 2);
    const QPointF pivot(container.size.width() / 2, container.size.height() / 2);
    const double theta = container.angle * M_PI / 180;
    const double c = std::cos(theta);
    const double s = std::sin(theta);
    const QPointF d = centre - pivot;
    const QPointF turned(pivot.x() + d.x() * c - d.y() * s, pivot.y() + d.x() * s + d.y() * c);
    return { container.offset + turned - QPointF(child.size.width() / 2, child.size.height() / 2),
        child.angle + container.angle };
}

} // namespace SelectionGeometry

SelectionController::SelectionController(CanvasModel* canvasModel, PlumettaEventBus* eventBus, QObject* parent)
    : QObject(parent)
    , m_canvas(canvasModel)
    , m_bus(eventBus)
{ }

// True when no page is selected, and so for an empty selection too. The canvas model must exist;
// select() checks that before it asks.
bool SelectionController::selectionNotContainsType() const
{
    const QList<ElementModel*>& selected = m_canvas->selected();
    return std::none_of(
        selected.cbegin(), selected.cend(), [](const ElementModel* m) { return m->type() == ElementType::page; });
}

void SelectionController::select(QObject* context, ElementModel* element)
{
    if (!m_canvas || !element)
        return;
    if (!m_canvas->selected().isEmpty()) {
        if (element->type() == ElementType::page) {
            // Asked before unselectAll empties the selection. If no page was selected, tapping one
            // only clears the selection; if one was, the tapped page is selected further down.
            const bool noPage = selectionNotContainsType();
            unselectAll(context);
            if (noPage)
                return;
        } else if (element->parentModel() && element->parentModel()->type() == ElementType::group) {
            // A member of a group cannot join a selection that already has something in it.
            return;
        }
    }
    if (m_canvas->isSelected(element))
        return;
    QList<ElementModel*> selected = m_canvas->selected();
    // Only elements of the same parent are combined. A tap on one of another parent clears the
    // selection and selects nothing; comparing with the first selected element is enough as long
    // as the list is built up here.
    if (!selected.isEmpty() && selected.first()->parentModel() && element->parentModel()
        && selected.first()->parentModel()->id() != element->parentModel()->id()) {
        unselectAll(context);
        return;
    }
    if (element->type() == ElementType::page)
        element->setWithMove(context, true);
    selected.append(element);
    m_canvas->setSelected(context, selected);
    if (m_bus)
        m_bus->fire(ElementSelectedEvent(element));
    // Wrapping waits until the running code is done, so a loop that selects several ids can finish
    // before the elements are rearranged. The context is looked up when the task runs, as the
    // caller's may be gone by then.
    Microtasks::schedule(this, [this] {
        QObject* root = navigatorKey.currentContext();
        if (!root) {
            warn(QStringLiteral("select: navigator context is null — skipping multi-selection update."));
            return;
        }
        _updateMultipleSelection(root);
    });
}

void SelectionController::unselect(QObject* context, ElementModel* element)
{
    if (!m_canvas || !element)
        return;
    QList<ElementModel*> selected = m_canvas->selected();
    selected.removeAll(element);
    m_canvas->setSelected(context, selected);
    // Dissolving a container sends a LoadAction, and the element may be deleted while that is
    // handled; the guard then keeps the event below from carrying a dangling pointer.
    const QPointer<ElementModel> guard(element);
    element->setEditing(context, false);
    if (element->type() == ElementType::page)
        element->setWithMove(context, false);
    else if (element->type() == ElementType::container)
        _unwrapContainer(context, element);
    _updateMultipleSelection(context);
    if (m_bus && guard)
        m_bus->fire(ElementUnselectedEvent(element));
}

void SelectionController::unselectAll(QObject* context)
{
    if (!m_canvas)
        return;
    // A copy, since each unselect replaces the canvas model's list, with guarded pointers, since
    // dissolving a container can delete elements that are still to come.
    const QList<QPointer<ElementModel>> selected(m_canvas->selected().cbegin(), m_canvas->selected().cend());
    for (const QPointer<ElementModel>& element : selected) {
        if (element)
            unselect(context, element);
    }
}

void SelectionController::selectById(QObject* context, const QString& id)
{
    ElementModel* element = m_canvas ? m_canvas->modelById(id) : nullptr;
    if (!element) {
        warn(QStringLiteral("selectById: element \"%1\" not found in objectModels — skipping.").arg(id));
        return;
    }
    select(context, element);
}

// Does nothing below two elements. A container already on the page is taken apart and wrapped anew
// with the additions; otherwise a first one is made. The page of the first selected element stands
// for the whole selection.
void SelectionController::_updateMultipleSelection(QObject* context)
{
    if (!m_canvas || m_canvas->selected().size() < 2)
        return;
    const ElementModel* page = m_canvas->selected().first()->getPage();
    if (!page) {
        warn(QStringLiteral("_updateMultipleSelection: selected element has no page ancestor — skipping."));
        return;
    }
    if (childOfType(page, ElementType::container))
        _wrapExtendedMultipleSelection(context);
    else
        _wrapInitialMultipleSelection(context);
}

ElementPropertiesPtr SelectionController::_createContainerProps(QPointF offset, QSizeF size, bool withRotate)
{
    auto props = std::make_shared<ElementProperties>();
    props->id = kContainer;
    props->type = ElementType::container;
    // The alpha comes first in this value: 0x14 is 20 of 255, so the container is a faint cyan
    // veil over its children.
    props->fillColors = { QColor::fromRgba(0x1418FFFFu) };
    props->offset = offset;
    props->size = size;
    props->rotationDuration = 200;
    props->withSize = false;
    props->withRotate = withRotate;
    return props;
}

JsonMapPtr SelectionController::containerMap(
    const ElementPropertiesPtr& props, const QList<ElementModel*>& children, const ElementModel* page) const
{
    JsonMapPtr map = props->toMap(children);
    // The order names all the page's children, so this must run before the wrapped ones are taken
    // out of the page. With a, b, c, d on the page and b and d wrapped, it holds a, b, c, d, and
    // dissolving the container puts b and d back around c.
    map->insert(QStringLiteral("childOrder"), textListValue(idsOf(page->children())));
    return map;
}

// Adds map as the last child of the page, changing document in place. Pages are looked for among
// the document's direct children only; false means that none has the id and nothing was changed.
bool SelectionController::appendToPage(const JsonMapPtr& document, const QString& pageId, const JsonMapPtr& map)
{
    const JsonListPtr pages = DocumentMap::children(document);
    if (!pages)
        return false;
    for (const JsonValue& value : std::as_const(*pages)) {
        const JsonMapPtr page = value.toMap();
        if (!page || page->value(QStringLiteral("id")).toText() != pageId)
            continue;
        JsonListPtr children = DocumentMap::children(page);
        if (!children) {
            children = std::make_shared<JsonList>();
            page->insert(QStringLiteral("children"), JsonValue(children));
        }
        children->append(JsonValue(map));
        return true;
    }
    return false;
}

void SelectionController::_wrapInitialMultipleSelection(QObject* context)
{
    const QList<ElementModel*> selected = m_canvas->selected();
    ElementModel* page = selected.first()->getPage();
    if (!page) {
        warn(QStringLiteral("_wrapInitialMultipleSelection: selected element has no page ancestor — skipping."));
        return;
    }
    const std::optional<Box> box = boundingBox(selected);
    if (!box) {
        warn(QStringLiteral(
            "_wrapInitialMultipleSelection: no anchor points — selection has zero extent; skipping wrap."));
        return;
    }
    // From here on the offsets count from the container's corner. With anchor points from (10, 20)
    // to (70, 60) the box is at (10, 20) with size 60 x 40, and an element at (50, 40) moves to
    // (40, 20).
    for (ElementModel* element : selected)
        element->setOffset(context, element->properties()->offset - box->offset);
    // The container may be turned only if each of its members may.
    const bool withRotate = std::all_of(selected.cbegin(), selected.cend(), [](const ElementModel* m) { return m->withRotate(); });
    const JsonMapPtr container = containerMap(_createContainerProps(box->offset, box->size, withRotate), selected, page);
    // The members are already written into the container's map; left among the page's children
    // they would appear in the document twice.
    QList<ElementModel*> rest = page->children();
    rest.removeIf([&](const ElementModel* m) { return selected.contains(m); });
    page->setChildren(rest);
    const JsonMapPtr document = m_canvas->toMap(true);
    appendToPage(document, page->id(), container);
    DocumentMap::log(lcSelectionController(), document);
    unselectAll(context);
    // Set up before the LoadAction is fired, so that the ready event is caught even if it arrives
    // within fire().
    _selectIdAfterCanvasLoad(kContainer);
    if (m_bus)
        m_bus->fire(LoadAction(DocumentMap::deepCopy(document)));
}

// Extends the container by dissolving it in the models and wrapping again: its children get page
// coordinates, the page's list is rebuilt in the stored order without the old container, and a new
// one is written around old and new members.
void SelectionController::_wrapExtendedMultipleSelection(QObject* context)
{
    const QList<ElementModel*> selected = m_canvas->selected();
    // Collects the ids of all members to be: the newly selected elements here, the former children
    // further down.
    QStringList newIds;
    for (const ElementModel* element : selected) {
        if (element->type() != ElementType::container)
            newIds << element->id();
    }
    ElementModel* page = selected.first()->getPage();
    if (!page) {
        warn(QStringLiteral("_wrapExtendedMultipleSelection: selected element has no page ancestor — skipping."));
        return;
    }
    // Not null, because _updateMultipleSelection comes here only after it has found a container on
    // this same page.
    ElementModel* old = childOfType(page, ElementType::container);
    // The former children keep where and how turned they are seen, as when the container is dissolved.
    for (ElementModel* child : old->children()) {
        const SelectionGeometry::Placement placed = SelectionGeometry::released(*old->properties(), *child->properties());
        child->setOffset(context, placed.offset);
        child->setAngle(context, placed.angle);
    }
    QList<std::pair<QString, ElementModel*>> byId = childrenById(page, kContainer);
    for (ElementModel* child : old->children()) {
        byId.append({ child->id(), child });
        newIds << child->id();
    }
    const QList<ElementModel*> ordered = orderedByChildOrder(byId, old->properties()->childOrder,
        QStringLiteral("_wrapExtendedMultipleSelection: child \"%1\" in childOrder was not found — skipping."),
        QStringLiteral("_wrapExtendedMultipleSelection: childOrder was incomplete — %1 were not listed; appending to "
                       "preserve them."));
    old->properties()->childOrder.clear();
    page->setChildren(ordered);
    QList<ElementModel*> wrapped;
    // Picked from the ordered list and not from the selection, so the members keep the page's
    // stacking order inside the new container.
    for (ElementModel* child : ordered) {
        if (newIds.contains(child->id()))
            wrapped.append(child);
    }
    const std::optional<Box> box = boundingBox(wrapped);
    if (!box) {
        warn(QStringLiteral(
            "_wrapExtendedMultipleSelection: no anchor points — selection has zero extent; skipping wrap."));
        return;
    }
    for (ElementModel* element : wrapped)
        element->setOffset(context, element->properties()->offset - box->offset);
    const bool withRotate = std::all_of(wrapped.cbegin(), wrapped.cend(), [](const ElementModel* m) { return m->withRotate(); });
    const JsonMapPtr container = containerMap(_createContainerProps(box->offset, box->size, withRotate), wrapped, page);
    QList<ElementModel*> rest = page->children();
    rest.removeIf([&](const ElementModel* m) { return wrapped.contains(m); });
    page->setChildren(rest);
    const JsonMapPtr document = m_canvas->toMap(true);
    appendToPage(document, page->id(), container);
    if (!m_bus)
        return;
    m_bus->fire(SelectByIdAfterCanvasLoadAction(kContainer));
    m_bus->fire(LoadAction(DocumentMap::deepCopy(document)));
}

// Dissolves the container in the models only; a caller that wants the canvas loaded anew does that
// itself, as _unwrapContainer does. The container drops out of the page because childrenById
// leaves its id out.
void SelectionController::unwrapContainer(QObject* context, ElementModel* container)
{
    ElementModel* page = container->getPage();
    if (!page) {
        warn(QStringLiteral("unwrapContainer: container \"%1\" has no page ancestor — skipping.").arg(container->id()));
        return;
    }
    // The children's placements must be converted while the container's offset, size and angle
    // still apply to them, before they become the page's children.
    for (ElementModel* child : container->children()) {
        const SelectionGeometry::Placement placed
            = SelectionGeometry::released(*container->properties(), *child->properties());
        child->setOffset(context, placed.offset);
        child->setAngle(context, placed.angle);
    }
    QList<std::pair<QString, ElementModel*>> byId = childrenById(page, container->id());
    for (ElementModel* child : container->children())
        byId.append({ child->id(), child });
    applyChildOrder(context, page, container, byId, QStringLiteral("unwrapContainer"));
}

void SelectionController::_unwrapContainer(QObject* context, ElementModel* container)
{
    unwrapContainer(context, container);
    reloadWithState();
}

void SelectionController::reloadWithState()
{
    if (m_canvas && m_bus)
        m_bus->fire(LoadAction(DocumentMap::deepCopy(m_canvas->toMap(true))));
}

// Turns the current container into a lasting group by changing its type and id in place and making
// its fill transparent, then loads the result and has the group selected. Returns the new id, or
// nothing when there is no container.
std::optional<QString> SelectionController::group(QObject* context)
{
    ElementModel* container = m_canvas ? m_canvas->modelById(kContainer) : nullptr;
    if (!container)
        return std::nullopt;
    const QString id = CanvasModel::uuidFactory().newUuid();
    container->properties()->type = ElementType::group;
    container->properties()->id = id;
    container->setFillColors(context, { QColor(0, 0, 0, 0) });
    const JsonMapPtr document = m_canvas->toMap(true);
    DocumentMap::log(lcSelectionController(), document);
    // By now the element has to be a group, since unselect dissolves whatever has the type
    // container.
    unselectAll(context);
    _selectIdAfterCanvasLoad(id);
    if (m_bus)
        m_bus->fire(LoadAction(DocumentMap::deepCopy(document)));
    return id;
}

void SelectionController::_selectIdAfterCanvasLoad(const QString& id)
{
    if (!m_bus)
        return;
    // Listens for one ready event only, so call it before firing the load it is meant for. The
    // request goes out a microtask later, which lets the delivery of the ready event finish first.
    m_bus->subscribeOnce<CanvasLoadReadyEvent>(this, [this, id](const CanvasLoadReadyEvent&) {
        qCInfo(lcSelectionController) << "event: canvas loaded";
        Microtasks::schedule(this, [this, id] {
            if (m_bus)
                m_bus->fire(SelectByIdAction(id));
        });
    });
}

void SelectionController::_selectIdsAfterCanvasLoad(const QStringList& ids)
{
    if (!m_bus)
        return;
    // Unlike the version for a single id, this selects directly, through selectById. Several ids
    // therefore lead to a new container by way of the task that select() schedules.
    m_bus->subscribeOnce<CanvasLoadReadyEvent>(this, [this, ids](const CanvasLoadReadyEvent&) {
        qCInfo(lcSelectionController) << "event: canvas loaded";
        QObject* root = navigatorKey.currentContext();
        if (!root) {
            warn(QStringLiteral("_selectIdsAfterCanvasLoad: navigator context is null — skipping deferred selection."));
            return;
        }
        for (const QString& id : ids)
            selectById(root, id);
    });
}

QStringList SelectionController::reordered(StackingMove move, const QStringList& ids, QStringList order)
{
    switch (move) {
    case StackingMove::top:
    case StackingMove::bottom: {
        // The end of the list is the top. With the order a, b, c, d, e and the ids b, d, top gives
        // a, c, e, b, d and bottom gives b, d, a, c, e.
        for (const QString& id : ids)
            order.removeAll(id);
        if (move == StackingMove::top)
            order.append(ids);
        else
            order = ids + order;
        break;
    }
    case StackingMove::up:
        // Goes from the last id to the first, so that an element does not push aside one still to
        // be moved: b, d in a, b, c, d, e gives a, c, b, e, d. The k-th id from the end stops k
        // places below the top; thus b, c in a, b, c stay as they are instead of changing places.
        for (qsizetype k = 0; k < ids.size(); ++k) {
            const qsizetype j = order.indexOf(ids.at(ids.size() - 1 - k));
            if (j >= 0 && j < order.size() - 1 - k)
                order.move(j, j + 1);
        }
        break;
    case StackingMove::down:
        // The mirror of up, from the first id on: b, d in a, b, c, d, e gives b, a, d, c, e. The
        // i-th id stops at place i, and an id that is not in the order has index -1 and is passed
        // over.
        for (qsizetype i = 0; i < ids.size(); ++i) {
            const qsizetype j = order.indexOf(ids.at(i));
            if (j > i)
                order.move(j, j - 1);
        }
        break;
    }
    return order;
}

void SelectionController::restack(QObject* context, StackingMove move)
{
    if (!m_canvas || m_canvas->selected().isEmpty())
        return;
    ElementModel* first = m_canvas->selected().first();
    // Only the first selected element counts. For a container its children are moved within the
    // page order it has stored; any other element is moved among its siblings.
    const bool container = first->type() == ElementType::container;
    QStringList ids;
    QStringList order;
    if (container) {
        ids = idsOf(first->children());
        order = first->properties()->childOrder;
    } else {
        ids = { first->id() };
        if (first->parentModel())
            order = idsOf(first->parentModel()->children());
    }
    // The new order is parked on the element itself, where applyChildOrder reads it and then
    // clears it.
    first->setChildOrder(context, reordered(move, ids, order));
    if (container) {
        // The request comes first because unselect dissolves the container, which applies the
        // parked order and sends the load. The children are then selected again by id.
        _selectIdsAfterCanvasLoad(ids);
        unselect(context, first);
    } else {
        _selectIdAfterCanvasLoad(first->id());
        _updateChildOrder(context, first);
    }
}

void SelectionController::raiseElements(QObject* context)
{
    restack(context, StackingMove::up);
}

void SelectionController::lowerElements(QObject* context)
{
    restack(context, StackingMove::down);
}

void SelectionController::raiseElementsToTop(QObject* context)
{
    restack(context, StackingMove::top);
}

void SelectionController::lowerElementsToBottom(QObject* context)
{
    restack(context, StackingMove::bottom);
}

void SelectionController::_updateChildOrder(QObject* context, ElementModel* element)
{
    ElementModel* parent = element->parentModel();
    if (!parent) {
        warn(QStringLiteral("_updateChildOrder: element \"%1\" has no parent — skipping z-order update.").arg(element->id()));
        return;
    }
    // The element is only the carrier of the order here; the list that is rearranged is its
    // parent's.
    applyChildOrder(context, parent, element, childrenById(parent, kContainer), QStringLiteral("_updateChildOrder"));
    reloadWithState();
}
