/*
 * Loads documents in the older fabric form and turns them into the same element properties and
 * models that fromMap produces. fromFabric passes the object list to parseFabricElements, which
 * filters the objects by type and works out a shift for children of groups; buildFabric then sets
 * the type, size and position of each. Sizes and offsets are multiplied by 0.1 on the way. The
 * font family lookup also lives here and uses a replaceable source shared by all canvases.
 */
#include "pkg_plumetta/models/canvas_model.h"

#include "pkg_plumetta/events/plumetta_event_bus.h"
#include "pkg_plumetta/vo/plumetta_format_error.h"
#include "pkg_state_management/zv_provider.h"
#include "vo/element_reading.h"

#include <QFontDatabase>
#include <QGuiApplication>

namespace {

const QString kFabric = QStringLiteral("fabric");

// The function-local static is created on first use, so the source can be set or read at any point
// during start-up.
std::function<QStringList()>& fontFamilySourceSlot()
{
    static std::function<QStringList()> source;
    return source;
}

double legacyNumber(const JsonMap& object, const QString& key, double fallback)
{
    return ElementReader(object, object.value(QStringLiteral("id")).textForm()).number(key).value_or(fallback);
}

// The kinds whose outline grows by the stroke on every side.
void placeStroked(ElementProperties& p, const QPointF& placement)
{
    const double w = p.strokeWidth;
    // Scale is folded into the size and then set to 1, so it is not applied twice. Width 100 at
    // scale 2 with stroke 1 gives 100 * 2 * 0.1 + 2 = 22. An x of 300 with no placement gives 30 -
    // 10 - 1 = 19, the stroke moving the corner outwards.
    p.size = QSizeF(p.size.width() * p.scale * 0.1 + 2 * w, p.size.height() * p.scale * 0.1 + 2 * w);
    p.offset = p.offset * 0.1 - QPointF(10, 10) - QPointF(w, w) + placement;
    p.scale = 1;
}

void placeUnstroked(ElementProperties& p, const QPointF& placement)
{
    p.size = QSizeF(p.size.width() * p.scale * 0.1, p.size.height() * p.scale * 0.1);
    p.offset = p.offset * 0.1 - QPointF(10, 10) + placement;
    p.scale = 1;
}

ElementPropertiesPtr buildFabric(const JsonMapPtr& object, const QString& type, const QPointF& placement, int depth)
{
    ElementPropertiesPtr p = ElementProperties::fromFabric(object, depth);
    if (type == QStringLiteral("page")) {
        p->type = ElementType::page;
        // Pages get a fixed position, whatever offset the object carries.
        p->offset = QPointF(10, 10);
        p->fillColors = { QColor(255, 255, 255) };
        p->positioningDuration = 200;
        p->rotationDuration = 0;
        p->scale = 1;
        p->scaleDuration = 200;
        p->withAspectRatio = false;
        p->withMove = false;
        p->withRotate = false;
        p->withSize = false;
        p->withSelect = true;
    } else if (type == QStringLiteral("rect")) {
        p->type = ElementType::rectangle;
        placeStroked(*p, placement);
    } else if (type == QStringLiteral("ellipse") || type == QStringLiteral("circle")) {
        p->type = type == QStringLiteral("circle") ? ElementType::circle : ElementType::ellipse;
        placeStroked(*p, placement);
        p->withAspectRatio = true;
    } else if (type == QStringLiteral("text") || type == QStringLiteral("i-text") || type == QStringLiteral("textbox")) {
        p->type = ElementType::text;
        placeStroked(*p, placement);
        const std::optional<QString> text
            = ElementReader(*object, p->name).text(QStringLiteral("text"));
        p->text = ElementProperties::parseFabricText(text.value_or(QString()), *object);
    } else if (type == QStringLiteral("image")) {
        p->type = ElementType::image;
        placeStroked(*p, placement);
        const JsonValue file = object->value(QStringLiteral("file"));
        p->imageId = file.isNull() ? QString() : file.textForm();
        p->withAspectRatio = true;
    } else if (type == QStringLiteral("triangle")) {
        p->type = ElementType::triangle;
        placeUnstroked(*p, placement);
        p->withAspectRatio = false;
    } else if (type == QStringLiteral("group")) {
        p->type = ElementType::group;
        placeUnstroked(*p, placement);
    } else {
        // With the type filter in parseFabricElements only "line" gets here; a kind added there
        // without a branch above would also become a line. Unlike the other shapes, the size does
        // not include the scale, and the scale is left as read.
        p->type = ElementType::line;
        p->size = QSizeF(p->size.width() * 0.1, p->size.height() * 0.1);
        p->offset = p->offset * 0.1 - QPointF(10, 10) + placement;
        p->withAspectRatio = false;
        // A missing width counts as zero. A line with no width at x 300 and no placement ends at
        // 30 - 10 - 2.5 = 17.5.
        if (legacyNumber(*object, QStringLiteral("width"), 0) == 0) {
            p->lineMode = LineMode::north;
            p->offset += QPointF(-2.5, 0);
        }
        if (legacyNumber(*object, QStringLiteral("height"), 0) == 0)
            p->offset += QPointF(0, -2.5);
    }
    return p;
}

} // namespace

