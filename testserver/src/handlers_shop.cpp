/*
 * Answers requests about shop carts and their lines from the server's record store and puts access
 * checks in front of them. installCarts and installItems register plain handlers; installShop then
 * replaces each one with a wrapper that checks the session against the request and calls the plain
 * handler only if nothing is refused. The plain handlers therefore have to be registered first,
 * and one added under these prefixes afterwards would go unwrapped. A cart is open until it is
 * finalized, and saving it as finalized gives it an order number. No state is kept here outside
 * the records.
 */
#include "handlers.h"
#include "record_calls.h"

#include <QDateTime>

// Shop carts and their order lines.
namespace TestServerHandlers {

namespace {

const QString cartPrefix = QStringLiteral("zv.shop.cart.persister.");
// Neither prefix is the start of the other, so the startsWith tests below tell cart calls from
// line calls, and no address is wrapped twice.
const QString itemPrefix = QStringLiteral("zv.shop.cart.item.persister.");
const QString cartClass = QStringLiteral("ShopCart");
const QString itemClass = QStringLiteral("ShopCartItem");

// The user's one cart that is not finalized yet.
std::optional<JsonObjectV2> openCart(TestServer& server, const QString& customer, const QString& user)
{
    // One result is enough, because the create handler refuses a new cart while this finds one for
    // the same customer and user.
    return server.records().first(cartClass, [&](const JsonObjectV2& cart) {
        return cart.getString(QStringLiteral("customer")) == customer && cart.getString(QStringLiteral("user")) == user
            && !cart.getBoolean(QStringLiteral("finalized"));
    });
}

// A cart or line of the customer named by the body's idKey.
std::optional<JsonObjectV2> owned(
    TestServer& server, const JsonObjectV2& query, const QString& klass, const QString& idKey)
{
    // An unknown id, a record of another class and a record of another customer all give nullopt,
    // so the callers answer the three alike. The customer is the one the body names; whether the
    // session may use it is checked in the wrapper that installShop adds.
    const auto record = server.records().record(query.getString(idKey));
    if (!record || record->getString(QStringLiteral("@class")) != klass
        || record->getString(QStringLiteral("customer")) != query.getString(QStringLiteral("customer")))
        return std::nullopt;
    return record;
}

// The logs of an order: what happened to it so far.
JsonObjectV2 logsOf(const JsonObjectV2& cart)
{
    // The two flags are read independently: an open, unprocessed cart gives an empty object, a
    // finalized one gives "order" and "delivery", and a processed one adds "processing".
    JsonObjectV2 logs;
    if (cart.getBoolean(QStringLiteral("finalized"))) {
        logs.put(QStringLiteral("order"),
            QStringLiteral("Order placed with reference ") + cart.getString(QStringLiteral("reference")));
        logs.put(
            QStringLiteral("delivery"), QStringLiteral("Delivery to ") + cart.getString(QStringLiteral("address")));
    }
    if (cart.getBoolean(QStringLiteral("processed")))
        logs.put(QStringLiteral("processing"), QStringLiteral("Order processed"));
    return logs;
}

// The session's user holds an active group of one of the values.
bool holdsGroup(const Call& call, const QStringList& values)
{
    // The groups are read from the records at each call, so a change to a user's groups or to a
    // group's active value counts from the next request on.
    const auto user = call.server.records().record(call.user.userId);
    if (!user)
        return false;
    // A group id whose record is missing or of another class is passed over, and the search ends
    // at the first group that fits.
    for (const QString& rid : user->getStrings(QStringLiteral("userGroups"))) {
        const auto group = call.server.records().record(rid);
        if (group && group->getString(QStringLiteral("@class")) == QLatin1String("UserGroup")
            && values.contains(group->getString(QStringLiteral("value"))) && group->getInteger(QStringLiteral("active")) > 0)
            return true;
    }
    return false;
}

// Order lines are their user's: a line, or the cart a line call names, of another user is refused, except for those
// who handle the orders.
std::optional<QByteArray> refuseOthersLine(TestServer& server, const Call& call, const QString& address)
{
    // Cart calls leave here untouched; only addresses of order lines are checked for their user.
    if (!address.startsWith(itemPrefix))
        return std::nullopt;
    if (holdsGroup(call, { QStringLiteral("admin"), QStringLiteral("dev"), QStringLiteral("manager") }))
        return std::nullopt;
    const QString self = call.user.userId;
    // An id without a record passes, which leaves the answer to the wrapped handler, such as "No
    // such order line". A record that names no user passes as well, as there is no other user it
    // belongs to.
    const auto ownedBy = [&](const QString& rid) {
        const auto record = server.records().record(rid);
        return !record || record->getString(QStringLiteral("user")).isEmpty()
            || record->getString(QStringLiteral("user")) == self;
    };
    // A call can name its record in three ways: shopCartItem for reading or deleting a line, @rid
    // for a record sent as a whole, and shopCart for calls such as create that work on a cart's
    // lines. Each id that is present is checked, since one body may carry several.
    const QString line = call.text(QStringLiteral("shopCartItem"));
    if (!line.isEmpty() && !ownedBy(line))
        return RecordCalls::denied(QStringLiteral("Not the session user's order line"));
    const QString rid = call.text(QStringLiteral("@rid"));
    if (!rid.isEmpty() && !ownedBy(rid))
        return RecordCalls::denied(QStringLiteral("Not the session user's order line"));
    const QString cart = call.text(QStringLiteral("shopCart"));
    if (!cart.isEmpty() && !ownedBy(cart))
        return RecordCalls::denied(QStringLiteral("Not the session user's shop cart"));
    return std::nullopt;
}

// A cart finalized for the first time gets the customer's next order number.
void numberOrder(TestServer& server, JsonObjectV2& cart)
{
    // Changes the cart in place, before it is saved. A cart that is not being finalized is left as
    // it came.
    if (!cart.getBoolean(QStringLiteral("finalized")))
        return;
    // The stored record decides whether this is the first time, not the body. Once it is finalized
    // or has a number, a later save assigns no new one.
    const auto stored = server.records().record(cart.getString(QStringLiteral("@rid")));
    if (!stored || stored->getString(QStringLiteral("@class")) != cartClass
        || stored->getBoolean(QStringLiteral("finalized")) || stored->getInteger(QStringLiteral("orderNumber")) > 0)
        return;
    const QString customer = stored->getString(QStringLiteral("customer"));
    // Starts at 0 so that a customer's first order gets number 1. The highest number counts, not
    // how many carts there are: with orders 3 and 7 the next is 8, and the gap is not filled.
    qint64 highest = 0;
    for (const JsonObjectV2& other : server.records().records(cartClass, [&](const JsonObjectV2& record) {
             return record.getString(QStringLiteral("customer")) == customer;
         }))
        highest = std::max(highest, other.getInteger(QStringLiteral("orderNumber")));
    cart.put(QStringLiteral("orderNumber"), highest + 1);
}

void installCarts(TestServer& server)
{
    server.setHandler(cartPrefix + QStringLiteral("create"), [&server](const TestRequest& request) {
        JsonObjectV2 cart = body(request);
        const QString customer = cart.getString(QStringLiteral("customer"));
        const QString user = cart.getString(QStringLiteral("user"));
        // Tested before anything is written, which keeps a user to one open cart per customer;
        // openCart relies on that.
        if (openCart(server, customer, user))
            return error(QStringLiteral("The user has an open cart already"));
        // Only fills the gaps: a flag that the body brings along is kept.
        cart.putIfAbsent(QStringLiteral("finalized"), [] { return JsonValue(false); });
        cart.putIfAbsent(QStringLiteral("processed"), [] { return JsonValue(false); });
        const QString rid = server.records().create(cartClass, cart).getString(QStringLiteral("@rid"));
        // Has to follow the create, because the stamp is written to the stored record and needs
        // its new id.
        stampCart(server, rid);
        JsonObjectV2 result;
        result.put(QStringLiteral("shopCart"), rid);
        return ok(result);
    });
    server.setHandler(cartPrefix + QStringLiteral("exists"), [&server](const TestRequest& request) {
        const JsonObjectV2 query = body(request);
        const auto cart
            = openCart(server, query.getString(QStringLiteral("customer")), query.getString(QStringLiteral("user")));
        if (!cart)
            return unavailable(QStringLiteral("No open cart"));
        JsonObjectV2 result;
        result.put(QStringLiteral("shopCart"), cart->getString(QStringLiteral("@rid")));
        return ok(result);
    });
    server.setHandler(cartPrefix + QStringLiteral("get.shop.cart.by.id"), [&server](const TestRequest& request) {
        const auto cart = owned(server, body(request), cartClass, QStringLiteral("shopCart"));
        return cart ? ok(*cart) : unavailable(QStringLiteral("No such cart"));
    });
    server.setHandler(cartPrefix + QStringLiteral("get.shop.cart.ids"), [&server](const TestRequest& request) {
        const JsonObjectV2 query = body(request);
        const QString customer = query.getString(QStringLiteral("customer"));
        const QString user = query.getString(QStringLiteral("user"));
        // An empty user lifts the restriction to one user and lists the carts of the whole
        // customer.
        QStringList ids = ridsOf(server.records().records(cartClass, [&](const JsonObjectV2& cart) {
            return cart.getString(QStringLiteral("customer")) == customer
                && (user.isEmpty() || cart.getString(QStringLiteral("user")) == user);
        }));
        // A negative count means no limit. With 5 carts, 2 gives the first two, 0 gives none, and
        // -1 or 9 gives all five.
        const qint64 count = query.getInteger(QStringLiteral("count"));
        if (count >= 0 && count < ids.size())
            ids = ids.mid(0, count);
        JsonObjectV2 result;
        result.put(QStringLiteral("ids"), textList(ids));
        return ok(result);
    });
    server.setHandler(cartPrefix + QStringLiteral("get.shop.cart.logs.by.id"), [&server](const TestRequest& request) {
        const auto cart = owned(server, body(request), cartClass, QStringLiteral("shopCart"));
        if (!cart)
            return unavailable(QStringLiteral("No such cart"));
        JsonObjectV2 result;
        result.put(QStringLiteral("object"), logsOf(*cart));
        return ok(result);
    });
    server.setHandler(cartPrefix + QStringLiteral("save"), [&server](const TestRequest& request) {
        JsonObjectV2 cart = body(request);
        // Runs before the save because it compares the body with the record as stored; after the
        // save that record would already be finalized and no number would be given.
        numberOrder(server, cart);
        // The request is const and the save handler reads the cart from a request, so the cart
        // with its number travels in a copy whose body is replaced.
        TestRequest numbered = request;
        numbered.body = cart.toUtf8();
        const QByteArray answer = RecordCalls::save(server, cartClass)(numbered);
        // Stamped only after a successful save, so a refused one leaves the stored user name and
        // time as they were.
        if (RecordCalls::isOk(answer))
            stampCart(server, cart.getString(QStringLiteral("@rid")));
        return answer;
    });
}

void installItems(TestServer& server)
{
    // These three fields together identify a line. create and exists share them, so exists finds
    // the very line that would make create fail.
    const QStringList lineKeys { QStringLiteral("customer"), QStringLiteral("shopCart"), QStringLiteral("belongsTo") };
    server.setHandler(itemPrefix + QStringLiteral("create"), [&server, lineKeys](const TestRequest& request) {
        const JsonObjectV2 line = body(request);
        if (line.getInteger(QStringLiteral("count")) < 1)
            return error(QStringLiteral("An order line needs a count of at least 1"));
        // The cart must exist and belong to the customer named in the line, so a line cannot join
        // a cart of a different customer.
        if (!owned(server, line, cartClass, QStringLiteral("shopCart")))
            return unavailable(QStringLiteral("No such cart"));
        if (server.records().first(itemClass, RecordCalls::keyEquals(line, lineKeys)))
            return error(QStringLiteral("The cart has a line for that record already"));
        JsonObjectV2 result;
        result.put(
            QStringLiteral("shopCartItem"), server.records().create(itemClass, line).getString(QStringLiteral("@rid")));
        return ok(result);
    });
    server.setHandler(
        itemPrefix + QStringLiteral("delete.shop.cart.item.by.id"), [&server](const TestRequest& request) {
            const auto line = owned(server, body(request), itemClass, QStringLiteral("shopCartItem"));
            // The line is looked up through owned first, so only a record of the line class and
            // the named customer gets as far as remove. A remove that fails is answered like a
            // line that was not found.
            if (!line || !server.records().remove(line->getString(QStringLiteral("@rid"))))
                return unavailable(QStringLiteral("No such order line"));
            return ok();
        });
    server.setHandler(itemPrefix + QStringLiteral("exists"), [&server, lineKeys](const TestRequest& request) {
        const auto line = server.records().first(itemClass, RecordCalls::keyEquals(body(request), lineKeys));
        if (!line)
            return unavailable(QStringLiteral("No line for that record"));
        JsonObjectV2 result;
        result.put(QStringLiteral("shopCartItem"), line->getString(QStringLiteral("@rid")));
        return ok(result);
    });
    server.setHandler(itemPrefix + QStringLiteral("get.shop.cart.item.by.id"), [&server](const TestRequest& request) {
        const auto line = owned(server, body(request), itemClass, QStringLiteral("shopCartItem"));
        return line ? ok(*line) : unavailable(QStringLiteral("No such order line"));
    });
    // A cart without record id has no lines.
    server.setHandler(itemPrefix + QStringLiteral("get.shop.cart.item.ids.by.shop.cart.id"),
        RecordCalls::ids(server, itemClass, { QStringLiteral("customer"), QStringLiteral("shopCart") }));
    server.setHandler(itemPrefix + QStringLiteral("save"), [&server](const TestRequest& request) {
        // The same minimum as in create, so a line cannot be saved down to 0; taking it out of the
        // cart is a call of its own.
        if (body(request).getInteger(QStringLiteral("count")) < 1)
            return error(QStringLiteral("An order line needs a count of at least 1"));
        return RecordCalls::save(server, itemClass)(request);
    });
}

} // namespace

// Returns silently for an unknown id or a record that is not a cart, so callers need not check
// first. Each call renews the time.
void stampCart(TestServer& server, const QString& rid)
{
    const auto cart = server.records().record(rid);
    if (!cart || cart->getString(QStringLiteral("@class")) != cartClass)
        return;
    // The cart holds only the user's id, so the name is looked up and stored beside it. If the
    // user has no record, the name is stored empty.
    const auto owner = server.records().record(cart->getString(QStringLiteral("user")));
    JsonObjectV2 facts;
    facts.put(QStringLiteral("__username"), owner ? owner->getString(QStringLiteral("name")) : QString());
    facts.put(QStringLiteral("_persistTime"), QDateTime::currentMSecsSinceEpoch());
    server.records().amend(rid, facts);
}

// Carts and lines are the session user's: a call that names another user or a customer the user may not act for
// is refused before it reaches the records.
void installShop(TestServer& server)
{
    installCarts(server);
    installItems(server);
    for (const QString& prefix : { cartPrefix, itemPrefix }) {
        for (const QString& address : server.handlerAddresses()) {
            if (!address.startsWith(prefix))
                continue;
            // The present handler is fetched into inner while the closure is being built, before
            // setAsyncHandler puts the wrapper in its place. Looked up at request time instead,
            // the address would lead to the wrapper itself and recurse without end.
            server.setAsyncHandler(address,
                [&server, inner = server.handler(address)](const TestRequest& request, const TestServer::Replier& reply) {
                    const Call call(server, request);
                    // The checks go from the session to the record: who is acting, which customer,
                    // then whose line. The first refusal is sent and ends the call, so the wrapped
                    // handler does not run and no second reply follows.
                    if (const auto refused = refuseActing(call))
                        return reply(*refused);
                    // Tested only if the body names a customer; a call without one goes on to the
                    // next check.
                    if (call.has(QStringLiteral("customer")) && !call.mayUse(call.text(QStringLiteral("customer"))))
                        return reply(denied(call.text(QStringLiteral("customer"))));
                    if (const auto refused = refuseOthersLine(server, call, request.address))
                        return reply(*refused);
                    inner(request, reply);
                });
        }
    }
}

} // namespace TestServerHandlers
