/*
 * Stores C++ lists as JSON lists in the parameters under a key.
 */
#include "pkg_melvane_api/api/parameters.h"

QStringList Parameters::set(const QString& key, QStringList value)
{
    auto list = std::make_shared<JsonList>();
    for (const QString& text : value)
        list->append(JsonValue(text));
    // An empty list is stored too, as an empty JSON list.
    m_json.put(key, JsonValue(list));
    return value;
}

QList<JsonObjectV2> Parameters::set(const QString& key, QList<JsonObjectV2> value)
{
    auto list = std::make_shared<JsonList>();
    for (const JsonObjectV2& object : value)
        list->append(JsonValue(object));
    m_json.put(key, JsonValue(list));
    // Handed back so that the caller can use it in the same expression.
    return value;
}
