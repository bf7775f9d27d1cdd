#include "server_json.h"

#include "pkg_core/vo/json_object_v2.h"

namespace ServerJson {

namespace {

QByteArray replyOf(const QByteArray& status, const JsonValue& result)
{
    JsonObjectV2 reply;
    reply.put(QStringLiteral("status"), QString::fromUtf8(status));
    reply.put(QStringLiteral("result"), result);
    return reply.toUtf8();
}

} // namespace

QByteArray reply(const QByteArray& status, const QByteArray& resultJson)
{
    return replyOf(status, JsonValue(JsonObjectV2::fromJsonUtf8(resultJson)));
}

QByteArray okReply(const JsonObjectV2& result)
{
    return replyOf("ok", JsonValue(result));
}

QByteArray textReply(const QByteArray& status, const QString& text)
{
    return replyOf(status, JsonValue(text));
}

QByteArray loginReply(const QString& sessionId, const TestUser& user)
{
    JsonObjectV2 result;
    result.put(QStringLiteral("sessionId"), sessionId);
    result.put(QStringLiteral("customer"), user.customerId);
    result.put(QStringLiteral("customerName"), user.customerName);
    result.put(QStringLiteral("user"), user.userId);
    return replyOf("ok", JsonValue(result));
}

bool parseFixture(const QByteArray& text, Fixture* fixture, QString* error)
{
    if (!text.trimmed().startsWith('{')) {
        *error = QStringLiteral("not a JSON object");
        return false;
    }
    const JsonObjectV2 root = JsonObjectV2::fromJsonUtf8(text);
    if (root.isEmpty() && text.trimmed() != "{}") {
        *error = QStringLiteral("not a JSON object");
        return false;
    }
    const JsonValue version = root[QStringLiteral("apiVersion")];
    if (!version.isNull() && !version.isString()) {
        *error = QStringLiteral("apiVersion must be text");
        return false;
    }
    fixture->apiVersion = version.toText().toUtf8();

    const JsonValue users = root[QStringLiteral("users")];
    if (!users.isNull() && !users.isList()) {
        *error = QStringLiteral("users must be a list");
        return false;
    }
    if (users.isList()) {
        for (const JsonValue& entry : *users.toList()) {
            if (!entry.isMapLike()) {
                *error = QStringLiteral("a user must be an object");
                return false;
            }
            const JsonObjectV2 user = entry.toObject();
            fixture->users.append(
                { user.getString(QStringLiteral("userName")), user.getString(QStringLiteral("password")),
                    user.getString(QStringLiteral("email")), user.getString(QStringLiteral("user")),
                    user.getString(QStringLiteral("customer")), user.getString(QStringLiteral("customerName")) });
        }
    }

    fixture->records = root[QStringLiteral("records")];
    const JsonValue content = root[QStringLiteral("content")];
    if (!content.isNull() && !content.isMapLike()) {
        *error = QStringLiteral("content must be an object");
        return false;
    }
    if (content.isMapLike())
        fixture->content = content.toObject();

    const JsonValue replies = root[QStringLiteral("replies")];
    if (!replies.isNull() && !replies.isMapLike()) {
        *error = QStringLiteral("replies must be an object");
        return false;
    }
    if (replies.isMapLike()) {
        for (const auto& [address, value] : replies.toObject().entries()) {
            if (!value.isMapLike()) {
                *error = QStringLiteral("a reply must be an object");
                return false;
            }
            fixture->replies.append({ address, value.toObject().toUtf8() });
        }
    }
    return true;
}

} // namespace ServerJson
