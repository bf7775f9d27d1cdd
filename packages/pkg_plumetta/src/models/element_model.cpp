/*
 * Holds one node of the element tree and passes its changes on. A new element registers itself
 * with the canvas and with its parent, or with the canvas's top list when it has no parent.
 * Setters compare the new value with the stored one and, on a real change, write it and call
 * notify, which runs the scripting hooks, fires the event and wakes the listeners. Angle, offset
 * and size fire a second event when the element is selected. For saving, toMap writes only what
 * differs from the defaults.
 */
#include "pkg_plumetta/models/element_model.h"
#include "pkg_plumetta/extensions/pdflib_primitives.h"

#include "pkg_core_vantle/extensions/navigator_key.h"
#include "pkg_plumetta/events/canvas_events.h"
#include "pkg_plumetta/events/plumetta_event_bus.h"
#include "pkg_plumetta/interfaces/i_plumetta_canvas.h"
#include "pkg_plumetta/models/canvas_model.h"
#include "pkg_plumetta/providers/plumetta_scripting_provider.h"
#include "pkg_state_management/zv_provider.h"
#include "pkg_vantle_flux/microtasks.h"
#include "models/exact_equality.h"

namespace {

// A named function, so that it can be handed to store as the comparison. NaN is unequal to itself,
// so setting NaN counts as a change each time.
bool sameReal(double a, double b)
{
    return a == b;
}

template <typename T> bool sameValue(const T& a, const T& b)
{
    return a == b;
}

// Compares storage, not contents, and so takes the same short time for any length. A separately
// built list with the same items counts as a change and triggers a notify.
template <typename T> bool sameList(const QList<T>& a, const QList<T>& b)
{
    return a.isSharedWith(b);
}

// Works on its own copy of the list, so the caller's list is untouched until the result is set.
QList<ElementModel*> withoutId(QList<ElementModel*> models, const QString& id)
{
    models.removeIf([&](const ElementModel* m) { return m->id() == id; });
    return models;
}

} // namespace

ElementModel::ElementModel(
    PlumettaEventBus* eventBus, ElementPropertiesPtr properties, CanvasModel* canvasModel, ElementModel* parent)
    : m_properties(std::move(properties))
    , m_parent(parent)
    , m_canvasModel(canvasModel)
    , m_eventBus(eventBus)
{
    Q_ASSERT(m_properties);
    // Registration comes before the element is linked in, so the canvas knows the model by the
    // time it turns up in a list of children.
    if (canvasModel)
        canvasModel->registerModel(this);
    if (parent) {
        // An element with the same id is replaced in the list, not doubled, and the new one goes
        // to the end. The replaced element is only unlinked here, not deleted.
        QList<ElementModel*> siblings = withoutId(parent->children(), id());
        siblings.append(this);
        parent->setChildren(siblings);
    } else if (canvasModel) {
        QList<ElementModel*> models = withoutId(canvasModel->elementModels(), id());
        models.append(this);
        canvasModel->setElementModels(models);
    }
}

ElementModel::~ElementModel()
{
    // The canvas and the parent both hold plain pointers to this element, so both must drop them
    // before it is gone. The list is edited directly instead of through setChildren, so no notify
    // follows.
    if (m_canvasModel)
        m_canvasModel->forget(this);
    // A child handed on to another parent (a container dissolved) may already be gone: the children's guarded parent
    // links clear themselves, so they are not touched here.
    if (m_parent)
        m_parent->m_children.removeAll(this);
}

CanvasModel* ElementModel::canvasModel() const
{
    return m_canvasModel;
}

void ElementModel::setChildren(const QList<ElementModel*>& children)
{
    m_children = children;
    // The children are in place at once, but the notify waits for a microtask. The constructor
    // calls this for its parent and has no context to pass, so the context is looked up when the
    // task runs; without one, nobody is told.
    Microtasks::schedule(this, [this] {
        if (QObject* root = navigatorKey.currentContext())
            notify(root);
    });
}

void ElementModel::setChildOrder(QObject* context, const QStringList& childOrder)
{
    // Tests for shared storage, as sameList does: an equal order in a list of its own is stored
    // and notified again.
    if (m_properties->childOrder.isSharedWith(childOrder))
        return;
    m_properties->childOrder = childOrder;
    notify(context);
}

