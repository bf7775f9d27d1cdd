/*
 * Builds ElementProperties from Fabric-style JSON objects and turns text with per-character styles
 * into nested tag markup. fromFabric() renames, inverts and scales keys, sets fixed fallbacks for
 * absent ones and goes into nested objects through CanvasModel. parseFabricText() walks the text
 * once, tracking line and column to look up the style of each character. Its list of open tags and
 * its on array describe the same state and must change together, which the open and close lambdas
 * take care of.
 */
#include "pkg_plumetta/vo/element_properties.h"

#include "pkg_colors/models/rgb.h"
#include "pkg_core/extensions/double_extension.h"
#include "pkg_core/vo/json_object_v2.h"
#include "pkg_core_vantle/extensions/color_extension.h"
#include "pkg_plumetta/models/canvas_model.h"
#include "vo/element_reading.h"

#include <QHash>
#include <QSet>

#include <array>

namespace {

constexpr double kMillimetresToPoints = 2.834645669291339;

QColor legacyColor(const QString& text)
{
    return RgbExtension::toColor(RGB::fromString(text));
}

// Works in a single pass, so the ampersand of an entity it has just added is not escaped again:
// a<b&c becomes a&lt;b&amp;c. The double quote is included because openTag() puts the result
// inside a quoted attribute.
QString escapedMarkup(QStringView text)
{
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '&':
            result += QStringLiteral("&amp;");
            break;
        case '<':
            result += QStringLiteral("&lt;");
            break;
        case '>':
            result += QStringLiteral("&gt;");
            break;
        case '"':
            result += QStringLiteral("&quot;");
            break;
        default:
            result += c;
        }
    }
    return result;
}

// Builds only the opening half, for instance <ff value="Roboto">; the caller has to write the
// matching end tag.
QString openTag(const char* name, const QString& value)
{
    return QLatin1Char('<') + QLatin1StringView(name) + QStringLiteral(" value=\"") + escapedMarkup(value)
        + QStringLiteral("\">");
}

// The values serve as indexes into kTags, on, closeIf and openIf, so those arrays must list the
// styles in this order. FlagCount has to stay last because it gives their size.
enum Flag
{
    Bold,
    Italic,
    Underline,
    Overline,
    Strike,
    Superscript,
    Subscript,
    FlagCount
};

// closing order of the style tags
constexpr std::array<Flag, FlagCount> kCloseOrder { Subscript, Superscript, Strike, Overline, Underline, Italic, Bold };
constexpr std::array<const char*, FlagCount> kTags { "b", "i", "u", "o", "s", "sup", "sub" };

} // namespace

