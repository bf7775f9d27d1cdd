/*
 * Searches, cuts and copies JSON documents of nested canvas elements. The maps and lists are
 * shared pointers, so a found map is the node in the document itself and a change to it shows
 * there; deepCopy is the way to a separate document. The walks descend through children(), whose
 * null result, for a null map or one without a list, ends a branch.
 */
#include "controllers/document_map.h"

#include "pkg_core/vo/json_object_v2.h"

namespace DocumentMap {

JsonMapPtr deepCopy(const JsonMapPtr& map)
{
    return JsonObjectV2::fromJsonString(JsonObjectV2(JsonValue(map)).toString()).heldMap();
}

void log(const QLoggingCategory& category, const JsonMapPtr& map)
{
    // The level is checked first because writing out a whole document just to drop the text would
    // be wasted work.
    if (!category.isInfoEnabled() || !map)
        return;
    // Logging must not break the operation that asked for it, so a document that cannot be written
    // costs a warning only.
    try {
        qCInfo(category).noquote() << JsonObjectV2(JsonValue(map)).toString(2);
    } catch (const std::exception& error) {
        qCWarning(category) << "the document cannot be written:" << error.what();
    }
}

JsonListPtr children(const JsonMapPtr& map)
{
    if (!map)
        return {};
    const JsonValue* value = map->find(QStringLiteral("children"));
    return value && value->isList() ? value->toList() : JsonListPtr();
}

JsonMapPtr findById(const QString& id, const JsonMapPtr& map)
{
    if (!map)
        return {};
    if (map->value(QStringLiteral("id")).toText() == id)
        return map;
    if (const JsonListPtr list = children(map)) {
        for (const JsonValue& child : std::as_const(*list)) {
            if (JsonMapPtr hit = findById(id, child.toMap()))
                return hit;
        }
    }
    return {};
}

JsonMapPtr removeById(const QString& id, const JsonMapPtr& map)
{
    const JsonListPtr list = children(map);
    if (!list)
        return {};
    for (qsizetype i = 0; i < list->size(); ++i) {
        const JsonMapPtr child = list->at(i).toMap();
        // A match here wins over a deeper one under an earlier sibling, as the descent starts only
        // after this loop.
        if (child && child->value(QStringLiteral("id")).toText() == id) {
            list->removeAt(i);
            return child;
        }
    }
    for (const JsonValue& child : std::as_const(*list)) {
        if (JsonMapPtr hit = removeById(id, child.toMap()))
            return hit;
    }
    return {};
}

QStringList findAllIdsByType(ElementType type, const JsonMapPtr& map)
{
    QStringList ids;
    const JsonListPtr list = children(map);
    if (!list)
        return ids;
    // The maps hold the type as text, so names are compared.
    const QString name = ElementTypeExtension::name(type);
    for (const JsonValue& child : std::as_const(*list)) {
        const JsonMapPtr m = child.toMap();
        if (m && m->value(QStringLiteral("type")).toText() == name)
            ids << m->value(QStringLiteral("id")).toText();
    }
    for (const JsonValue& child : std::as_const(*list))
        ids << findAllIdsByType(type, child.toMap());
    return ids;
}

} // namespace DocumentMap
