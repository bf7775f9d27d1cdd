#include "pkg_plumetta/vo/element_properties.h"

#include "pkg_core/extensions/double_extension.h"
#include "pkg_core_vantle/extensions/color_extension.h"
#include "pkg_plumetta/models/canvas_model.h"
#include "pkg_plumetta/models/element_model.h"
#include "vo/element_reading.h"

namespace {

template <typename T> void take(T& field, const std::optional<T>& value)
{
    if (value)
        field = *value;
}

JsonValue real(double x)
{
    return JsonValue(DoubleExtension::toPrecision(x));
}

JsonValue offsetValue(const QPointF& offset)
{
    return JsonValue(std::make_shared<JsonMap>(
        JsonMap { { QStringLiteral("dx"), real(offset.x()) }, { QStringLiteral("dy"), real(offset.y()) } }));
}

JsonValue sizeValue(const QSizeF& size)
{
    return JsonValue(std::make_shared<JsonMap>(JsonMap {
        { QStringLiteral("width"), real(size.width()) }, { QStringLiteral("height"), real(size.height()) } }));
}

JsonValue rectValue(const PdfRect& rect)
{
    return JsonValue(std::make_shared<JsonMap>(
        JsonMap { { QStringLiteral("llx"), real(rect.llx()) }, { QStringLiteral("lly"), real(rect.lly()) },
            { QStringLiteral("urx"), real(rect.urx()) }, { QStringLiteral("ury"), real(rect.ury()) } }));
}

template <typename T, typename F> JsonValue listValue(const QList<T>& items, F convert)
{
    auto list = std::make_shared<JsonList>();
    list->reserve(items.size());
    for (const T& item : items)
        list->append(convert(item));
    return JsonValue(list);
}

JsonValue reals(const QList<double>& items)
{
    return listValue(items, real);
}

JsonValue integers(const QList<int>& items)
{
    return listValue(items, [](int x) { return JsonValue(x); });
}

JsonValue texts(const QStringList& items)
{
    return textListValue(items);
}

QStringList uniqueTexts(const QStringList& items)
{
    QStringList set;
    for (const QString& item : items)
        addUnique(set, item);
    return set;
}

} // namespace

