/*
 * Converts an element's properties from a JSON map into an ElementProperties object, and back into
 * an ordered list of entries or a map. On reading, an ElementReader looks up and checks the keys
 * and take() stores only what is present, so a missing key keeps its default. On writing,
 * writtenEntries() compares fields with a default instance and, if asked, leaves out those that
 * match; toMap() and defaultEntries() both build on it. Reading and writing hand depth + 1 to the
 * children and throw once depth passes MaxDepth.
 */
#include "pkg_plumetta/vo/element_properties.h"

#include "pkg_core/extensions/double_extension.h"
#include "pkg_core_vantle/extensions/color_extension.h"
#include "pkg_plumetta/models/canvas_model.h"
#include "pkg_plumetta/models/element_model.h"
#include "vo/element_reading.h"

namespace {

// Leaves the field alone when the reader returned nothing, which is how an absent or null key
// keeps the value the constructor gave. A value that is present but empty, such as [], does
// overwrite the field.
template <typename T> void take(T& field, const std::optional<T>& value)
{
    if (value)
        field = *value;
}

// Rounds on the way out only: the field keeps its full value, and the default check in
// writtenEntries() looks at the unrounded number. The offset, size, rectangle and number list
// helpers below go through it too, so written numbers are rounded alike.
JsonValue real(double x)
{
    return JsonValue(DoubleExtension::toPrecision(x));
}

// The keys must stay the ones ElementReader::offset() looks up. It reads a missing dx or dy as 0,
// so a renamed key would lose the value without an error.
JsonValue offsetValue(const QPointF& offset)
{
    return JsonValue(std::make_shared<JsonMap>(
        JsonMap { { QStringLiteral("dx"), real(offset.x()) }, { QStringLiteral("dy"), real(offset.y()) } }));
}

// Both sides are written, so the reader's fallback for a missing side does not come into play for
// sizes produced here.
JsonValue sizeValue(const QSizeF& size)
{
    return JsonValue(std::make_shared<JsonMap>(JsonMap {
        { QStringLiteral("width"), real(size.width()) }, { QStringLiteral("height"), real(size.height()) } }));
}

// The four edge keys pair with ElementReader::rect(), which takes 0 for an edge it does not find.
JsonValue rectValue(const PdfRect& rect)
{
    return JsonValue(std::make_shared<JsonMap>(
        JsonMap { { QStringLiteral("llx"), real(rect.llx()) }, { QStringLiteral("lly"), real(rect.lly()) },
            { QStringLiteral("urx"), real(rect.urx()) }, { QStringLiteral("ury"), real(rect.ury()) } }));
}

// Keeps the order of the items. An empty list becomes an empty array and not null, and the reader
// tells the two apart: [] replaces a default, null keeps it.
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

// Integers bypass real(), so they are not turned into doubles. That matters for fillTints, which
// is read back by a check that accepts integers only.
JsonValue integers(const QList<int>& items)
{
    return listValue(items, [](int x) { return JsonValue(x); });
}

JsonValue texts(const QStringList& items)
{
    return textListValue(items);
}

// Keeps the first occurrence of each text and the order in which they first appear: a, b, a gives
// a, b.
QStringList uniqueTexts(const QStringList& items)
{
    QStringList set;
    for (const QString& item : items)
        addUnique(set, item);
    return set;
}

// A field exactly at its default is written as the default is, so the sparse writer may skip it unwritten.
template <typename T> bool same(const T& a, const T& b)
{
    // Exact for plain doubles and for lists of them; lists match only with the same length and
    // equal items in the same order.
    return a == b;
}

// Qt's own == for QPointF is fuzzy: an x of 1e-13 would count as equal to 0, and the field would
// be skipped although it differs. As a non-template, this overload is chosen over the template
// above.
bool same(const QPointF& a, const QPointF& b)
{
    return a.x() == b.x() && a.y() == b.y();
}

// Needed for the same reason as the point overload, since QSizeF's == also tolerates small
// differences.
bool same(const QSizeF& a, const QSizeF& b)
{
    return a.width() == b.width() && a.height() == b.height();
}

// Appends to a vector it does not own, so it must not outlive that vector. Entries end up in the
// order of the add() calls.
struct EntryWriter
{
    std::vector<JsonMap::Entry>& out;
    bool skipDefaults;