ElementModel* ElementModel::getPage() const
{
    // The walk starts at the element itself, so a page returns itself. An element that is not
    // below any page gives null.
    for (const ElementModel* model = this; model; model = model->m_parent) {
        if (model->type() == ElementType::page)
            return const_cast<ElementModel*>(model);
    }
    return nullptr;
}

QString ElementModel::toString() const
{
    return ElementTypeExtension::toText(type()) + QStringLiteral(", ") + id();
}

bool ElementModel::isSelected() const
{
    return m_canvasModel && m_canvasModel->isSelected(this);
}

bool ElementModel::withMove() const
{
    // The property only permits moving; the answer is true just while the element is also
    // selected. Size and rotation follow the same rule.
    return m_properties->withMove && isSelected();
}

bool ElementModel::withSize() const
{
    return m_properties->withSize && isSelected();
}

bool ElementModel::withRotate() const
{
    return m_properties->withRotate && isSelected();
}

// Tells the outside world of a change in one of two ways. Without a scripting provider the event
// fires at once. With one, the script first runs its hook before rendering, and the event waits
// until the frame is done. The object's own listeners are called immediately in both cases, so
// with scripting they hear of the change before the event bus does.
void ElementModel::notify(QObject* context)
{
    auto* scripting = ZVProvider<PlumettaScriptingProvider>::maybeOf(context);
    if (!scripting) {
        if (m_eventBus)
            m_eventBus->fire(ElementChangedEvent(this));
    } else {
        // Runs before the frame is drawn, so that what the script changes on the canvas can still
        // be part of it.
        if (m_canvasModel)
            scripting->onBeforeRender(context, *m_canvasModel);
        if (IPlumettaCanvas* canvas = IPlumettaCanvas::of(context)) {
            // The element or the provider may be deleted before the frame ends, so both are held
            // by guarded pointers and checked again in the callback.
            canvas->postFrameCallback([self = QPointer<ElementModel>(this), hooks = QPointer(scripting)] {
                // The hook comes before the event, so receivers of the event see the state the
                // script left behind.
                if (hooks)
                    hooks->onAfterRender();
                if (self && self->m_eventBus)
                    self->m_eventBus->fire(ElementChangedEvent(self));
            });
        }
    }
    if (hasListeners())
        notifyListeners();
}

// The shared path of the simple setters: an equal value returns without a write or a notify. The
// comparison is passed in because exact points, shared lists and plain values each need their own.
template <typename T, typename Same> void ElementModel::store(QObject* context, T& field, const T& value, Same same)
{
    if (same(field, value))
        return;
    field = value;
    notify(context);
}

void ElementModel::setAngle(QObject* context, double angle)
{
    // Written out instead of using store, because the rotating event below must fire only after a
    // real change, and store does not report whether there was one.
    if (sameReal(m_properties->angle, angle))
        return;
    m_properties->angle = angle;
    notify(context);
    // Comes after notify, so without scripting the general change event precedes this one. An
    // element that is not selected, such as one set from code, fires only the general event.
    if (isSelected() && m_eventBus)
        m_eventBus->fire(ElementRotatingEvent(this));
}

void ElementModel::setOffset(QObject* context, const QPointF& offset)
{
    // The exact comparison matters here: a tiny shift that Qt's own fuzzy comparison could take
    // for equal is still stored.
    if (samePoint(m_properties->offset, offset))
        return;
    m_properties->offset = offset;
    notify(context);
    // This also fires for a correction made by keepOnPage when the element is selected.
    if (isSelected() && m_eventBus)
        m_eventBus->fire(ElementMovingEvent(this));
}

void ElementModel::setSize(QObject* context, const QSizeF& size)
{
    if (sameSize(m_properties->size, size))
        return;
    m_properties->size = size;
    notify(context);
    if (isSelected() && m_eventBus)
        m_eventBus->fire(ElementSizingEvent(this));
}

