/*
 * Wraps the handlers that write user records, so that passwords and rights are settled around the
 * plain save. decodedPassword turns the sent text into clear text, and withLoginPassword takes it
 * out of the record, runs the inner handler and touches the login account after a reply that is
 * ok. userSave picks between the plain save and its administrators-only form. The returned
 * handlers hold the server by reference, so the server must outlive them.
 */
#include "user_accounts.h"

#include "record_calls.h"

#include <QUrl>

namespace TestServerHandlers {

std::optional<QString> decodedPassword(const QString& encoded)
{
    // Empty text decodes without an error, which is why it is refused by a test of its own.
    const auto bytes = QByteArray::fromBase64Encoding(encoded.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!bytes || encoded.isEmpty())
        return std::nullopt;
    // Only the unreserved characters may stand unescaped.
    for (const char c : *bytes) {
        // The percent sign is let through because it opens an escape: "a%20b" passes, "a b" does
        // not.
        const bool unreserved = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')
            || QByteArrayView("-_.!~*'()%").contains(c);
        if (!unreserved)
            return std::nullopt;
    }
    // Bytes that are not UTF-8, such as a lone %FF, come out as the replacement character, which
    // the next test refuses.
    const QString text = QUrl::fromPercentEncoding(*bytes);
    if (text.contains(QChar::ReplacementCharacter))
        return std::nullopt;
    return text;
}

TestServer::Handler withLoginPassword(TestServer& server, TestServer::Handler handler)
{
    return [&server, handler](const TestRequest& request) {
        JsonObjectV2 record = body(request);
        if (!record.containsKey(QStringLiteral("password")))
            return handler(request);
        const std::optional<QString> password = decodedPassword(record.getString(QStringLiteral("password")));
        if (!password)
            return error(QStringLiteral("The password is not encoded"));
        record.remove(QStringLiteral("password"));
        TestRequest stripped = request;
        // The inner handler gets a copy of the request, so the password never reaches the stored
        // record.
        stripped.body = record.toUtf8();
        const QByteArray reply = handler(stripped);
        if (!RecordCalls::isOk(reply))
            return reply;
        // A save names its user in the record; a create learns the new id from "user" in the
        // reply's result.
        const QString rid = record.containsKey(QStringLiteral("@rid"))
            ? record.getString(QStringLiteral("@rid"))
            : JsonObjectV2::fromJsonUtf8(reply).getJsonObject(QStringLiteral("result")).getString(QStringLiteral("user"));
        // When no password could be set, an account is added from the stored record and its
        // customer, which both have to exist.
        if (server.setPassword(rid, *password))
            return reply;
        const auto stored = server.records().record(rid);
        const auto customer = stored ? server.records().record(stored->getString(QStringLiteral("customer"))) : std::nullopt;
        if (stored && customer)
            server.addUser({ stored->getString(QStringLiteral("name")), *password, stored->getString(QStringLiteral("email")),
                rid, customer->getString(QStringLiteral("@rid")), customer->getString(QStringLiteral("name")) });
        return reply;
    };
}

TestServer::Handler userSave(TestServer& server, TestServer::Handler save)
{
    const auto byAdministrator = administratorsOnly(server, QStringLiteral("change users"), save);
    return [&server, save, byAdministrator](const TestRequest& request) {
        const Call call(server, request);
        if (isAdministrator(call))
            return save(request);
        const auto stored = server.records().record(call.user.userId);
        if (!stored || call.text(QStringLiteral("@rid")) != call.user.userId)
            return byAdministrator(request);
        // A user changes his own account and details, never what decides his rights.
        const QString groups = QStringLiteral("userGroups");
        // The lists are compared in order, so the same groups in another order count as a change.
        if (call.body.getStrings(groups) != stored->getStrings(groups))
            return RecordCalls::denied(QStringLiteral("Only administrators change ") + groups);
        for (const QString& name : { QStringLiteral("active"), QStringLiteral("customer") }) {
            if (call.body[name].textForm() != (*stored)[name].textForm())
                return RecordCalls::denied(QStringLiteral("Only administrators change ") + name);
        }
        return save(request);
    };
}

} // namespace TestServerHandlers