    // make runs only if the entry is written, so a skipped field costs no conversion. Passing
    // false for atDefault forces the entry out even when defaults are skipped.
    template <typename Make> void add(const QString& key, bool atDefault, Make make)
    {
        if (!(skipDefaults && atDefault))
            out.emplace_back(key, make());
    }
};

} // namespace

// Starts from a default object and overlays the keys found in the map. A null map gives plain
// defaults, while a value of the wrong kind makes the reader throw, so the caller gets either a
// complete object or an exception.
ElementPropertiesPtr ElementProperties::fromMap(const JsonMapPtr& map, int depth)
{
    auto p = std::make_shared<ElementProperties>();
    if (!map)
        return p;
    // The id is looked up before the fields are read so that any error below can name the element
    // it belongs to.
    ElementReader r(*map, map->value(QStringLiteral("id")).toText());
    // Tested before any field or child is read, so deeply nested input stops here instead of
    // recursing on. A depth equal to MaxDepth is still accepted.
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
    // Takes the text form of whatever value is present instead of calling text(), so a numeric id
    // loads where text() would throw.
    if (const JsonValue* imageId = r.value(QStringLiteral("imageId")))
        p->imageId = imageId->textForm();
    // The 0 fills in a side missing from the object: {"width": 30} gives 30 by 0.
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
    // Here a missing side becomes 50, so {"width": 80} gives 80 by 50. The fallback works only
    // inside a size object; with no size key at all the constructor's value stays.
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
    // The parsed readers also accept numbers given as text, so "1.5" and 1.5 load alike. They are
    // written back as JSON numbers.
    take(p->textAscents, r.parsedReals(QStringLiteral("textAscents")));
    take(p->textDescents, r.parsedReals(QStringLiteral("textDescents")));
    take(p->textInterpolated, r.text(QStringLiteral("textInterpolated")));
    take(p->textPdflib, r.texts(QStringLiteral("textPdflib")));
    take(p->textStatic, r.text(QStringLiteral("textStatic")));
    take(p->textOffsetsX, r.parsedReals(QStringLiteral("textOffsetsX")));
    take(p->textOffsetsY, r.parsedReals(QStringLiteral("textOffsetsY")));
    take(p->textPositions, r.parsedIntegers(QStringLiteral("textPositions")));
    take(p->textWidths, r.parsedReals(QStringLiteral("textWidths")));
    // These two use real(), which tests isReal where number() tests isNumber. Exchanging the calls
    // would change which input is rejected.
    take(p->textComputedOffsetTop, r.real(QStringLiteral("textComputedOffsetTop")));
    take(p->textComputedOffsetBottom, r.real(QStringLiteral("textComputedOffsetBottom")));
    take(p->trimbox, r.rect(QStringLiteral("trimbox")));
    take(p->mediabox, r.rect(QStringLiteral("mediabox")));
    // Bypasses take() to drop repeats on the way in. Writing does not drop them again, so the list
    // has to be kept free of repeats while it is in memory.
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
    // Must come after the id has been read, because the children are parsed with this element's id
    // as the third argument.
    if (const JsonListPtr children = r.list(QStringLiteral("children")))
        p->children = CanvasModel::parsePlumettaElements(*children, depth + 1, p->id);
    take(p->childOrder, r.texts(QStringLiteral("childOrder")));
    return p;
}

