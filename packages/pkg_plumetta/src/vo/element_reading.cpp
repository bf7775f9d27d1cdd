/*
 * Looks up typed values in one element's JSON map and reports bad ones as a PlumettaFormatError
 * carrying the element's id and the key. value() treats a missing key and a null alike, and
 * checked() adds a kind test on top; most readers go through it. Absence comes back as an empty
 * optional or null pointer so the caller can choose a default, while a value of the wrong kind
 * throws. The list readers reject the whole list on the first bad item.
 */
#include "vo/element_reading.h"

#include "pkg_core_vantle/extensions/color_extension.h"

#include <stdexcept>

// The pointer leads into the map itself, so it must not be used after the map is gone or changed.
const JsonValue* ElementReader::value(const QString& key) const
{
    const JsonValue* found = m_map.find(key);
    return found && !found->isNull() ? found : nullptr;
}

// Does not return. The readers rely on that: after calling it they go on as if the value were
// good.
void ElementReader::fail(const QString& key, const QString& problem) const
{
    throw PlumettaFormatError(m_id, key, problem);
}

namespace {

// Names the kind that was found, not the value itself.
QString expected(const char* what, const JsonValue& value)
{
    return QStringLiteral("expected ") + QLatin1StringView(what) + QStringLiteral(", found ")
        + JsonValue::kindName(value.kind());
}

} // namespace

// The test is a pointer to one of JsonValue's kind checks. A null result means absent, so callers
// have to test for it before dereferencing; a non-null result has passed the check.
const JsonValue* ElementReader::checked(const QString& key, bool (JsonValue::*test)() const noexcept, const char* what) const
{
    const JsonValue* v = value(key);
    if (v && !(v->*test)())
        fail(key, expected(what, *v));
    return v;
}

std::optional<QString> ElementReader::text(const QString& key) const
{
    const JsonValue* v = checked(key, &JsonValue::isString, "a text");
    return v ? std::optional(v->toText()) : std::nullopt;
}

std::optional<bool> ElementReader::boolean(const QString& key) const
{
    const JsonValue* v = checked(key, &JsonValue::isBool, "a boolean");
    return v ? std::optional(v->toBool()) : std::nullopt;
}

std::optional<double> ElementReader::number(const QString& key) const
{
    const JsonValue* v = checked(key, &JsonValue::isNumber, "a number");
    return v ? std::optional(v->toDouble()) : std::nullopt;
}

std::optional<double> ElementReader::real(const QString& key) const
{
    const JsonValue* v = checked(key, &JsonValue::isReal, "a real");
    return v ? std::optional(v->toDouble()) : std::nullopt;
}

// The value is fetched as 64 bits and compared with the range of int before the cast, so
// 3000000000 throws instead of wrapping to another number.
std::optional<int> ElementReader::integer(const QString& key) const
{
    const JsonValue* v = checked(key, &JsonValue::isInteger, "an integer");
    if (!v)
        return std::nullopt;
    const qint64 n = v->toInteger();
    if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
        fail(key, QStringLiteral("integer out of range"));
    return int(n);
}

JsonListPtr ElementReader::list(const QString& key) const
{
    const JsonValue* v = checked(key, &JsonValue::isList, "an array");
    return v ? v->toList() : nullptr;
}

JsonMapPtr ElementReader::object(const QString& key) const
{
    const JsonValue* v = checked(key, &JsonValue::isMapLike, "an object");
    return v ? v->toMap() : nullptr;
}

// Reads one number from a nested object, with fallback for a missing or null entry. Errors join
// both keys, as in offset.dx, to show which part was wrong.
double ElementReader::member(
    const QString& key, const JsonMap& object, const QString& member, double fallback, bool realsOnly) const
{
    const JsonValue* v = object.find(member);
    if (!v || v->isNull())
        return fallback;
    if (realsOnly ? !v->isReal() : !v->isNumber())
        fail(key + QLatin1Char('.') + member, expected(realsOnly ? "a real" : "a number", *v));
    return v->toDouble();
}

// A missing object gives no value at all, but a missing coordinate gives 0: {"dx": 3} becomes (3,
// 0).
std::optional<QPointF> ElementReader::offset(const QString& key, bool realsOnly) const
{
    const JsonMapPtr o = object(key);
    if (!o)
        return std::nullopt;
    return QPointF(member(key, *o, QStringLiteral("dx"), 0, realsOnly), member(key, *o, QStringLiteral("dy"), 0, realsOnly));
}

