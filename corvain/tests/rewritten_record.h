#pragma once

#include "pkg_core/vo/json_object_v2.h"
#include "testserver/test_server.h"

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

// The answers for #31:9213 and #31:9214 as a faulty server would send them: the first a record of another customer,
// the second one whose folder is no record id.
inline QByteArray recordsOutOfPlace(const TestRequest& request, const QByteArray& reply)
{
    const QString id = JsonObjectV2::fromJsonUtf8(request.body).getString(QStringLiteral("id"));
    if (id == QLatin1String("#31:9213"))
        return rewrittenRecord(
            reply, [](JsonObjectV2& record) { record.put(QStringLiteral("customer"), QStringLiteral("#21:1")); });
    if (id == QLatin1String("#31:9214"))
        return rewrittenRecord(reply, [](JsonObjectV2& record) { record.put(QStringLiteral("folder"), 7); });
    return reply;
}
