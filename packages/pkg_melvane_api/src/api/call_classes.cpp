/*
 * Reads lists out of JSON objects, giving an empty list where the key holds none.
 */
#include "pkg_melvane_api/api/call_classes.h"

namespace CallClasses {

JsonListPtr listCopy(const JsonObjectV2& json, const QString& key)
{
    const JsonValue value = json[key];
    // Copied into a new list, so adding to it leaves the one in json alone.
    if (value.isList())
        return std::make_shared<JsonList>(*value.as<JsonListPtr>());
    return std::make_shared<JsonList>();
}

QList<qint64> integers(const JsonObjectV2& json, const QString& key)
{
    QList<qint64> values;
    const JsonValue value = json[key];
    if (!value.isList())
        return values;
    for (const JsonValue& item : *value.as<JsonListPtr>()) {
        // Other items are dropped without a gap, so [1, "a", 3] gives [1, 3].
        if (item.isInteger())
            values.append(item.toInteger());
    }
    return values;
}

} // namespace CallClasses
