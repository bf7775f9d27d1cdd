/*
 * Builds result objects for API calls from reply maps, copying the entries into a fresh
 * JsonObjectV2 first, and passes an error's text through redactForLog.
 */
#include "pkg_melvane_api/api/result.h"

#include "pkg_core/extensions/log_redaction.h"

ErrorResult ErrorResult::fromJson(const std::optional<JsonObjectV2>& reply)
{
    JsonObjectV2 json;
    // Without a reply the error wraps an empty object.
    if (reply)
        json.addAll(*reply);
    return ErrorResult(json);
}

ErrorResult ErrorResult::cancelled(JsonObjectV2 reply)
{
    ErrorResult error(std::move(reply));
    error.m_cancelled = true;
    return error;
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
