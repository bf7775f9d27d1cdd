/*
 * Holds the state of one canvas: view settings, selection, the parsed pages and the element models
 * built from them. fromMap reads a document in full, calls reset, stores the values, builds the
 * models and ends in notify, which runs the scripting hooks and then the listeners. m_built owns
 * those models, while m_idMap, m_elementModels and m_selected hold plain pointers and are cleared
 * before the models are destroyed. toMap goes the other way and adds the colours and fonts
 * gathered from the whole tree.
 */
#include "pkg_plumetta/models/canvas_model.h"

#include "models/exact_equality.h"
#include "pkg_core/extensions/double_extension.h"
#include "pkg_core/extensions/guarded_future.h"
#include "pkg_core/factories/zv_uuid_factory.h"
#include "pkg_core_vantle/extensions/color_extension.h"
#include "pkg_plumetta/events/canvas_events.h"
#include "pkg_plumetta/interfaces/i_plumetta_canvas.h"
#include "pkg_plumetta/models/element_model.h"
#include "pkg_plumetta/providers/plumetta_image_provider.h"
#include "pkg_plumetta/providers/plumetta_scripting_provider.h"
#include "pkg_plumetta/vo/plumetta_format_error.h"
#include "pkg_state_management/zv_provider.h"
#include "pkg_vantle_flux/microtasks.h"
#include "vo/element_reading.h"

#include <QSet>

Q_LOGGING_CATEGORY(lcCanvasModel, "CanvasModel")

namespace {

const QString kPlumetta = QStringLiteral("plumetta");

// Reads the object's own keys first, in the order given, then goes down into its children, so
// parents come before descendants. A key may hold one value or a list; a missing or null value
// adds nothing, and children that are not objects are skipped.
void collect(const JsonMap& object, const QStringList& keys, QStringList& into)
{
    for (const QString& key : keys) {
        const JsonValue* value = object.find(key);
        if (!value)
            continue;
        if (value->isList()) {
            for (const JsonValue& member : *value->toList())
                addUnique(into, member.textForm());
        } else if (!value->isNull()) {
            addUnique(into, value->textForm());
        }
    }
    if (const JsonValue* children = object.find(QStringLiteral("children")); children && children->isList()) {
        for (const JsonValue& child : *children->toList()) {
            if (const JsonMapPtr map = child.toMap())
                collect(*map, keys, into);
        }
    }
}

// Builds a new map on each call, so toMap can insert into it without changing a shared default.
JsonMapPtr emptyDocument()
{
    auto fill = std::make_shared<JsonList>(JsonList { JsonValue("#FF9E9E9E") });
    return std::make_shared<JsonMap>(JsonMap {
        { QStringLiteral("type"), kPlumetta },
        { QStringLiteral("id"), kPlumetta },
        { QStringLiteral("name"), QString() },
        { QStringLiteral("angle"), 0.0 },
        { QStringLiteral("fillColors"), JsonValue(fill) },
        { QStringLiteral("offset"),
            JsonValue(
                std::make_shared<JsonMap>(JsonMap { { QStringLiteral("dx"), 0.0 }, { QStringLiteral("dy"), 0.0 } })) },
        { QStringLiteral("size"),
            JsonValue(std::make_shared<JsonMap>(
                JsonMap { { QStringLiteral("width"), 999.0 }, { QStringLiteral("height"), 999.0 } })) },
        { QStringLiteral("spacing"), 5.0 },
        { QStringLiteral("withAspectRatio"), false },
        { QStringLiteral("withMove"), true },
        { QStringLiteral("withRotate"), true },
        { QStringLiteral("withSelect"), true },
        { QStringLiteral("withSize"), true },
        { QStringLiteral("children"), JsonValue(std::make_shared<JsonList>()) },
    });
}

} // namespace

CanvasModel::CanvasModel(QObject* parent)
    : ZVChangeNotifier(parent)
{ }

CanvasModel::~CanvasModel()
{
    // Models going away with the canvas need not unregister one by one.
    m_idMap.clear();
    m_elementModels.clear();
    m_selected.clear();
    // Moving the list out leaves m_built empty while the models are destroyed. buildSubtree adds a
    // parent before its children, so popping from the back destroys the children first.
    std::vector<std::unique_ptr<ElementModel>> built = std::move(m_built);
    while (!built.empty())
        built.pop_back();
}

IUuidFactory& CanvasModel::uuidFactory()
{
    return ZVUuidFactory::instance();
}

bool CanvasModel::isSelected(const ElementModel* model) const
{
    return m_selected.contains(model);
}

