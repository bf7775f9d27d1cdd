#include "pkg_melvane_api/api/result.h"

#include "pkg_core/extensions/log_redaction.h"

ErrorResult ErrorResult::fromJson(const std::optional<JsonObjectV2>& reply)
{
    JsonObjectV2 json;
    if (reply)
        json.addAll(*reply);
    return ErrorResult(json);
}

QString ErrorResult::toString() const
{
    return redactForLog(json().toString());
}

GenericResult GenericResult::fromJson(const JsonObjectV2& map)
{
    JsonObjectV2 json;
    json.addAll(map);
    return GenericResult(json);
}
