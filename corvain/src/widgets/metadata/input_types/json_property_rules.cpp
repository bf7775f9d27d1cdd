/*
 * Reduces a field's object to a list of keys, and picks values out of an object by paths, giving
 * both as text. _itemValue takes its key list from settingText and its object from
 * _transformValue, while queryValues runs each path and hands the result to resultText. Both split
 * their lists with the same helper, and no state is kept between calls.
 */
#include "widgets/metadata/input_types/json_property_rules.h"

#include "widgets/metadata/metadata_field_rules.h"

#include "pkg_core/extensions/core_functions.h"

#include <QStringList>

namespace JsonPropertyRules {

namespace {

// Entries are neither trimmed nor dropped when empty: "a, b;" gives "a", " b" and "". The list is
// passed by value, so the replacement does not touch the caller's text.
QStringList splitList(QString list)
{
    return list.replace(u',', u';').split(u';');
}

} // namespace

QString indentedIfJson(const QString& text)
{
    if (!looksLikeJson(text))
        return text;
    try {
        // An exception from parsing or writing leaves the text as it came.
        return JsonObjectV2(JsonObjectV2::fromJsonString(text).heldValue()).toString(2);
    } catch (const std::exception&) {
        return text;
    }
}

QString settingText(DatabaseObject definition, const QString& key)
{
    try {
        const JsonValue value = definition.settings()[key];
        return value.isNull() ? QString() : MetadataFieldRules::valueText(value);
    } catch (const std::exception&) {
        return {};
    }
}

QString _transformValue(const JsonValue& value)
{
    try {
        if (value.isMapLike())
            return JsonObjectV2(value).toString();
    } catch (const std::exception&) {
        return QStringLiteral("{}");
    }
    const QString text = MetadataFieldRules::valueText(value);
    // Only the first character is tested here; the parsing is left to _itemValue.
    return text.startsWith(u'{') ? text : QStringLiteral("{}");
}

QString _itemValue(const DatabaseObject& record, DatabaseObject definition)
{
    const QString keyList = settingText(definition, QStringLiteral("defaultValue"));
    if (keyList.isEmpty())
        return {};
    const QStringList keys = splitList(keyList);
    const QString source = _transformValue(MetadataFieldRules::displayValue(record, definition));
    JsonObjectV2 object = JsonObjectV2::fromJsonString(source);
    // A source that yields no map becomes an empty object, so that there is a map to filter and
    // the result is still an object's text.
    if (!object.heldMap())
        object = JsonObjectV2();
    // Keys must match exactly. With "a;c" listed, {"a":1,"b":2} becomes {"a":1}: b is removed, and
    // c is not added.
    object.removeWhere([&keys](const QString& key, const JsonValue&) { return !keys.contains(key); });
    try {
        return object.toString();
    } catch (const std::exception&) {
        return QStringLiteral("{}");
    }
}

QString resultText(const JsonValue& value)
{
    if (value.isString())
        return value.toText();
    if (value.isList()) {
        QStringList items;
        // Items go through this method again, so inner lists keep their brackets: [1, ["x", 2]]
        // gives "[1, [x, 2]]".
        for (const JsonValue& item : *value.toList())
            items.append(resultText(item));
        return u'[' + items.join(QStringLiteral(", ")) + u']';
    }
    try {
        if (value.isMapLike())
            return JsonObjectV2(value).toString();
        return value.textForm();
    } catch (const std::exception&) {
        return {};
    }
}

QString queryValues(const JsonObjectV2& source, const QString& paths)
{
    QStringList found;
    for (const QString& path : splitList(paths)) {
        std::optional<JsonValue> value;
        try {
            value = source.doQuery<JsonValue>(path);
        } catch (const std::exception&) {
            continue;
        }
        if (!value || value->isNull())
            continue;
        const QString text = resultText(*value);
        // An empty string is dropped here, but an empty list has the text "[]" and stays.
        if (!text.isEmpty())
            found.append(text);
    }
    return found.join(QStringLiteral(", "));
}

} // namespace JsonPropertyRules