// clang-format off
void ElementModel::setEndAngle(QObject* c, double v) { store(c, m_properties->endAngle, v, sameReal); }
// These setters differ only in field and comparison. Values are stored as given, without a range
// check, so limits are up to the caller.
void ElementModel::setStartAngle(QObject* c, double v) { store(c, m_properties->startAngle, v, sameReal); }
void ElementModel::setRadius(QObject* c, double v) { store(c, m_properties->radius, v, sameReal); }
void ElementModel::setSpacing(QObject* c, double v) { store(c, m_properties->spacing, v, sameReal); }
void ElementModel::setScale(QObject* c, double v) { store(c, m_properties->scale, v, sameReal); }
void ElementModel::setImageScale(QObject* c, double v) { store(c, m_properties->imageScale, v, sameReal); }
void ElementModel::setStrokeWidth(QObject* c, double v) { store(c, m_properties->strokeWidth, v, sameReal); }
void ElementModel::setImageAlpha(QObject* c, int v) { store(c, m_properties->imageAlpha, v, sameValue<int>); }
void ElementModel::setStrokeTint(QObject* c, int v) { store(c, m_properties->strokeTint, v, sameValue<int>); }
void ElementModel::setPageCount(QObject* c, int v) { store(c, m_properties->pageCount, v, sameValue<int>); }
void ElementModel::setPageIndex(QObject* c, int v) { store(c, m_properties->pageIndex, v, sameValue<int>); }
void ElementModel::setImageOffset(QObject* c, const QPointF& v) { store(c, m_properties->imageOffset, v, samePoint); }
void ElementModel::setImageSize(QObject* c, const QSizeF& v) { store(c, m_properties->imageSize, v, sameSize); }
void ElementModel::setMediabox(QObject* c, const PdfRect& v) { store(c, m_properties->mediabox, v, sameValue<PdfRect>); }
void ElementModel::setTrimbox(QObject* c, const PdfRect& v) { store(c, m_properties->trimbox, v, sameValue<PdfRect>); }
void ElementModel::setName(QObject* c, const QString& v) { store(c, m_properties->name, v, sameValue<QString>); }
void ElementModel::setImageId(QObject* c, const QString& v) { store(c, m_properties->imageId, v, sameValue<QString>); }
void ElementModel::setStrokeColor(QObject* c, const QColor& v) { store(c, m_properties->strokeColor, v, sameValue<QColor>); }
// Compares by shared storage, so a list built anew notifies even if its colours are the same.
// Passing back an unchanged copy of the current list does nothing.
void ElementModel::setFillColors(QObject* c, const QList<QColor>& v) { store(c, m_properties->fillColors, v, sameList<QColor>); }
void ElementModel::setFillTints(QObject* c, const QList<int>& v) { store(c, m_properties->fillTints, v, sameList<int>); }
void ElementModel::setImageClipMode(QObject* c, ImageClipMode v) { store(c, m_properties->imageClipMode, v, sameValue<ImageClipMode>); }
void ElementModel::setImageFit(QObject* c, BoxFit v) { store(c, m_properties->imageFit, v, sameValue<BoxFit>); }
void ElementModel::setLineMode(QObject* c, LineMode v) { store(c, m_properties->lineMode, v, sameValue<LineMode>); }
void ElementModel::setStrokeCap(QObject* c, StrokeCap v) { store(c, m_properties->strokeCap, v, sameValue<StrokeCap>); }
void ElementModel::setTextAlign(QObject* c, TextAlign v) { store(c, m_properties->textAlign, v, sameValue<TextAlign>); }
void ElementModel::setVerticalAlignment(QObject* c, VerticalAlignment v) { store(c, m_properties->verticalAlignment, v, sameValue<VerticalAlignment>); }
void ElementModel::setImageIsPdf(QObject* c, bool v) { store(c, m_properties->imageIsPdf, v, sameValue<bool>); }
void ElementModel::setUseTrimbox(QObject* c, bool v) { store(c, m_properties->useTrimbox, v, sameValue<bool>); }
void ElementModel::setLocked(QObject* c, bool v) { store(c, m_properties->locked, v, sameValue<bool>); }
void ElementModel::setLockMovementX(QObject* c, bool v) { store(c, m_properties->lockMovementX, v, sameValue<bool>); }
void ElementModel::setLockMovementY(QObject* c, bool v) { store(c, m_properties->lockMovementY, v, sameValue<bool>); }
void ElementModel::setLockRotation(QObject* c, bool v) { store(c, m_properties->lockRotation, v, sameValue<bool>); }
void ElementModel::setLockScaling(QObject* c, bool v) { store(c, m_properties->lockScaling, v, sameValue<bool>); }
void ElementModel::setLockSizing(QObject* c, bool v) { store(c, m_properties->lockSizing, v, sameValue<bool>); }
void ElementModel::setWithMove(QObject* c, bool v) { store(c, m_properties->withMove, v, sameValue<bool>); }
// This state and the snap below live in the model, not in its properties. They notify like the
// rest, but toMap, which writes from the properties, does not include them.
void ElementModel::setEditing(QObject* c, bool v) { store(c, m_editing, v, sameValue<bool>); }
void ElementModel::setMoveSnap(QObject* c, const QPointF& v) { store(c, m_moveSnap, v, samePoint); }
// clang-format on