// Models come in order of first registration. Each id in m_idOrder must also be in m_idMap, or the
// list would contain a null; registerModel and forget keep the two in step.
QList<ElementModel*> CanvasModel::idMapModels() const
{
    QList<ElementModel*> models;
    models.reserve(m_idOrder.size());
    for (const QString& id : m_idOrder)
        models.append(m_idMap.value(id));
    return models;
}

bool CanvasModel::isEditing() const
{
    return std::any_of(m_idMap.cbegin(), m_idMap.cend(), [](const ElementModel* m) { return m->isEditing(); });
}

QStringList CanvasModel::getDocumentColors() const
{
    // In first-seen order; a colour already met is not written out again.
    QStringList colors;
    QSet<QString> texts;
    QSet<quint64> seen;
    const auto add = [&](const QString& text) {
        if (!texts.contains(text)) {
            texts.insert(text);
            colors.append(text);
        }
    };
    // The 64-bit colour value saves formatting the same colour twice; the text set in add then
    // catches a colour that already came in as text from usedColors.
    const auto addColor = [&](const QColor& color) {
        const quint64 key = color.rgba64();
        if (!seen.contains(key)) {
            seen.insert(key);
            add(ColorExtension::toHtmlHex(color));
        }
    };
    for (const QString& id : m_idOrder) {
        const ElementProperties& p = *m_idMap.value(id)->properties();
        for (const QString& color : p.usedColors)
            add(color);
        for (const QColor& fill : p.fillColors)
            addColor(fill);
        addColor(p.strokeColor);
    }
    return colors;
}

// The before-render hook runs before listeners hear of the change. Without a scripting provider
// both hooks are skipped, without a canvas only the second, and listeners are told either way.
void CanvasModel::notify(QObject* context)
{
    auto* scripting = ZVProvider<PlumettaScriptingProvider>::maybeOf(context);
    if (!scripting) {
        qCInfo(lcCanvasModel) << "No scripting provider found.";
    } else {
        scripting->onBeforeRender(context, *this);
        if (IPlumettaCanvas* canvas = IPlumettaCanvas::of(context)) {
            // The provider may be destroyed before the callback runs; the QPointer is null by
            // then, where a raw pointer would dangle.
            canvas->postFrameCallback([hooks = QPointer(scripting)] {
                if (hooks)
                    hooks->onAfterRender();
            });
        }
    }
    if (hasListeners())
        notifyListeners();
}

namespace {

// Stores value when it differs (offsets and sizes compare exactly, not fuzzily); true when it did.
template <typename T> bool changes(T& field, const T& value)
{
    if (field == value)
        return false;
    field = value;
    return true;
}

bool changes(QPointF& field, const QPointF& value)
{
    if (samePoint(field, value))
        return false;
    field = value;
    return true;
}

bool changes(QSizeF& field, const QSizeF& value)
{
    if (sameSize(field, value))
        return false;
    field = value;
    return true;
}

} // namespace

// clang-format off
void CanvasModel::setScale(QObject* c, double v) { if (changes(m_scale, v)) notify(c); }
void CanvasModel::setOffset(QObject* c, const QPointF& v) { if (changes(m_offset, v)) notify(c); }
void CanvasModel::setEnabled(QObject* c, bool v) { if (changes(m_enabled, v)) notify(c); }
void CanvasModel::setMoving(QObject* c, bool v) { if (changes(m_moving, v)) notify(c); }
void CanvasModel::setSizing(QObject* c, bool v) { if (changes(m_sizing, v)) notify(c); }
void CanvasModel::setRotating(QObject* c, bool v) { if (changes(m_rotating, v)) notify(c); }
void CanvasModel::setCursor(QObject* c, Qt::CursorShape v) { if (changes(m_cursor, v)) notify(c); }
void CanvasModel::setLayoutSize(QObject* c, const QSizeF& v) { if (changes(m_layoutSize, v)) notify(c); }
// clang-format on

void CanvasModel::setSkipLayout(QObject* context)
{
    // This can only turn the flag off. fromMap can turn it on, and toMap with state writes it as
    // true, so a canvas saved that way loads with it set until this is called.
    if (!m_skipLayout)
        return;
    m_skipLayout = false;
    notify(context);
}

void CanvasModel::setWithSnap(QObject* context, bool withSnap)
{
    if (m_withSnap == withSnap)
        return;
    m_withSnap = withSnap;
    ReadContext::read<PlumettaEventBus>(context).fire(CanvasWithSnapChangedEvent(withSnap));
    notify(context);
}

void CanvasModel::setAvailableFonts(QObject* context, const QStringList& fonts)
{
    m_availableFonts.clear();
    for (const QString& font : fonts)
        addUnique(m_availableFonts, font);
    notify(context);
}