void CanvasModel::setFontFamilySource(std::function<QStringList()> source)
{
    fontFamilySourceSlot() = std::move(source);
}

QStringList CanvasModel::fontFamilies()
{
    QStringList families;
    // A source that has been set wins. Otherwise the font database is asked only when a
    // QGuiApplication exists, as it needs one; without it the list is empty.
    if (fontFamilySourceSlot())
        families = fontFamilySourceSlot()();
    else if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        families = QFontDatabase::families();
    families.sort();
    return families;
}

QList<ElementPropertiesPtr> CanvasModel::parseFabricElements(const JsonMap& parent, const JsonList& objects, int depth)
{
    const QString parentId = parent.value(QStringLiteral("id")).textForm();
    if (depth > ElementProperties::MaxDepth)
        throw PlumettaFormatError(parentId, QStringLiteral("objects"),
            QStringLiteral("objects nested deeper than %1").arg(ElementProperties::MaxDepth));
    QPointF placement;
    if (parent.value(QStringLiteral("type")).textForm() == QStringLiteral("group")) {
        // Moves children from coordinates around the group's centre to ones from its corner; the
        // added 10 cancels the 10 taken off when a child is placed. In a group 200 wide the shift
        // is 20, so an unstroked child at x -100 lands at -10 - 10 + 20 = 0.
        placement = QPointF(legacyNumber(parent, QStringLiteral("width"), 50) / 2 * 0.1 + 10,
            legacyNumber(parent, QStringLiteral("height"), 50) / 2 * 0.1 + 10);
    }
    static const QStringList kinds { "page", "circle", "ellipse", "group", "image", "line", "rect", "text", "i-text",
        "textbox", "triangle" };
    QList<ElementPropertiesPtr> result;
    for (const JsonValue& value : objects) {
        const JsonMapPtr object = value.toMap();
        if (!object)
            throw PlumettaFormatError(parentId, QStringLiteral("objects"),
                QStringLiteral("expected legacy objects, found ") + JsonValue::kindName(value.kind()));
        const QString type = object->value(QStringLiteral("type")).textForm();
        if (!kinds.contains(type)) {
            qCInfo(lcCanvasModel).noquote() << QStringLiteral("Unhandled fabric object: ") + type;
            continue;
        }
        // A rectangle with this id is left out of the result; other kinds with the same id are
        // kept.
        if (type == QStringLiteral("rect") && object->value(QStringLiteral("id")).textForm() == QStringLiteral("trimbox"))
            continue;
        result.append(buildFabric(object, type, type == QStringLiteral("page") ? QPointF() : placement, depth));
    }
    return result;
}

void CanvasModel::fromFabric(QObject* context, const JsonMapPtr& map)
{
    if (!map || !map->contains(kFabric))
        return;
    // Read in full before the current document goes, so an error keeps it.
    ElementReader r(*map, kFabric);
    QList<ElementPropertiesPtr> pages;
    if (const JsonListPtr objects = r.list(kFabric)) {
        for (const ElementPropertiesPtr& element : parseFabricElements(JsonMap(), *objects, 2)) {
            if (element->type == ElementType::page)
                pages.append(element);
        }
    }
    // Unlike fromMap, nothing of the old view settings is kept: each gets a fixed value.
    // m_pageLayoutBox must be set after reset, which clears it.
    reset();
    m_scale = 1;
    m_offset = QPointF();
    m_enabled = true;
    m_skipLayout = false;
    m_withSnap = true;
    m_pageLayoutBox = QSizeF(999, 999);
    m_pages = pages;
    buildElementModels(ZVProvider<PlumettaEventBus>::maybeOf(context));
    notify(context);
}