ElementPropertiesPtr ElementProperties::fromMap(const JsonMapPtr& map, int depth)
{
    auto p = std::make_shared<ElementProperties>();
    if (!map)
        return p;
    ElementReader r(*map, map->value(QStringLiteral("id")).toText());
    if (depth > MaxDepth)
        r.fail(QStringLiteral("children"), QStringLiteral("elements nested deeper than %1").arg(MaxDepth));
    take(p->type, r.enumeration<ElementType>(QStringLiteral("type"), ElementTypeExtension::fromName));
    take(p->id, r.text(QStringLiteral("id")));
    take(p->name, r.text(QStringLiteral("name")));
    take(p->angle, r.number(QStringLiteral("angle")));
    take(p->endAngle, r.number(QStringLiteral("endAngle")));
    take(p->fillColors, r.colors(QStringLiteral("fillColors")));
    take(p->fillTints, r.integers(QStringLiteral("fillTints")));
    take(p->imageClipMode,
        r.enumeration<ImageClipMode>(QStringLiteral("imageClipMode"), PlumettaEnums::fromName<ImageClipMode>));
    take(p->imageFit, r.enumeration<BoxFit>(QStringLiteral("imageFit"), PlumettaEnums::fromName<BoxFit>));
    take(p->imageIsPdf, r.boolean(QStringLiteral("imageIsPdf")));
    if (const JsonValue* imageId = r.value(QStringLiteral("imageId")))
        p->imageId = imageId->textForm();
    take(p->imageSize, r.size(QStringLiteral("imageSize"), 0));
    take(p->imageOffset, r.offset(QStringLiteral("imageOffset")));
    take(p->imageScale, r.number(QStringLiteral("imageScale")));
    take(p->imageAlpha, r.integer(QStringLiteral("imageAlpha")));
    take(p->lineMode, r.enumeration<LineMode>(QStringLiteral("lineMode"), PlumettaEnums::fromName<LineMode>));
    take(p->locked, r.boolean(QStringLiteral("locked")));
    take(p->lockMovementX, r.boolean(QStringLiteral("lockMovementX")));
    take(p->lockMovementY, r.boolean(QStringLiteral("lockMovementY")));
    take(p->lockRotation, r.boolean(QStringLiteral("lockRotation")));
    take(p->lockScaling, r.boolean(QStringLiteral("lockScaling")));
    take(p->lockSizing, r.boolean(QStringLiteral("lockSizing")));
    take(p->offset, r.offset(QStringLiteral("offset")));
    take(p->pageCount, r.integer(QStringLiteral("pageCount")));
    take(p->pageIndex, r.integer(QStringLiteral("pageIndex")));
    take(p->positioningDuration, r.integer(QStringLiteral("positioningDuration")));
    take(p->rotationDuration, r.integer(QStringLiteral("rotationDuration")));
    take(p->size, r.size(QStringLiteral("size"), 50));
    take(p->spacing, r.number(QStringLiteral("spacing")));
    take(p->startAngle, r.number(QStringLiteral("startAngle")));
    take(p->radius, r.number(QStringLiteral("radius")));
    take(p->scale, r.number(QStringLiteral("scale")));
    take(p->scaleDuration, r.integer(QStringLiteral("scaleDuration")));
    take(p->strokeCap, r.enumeration<StrokeCap>(QStringLiteral("strokeCap"), PlumettaEnums::fromName<StrokeCap>));
    take(p->strokeColor, r.color(QStringLiteral("strokeColor")));
    take(p->strokeTint, r.integer(QStringLiteral("strokeTint")));
    take(p->strokeWidth, r.number(QStringLiteral("strokeWidth")));
    take(p->text, r.text(QStringLiteral("text")));
    take(p->textAlign, r.enumeration<TextAlign>(QStringLiteral("textAlign"), PlumettaEnums::fromName<TextAlign>));
    take(p->textAscents, r.parsedReals(QStringLiteral("textAscents")));
    take(p->textDescents, r.parsedReals(QStringLiteral("textDescents")));
    take(p->textInterpolated, r.text(QStringLiteral("textInterpolated")));
    take(p->textPdflib, r.texts(QStringLiteral("textPdflib")));
    take(p->textStatic, r.text(QStringLiteral("textStatic")));
    take(p->textOffsetsX, r.parsedReals(QStringLiteral("textOffsetsX")));
    take(p->textOffsetsY, r.parsedReals(QStringLiteral("textOffsetsY")));
    take(p->textPositions, r.parsedIntegers(QStringLiteral("textPositions")));
    take(p->textWidths, r.parsedReals(QStringLiteral("textWidths")));
    take(p->textComputedOffsetTop, r.real(QStringLiteral("textComputedOffsetTop")));
    take(p->textComputedOffsetBottom, r.real(QStringLiteral("textComputedOffsetBottom")));
    take(p->trimbox, r.rect(QStringLiteral("trimbox")));
    take(p->mediabox, r.rect(QStringLiteral("mediabox")));
    if (const std::optional<QStringList> colors = r.texts(QStringLiteral("usedColors")))
        p->usedColors = uniqueTexts(*colors);
    if (const std::optional<QStringList> fonts = r.texts(QStringLiteral("usedFonts")))
        p->usedFonts = uniqueTexts(*fonts);
    take(p->useTrimbox, r.boolean(QStringLiteral("useTrimbox")));
    take(p->verticalAlignment,
        r.enumeration<VerticalAlignment>(
            QStringLiteral("verticalAlignment"), PlumettaEnums::fromName<VerticalAlignment>));
    take(p->withAspectRatio, r.boolean(QStringLiteral("withAspectRatio")));
    take(p->withMove, r.boolean(QStringLiteral("withMove")));
    take(p->withRotate, r.boolean(QStringLiteral("withRotate")));
    take(p->withSelect, r.boolean(QStringLiteral("withSelect")));
    take(p->withSize, r.boolean(QStringLiteral("withSize")));
    if (const JsonListPtr children = r.list(QStringLiteral("children")))
        p->children = CanvasModel::parsePlumettaElements(*children, depth + 1, p->id);
    take(p->childOrder, r.texts(QStringLiteral("childOrder")));
    return p;
}