// The object must not be null, as it is dereferenced at once, unlike in fromMap(). Fallbacks given
// here replace the constructor's defaults, and fields not set here, such as type, keep theirs.
ElementPropertiesPtr ElementProperties::fromFabric(const JsonMapPtr& object, int depth)
{
    auto p = std::make_shared<ElementProperties>();
    ElementReader r(*object, object->value(QStringLiteral("id")).textForm());
    if (depth > MaxDepth)
        r.fail(QStringLiteral("objects"), QStringLiteral("objects nested deeper than %1").arg(MaxDepth));
    // The id from the source survives only as the name, while the element gets a fresh UUID.
    // Errors still quote the source id, which is the one found in the input.
    if (const JsonValue* legacyId = r.value(QStringLiteral("id")))
        p->name = legacyId->textForm();
    p->id = CanvasModel::uuidFactory().newUuid();
    p->angle = r.number(QStringLiteral("angle")).value_or(0);
    p->fillColors = { legacyColor(r.text(QStringLiteral("fill")).value_or(QStringLiteral("transparent"))) };
    p->lockMovementX = r.boolean(QStringLiteral("lockMovementX")).value_or(false);
    p->lockMovementY = r.boolean(QStringLiteral("lockMovementY")).value_or(false);
    p->lockRotation = r.boolean(QStringLiteral("lockRotation")).value_or(false);
    p->lockScaling = r.boolean(QStringLiteral("lockScalingX")).value_or(false);
    // The meaning is inverted: selectable false gives locked true, and a missing key counts as
    // selectable and so gives an unlocked element.
    p->locked = !r.boolean(QStringLiteral("selectable")).value_or(true);
    p->offset = QPointF(r.number(QStringLiteral("left")).value_or(0), r.number(QStringLiteral("top")).value_or(0));
    // rx wins if both radii are present, and ry is used only when rx is absent or null.
    const QString radiusKey = r.value(QStringLiteral("rx")) ? QStringLiteral("rx") : QStringLiteral("ry");
    if (const JsonValue* radius = r.value(radiusKey)) {
        bool ok = false;
        // Accepts a number or a text holding one. With the factor 0.1 below, both 25 and "25" give
        // a radius of 2.5; other text throws.
        const double value = radius->isNumber() ? (ok = true, radius->toDouble()) : radius->textForm().toDouble(&ok);
        if (!ok)
            r.fail(radiusKey, QStringLiteral("not a number: ") + radius->textForm());
        p->radius = value * 0.1;
    }
    // One factor stands for both axes: scaleX if present, otherwise scaleY, otherwise 1.
    p->scale = r.number(r.value(QStringLiteral("scaleX")) ? QStringLiteral("scaleX") : QStringLiteral("scaleY"))
                   .value_or(1);
    p->size = QSizeF(
        r.number(QStringLiteral("width")).value_or(50), r.number(QStringLiteral("height")).value_or(50));
    if (const std::optional<StrokeCap> cap
        = r.enumeration<StrokeCap>(QStringLiteral("strokeLineCap"), PlumettaEnums::fromName<StrokeCap>))
        p->strokeCap = *cap;
    p->strokeColor = legacyColor(r.text(QStringLiteral("stroke")).value_or(QStringLiteral("transparent")));
    p->strokeWidth = r.number(QStringLiteral("strokeWidth")).value_or(0) * 0.1;
    p->withAspectRatio = r.boolean(QStringLiteral("withAspectRatio")).value_or(false);
    p->withMove = r.boolean(QStringLiteral("withMove")).value_or(true);
    p->withRotate = r.boolean(QStringLiteral("withRotate")).value_or(true);
    p->withSelect = r.boolean(QStringLiteral("withSelect")).value_or(true);
    p->withSize = r.boolean(QStringLiteral("withSize")).value_or(true);
    p->rotationDuration = 200;
    p->scaleDuration = 200;
    if (const JsonListPtr objects = r.list(QStringLiteral("objects")))
        p->children = CanvasModel::parseFabricElements(*object, *objects, depth + 1);
    return p;
}