// Keeps the order given and the first of any repeated model. Each call notifies, even if the
// selection is unchanged.
void CanvasModel::setSelected(QObject* context, const QList<ElementModel*>& selected)
{
    m_selected.clear();
    for (ElementModel* model : selected) {
        if (!m_selected.contains(model))
            m_selected.append(model);
    }
    notify(context);
}

void CanvasModel::setElementModels(const QList<ElementModel*>& models)
{
    m_elementModels = models;
    // Listeners are told from a microtask and not inside this call, and directly, without the
    // scripting hooks that notify runs.
    Microtasks::schedule(this, [this] {
        if (hasListeners())
            notifyListeners();
    });
}

void CanvasModel::registerModel(ElementModel* model)
{
    const QString id = model->id();
    auto it = m_idMap.find(id);
    if (it == m_idMap.end()) {
        m_idMap.insert(id, model);
        m_idOrder.append(id);
    } else {
        // An id registered again keeps its place in m_idOrder and now leads to the newer model.
        it.value() = model;
    }
}

void CanvasModel::forget(ElementModel* model)
{
    const QString id = model->id();
    // If model B has replaced A under the same id, forgetting A later must leave B's entry in
    // place.
    if (m_idMap.value(id) == model) {
        m_idMap.remove(id);
        m_idOrder.removeOne(id);
    }
    m_elementModels.removeAll(model);
    m_selected.removeAll(model);
}

JsonMapPtr CanvasModel::toMap(bool withState) const
{
    JsonMapPtr document = m_elementModels.isEmpty() ? emptyDocument() : m_elementModels.first()->toMap();
    // These are view settings that fromMap reads back. The offset goes under the key the element
    // itself uses, and fromMap takes it as the canvas offset.
    if (withState) {
        document->insert(QStringLiteral("skipLayout"), true);
        document->insert(QStringLiteral("withSnap"), m_withSnap);
        document->insert(QStringLiteral("scale"), DoubleExtension::toPrecision(m_scale));
        document->insert(QStringLiteral("offset"),
            JsonValue(std::make_shared<JsonMap>(
                JsonMap { { QStringLiteral("dx"), DoubleExtension::toPrecision(m_offset.x()) },
                    { QStringLiteral("dy"), DoubleExtension::toPrecision(m_offset.y()) } })));
    }
    // Both lists are gathered before either is inserted. With no element models, the fillColors of
    // emptyDocument give usedColors the one entry #FF9E9E9E, and usedFonts is empty.
    const QStringList colors = _collectUsedColors(*document);
    const QStringList fonts = _collectUsedFonts(*document);
    document->insert(QStringLiteral("usedColors"), textListValue(colors));
    document->insert(QStringLiteral("usedFonts"), textListValue(fonts));
    return document;
}

QStringList CanvasModel::_collectUsedFonts(const JsonMap& document)
{
    QStringList fonts;
    collect(document, { QStringLiteral("usedFonts") }, fonts);
    return fonts;
}

QStringList CanvasModel::_collectUsedColors(const JsonMap& document)
{
    QStringList colors;
    collect(document, { QStringLiteral("usedColors"), QStringLiteral("fillColors"), QStringLiteral("strokeColor") },
        colors);
    return colors;
}

// Children whose type is unknown, none or plumetta are skipped before the id check, so they need
// no id. A child of another kind without a text id throws, as does an entry that is not an object,
// and one such child fails the whole list.
QList<ElementPropertiesPtr> CanvasModel::parsePlumettaElements(
    const JsonList& elements, int depth, const QString& parentId)
{
    QList<ElementPropertiesPtr> result;
    result.reserve(elements.size());
    for (const JsonValue& element : elements) {
        const JsonMapPtr map = element.toMap();
        if (!map)
            throw PlumettaFormatError(parentId, QStringLiteral("children"),
                QStringLiteral("expected element objects, found ") + JsonValue::kindName(element.kind()));
        const JsonValue type = map->value(QStringLiteral("type"));
        const std::optional<ElementType> kind
            = type.isString() ? ElementTypeExtension::fromName(type.toText()) : std::nullopt;
        if (!kind || *kind == ElementType::none || *kind == ElementType::plumetta)
            continue;
        if (!map->value(QStringLiteral("id")).isString())
            throw PlumettaFormatError(parentId, QStringLiteral("id"), QStringLiteral("a child has no text id"));
        result.append(ElementProperties::fromMap(map, depth));
    }
    return result;
}

