#pragma once

#include "pkg_core/vo/json_object_v2.h"

#include <QByteArray>
#include <QString>

#include <functional>

// A record answer of the server with its record changed by edit, as a faulty server would send it.
inline QByteArray rewrittenRecord(const QByteArray& reply, const std::function<void(JsonObjectV2&)>& edit)
{
    JsonObjectV2 answer = JsonObjectV2::fromJsonUtf8(reply);
    JsonObjectV2 record = answer.getObject(QStringLiteral("result"));
    edit(record);
    answer.put(QStringLiteral("result"), JsonValue(record));
    return answer.toUtf8();
}