void ElementModel::setWithSize(QObject* context)
{
    // This setter works one way: it can only switch sizing off, and a second call does nothing.
    if (!m_properties->withSize)
        return;
    m_properties->withSize = false;
    notify(context);
}

namespace {

// Compares lists item by item in order, and maps by key whatever their order. Lists and maps are
// handled before the kinds are compared, so two map-like values of different kinds can still be
// equal.
bool deepEqual(const JsonValue& a, const JsonValue& b)
{
    if (a.isList() && b.isList()) {
        const JsonListPtr x = a.toList();
        const JsonListPtr y = b.toList();
        if (x->size() != y->size())
            return false;
        for (qsizetype i = 0; i < x->size(); ++i) {
            if (!deepEqual(x->at(i), y->at(i)))
                return false;
        }
        return true;
    }
    if (a.isMapLike() && b.isMapLike()) {
        const JsonMapPtr x = a.toMap();
        const JsonMapPtr y = b.toMap();
        if (x->size() != y->size())
            return false;
        // With equal sizes and unique keys, finding each key of x in y is enough; y cannot hold an
        // extra one.
        for (const auto& [key, value] : *x) {
            const JsonValue* other = y->find(key);
            if (!other || !deepEqual(value, *other))
                return false;
        }
        return true;
    }
    if (a.kind() != b.kind())
        return false;
    return a == b;
}

} // namespace

JsonMapPtr ElementModel::toMap(int depth) const
{
    // Fields exactly at their default are skipped unwritten; the rest are compared in written form (rounded reals,
    // colour texts, names), so a size of 50.0000004 writes nothing either.
    static const QHash<QString, JsonValue> reference = [] {
        // Built on the first call and then shared by all elements, so the defaults are turned into
        // a lookup table only once.
        QHash<QString, JsonValue> values;
        for (const auto& [key, value] : ElementProperties::defaultEntries())
            values.insert(key, value);
        return values;
    }();
    static const QString idKey = QStringLiteral("id");
    static const QString childrenKey = QStringLiteral("children");
    // The depth is passed on with the children, so the properties decide how far down the tree is
    // written.
    std::vector<JsonMap::Entry> written = m_properties->writtenEntries(m_children, depth, true);
    auto sparse = std::make_shared<JsonMap>();
    sparse->reserve(qsizetype(written.size()));
    // Children are exempt from the comparison as well, so whenever they were written they stay in
    // the map. For a key without a default, the lookup gives a default-constructed value to
    // compare with.
    for (auto& [key, value] : written) {
        // The id stays even when empty: the reader needs a text id on every element.
        if (key != idKey && key != childrenKey && deepEqual(value, reference.value(key)))
            continue;
        // The value is moved out only after the comparison above has read it.
        sparse->insert(key, std::move(value));
    }
    return sparse;
}

ITokenPtr ElementModel::toPdflib(QObject* context) const
{
    // The result may be null; the canvas checks for that before it adds a page.
    return PdflibPrimitives::toPdflib(*this, context);
}