JsonMapPtr ElementProperties::toMap(const QList<ElementModel*>& childModels, int depth) const
{
    if (depth > MaxDepth)
        throw PlumettaFormatError(id, QStringLiteral("children"), QStringLiteral("elements nested deeper than %1").arg(MaxDepth));
    auto m = std::make_shared<JsonMap>();
    m->reserve(63);
    m->insert(QStringLiteral("type"), ElementTypeExtension::name(type));
    m->insert(QStringLiteral("id"), id);
    m->insert(QStringLiteral("name"), name);
    m->insert(QStringLiteral("angle"), real(angle));
    m->insert(QStringLiteral("endAngle"), real(endAngle));
    m->insert(QStringLiteral("fillColors"), listValue(fillColors, [](const QColor& c) { return JsonValue(ColorExtension::toHex(c)); }));
    m->insert(QStringLiteral("fillTints"), integers(fillTints));
    m->insert(QStringLiteral("imageClipMode"), PlumettaEnums::name(imageClipMode));
    m->insert(QStringLiteral("imageFit"), PlumettaEnums::name(imageFit));
    m->insert(QStringLiteral("imageIsPdf"), imageIsPdf);
    m->insert(QStringLiteral("imageId"), imageId);
    m->insert(QStringLiteral("imageSize"), sizeValue(imageSize));
    m->insert(QStringLiteral("imageOffset"), offsetValue(imageOffset));
    m->insert(QStringLiteral("imageScale"), real(imageScale));
    m->insert(QStringLiteral("imageAlpha"), imageAlpha);
    m->insert(QStringLiteral("lineMode"), PlumettaEnums::name(lineMode));
    m->insert(QStringLiteral("locked"), locked);
    m->insert(QStringLiteral("lockMovementX"), lockMovementX);
    m->insert(QStringLiteral("lockMovementY"), lockMovementY);
    m->insert(QStringLiteral("lockRotation"), lockRotation);
    m->insert(QStringLiteral("lockScaling"), lockScaling);
    m->insert(QStringLiteral("lockSizing"), lockSizing);
    m->insert(QStringLiteral("offset"), offsetValue(offset));
    m->insert(QStringLiteral("pageCount"), pageCount);
    m->insert(QStringLiteral("pageIndex"), pageIndex);
    m->insert(QStringLiteral("positioningDuration"), positioningDuration);
    m->insert(QStringLiteral("rotationDuration"), rotationDuration);
    m->insert(QStringLiteral("size"), sizeValue(size));
    m->insert(QStringLiteral("spacing"), real(spacing));
    m->insert(QStringLiteral("startAngle"), real(startAngle));
    m->insert(QStringLiteral("radius"), real(radius));
    m->insert(QStringLiteral("scale"), real(scale));
    m->insert(QStringLiteral("scaleDuration"), scaleDuration);
    m->insert(QStringLiteral("strokeCap"), PlumettaEnums::name(strokeCap));
    m->insert(QStringLiteral("strokeColor"), ColorExtension::toHex(strokeColor));
    m->insert(QStringLiteral("strokeTint"), strokeTint);
    m->insert(QStringLiteral("strokeWidth"), real(strokeWidth));
    m->insert(QStringLiteral("text"), text);
    m->insert(QStringLiteral("textAlign"), PlumettaEnums::name(textAlign));
    m->insert(QStringLiteral("textAscents"), reals(textAscents));
    m->insert(QStringLiteral("textDescents"), reals(textDescents));
    m->insert(QStringLiteral("textInterpolated"), textInterpolated);
    m->insert(QStringLiteral("textPdflib"), texts(textPdflib));
    m->insert(QStringLiteral("textStatic"), textStatic);
    m->insert(QStringLiteral("textOffsetsX"), reals(textOffsetsX));
    m->insert(QStringLiteral("textOffsetsY"), reals(textOffsetsY));
    m->insert(QStringLiteral("textPositions"), integers(textPositions));
    m->insert(QStringLiteral("textWidths"), reals(textWidths));
    m->insert(QStringLiteral("textComputedOffsetTop"), real(textComputedOffsetTop));
    m->insert(QStringLiteral("textComputedOffsetBottom"), real(textComputedOffsetBottom));
    m->insert(QStringLiteral("trimbox"), rectValue(trimbox));
    m->insert(QStringLiteral("mediabox"), rectValue(mediabox));
    m->insert(QStringLiteral("usedColors"), texts(usedColors));
    m->insert(QStringLiteral("usedFonts"), texts(usedFonts));
    m->insert(QStringLiteral("useTrimbox"), useTrimbox);
    m->insert(QStringLiteral("verticalAlignment"), PlumettaEnums::name(verticalAlignment));
    m->insert(QStringLiteral("withAspectRatio"), withAspectRatio);
    m->insert(QStringLiteral("withMove"), withMove);
    m->insert(QStringLiteral("withRotate"), withRotate);
    m->insert(QStringLiteral("withSelect"), withSelect);
    m->insert(QStringLiteral("withSize"), withSize);
    auto children = std::make_shared<JsonList>();
    children->reserve(childModels.size());
    for (const ElementModel* child : childModels)
        children->append(JsonValue(child->toMap(depth + 1)));
    m->insert(QStringLiteral("children"), JsonValue(children));
    m->insert(QStringLiteral("childOrder"), texts(childOrder));
    return m;
}

const JsonMap& ElementProperties::defaultMap()
{
    static const JsonMap reference = [] {
        JsonMapPtr full = ElementProperties().toMap({});
        full->take(QStringLiteral("children"));
        return *full;
    }();
    return reference;
}