// Produces span, ff, fs and fg tags around the whole text, with style tags opened and closed
// inside as the character styles change. The styles object is looked up first by line number and
// then by column, both counted from 0.
QString ElementProperties::parseFabricText(const QString& text, const JsonMap& object)
{
    ElementReader r(object, object.value(QStringLiteral("id")).textForm());
    QSet<int> lineStarts;
    if (const std::optional<QList<int>> starts = r.integers(QStringLiteral("_textLines")))
        lineStarts = QSet<int>(starts->cbegin(), starts->cend());
    const JsonMapPtr styles = r.object(QStringLiteral("styles"));

    const QString family = r.text(QStringLiteral("fontFamily")).value_or(QStringLiteral("Roboto"));
    QString font = QStringLiteral("Roboto");
    // The first family in the list whose name occurs in the requested one wins, so the order of
    // the list matters. Without a match Roboto stays.
    for (const QString& candidate : CanvasModel::fontFamilies()) {
        if (family.contains(candidate)) {
            font = candidate;
            break;
        }
    }
    double size = DoubleExtension::toPrecision(
        r.number(QStringLiteral("fontSize")).value_or(14) * 0.1 / kMillimetresToPoints, 1);
    // A result under 1 is replaced by 14. A missing fontSize gives 14 * 0.1 / 2.8346, about 0.49,
    // and so ends up at 14.
    if (size < 1)
        size = 14;
    const QColor color = legacyColor(r.text(QStringLiteral("fill")).value_or(QStringLiteral("black")));

    QString markup = QStringLiteral("<span>") + openTag("ff", font) + openTag("fs", JsonObjectV2::realToText(size))
        + openTag("fg", ColorExtension::toHex(color));
    std::array<bool, FlagCount> on {};
    // The open tags, innermost last: the markup reader takes only tags that close the innermost one, so a tag that
    // closes below others closes them too and opens them again.
    QList<Flag> opened;
    auto write = [&](Flag flag, bool opening) {
        markup += (opening ? QStringLiteral("<") : QStringLiteral("</")) + QLatin1StringView(kTags[flag])
            + QLatin1Char('>');
    };
    // With bold and then italic open, closing bold writes </i></b> and then <i>, leaving only
    // italic in the list. The on entry of a reopened tag is not touched, since that style never
    // stopped.
    auto close = [&](Flag flag) {
        const qsizetype at = opened.indexOf(flag);
        if (at < 0)
            return;
        for (qsizetype i = opened.size() - 1; i >= at; --i)
            write(opened.at(i), false);
        // Copied before the list is cut, because these tags have to be reopened afterwards in
        // their old order.
        const QList<Flag> above = opened.mid(at + 1);
        opened.resize(at);
        for (const Flag again : above) {
            write(again, true);
            opened.append(again);
        }
        on[flag] = false;
    };
    auto open = [&](Flag flag) {
        write(flag, true);
        opened.append(flag);
        on[flag] = true;
    };
    int line = 0;
    int column = 0;
    for (qsizetype j = 0; j < text.size(); ++j) {
        if (lineStarts.contains(int(j))) {
            column = 0;
            ++line;
        }
        // A line without an entry skips the whole style step, so tags that are open stay open
        // through it.
        const JsonValue* lineStyles = styles ? styles->find(QString::number(line)) : nullptr;
        if (lineStyles && !lineStyles->isNull()) {
            if (!lineStyles->isMapLike())
                r.fail(QStringLiteral("styles"), QStringLiteral("line %1 is no object").arg(line));
            const JsonValue style = lineStyles->toMap()->value(QString::number(column));
            if (!style.isNull()) {
                if (!style.isMapLike())
                    r.fail(QStringLiteral("styles"), QStringLiteral("line %1, column %2 is no object").arg(line).arg(column));
                const JsonMapPtr s = style.toMap();
                ElementReader sr(*s, r.elementId());
                const double deltaY = sr.number(QStringLiteral("deltaY")).value_or(0);
                // Only the exact text bold counts, so a numeric weight leaves the character
                // unbolded.
                const bool bold = s->value(QStringLiteral("fontWeight")).textForm() == QStringLiteral("bold");
                const bool italic = s->value(QStringLiteral("fontStyle")).textForm() == QStringLiteral("italic");
                const bool underline = s->value(QStringLiteral("underline")).toBool() && s->value(QStringLiteral("underline")).isBool();
                const bool overline = s->value(QStringLiteral("overline")).toBool() && s->value(QStringLiteral("overline")).isBool();
                const bool strike = s->value(QStringLiteral("linethrough")).toBool() && s->value(QStringLiteral("linethrough")).isBool();
                // A negative deltaY means superscript, a positive one subscript. Zero or a missing
                // value closes both, and a change of sign closes one before the other opens.
                const std::array<bool, FlagCount> closeIf { !bold, !italic, !underline, !overline, !strike, deltaY >= 0,
                    deltaY <= 0 };
                // Closing comes before opening, so new tags are not closed and reopened for
                // nothing. The order is the reverse of the opening loop, so tags opened at one
                // character close innermost first.
                for (const Flag flag : kCloseOrder) {
                    if (on[flag] && closeIf[flag])
                        close(flag);
                }
                const std::array<bool, FlagCount> openIf { bold, italic, underline, overline, strike, deltaY < 0,
                    deltaY > 0 };
                for (int flag = 0; flag < FlagCount; ++flag) {
                    if (!on[flag] && openIf[flag])
                        open(Flag(flag));
                }
            } else {
                // A character without a style entry on a styled line is plain, so the styles
                // carried over from the previous character end here.
                for (const Flag flag : kCloseOrder) {
                    if (on[flag])
                        close(flag);
                }
            }
        }
        markup += escapedMarkup(QStringView(text).mid(j, 1));
        ++column;
    }
    // A style that runs to the last character still closes before the text does.
    while (!opened.isEmpty())
        write(opened.takeLast(), false);
    markup += QStringLiteral("</fg></fs></ff></span>");
    qCInfo(lcCanvasModel).noquote() << markup;
    return markup;
}
