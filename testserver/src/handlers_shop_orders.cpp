/*
 * Puts an access rule in front of shop cart handlers that are already on the server. Each wrapped
 * address has its current handler captured and replaced by one that runs the rule first; the rule
 * then refuses, passes the request on (as it came or with another body), or does the work itself.
 * The plain handlers therefore have to be installed before installShopOrders runs. Whether a
 * caller counts as office is read from the records at the call, so a changed group takes effect
 * without a new installation.
 */
#include "handlers.h"
#include "record_calls.h"

// What the office may do with the orders: only users of a group "admin", "dev" or "manager" list and read other
// users' carts and change what the office decides ("processed", "sendProcessedMail") or another user's cart. The
// logs of an order are what the server generates and the "ShopCartLog" records of the cart.
namespace TestServerHandlers {

namespace {

const QString handlersShopOrdersCartPrefix = QStringLiteral("zv.shop.cart.persister.");
const QString handlersShopOrdersCartClass = QStringLiteral("ShopCart");
const QString userKey = QStringLiteral("user");

// Follows the user record to the ids in its "userGroups" and each id to its group record; one
// match is enough. A missing user, an id without a record, a record of another class and a group
// that is not active all give no right.
bool managesOrders(const Call& call)
{
    static const QStringList groups { QStringLiteral("admin"), QStringLiteral("dev"), QStringLiteral("manager") };
    const auto user = call.server.records().record(call.user.userId);
    if (!user)
        return false;
    for (const QString& rid : user->getStrings(QStringLiteral("userGroups"))) {
        const auto group = call.server.records().record(rid);
        if (group && group->getString(QStringLiteral("@class")) == QLatin1String("UserGroup")
            && group->getInteger(QStringLiteral("active")) > 0
            && groups.contains(group->getString(QStringLiteral("value"))))
            return true;
    }
    return false;
}

QByteArray refusedForOthers(const QString& what)
{
    // The text continues the sentence, so it has to start with a verb, as in "list other users'
    // carts".
    return RecordCalls::denied(QStringLiteral("Only admin, dev and manager users ") + what);
}

TestRequest withBody(const TestRequest& request, const JsonObjectV2& body)
{
    // Works on a copy, so that everything but the body reaches the wrapped handler as it was sent.
    TestRequest changed = request;
    changed.body = body.toString().toUtf8();
    return changed;
}

// The stored cart the call names, when it is another user's.
bool othersCart(const Call& call, const std::optional<JsonObjectV2>& cart)
{
    // A cart that is not found counts as nobody else's: the call goes through, and the wrapped
    // handler answers for the unknown id.
    return cart && cart->getString(userKey) != call.user.userId;
}

void wrap(TestServer& server, const QString& suffix,
    std::function<void(const Call&, const TestRequest&, const TestServer::AsyncHandler&, const TestServer::Replier&)> rule)
{
    const QString address = handlersShopOrdersCartPrefix + suffix;
    // The old handler is fetched while the lambda is built, before the new one takes its address;
    // fetched at call time it would be the rule itself, calling itself without end.
    server.setAsyncHandler(address,
        [&server, rule = std::move(rule), inner = server.handler(address)](
            const TestRequest& request, const TestServer::Replier& reply) {
            const Call call(server, request);
            rule(call, request, inner, reply);
        });
}

} // namespace

void installShopOrders(TestServer& server)
{
    // Without a user the list is the customer's carts for the office, and the user's own for everyone else.
    wrap(server, QStringLiteral("get.shop.cart.ids"), [](const Call& call, const TestRequest& request, const auto& inner, const auto& reply) {
        const QString named = call.text(userKey);
        // Naming another user needs the office; naming oneself passes unchanged.
        if (!named.isEmpty() && named != call.user.userId && !managesOrders(call))
            return reply(refusedForOthers(QStringLiteral("list other users' carts")));
        if (named.isEmpty() && !managesOrders(call)) {
            // For everyone else a missing user is filled in with the caller's own id, so the
            // wrapped handler never sees their request without a user.
            JsonObjectV2 own = call.body.clone();
            own.put(userKey, call.user.userId);
            return inner(withBody(request, own), reply);
        }
        inner(request, reply);
    });
    wrap(server, QStringLiteral("get.shop.cart.by.id"), [](const Call& call, const TestRequest& request, const auto& inner, const auto& reply) {
        if (othersCart(call, call.server.records().record(call.text(QStringLiteral("shopCart")))) && !managesOrders(call))
            return reply(refusedForOthers(QStringLiteral("read other users' carts")));
        inner(request, reply);
    });
    wrap(server, QStringLiteral("get.shop.cart.logs.by.id"), [](const Call& call, const TestRequest& request, const auto& inner, const auto& reply) {
        const QString cartId = call.text(QStringLiteral("shopCart"));
        if (othersCart(call, call.server.records().record(cartId)) && !managesOrders(call))
            return reply(refusedForOthers(QStringLiteral("read other users' carts")));
        // The call object ends with this handler, while the answer may come later, so the callback
        // captures the server, the cart id and the replier instead of the call.
        TestServer& server = call.server;
        inner(request, [&server, cartId, reply](const QByteArray& answer) {
            JsonObjectV2 parsed = JsonObjectV2::fromJsonString(QString::fromUtf8(answer));
            if (parsed.getString(QStringLiteral("status")) != QLatin1String("ok"))
                return reply(answer);
            JsonObjectV2 result = parsed.getJsonObject(QStringLiteral("result"));
            JsonObjectV2 logs = result.getJsonObject(QStringLiteral("object"));
            // Logs are keyed by name: a record named like a generated log replaces its text, and
            // of two records with one name the later one stays.
            for (const JsonObjectV2& log : server.records().records(QStringLiteral("ShopCartLog"),
                     [&](const JsonObjectV2& entry) { return entry.getString(QStringLiteral("shopCart")) == cartId; }))
                logs.put(log.getString(QStringLiteral("name")), log.getString(QStringLiteral("text")));
            result.put(QStringLiteral("object"), JsonValue(logs));
            reply(ok(result));
        });
    });
    wrap(server, QStringLiteral("save"), [](const Call& call, const TestRequest& request, const auto& inner, const auto& reply) {
        const auto stored = call.server.records().record(call.text(QStringLiteral("@rid")));
        // Without a stored cart, as for a new one, there is nothing to compare with, so the
        // wrapped handler takes the save.
        if (!stored || stored->getString(QStringLiteral("@class")) != handlersShopOrdersCartClass)
            return inner(request, reply);
        bool office = othersCart(call, stored);
        // Placing one's open cart makes a new order, not yet processed, whatever the office set on it before.
        const bool placedUnprocessed = !stored->getBoolean(QStringLiteral("finalized"))
            && call.body.getBoolean(QStringLiteral("finalized")) && call.has(QStringLiteral("processed"))
            && !call.body.getBoolean(QStringLiteral("processed"), true);
        for (const QString& key : { QStringLiteral("processed"), QStringLiteral("sendProcessedMail") }) {
            if (key == QLatin1String("processed") && placedUnprocessed)
                continue;
            // A field counts as an office change only if the body carries it with another value.
            // With "processed" stored as true, sending true again needs no office, while sending
            // false does, unless that save places the order.
            office = office || (call.has(key) && call.body.getBoolean(key) != stored->getBoolean(key));
        }
        if (!office)
            return inner(request, reply);
        if (!managesOrders(call))
            return reply(refusedForOthers(QStringLiteral("process orders or change other users' carts")));
        // The group alone is not enough: the caller must also have access to the customer of the
        // stored cart.
        if (!call.mayUse(stored->getString(QStringLiteral("customer"))))
            return reply(denied(stored->getString(QStringLiteral("customer"))));
        // The cart names its owner, not the office user who saves it.
        if (call.has(QStringLiteral("sessionId")) && call.text(QStringLiteral("sessionId")) != request.sessionId)
            return reply(ServerJson::textReply("denied", QStringLiteral("Not this session")));
        // Saves directly instead of through the wrapped handler, and stamps the cart after a
        // successful save but before the reply, so the client never hears of an unstamped one.
        const QByteArray answer = RecordCalls::save(call.server, handlersShopOrdersCartClass)(request);
        if (RecordCalls::isOk(answer))
            stampCart(call.server, stored->getString(QStringLiteral("@rid")));
        reply(answer);
    });
}

} // namespace TestServerHandlers
