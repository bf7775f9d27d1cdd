/*
 * Answers the account calls by pairing addresses with generic record handlers and putting checks
 * in front of those that need them. Wrappers run from the outside in: each returns its refusal or
 * passes the request on, sometimes with a rewritten body, and the innermost handler reads or
 * writes the record. Handlers run long after installation, so they hold the server by reference
 * and everything else by value; the server must outlive them. Records live in the server's
 * database. The one state kept here is the table of confirmed default definitions.
 */
#include "handlers.h"
#include "record_calls.h"
#include "user_accounts.h"

#include <QHash>

#include <memory>

// Users, user groups, user settings and customers.
namespace TestServerHandlers {

namespace {

// Each prefix ends in its dot, so an address is the plain joining of prefix and call name.
const QString userGroupPrefix = QStringLiteral("zv.user.group.persister.");
const QString userPrefix = QStringLiteral("zv.user.persister.");
const QString settingPrefix = QStringLiteral("zv.user.setting.persister.");
const QString customerPrefix = QStringLiteral("zv.customer.persister.");

void installUserGroups(TestServer& server)
{
    const QString klass = QStringLiteral("UserGroup");
    const QString customer = QStringLiteral("customer");
    server.setHandler(
        userGroupPrefix + QStringLiteral("create"), RecordCalls::create(server, klass, QStringLiteral("userGroup")));
    server.setHandler(userGroupPrefix + QStringLiteral("get.user.group.by.id"),
        RecordCalls::byId(server, klass, QStringLiteral("userGroup")));
    server.setHandler(userGroupPrefix + QStringLiteral("get.user.group.by.name"),
        RecordCalls::first(server, klass, { customer, QStringLiteral("name") }));
    server.setHandler(
        userGroupPrefix + QStringLiteral("get.user.group.ids"), RecordCalls::ids(server, klass, { customer }));
    server.setHandler(
        userGroupPrefix + QStringLiteral("get.user.groups"), RecordCalls::objects(server, klass, { customer }));
    server.setHandler(
        userGroupPrefix + QStringLiteral("get.user.groups.by.ids"), [&server, klass](const TestRequest& request) {
            // Another customer's group is left out, as one that is not there.
            const Call call(server, request);
            QList<JsonObjectV2> groups;
            // The result follows the order of the ids asked for and may be shorter than that list,
            // so a caller has to match groups by "@rid" and not by position. Asked for A, B, C
            // with B not readable, it returns A and C, still with status "ok".
            for (const QString& rid : call.body.getStrings(QStringLiteral("userGroups"))) {
                if (const auto group = recordOf(call, klass, rid))
                    groups.append(*group);
            }
            JsonObjectV2 result;
            result.put(QStringLiteral("objects"), objectList(groups));
            return ok(result);
        });
    server.setHandler(userGroupPrefix + QStringLiteral("save"),
        administratorsOnly(server, QStringLiteral("change user groups"), RecordCalls::save(server, klass)));
    // Open to every session, for the defaults a login loads: only the group's definitions change, whatever else the
    // record sent holds.
    const auto save = RecordCalls::save(server, klass);
    server.setHandler(userGroupPrefix + QStringLiteral("save.with.updated.metadatadefinitions"),
        [&server, klass, save](const TestRequest& request) {
            const JsonObjectV2 sent = body(request);
            const auto stored = server.records().record(sent.getString(QStringLiteral("@rid")));
            if (!stored || stored->getString(QStringLiteral("@class")) != klass)
                return save(request);
            // Starting from a copy of the stored group is what keeps the other fields sent out of
            // the save. Only the two keys put below come from the sender.
            JsonObjectV2 group = stored->clone();
            // The list sent replaces the stored one as a whole; nothing is merged, so a sender
            // that adds one definition has to send the old ones too.
            group.put(QStringLiteral("metadataDefinitions"),
                textList(sent.getStrings(QStringLiteral("metadataDefinitions"))));
            // The save has to see the version the sender worked from. Without this line it would
            // see the one just read from the store, which matches by construction.
            if (sent.containsKey(QStringLiteral("@version")))
                group.put(QStringLiteral("@version"), sent[QStringLiteral("@version")]);
            // The request is const, so a copy carries the narrowed body. Its other members stay as
            // they came, and the save runs for the same session.
            TestRequest narrowed = request;
            narrowed.body = group.toUtf8();
            return save(narrowed);
        });
    server.setHandler(userGroupPrefix + QStringLiteral("validate"), RecordCalls::validate(server, klass));
}

void installUsers(TestServer& server)
{
    const QString klass = QStringLiteral("User");
    // The rights check stands outermost, so a refused caller gets neither to the password step nor
    // to the creation.
    server.setHandler(userPrefix + QStringLiteral("create"),
        administratorsOnly(server, QStringLiteral("create users"),
            withLoginPassword(server, RecordCalls::create(server, klass, QStringLiteral("user")))));
    server.setHandler(
        userPrefix + QStringLiteral("get.user.by.id"), RecordCalls::byId(server, klass, QStringLiteral("user")));
    server.setHandler(
        userPrefix + QStringLiteral("get.user.ids"), RecordCalls::ids(server, klass, { QStringLiteral("customer") }));
    // Unlike the creation above, this has no administratorsOnly around it: userSave is the
    // outermost step and sees the request first.
    server.setHandler(
        userPrefix + QStringLiteral("save"), userSave(server, withLoginPassword(server, RecordCalls::save(server, klass))));
    server.setHandler(userPrefix + QStringLiteral("validate"), RecordCalls::validate(server, klass));
}

// A call on a stored setting (named by idKey of the body) is refused when the setting is another user's.
TestServer::Handler storedSetting(TestServer& server, const QString& idKey, TestServer::Handler handler)
{
    // The owner is taken from the stored record and not from the body, because these calls name a
    // setting by its id and the body's word on the owner would prove nothing. An id without a
    // stored setting goes on to the handler, which gives the reply.
    return [&server, idKey, handler](const TestRequest& request) {
        const Call call(server, request);
        const auto stored = server.records().record(call.text(idKey));
        if (stored && stored->getString(QStringLiteral("@class")) == QLatin1String("UserSetting")) {
            if (const auto refusal = refuseOtherUsersSetting(call, stored->getString(QStringLiteral("user"))))
                return *refusal;
        }
        return handler(request);
    };
}

// Settings are the session's user's own; a new one without a user is the session user's.
TestServer::Handler ownSettings(TestServer& server, TestServer::Handler handler)
{
    // Three steps in order: asSessionUser checks whom the call acts for, refuseOtherUsersSetting
    // checks whose setting it names, and only then is a missing user filled in.
    return asSessionUser(server, [&server, handler](const TestRequest& request) {
        if (const auto refusal = refuseOtherUsersSetting(Call(server, request), body(request).getString(QStringLiteral("user"))))
            return *refusal;
        JsonObjectV2 query = body(request);
        // A user named in the body has passed both checks by now, so the request goes on
        // unchanged.
        if (!query.getString(QStringLiteral("user")).isEmpty())
            return handler(request);
        // The look-ups need this as well as the creation: they search by "user", and a query
        // without one has to mean the session's own settings.
        query.put(QStringLiteral("user"), user(server, request).userId);
        TestRequest own = request;
        own.body = query.toUtf8();
        return handler(own);
    });
}

// Calls that name a setting by id go through storedSetting, calls that name or imply a user go
// through ownSettings. The save does both, and the validation neither, as it gets no owner check
// here.
void installUserSettings(TestServer& server)
{
    const QString klass = QStringLiteral("UserSetting");
    const QString id = QStringLiteral("userSetting");
    const QString owner = QStringLiteral("user");
    server.setHandler(
        settingPrefix + QStringLiteral("create"), ownSettings(server, RecordCalls::create(server, klass, id, true)));
    server.setHandler(
        settingPrefix + QStringLiteral("delete.user.setting.by.id"), storedSetting(server, id, RecordCalls::remove(server, klass, id)));
    server.setHandler(
        settingPrefix + QStringLiteral("get.usersetting.by.id"), storedSetting(server, id, RecordCalls::byId(server, klass, id)));
    server.setHandler(settingPrefix + QStringLiteral("get.usersetting.by.name"),
        ownSettings(server, RecordCalls::first(server, klass, { owner, QStringLiteral("name") })));
    server.setHandler(
        settingPrefix + QStringLiteral("get.usersetting.ids"), ownSettings(server, RecordCalls::ids(server, klass, { owner })));
    // Both checks are needed. The outer one looks at the owner in the store, the inner one at the
    // owner in the body. With the inner one alone, a body that names the session's user could
    // overwrite another user's setting. The id key is "@rid" here because the body is the record
    // itself.
    server.setHandler(
        settingPrefix + QStringLiteral("save"),
        storedSetting(server, QStringLiteral("@rid"), ownSettings(server, RecordCalls::save(server, klass, id))));
    server.setHandler(settingPrefix + QStringLiteral("validate"), RecordCalls::validate(server, klass));
}

void installCustomers(TestServer& server)
{
    const QString klass = QStringLiteral("Customer");
    const QString id = QStringLiteral("customer");
    const auto create = RecordCalls::create(server, klass, id);
    server.setHandler(customerPrefix + QStringLiteral("create"), [&server, create](const TestRequest& request) {
        const Call call(server, request);
        // Two conditions must hold, and the first that fails gives the reply: the user belongs to
        // the maker, then the user is an administrator. An administrator of another customer is
        // stopped here.
        if (!call.isMaker())
            return RecordCalls::denied(QStringLiteral("Only the maker's administrators create customers"));
        if (const auto refusal = refuseNonAdministrator(call, QStringLiteral("create customers")))
            return *refusal;
        return create(request);
    });
    server.setHandler(customerPrefix + QStringLiteral("get.customer.by.id"), RecordCalls::byId(server, klass, id));
    server.setHandler(
        customerPrefix + QStringLiteral("get.customer.ids"), [&server, klass](const TestRequest& request) {
            const Call call(server, request);
            JsonObjectV2 result;
            // The filter asks mayUse for each customer record, with the record's own id as ownerOf
            // gives it. A session thus sees the ids it may act for, and an empty list with "ok"
            // when there are none.
            result.put(QStringLiteral("ids"),
                textList(server.records().ids(
                    klass, [&call](const JsonObjectV2& customer) { return call.mayUse(ownerOf(customer)); })));
            return ok(result);
        });
    server.setHandler(customerPrefix + QStringLiteral("save"),
        administratorsOnly(server, QStringLiteral("change customers"), RecordCalls::save(server, klass)));
    server.setHandler(customerPrefix + QStringLiteral("validate"), RecordCalls::validate(server, klass));
    // The defaults are due once per customer and build label: until a
    // confirmation for that label came in.
    auto confirmed = std::make_shared<QHash<QString, QString>>();
    // The table is held through a shared pointer, so copies of this handler work on one table. It
    // is in memory only: a restarted server asks for the defaults again.
    server.setHandler(customerPrefix + QStringLiteral("should.load.default.definitions"),
        [&server, confirmed](const TestRequest& request) {
            const JsonObjectV2 query = body(request);
            const QString customer = query.getString(QStringLiteral("customer"));
            if (!server.records().contains(customer))
                return unavailable(QStringLiteral("No customer ") + customer);
            const QString build = query.getString(QStringLiteral("buildVersion"));
            // The presence of the key is the confirmation, whatever its value. It is stored before
            // the answer is worked out, so the confirming call itself already gets false.
            if (query.containsKey(QStringLiteral("shouldLoadDefaultDefinitions")))
                confirmed->insert(customer, build);
            JsonObjectV2 result;
            // One build is remembered per customer, the last one confirmed. After a confirmation
            // for "7", a query for "7" gives false and one for "8" gives true; once "8" is
            // confirmed, "7" is due again.
            result.put(QStringLiteral("shouldLoadDefaultDefinitions"), confirmed->value(customer) != build);
            return ok(result);
        });
}

} // namespace

// The four areas use different prefixes, so no address is set twice and their order is free.
void installAccounts(TestServer& server)
{
    installUserGroups(server);
    installUsers(server);
    installUserSettings(server);
    installCustomers(server);
}

} // namespace TestServerHandlers