// Lists the fields in a fixed order, the same order in which fromMap() reads them. With
// skipDefaults set, fields equal to their default are left out; reading the result restores them,
// because fromMap() starts from the same defaults. A new field needs a take() there and an add()
// here under the same key, or it is lost in a round trip.
std::vector<JsonMap::Entry> ElementProperties::writtenEntries(
    const QList<ElementModel*>& childModels, int depth, bool skipDefaults) const
{
    // The same limit as in fromMap(), checked before any entry or child is built, so a tree too
    // deep to be read back is not written either.
    if (depth > MaxDepth)
        throw PlumettaFormatError(id, QStringLiteral("children"), QStringLiteral("elements nested deeper than %1").arg(MaxDepth));
    // Built once, on the first call that gets this far, and shared by later calls. It must stay
    // unmodified, since it decides what counts as a default.
    static const ElementProperties d;
    std::vector<JsonMap::Entry> m;
    // 63 is the full number of entries: 61 before children, then children and childOrder. 16 is
    // only a starting capacity for the sparse case, and the vector grows past it if needed.
    m.reserve(skipDefaults ? 16 : 63);
    EntryWriter w { m, skipDefaults };
    w.add(QStringLiteral("type"), same(type, d.type), [&] { return JsonValue(ElementTypeExtension::name(type)); });
    // Written even if empty or at its default, so a sparse entry list still says which element it
    // describes.
    w.add(QStringLiteral("id"), false, [&] { return JsonValue(id); });
    w.add(QStringLiteral("name"), same(name, d.name), [&] { return JsonValue(name); });
    w.add(QStringLiteral("angle"), same(angle, d.angle), [&] { return JsonValue(real(angle)); });
    w.add(QStringLiteral("endAngle"), same(endAngle, d.endAngle), [&] { return JsonValue(real(endAngle)); });
    // Colours go out as hex texts because ElementReader::colors() accepts only texts and parses
    // them with ColorExtension::fromHex().
    w.add(QStringLiteral("fillColors"), same(fillColors, d.fillColors), [&] { return JsonValue(listValue(fillColors, [](const QColor& c) { return JsonValue(ColorExtension::toHex(c)); })); });
    w.add(QStringLiteral("fillTints"), same(fillTints, d.fillTints), [&] { return JsonValue(integers(fillTints)); });
    w.add(QStringLiteral("imageClipMode"), same(imageClipMode, d.imageClipMode), [&] { return JsonValue(PlumettaEnums::name(imageClipMode)); });
    w.add(QStringLiteral("imageFit"), same(imageFit, d.imageFit), [&] { return JsonValue(PlumettaEnums::name(imageFit)); });
    w.add(QStringLiteral("imageIsPdf"), same(imageIsPdf, d.imageIsPdf), [&] { return JsonValue(imageIsPdf); });
    w.add(QStringLiteral("imageId"), same(imageId, d.imageId), [&] { return JsonValue(imageId); });
    w.add(QStringLiteral("imageSize"), same(imageSize, d.imageSize), [&] { return JsonValue(sizeValue(imageSize)); });
    w.add(QStringLiteral("imageOffset"), same(imageOffset, d.imageOffset), [&] { return JsonValue(offsetValue(imageOffset)); });
    w.add(QStringLiteral("imageScale"), same(imageScale, d.imageScale), [&] { return JsonValue(real(imageScale)); });
    w.add(QStringLiteral("imageAlpha"), same(imageAlpha, d.imageAlpha), [&] { return JsonValue(imageAlpha); });
    w.add(QStringLiteral("lineMode"), same(lineMode, d.lineMode), [&] { return JsonValue(PlumettaEnums::name(lineMode)); });
    w.add(QStringLiteral("locked"), same(locked, d.locked), [&] { return JsonValue(locked); });
    w.add(QStringLiteral("lockMovementX"), same(lockMovementX, d.lockMovementX), [&] { return JsonValue(lockMovementX); });
    w.add(QStringLiteral("lockMovementY"), same(lockMovementY, d.lockMovementY), [&] { return JsonValue(lockMovementY); });
    w.add(QStringLiteral("lockRotation"), same(lockRotation, d.lockRotation), [&] { return JsonValue(lockRotation); });
    w.add(QStringLiteral("lockScaling"), same(lockScaling, d.lockScaling), [&] { return JsonValue(lockScaling); });
    w.add(QStringLiteral("lockSizing"), same(lockSizing, d.lockSizing), [&] { return JsonValue(lockSizing); });
    w.add(QStringLiteral("offset"), same(offset, d.offset), [&] { return JsonValue(offsetValue(offset)); });
    w.add(QStringLiteral("pageCount"), same(pageCount, d.pageCount), [&] { return JsonValue(pageCount); });
    w.add(QStringLiteral("pageIndex"), same(pageIndex, d.pageIndex), [&] { return JsonValue(pageIndex); });
    w.add(QStringLiteral("positioningDuration"), same(positioningDuration, d.positioningDuration), [&] { return JsonValue(positioningDuration); });
    w.add(QStringLiteral("rotationDuration"), same(rotationDuration, d.rotationDuration), [&] { return JsonValue(rotationDuration); });
    w.add(QStringLiteral("size"), same(size, d.size), [&] { return JsonValue(sizeValue(size)); });
    w.add(QStringLiteral("spacing"), same(spacing, d.spacing), [&] { return JsonValue(real(spacing)); });
    w.add(QStringLiteral("startAngle"), same(startAngle, d.startAngle), [&] { return JsonValue(real(startAngle)); });
    w.add(QStringLiteral("radius"), same(radius, d.radius), [&] { return JsonValue(real(radius)); });
    w.add(QStringLiteral("scale"), same(scale, d.scale), [&] { return JsonValue(real(scale)); });
    w.add(QStringLiteral("scaleDuration"), same(scaleDuration, d.scaleDuration), [&] { return JsonValue(scaleDuration); });
    w.add(QStringLiteral("strokeCap"), same(strokeCap, d.strokeCap), [&] { return JsonValue(PlumettaEnums::name(strokeCap)); });
    w.add(QStringLiteral("strokeColor"), same(strokeColor, d.strokeColor), [&] { return JsonValue(ColorExtension::toHex(strokeColor)); });
    w.add(QStringLiteral("strokeTint"), same(strokeTint, d.strokeTint), [&] { return JsonValue(strokeTint); });
    w.add(QStringLiteral("strokeWidth"), same(strokeWidth, d.strokeWidth), [&] { return JsonValue(real(strokeWidth)); });
    w.add(QStringLiteral("text"), same(text, d.text), [&] { return JsonValue(text); });
    w.add(QStringLiteral("textAlign"), same(textAlign, d.textAlign), [&] { return JsonValue(PlumettaEnums::name(textAlign)); });
    w.add(QStringLiteral("textAscents"), same(textAscents, d.textAscents), [&] { return JsonValue(reals(textAscents)); });
    w.add(QStringLiteral("textDescents"), same(textDescents, d.textDescents), [&] { return JsonValue(reals(textDescents)); });
    w.add(QStringLiteral("textInterpolated"), same(textInterpolated, d.textInterpolated), [&] { return JsonValue(textInterpolated); });
    w.add(QStringLiteral("textPdflib"), same(textPdflib, d.textPdflib), [&] { return JsonValue(texts(textPdflib)); });
    w.add(QStringLiteral("textStatic"), same(textStatic, d.textStatic), [&] { return JsonValue(textStatic); });
    w.add(QStringLiteral("textOffsetsX"), same(textOffsetsX, d.textOffsetsX), [&] { return JsonValue(reals(textOffsetsX)); });
    w.add(QStringLiteral("textOffsetsY"), same(textOffsetsY, d.textOffsetsY), [&] { return JsonValue(reals(textOffsetsY)); });
    w.add(QStringLiteral("textPositions"), same(textPositions, d.textPositions), [&] { return JsonValue(integers(textPositions)); });
    w.add(QStringLiteral("textWidths"), same(textWidths, d.textWidths), [&] { return JsonValue(reals(textWidths)); });
    w.add(QStringLiteral("textComputedOffsetTop"), same(textComputedOffsetTop, d.textComputedOffsetTop), [&] { return JsonValue(real(textComputedOffsetTop)); });
    w.add(QStringLiteral("textComputedOffsetBottom"), same(textComputedOffsetBottom, d.textComputedOffsetBottom), [&] { return JsonValue(real(textComputedOffsetBottom)); });
    w.add(QStringLiteral("trimbox"), same(trimbox, d.trimbox), [&] { return JsonValue(rectValue(trimbox)); });
    w.add(QStringLiteral("mediabox"), same(mediabox, d.mediabox), [&] { return JsonValue(rectValue(mediabox)); });
    w.add(QStringLiteral("usedColors"), same(usedColors, d.usedColors), [&] { return JsonValue(texts(usedColors)); });
    w.add(QStringLiteral("usedFonts"), same(usedFonts, d.usedFonts), [&] { return JsonValue(texts(usedFonts)); });
    w.add(QStringLiteral("useTrimbox"), same(useTrimbox, d.useTrimbox), [&] { return JsonValue(useTrimbox); });
    w.add(QStringLiteral("verticalAlignment"), same(verticalAlignment, d.verticalAlignment), [&] { return JsonValue(PlumettaEnums::name(verticalAlignment)); });
    w.add(QStringLiteral("withAspectRatio"), same(withAspectRatio, d.withAspectRatio), [&] { return JsonValue(withAspectRatio); });
    w.add(QStringLiteral("withMove"), same(withMove, d.withMove), [&] { return JsonValue(withMove); });
    w.add(QStringLiteral("withRotate"), same(withRotate, d.withRotate), [&] { return JsonValue(withRotate); });
    w.add(QStringLiteral("withSelect"), same(withSelect, d.withSelect), [&] { return JsonValue(withSelect); });
    w.add(QStringLiteral("withSize"), same(withSize, d.withSize), [&] { return JsonValue(withSize); });
    // This local list hides the member of the same name. The children written are the models
    // passed in, not the parsed properties that fromMap() stored, so a caller that passes an empty
    // list writes no children.
    auto children = std::make_shared<JsonList>();
    children->reserve(childModels.size());
    for (const ElementModel* child : childModels)
        children->append(JsonValue(child->toMap(depth + 1)));
    // Added directly and not through the writer, so the key is present even when the list is empty
    // and defaults are skipped.
    m.emplace_back(QStringLiteral("children"), JsonValue(children));
    w.add(QStringLiteral("childOrder"), same(childOrder, d.childOrder), [&] { return JsonValue(texts(childOrder)); });
    return m;
}

// Collects the entries into a map, leaving skipDefaults at its declared default. Each pointer in
// childModels must be valid, as its toMap() is called for the nested maps.
JsonMapPtr ElementProperties::toMap(const QList<ElementModel*>& childModels, int depth) const
{
    auto map = std::make_shared<JsonMap>();
    map->reserve(63);
    // The loop keeps the returned vector alive until it ends, so the values can be moved out of it
    // instead of copied.
    for (auto& [key, value] : writtenEntries(childModels, depth))
        map->insert(key, std::move(value));
    return map;
}

// Gives the entries of an untouched element without children, for comparison with written ones.
// They include the id and an empty children array, which writtenEntries() adds in any case.
const std::vector<JsonMap::Entry>& ElementProperties::defaultEntries()
{
    // Computed on the first call and kept until the program ends, so the returned reference stays
    // valid. Callers share this one vector.
    static const std::vector<JsonMap::Entry> reference = ElementProperties().writtenEntries({});
    return reference;
}