// Leaves scale, offset, and the enabled, snap and skip-layout flags alone; fromMap and fromFabric
// set those right after. The registries are emptied before the models are destroyed, so no entry
// points to a dead model. Loaded images are kept too.
void CanvasModel::reset()
{
    m_moving = false;
    m_sizing = false;
    m_selected.clear();
    m_layoutSize = QSizeF();
    m_pages.clear();
    m_elementModels.clear();
    m_idMap.clear();
    m_idOrder.clear();
    m_panAnchor = QPointF();
    m_pageLayoutBox = QSizeF();
    // children before their parents
    std::vector<std::unique_ptr<ElementModel>> previous = std::move(m_built);
    m_built.clear();
    while (!previous.empty())
        previous.pop_back();
}

void CanvasModel::fromMap(QObject* context, const JsonMapPtr& map)
{
    if (!map)
        return;
    // An empty map passes and loads as a document without pages, at scale 1 and offset zero. A
    // non-empty map of another type is ignored and the current document stays.
    if (!map->isEmpty() && map->value(QStringLiteral("type")).textForm() != kPlumetta)
        return;
    // Everything is read before the current document goes, so a format error keeps it.
    ElementReader r(*map, kPlumetta);
    const double scale = r.real(QStringLiteral("scale")).value_or(1.0);
    const QPointF offset = r.offset(QStringLiteral("offset"), true).value_or(QPointF());
    const std::optional<bool> enabled = r.boolean(QStringLiteral("enabled"));
    const std::optional<bool> skipLayout = r.boolean(QStringLiteral("skipLayout"));
    const std::optional<bool> withSnap = r.boolean(QStringLiteral("withSnap"));
    QList<ElementPropertiesPtr> pages;
    if (const JsonListPtr children = r.list(QStringLiteral("children"))) {
        // All top-level children are parsed before the pages are picked out, so a malformed
        // element of another known kind can still throw although it would not be kept.
        for (const ElementPropertiesPtr& element : parsePlumettaElements(*children, 2, kPlumetta)) {
            if (element->type == ElementType::page)
                pages.append(element);
        }
    }

    reset();
    m_scale = scale;
    m_offset = offset;
    // A flag missing from the map keeps its current value, whereas scale and offset fall back to 1
    // and zero.
    m_enabled = enabled.value_or(m_enabled);
    m_skipLayout = skipLayout.value_or(m_skipLayout);
    m_withSnap = withSnap.value_or(m_withSnap);
    m_pages = pages;
    buildElementModels(ZVProvider<PlumettaEventBus>::maybeOf(context));
    notify(context);
}

// Needs m_pages to be set first; without pages not even the root is built. rootModel stays valid
// while m_built grows, because growth moves the owning pointers and not the models.
void CanvasModel::buildElementModels(PlumettaEventBus* bus)
{
    if (m_pages.isEmpty())
        return;
    auto root = std::make_shared<ElementProperties>();
    root->id = kPlumetta;
    root->type = ElementType::plumetta;
    root->size = QSizeF(999, 999);
    m_built.reserve(m_built.size() + 1);
    m_built.push_back(std::make_unique<ElementModel>(bus, root, this));
    ElementModel* rootModel = m_built.back().get();
    for (const ElementPropertiesPtr& page : std::as_const(m_pages))
        buildSubtree(bus, page, rootModel);
}

// Adds a model, then each child with its whole subtree. For a page P with children A and B, where
// A holds C, the order is P, A, C, B, and destruction from the back runs B, C, A, P.
void CanvasModel::buildSubtree(PlumettaEventBus* bus, const ElementPropertiesPtr& properties, ElementModel* parent)
{
    m_built.push_back(std::make_unique<ElementModel>(bus, properties, this, parent));
    ElementModel* model = m_built.back().get();
    for (const ElementPropertiesPtr& child : std::as_const(properties->children))
        buildSubtree(bus, child, model);
}

QString CanvasModel::imageKey(const QString& imageId, int pageIndex)
{
    return imageId + QLatin1Char(':') + QString::number(pageIndex);
}

QFuture<std::optional<QImage>> CanvasModel::loadImage(
    PlumettaImageProvider& provider, const QString& imageId, int pageIndex, int pageCount)
{
    const QString key = imageKey(imageId, pageIndex);
    // Nothing here removes an entry when its load ends, so later calls for the key get the same
    // future, finished or not. The page count is not part of the key.
    if (const auto pending = imageFutures.constFind(key); pending != imageFutures.cend())
        return *pending;
    // A picture left from an earlier load must not stand under the key while the new load runs.
    images.remove(key);
    QFuture<std::optional<QImage>> future = provider.getImage(imageId, pageIndex, pageCount);
    imageFutures.insert(key, future);
    guarded(this, future)
        .then([this, key](const std::optional<QImage>& image) {
            if (image)
                images.insert(key, *image);
        })
        .onFailed([key] { qCWarning(lcCanvasModel) << "Image" << key << "failed to load"; });
    return future;
}