// The caller chooses the value for a missing side, and the same one serves width and height.
std::optional<QSizeF> ElementReader::size(const QString& key, double fallback) const
{
    const JsonMapPtr o = object(key);
    if (!o)
        return std::nullopt;
    return QSizeF(member(key, *o, QStringLiteral("width"), fallback), member(key, *o, QStringLiteral("height"), fallback));
}

std::optional<PdfRect> ElementReader::rect(const QString& key) const
{
    const JsonMapPtr o = object(key);
    if (!o)
        return std::nullopt;
    return PdfRect(member(key, *o, QStringLiteral("llx"), 0), member(key, *o, QStringLiteral("lly"), 0),
        member(key, *o, QStringLiteral("urx"), 0), member(key, *o, QStringLiteral("ury"), 0));
}

// Turns an exception from the colour parser into a format error, so the message names the element,
// the key and the text that failed.
QColor ElementReader::parseColor(const QString& key, const QString& text) const
{
    try {
        return ColorExtension::fromHex(text);
    } catch (const std::exception&) {
        fail(key, QStringLiteral("not a colour: \"") + text + QLatin1Char('"'));
    }
}

std::optional<QColor> ElementReader::color(const QString& key) const
{
    const std::optional<QString> t = text(key);
    if (!t)
        return std::nullopt;
    return parseColor(key, *t);
}

// An empty array yields an empty list, not an empty optional, so it replaces a default instead of
// keeping it. The other list readers below do the same.
std::optional<QList<QColor>> ElementReader::colors(const QString& key) const
{
    const JsonListPtr l = list(key);
    if (!l)
        return std::nullopt;
    QList<QColor> result;
    result.reserve(l->size());
    for (const JsonValue& member : *l) {
        if (!member.isString())
            fail(key, expected("colour texts", member));
        result.append(parseColor(key, member.toText()));
    }
    return result;
}

std::optional<QStringList> ElementReader::texts(const QString& key) const
{
    const JsonListPtr l = list(key);
    if (!l)
        return std::nullopt;
    QStringList result;
    result.reserve(l->size());
    for (const JsonValue& member : *l) {
        if (!member.isString())
            fail(key, expected("texts", member));
        result.append(member.toText());
    }
    return result;
}

// Takes JSON integers only; the text "12" is rejected here but accepted by parsedIntegers().
std::optional<QList<int>> ElementReader::integers(const QString& key) const
{
    const JsonListPtr l = list(key);
    if (!l)
        return std::nullopt;
    QList<int> result;
    result.reserve(l->size());
    for (const JsonValue& member : *l) {
        if (!member.isInteger())
            fail(key, expected("integers", member));
        result.append(int(member.toInteger()));
    }
    return result;
}

std::optional<QList<double>> ElementReader::parsedReals(const QString& key) const
{
    const JsonListPtr l = list(key);
    if (!l)
        return std::nullopt;
    QList<double> result;
    result.reserve(l->size());
    for (const JsonValue& member : *l) {
        bool ok = false;
        const double v = member.isNumber() ? (ok = true, member.toDouble()) : member.textForm().toDouble(&ok);
        if (!ok)
            fail(key, QStringLiteral("not a number: ") + member.textForm());
        result.append(v);
    }
    return result;
}

std::optional<QList<int>> ElementReader::parsedIntegers(const QString& key) const
{
    const JsonListPtr l = list(key);
    if (!l)
        return std::nullopt;
    QList<int> result;
    result.reserve(l->size());
    for (const JsonValue& member : *l) {
        bool ok = false;
        // Even numbers take the way through text here. toInt() reports failure for fractions such
        // as "1.5" and for values outside int, so both throw.
        const int v = member.textForm().toInt(&ok);
        if (!ok)
            fail(key, QStringLiteral("not an integer: ") + member.textForm());
        result.append(v);
    }
    return result;
}

// Compares with case and searches the list from the start, so the cost grows with its length. New
// texts go to the end, which keeps the order of first appearance.
void addUnique(QStringList& set, const QString& text)
{
    if (!set.contains(text))
        set.append(text);
}
