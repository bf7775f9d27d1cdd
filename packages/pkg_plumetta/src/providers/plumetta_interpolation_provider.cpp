/*
 * Fills ${key} fields in a text with values from a JSON map, optionally followed by a bracket that
 * slices the value or gives a fallback, as in ${name[0,3]}. doInterpolate runs _replaceField over
 * all keys, repeatedly, because an inserted value may hold fields of its own. Values are escaped
 * for markup as they go in, while fallback texts are inserted as written.
 */
#include "pkg_plumetta/providers/plumetta_interpolation_provider.h"

#include "pkg_core/extensions/string_extension.h"
#include "pkg_core/vo/json_object_v2.h"

#include <QRegularExpression>

#include <limits>

namespace {

const QChar kSoftHyphen(0x00AD);

// Null becomes an empty text, which lets a fallback in the field's bracket take over.
QString valueText(const JsonValue& value)
{
    switch (value.kind()) {
    case JsonValue::Kind::Null:
        return {};
    case JsonValue::Kind::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case JsonValue::Kind::Integer:
        return QString::number(value.toInteger());
    case JsonValue::Kind::Real:
        return JsonObjectV2::realToText(value.toDouble());
    default:
        return value.textForm();
    }
}

QString escaped(const QString& text)
{
    QString result;
    result.reserve(text.size());
    // One pass over the characters, so the ampersand of an entity just written is not escaped
    // again.
    for (const QChar c : text) {
        if (c == u'&')
            result += QStringLiteral("&amp;");
        else if (c == u'<')
            result += QStringLiteral("&lt;");
        else if (c == u'>')
            result += QStringLiteral("&gt;");
        else
            result += c;
    }
    return result;
}

std::optional<qsizetype> numeric(const QString& argument)
{
    static const QRegularExpression pattern(QStringLiteral("^-?[0-9]+$"));
    if (!pattern.match(argument).hasMatch())
        return std::nullopt;
    bool ok = false;
    const qlonglong n = argument.toLongLong(&ok);
    // Digits too long for 64 bits still mean a very far position. Half the limit keeps the sign
    // and leaves room to add a length without overflow.
    if (!ok)
        return argument.startsWith(u'-') ? std::numeric_limits<qsizetype>::min() / 2
                                         : std::numeric_limits<qsizetype>::max() / 2;
    return qsizetype(n);
}

} // namespace

QString PlumettaInterpolationProvider::doInterpolate(QObject*, const QString& text, const JsonMap& data) const
{
    QString result = text;
    // A field whose key is not in the data never disappears, so the pass limit is what ends the
    // loop for it, and for values that refer to each other.
    for (int pass = 0; pass < MaxPasses && result.contains(QStringLiteral("${")); ++pass) {
        for (const auto& [key, value] : data) {
            Q_UNUSED(value)
            result = _replaceField(key, data, result);
        }
    }
    // Runs last and over the whole text, so double hyphens that came in with a value become soft
    // hyphens too.
    return result.replace(QStringLiteral("--"), QString(kSoftHyphen));
}

QString PlumettaInterpolationProvider::_replaceField(const QString& key, const JsonMap& data, const QString& text)
{
    const QString token = QStringLiteral("${") + key + QLatin1Char('}');
    QString result = text;
    qsizetype position = 0;
    while (position < result.size()) {
        const qsizetype at = result.indexOf(token, position);
        if (at < 0)
            break;
        const QString before = result.left(at);
        QString after = result.mid(at + token.size());
        // The raw value is kept for slicing and escaped afterwards; a slice thus counts real
        // characters and cannot cut an entity in two.
        const QString v = valueText(data.value(key));
        QString replacement = escaped(v);
        // The bracket must follow the field directly. Without a closing bracket, the text after
        // the field stays as it is.
        const qsizetype close = after.startsWith(u'[') ? after.indexOf(u']') : -1;
        if (close > 0) {
            // Splitting always yields at least one item, even for [], so arguments[0] exists.
            const QStringList arguments = after.mid(1, close - 1).split(u',');
            after = after.mid(close + 1);
            const std::optional<qsizetype> first = numeric(arguments[0]);
            const std::optional<qsizetype> second = arguments.size() > 1 ? numeric(arguments[1]) : std::nullopt;
            QString h = v;
            if (arguments.size() >= 2 && first && second)
                h = stringSlice(v, *first, *second);
            else if ((arguments.size() == 1 || arguments.size() == 2) && first)
                h = stringSlice(v, *first);
            const bool sliced = h != v && !h.isEmpty();
            switch (arguments.size()) {
            case 1:
                // A number selects a slice, even an empty one. Any other argument is a fallback:
                // ${name['unknown']} gives the name, or unknown if the name is empty.
                replacement = first || !h.isEmpty() ? escaped(h) : _stripQuotes(arguments[0]);
                break;
            case 2:
            case 3:
                // For an empty value, [0,3,'n/a'] leaves nothing to slice, and the last argument
                // is inserted without its quotes.
                replacement = sliced ? escaped(h) : _stripQuotes(arguments.last());
                break;
            default:
                replacement = escaped(h);
                break;
            }
        }
        result = before + replacement + after;
        // Continues behind the inserted text, so a value containing its own field cannot loop
        // forever here.
        position = before.size() + replacement.size();
    }
    return result;
}

QString PlumettaInterpolationProvider::_stripQuotes(const QString& text)
{
    // The length check stops a lone quote from counting as both the opening and the closing one.
    if (text.size() >= 2
        && ((text.startsWith(u'\'') && text.endsWith(u'\'')) || (text.startsWith(u'"') && text.endsWith(u'"'))))
        return text.mid(1, text.size() - 2);
    return text;
}
