#include "pkg_melvane_api/api/call_classes.h"

#include "pkg_core_vantle/utils/service_registry.h"
#include "pkg_melvane_api/models/zv_api_user_model.h"

namespace CallClasses {

JsonObjectV2 copyEntries(const JsonValue& record)
{
    JsonObjectV2 json;
    if (record.isMapLike())
        json.addAll(record);
    return json;
}

JsonValue textList(const QStringList& texts)
{
    auto list = std::make_shared<JsonList>();
    list->reserve(texts.size());
    for (const QString& text : texts)
        list->append(JsonValue(text));
    return JsonValue(list);
}

JsonListPtr listCopy(const JsonObjectV2& json, const QString& key)
{
    const JsonValue value = json[key];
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
        if (item.isInteger())
            values.append(item.toInteger());
    }
    return values;
}

void stampUser(JsonObjectV2& json)
{
    const ZVApiUserModel* user = ServiceRegistry::find<ZVApiUserModel>();
    json.put(
        QStringLiteral("@payload"), JsonValue::map({ { QStringLiteral("user"), user ? user->userId() : QString() } }));
}

} // namespace CallClasses
