/*
 * Decides from the caller's stored groups whether a request may go on. The refuse functions return
 * std::nullopt for "go on" and a finished reply otherwise, so their caller must send that reply
 * instead of doing its work. The save check picks a rule by record class, and the administrator
 * rules end in one group lookup that reads the records anew at each call.
 */
#include "handlers.h"
#include "record_calls.h"

// The administration rights: what only a user in a group of value "admin" may do.
namespace TestServerHandlers {

namespace {

const QString classKey = QStringLiteral("@class");

// The classes whose records only administrators change.
bool administered(const QString& klass)
{
    static const QStringList classes { QStringLiteral("User"), QStringLiteral("UserGroup"), QStringLiteral("Customer"),
        QStringLiteral("MetadataDefinition"), QStringLiteral("ImportDefinition") };
    return classes.contains(klass);
}

} // namespace

bool holdsGroup(const Call& call, const QString& value)
{
    const auto user = call.server.records().record(call.user.userId);
    if (!user)
        return false;
    for (const QString& rid : user->getStrings(QStringLiteral("userGroups"))) {
        const auto group = call.server.records().record(rid);
        // An id without a record, a record of another class or a group whose "active" is 0 gives
        // no right; the search goes on with the next id.
        if (group && group->getString(classKey) == QLatin1String("UserGroup")
            && group->getString(QStringLiteral("value")) == value && group->getInteger(QStringLiteral("active")) > 0)
            return true;
    }
    return false;
}

bool isAdministrator(const Call& call)
{
    return holdsGroup(call, QStringLiteral("admin"));
}

std::optional<QByteArray> refuseNonAdministrator(const Call& call, const QString& what)
{
    if (isAdministrator(call))
        return std::nullopt;
    return RecordCalls::denied(QStringLiteral("Only administrators ") + what);
}

TestServer::Handler administratorsOnly(TestServer& server, const QString& what, TestServer::Handler handler)
{
    // The check runs at each request, not when the handler is wrapped, so a changed group counts
    // from the next request on. The server is held by reference and must outlive the handler.
    return [&server, what, handler = std::move(handler)](const TestRequest& request) {
        if (const auto refusal = refuseNonAdministrator(Call(server, request), what))
            return *refusal;
        return handler(request);
    };
}

std::optional<QByteArray> refuseOtherUsersSetting(const Call& call, const QString& settingUser)
{
    if (settingUser.isEmpty() || settingUser == call.user.userId)
        return std::nullopt;
    if (const auto refusal = refuseNonAdministrator(call, QStringLiteral("read or change another user's settings")))
        return refusal;
    // An administrator acts for the users of a customer he may act for.
    const auto owner = call.server.records().record(settingUser);
    // The refusal names the owner's customer, or the given user id when it has no record.
    if (!owner || !call.mayUse(owner->getString(QStringLiteral("customer"))))
        return denied(owner ? owner->getString(QStringLiteral("customer")) : settingUser);
    return std::nullopt;
}

std::optional<QByteArray> refuseGenericSave(const Call& call, const std::optional<JsonObjectV2>& stored)
{
    // The stored record's class outranks the body's: a "User" record sent with "@class"
    // "UserSetting" is still judged as "User".
    const QString klass = stored ? stored->getString(classKey) : call.body.getString(classKey);
    if (administered(klass))
        return refuseNonAdministrator(call, QStringLiteral("change ") + klass + QStringLiteral(" records"));
    if (klass == QLatin1String("UserSetting"))
        return refuseOtherUsersSetting(call, stored ? stored->getString(QStringLiteral("user")) : call.body.getString(QStringLiteral("user")));
    return std::nullopt;
}

} // namespace TestServerHandlers
