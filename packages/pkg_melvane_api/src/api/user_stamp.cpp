/*
 * Stamps a record with the current user's id under "@payload"; without a user the id is empty.
 */
#include "pkg_melvane_api/api/user_stamp.h"

#include "pkg_core_vantle/utils/service_registry.h"
#include "pkg_melvane_api/models/zv_api_user_model.h"

void _payload(JsonObjectV2& json)
{
    const ZVApiUserModel* user = ServiceRegistry::find<ZVApiUserModel>();
    JsonObjectV2 stamp;
    stamp.put(QStringLiteral("user"), user ? user->userId() : QString());
    json.put(QStringLiteral("@payload"), JsonValue(stamp));
}

JsonObjectV2 stampedRecord(const JsonObjectV2& record)
{
    JsonObjectV2 json;
    _payload(json);
    json.addAll(record);
    // Stamped again, because the record's own "@payload" may have replaced the first stamp.
    _payload(json);
    return json;
}
