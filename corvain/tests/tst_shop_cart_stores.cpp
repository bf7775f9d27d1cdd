/*
 * Tests the shop cart stores against a test server: the record cache, the items and carts stores
 * built on it, and the store that holds the user's one open cart. Tests that talk to the server
 * make a fixture, log in, and only then create the stores. An action call is followed by a
 * microtask drain or a polling wait, which lets the answers and pushes arrive before the stores
 * are read. The state of a load is followed through _isReady and loadNumber, and some tests stall
 * the server's replies to hold a load half way.
 */
#include "core/flux/record_store.h"
#include "core/flux/shop_cart_items_store.h"
#include "core/flux/shop_cart_store.h"
#include "core/flux/shop_carts_store.h"
#include "demo_login.h"
#include "store_fixture.h"

#include "pkg_vantle_flux/microtasks.h"

#include <QTest>

namespace TestServerHandlers {
// The test server's own shop-cart and order-line handlers, installed again after a test replaced one.
void installShop(TestServer& server);
} // namespace TestServerHandlers

namespace {

// torvin of customer Torvin owns the open cart #35:0 with the item #36:0; demo of Morvelt has no cart.
const QString torvin = QStringLiteral("#25:1");
const QString torvinCustomer = QStringLiteral("#21:1");
const QString demo = QStringLiteral("#25:0");
const QString demoCustomer = QStringLiteral("#21:0");

// Builds a record from literal JSON, so a test can put it into the cache without asking the
// server.
DatabaseObject record(const QString& json)
{
    return DatabaseObject::fromJsonString(json);
}

// The record cache and both entity stores as start-up registers them, logged in as the given user.
struct Stores
{
    // User and customer are set before any store exists, and the record store is made first
    // because the other two are built on its pointer.
    explicit Stores(StoreFixture& fixture, const QString& user, const QString& customer)
    {
        fixture.user->setUserId(user);
        fixture.user->setCustomerId(customer);
        records = ServiceRegistry::registerSingleton<RecordStore>(std::make_unique<RecordStore>());
        items = ServiceRegistry::registerSingleton<ShopCartItemsStore>(std::make_unique<ShopCartItemsStore>(records));
        carts = ServiceRegistry::registerSingleton<ShopCartsStore>(std::make_unique<ShopCartsStore>(records));
    }
    // All three are borrowed: the registry took the unique_ptrs, so the end of a Stores object
    // frees nothing.
    RecordStore* records = nullptr;
    ShopCartItemsStore* items = nullptr;
    ShopCartsStore* carts = nullptr;
};

// Returns once every push sent before it has been handled: the pushes of one connection arrive in order.
void waitForSentinel(StoreFixture& fixture)
{
    bool arrived = false;
    const VertxHandler sentinel
        = makeVertxHandler([&arrived](const VertxPayload&, const VertxReply&) { arrived = true; });
    Melvane::_singleton().GenericSendPublish().OnMessage(QStringLiteral("test.sentinel"), sentinel);
    // The push must wait until the server counts the subscription, or it could go out with nobody
    // listening.
    QTRY_VERIFY(fixture.server.subscriptionCount(QStringLiteral("test.sentinel")) > 0);
    fixture.server.push(QStringLiteral("test.sentinel"), "{}");
    QTRY_VERIFY(arrived);
    Melvane::_singleton().GenericSendPublish().Unregister(QStringLiteral("test.sentinel"), sentinel);
    // Work that the earlier pushes queued as microtasks is run here, so a caller can compare the
    // stores' state straight away.
    Microtasks::drain();
}

} // namespace

// There is no init or cleanup and there are no members: a test keeps what it needs in locals,
// declared so that the stores on its stack go before the fixture.
class TestShopCartStores : public QObject
{
    Q_OBJECT

private slots:
    void cartsFetchIgnoresOptions_data();
    void cartsFetchIgnoresOptions();
    void itemsOfCartAndOrderedRecords();
    void itemsClearRemovesEveryCart();
    void silentStoresDoNotNotify();

    void loadsExistingCartWithItems();
    void createsCartWhenNoneIsOpen();
    void pushesStartLoadsOnlyWhenReady_data();
    void pushesStartLoadsOnlyWhenReady();
    void pushWhileLoadingStartsNothing();
    void failureEndsInReadyAndNextFetchLoads();
    void newerFetchDropsEarlierAnswers();
    void clearForgetsCartAndStaleAnswers();
    void statistics();
    void followsTheSocketUntilTheLastDetach();
};

// The carts a user may list, whatever the count and filter asked: a manager of the customer gets every cart of it,
// another user only their own.
void TestShopCartStores::cartsFetchIgnoresOptions_data()
{
    QTest::addColumn<QString>("userName");
    QTest::addColumn<QString>("user");
    // The ids are written in string order, because the test sorts what it gets: "#35:0" comes
    // before "#35:3700".
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("a user of the shop") << "ann.dewit"
                                        << "#25:10" << QStringList { "#35:3700", "#35:3701", "#35:3704" };
    QTest::newRow("a manager of the customer")
        << "torvin" << torvin
        << QStringList { "#35:0", "#35:3700", "#35:3701", "#35:3702", "#35:3703", "#35:3704", "#35:3705" };
}

void TestShopCartStores::cartsFetchIgnoresOptions()
{
    QFETCH(QString, userName);
    QFETCH(QString, user);
    QFETCH(QStringList, expected);
    StoreFixture fixture(false);
    connectAsDemoUser(fixture, userName, user, torvinCustomer);
    Stores stores(fixture, user, torvinCustomer);
    // The count of 3 would cut the manager's seven carts short. The other user has just three, so
    // only the manager's row can show that it is ignored.
    QFuture<void> done = stores.carts->actions.fetch.call(ShopCartsFetchOptions { 3, QStringLiteral("ignored") });
    QVERIFY(settle(done));
    QStringList ids = stores.carts->fetchAllIds();
    ids.sort();
    QCOMPARE(ids, expected);
    // The lookup can be dereferenced without a check, since the comparison above has shown that
    // each expected id is in the store.
    for (const QString& id : expected)
        QCOMPARE(stores.carts->fetch(id)->getString(QStringLiteral("customer")), torvinCustomer);
}

void TestShopCartStores::itemsOfCartAndOrderedRecords()
{
    StoreFixture fixture(false);
    connectAsDemoUser(fixture, QStringLiteral("torvin"), torvin, torvinCustomer);
    Stores stores(fixture, torvin, torvinCustomer);
    // The id and the class are enough to name the cart for the fetch.
    const DatabaseObject cart = record(R"({"@rid":"#35:0","@class":"ShopCart"})");
    QFuture<void> done = stores.items->actions.fetch.call(cart);
    QVERIFY(settle(done));
    QCOMPARE(stores.items->fetchAllIds(cart), QStringList { "#36:0" });
    // Asked without a cart, the store leaves out #36:0, because that item has one.
    QVERIFY(stores.items->fetchAllIds().isEmpty());
    // The item's "belongsTo" record is fetched into the cache.
    if (stores.items->fetch(QStringLiteral("#36:0"))->containsKey(QStringLiteral("belongsTo"))) {
        const QString ordered = stores.items->fetch(QStringLiteral("#36:0"))->getString(QStringLiteral("belongsTo"));
        // The ordered record may arrive later than the item itself, so its presence is polled.
        QTRY_VERIFY(stores.records->fetch(ordered).has_value());
    }

    // Without a cart only items without "shopCart" are listed.
    stores.records->actions.storeSilent.call(record(R"({"@rid":"#36:90","@class":"ShopCartItem","shopCart":null})"));
    Microtasks::drain();
    QCOMPARE(stores.items->fetchAllIds(), QStringList { "#36:90" });
}

// The records are put straight into the cache, with no login. The two items belong to different
// carts, so a clear limited to one cart would leave one behind. The cart record is the control: it
// is of another class and has to survive.
void TestShopCartStores::itemsClearRemovesEveryCart()
{
    StoreFixture fixture(false);
    Stores stores(fixture, torvin, torvinCustomer);
    stores.records->actions.storeSilent.call(record(R"({"@rid":"#36:1","@class":"ShopCartItem","shopCart":"#35:0"})"));
    stores.records->actions.storeSilent.call(record(R"({"@rid":"#36:2","@class":"ShopCartItem","shopCart":"#35:9"})"));
    stores.records->actions.storeSilent.call(record(R"({"@rid":"#35:0","@class":"ShopCart"})"));
    Microtasks::drain();
    stores.items->actions.clear.call();
    Microtasks::drain();
    QVERIFY(!stores.records->fetch(QStringLiteral("#36:1")));
    QVERIFY(!stores.records->fetch(QStringLiteral("#36:2")));
    QVERIFY(stores.records->fetch(QStringLiteral("#35:0")));
}

void TestShopCartStores::silentStoresDoNotNotify()
{
    StoreFixture fixture(false);
    Stores stores(fixture, torvin, torvinCustomer);
    int itemNotices = 0;
    int cartNotices = 0;
    // Each listener only counts, so a notice that reaches the wrong store shows up as a wrong
    // number.
    auto itemWatch = stores.items->listen([&](ZVStore*) { ++itemNotices; });
    auto cartWatch = stores.carts->listen([&](ZVStore*) { ++cartNotices; });
    stores.records->actions.storeSilent.call(record(R"({"@rid":"#36:1","@class":"ShopCartItem","shopCart":"#35:0"})"));
    stores.records->actions.storeSilent.call(record(R"({"@rid":"#35:1","@class":"ShopCart"})"));
    // The sentinel: a loud store of another class reaches neither store, and marks the end of the batch.
    stores.records->actions.store.call(record(R"({"@rid":"#99:1","@class":"Other"})"));
    QTRY_VERIFY(stores.records->fetch(QStringLiteral("#99:1")).has_value());
    Microtasks::drain();
    QCOMPARE(itemNotices, 0);
    QCOMPARE(cartNotices, 0);
    // The counter-check: a loud store of a cart must raise the cart count to 1 and leave the item
    // count at 0. Without it, the zeros above could also come from listeners that never fire.
    stores.records->actions.store.call(record(R"({"@rid":"#35:1","@class":"ShopCart","@version":2})"));
    QTRY_COMPARE(cartNotices, 1);
    QCOMPARE(itemNotices, 0);
    itemWatch.cancel();
    cartWatch.cancel();
}

void TestShopCartStores::loadsExistingCartWithItems()
{
    StoreFixture fixture(false);
    connectAsDemoUser(fixture, QStringLiteral("torvin"), torvin, torvinCustomer);
    Stores stores(fixture, torvin, torvinCustomer);
    ShopCartStore store;
    QVERIFY(store.shopCart().isEmpty());
    // Ready means that no load is running, not that a cart is there: a new store is ready and
    // empty, and so is one after a failed load or a clear.
    QVERIFY(store._isReady());
    QList<std::optional<QString>> itemFetches;
    // A fetch without a cart is noted as an empty string, so it would fail the comparison with
    // "#35:0" below instead of being missed.
    auto spy = stores.items->actions.fetch.listen(
        [&](const std::optional<DatabaseObject>& cart) { itemFetches << (cart ? cart->recordId() : QString()); });

    store.actions.fetch.call();
    QTRY_COMPARE(store.shopCart().recordId(), QStringLiteral("#35:0"));
    QTRY_VERIFY(store._isReady());
    // The items are asked for by the cart's load, not by this test, so the call is polled and must
    // come once, with the loaded cart.
    QTRY_COMPARE(itemFetches.size(), 1);
    QCOMPARE(itemFetches.first(), std::optional<QString>(QStringLiteral("#35:0")));
    QTRY_COMPARE(stores.items->fetchAllIds(store.shopCart()), QStringList { "#36:0" });
    // The cart's own pushes and those of its items are followed from now on.
    QTRY_VERIFY(fixture.server.subscriptionCount(QStringLiteral("zv.entity.changed.") + torvinCustomer) > 0);
    // The second address has the cart's id after the customer's: zv.entity.changed.#21:1.#35:0.
    QTRY_VERIFY(
        fixture.server.subscriptionCount(QStringLiteral("zv.entity.changed.") + torvinCustomer + u".#35:0") > 0);
    spy.cancel();
}

// The demo user starts without a cart, so the fetch has to end with one that the server made:
// owned by that user, active, and neither finalized nor processed.
void TestShopCartStores::createsCartWhenNoneIsOpen()
{
    StoreFixture fixture(false);
    connectAsDemoUser(fixture, QStringLiteral("demo"), demo, demoCustomer);
    Stores stores(fixture, demo, demoCustomer);
    ShopCartStore store;
    int itemFetches = 0;
    auto spy = stores.items->actions.fetch.listen([&](const std::optional<DatabaseObject>&) { ++itemFetches; });
    store.actions.fetch.call();
    QTRY_VERIFY(!store.shopCart().recordId().isEmpty());
    QTRY_VERIFY(store._isReady());
    const DatabaseObject cart = store.shopCart();
    QCOMPARE(cart.getString(QStringLiteral("user")), demo);
    QCOMPARE(cart.getInteger(QStringLiteral("active")), 1);
    // The default is true, the opposite of what is expected, so a missing field fails here just as
    // a wrong one does.
    QCOMPARE(cart.getBoolean(QStringLiteral("finalized"), true), false);
    QCOMPARE(cart.getBoolean(QStringLiteral("processed"), true), false);
    // A new cart has no items: the items store is not asked.
    QCOMPARE(itemFetches, 0);

    // A second load finds the cart it made.
    store.actions.fetch.call();
    Microtasks::drain();
    // The drain has run the fetch action but not the event loop, so the answer cannot have been
    // handled yet. Without this check the next wait could pass on the ready state from before the
    // load.
    QVERIFY(!store._isReady());
    QTRY_VERIFY(store._isReady());
    QCOMPARE(store.shopCart().recordId(), cart.recordId());
    spy.cancel();
}

// A push counts when it names the cart itself, or an item whose parentId is the cart. The last row
// carries the cart's id in both fields, yet its class is File, so matching ids alone must not
// start a load.
void TestShopCartStores::pushesStartLoadsOnlyWhenReady_data()
{
    QTest::addColumn<QString>("push");
    QTest::addColumn<bool>("loads");
    QTest::newRow("change of the cart") << R"({"id":"#35:0","klass":"ShopCart"})" << true;
    QTest::newRow("new item of the cart") << R"({"id":"#36:5","klass":"ShopCartItem","parentId":"#35:0"})" << true;
    QTest::newRow("item of another cart") << R"({"id":"#36:6","klass":"ShopCartItem","parentId":"#35:7"})" << false;
    QTest::newRow("another class") << R"({"id":"#35:0","klass":"File","parentId":"#35:0"})" << false;
}

void TestShopCartStores::pushesStartLoadsOnlyWhenReady()
{
    QFETCH(QString, push);
    QFETCH(bool, loads);
    StoreFixture fixture(false);
    connectAsDemoUser(fixture, QStringLiteral("torvin"), torvin, torvinCustomer);
    Stores stores(fixture, torvin, torvinCustomer);
    ShopCartStore store;
    store.actions.fetch.call();
    QTRY_COMPARE(store.shopCart().recordId(), QStringLiteral("#35:0"));
    QTRY_VERIFY(store._isReady());
    // Taken once the first load is over, since a push that arrives during a load starts none.
    const quint64 before = store.loadNumber();

    fixture.server.push(QStringLiteral("zv.entity.changed.") + torvinCustomer, push.toUtf8());
    // The rows that expect no load need this most: after the sentinel the push has been handled,
    // so an unchanged number means it was ignored, not that it is still on its way.
    waitForSentinel(fixture);
    QCOMPARE(store.loadNumber(), loads ? before + 1 : before);
    QTRY_VERIFY(store._isReady());
    // A reload must end with the same cart and the same single item, so this holds for all rows.
    QCOMPARE(store.shopCart().recordId(), QStringLiteral("#35:0"));
    QTRY_COMPARE(stores.items->fetchAllIds(store.shopCart()), QStringList { "#36:0" });
}

void TestShopCartStores::pushWhileLoadingStartsNothing()
{
    StoreFixture fixture(false);
    connectAsDemoUser(fixture, QStringLiteral("torvin"), torvin, torvinCustomer);
    Stores stores(fixture, torvin, torvinCustomer);
    ShopCartStore store;
    store.actions.fetch.call();
    QTRY_VERIFY(store._isReady() && store.shopCart().recordId() == QStringLiteral("#35:0"));

    // With the replies held back, the second fetch stays under way for as long as the test needs.
    fixture.server.setStallReplies(true);
    store.actions.fetch.call();
    Microtasks::drain();
    const quint64 loading = store.loadNumber();
    // QtTest fails the test if this message does not appear, so it proves that the push reached
    // the store and was turned away. It has to be announced before the push is sent.
    QTest::ignoreMessage(QtDebugMsg, "shop_cart_store shop cart store is already fetching...");
    fixture.server.push(QStringLiteral("zv.entity.deleted.") + torvinCustomer, R"({"id":"#35:0","klass":"ShopCart"})");
    // Only replies are stalled. Pushes still get through, and so does the sentinel.
    waitForSentinel(fixture);
    QCOMPARE(store.loadNumber(), loading);
    // Stalling ends before the release; otherwise the replies to requests that follow from the
    // released answers would be held as well.
    fixture.server.setStallReplies(false);
    fixture.server.releaseStalledReplies();
    QTRY_VERIFY(store._isReady());
    QTRY_COMPARE(stores.items->fetchAllIds(store.shopCart()), QStringList { "#36:0" });
}

void TestShopCartStores::failureEndsInReadyAndNextFetchLoads()
{
    StoreFixture fixture(false);
    connectAsDemoUser(fixture, QStringLiteral("torvin"), torvin, torvinCustomer);
    Stores stores(fixture, torvin, torvinCustomer);
    ShopCartStore store;
    // Only the request that looks for an open cart gets an error, which is enough to end the load.
    fixture.server.setFixedReply(QStringLiteral("zv.shop.cart.persister.exists"),
        QByteArrayLiteral("{\"status\":\"error\",\"result\":{\"message\":\"broken\"}}"));
    store.actions.fetch.call();
    Microtasks::drain();
    // Seeing the store busy first shows that the ready state below comes from the failed load and
    // not from before it.
    QVERIFY(!store._isReady());
    QTRY_VERIFY(store._isReady());
    QVERIFY(store.shopCart().isEmpty());
    // The error stays within the store: it leaves the cart empty and is not reported as fatal.
    QVERIFY(fixture.fatalErrors.isEmpty());

    // The failure ended that load only: with the server well again the next fetch loads the cart.
    TestServerHandlers::installShop(fixture.server);
    store.actions.fetch.call();
    QTRY_COMPARE(store.shopCart().recordId(), QStringLiteral("#35:0"));
    QTRY_VERIFY(store._isReady());
    QTRY_COMPARE(stores.items->fetchAllIds(store.shopCart()), QStringList { "#36:0" });
}

// Two fetches are made while the replies are stalled, so the answers to both are let go together.
// Whatever comes from the first, the store has to settle on #35:0 and on ready.
void TestShopCartStores::newerFetchDropsEarlierAnswers()
{
    StoreFixture fixture(false);
    connectAsDemoUser(fixture, QStringLiteral("torvin"), torvin, torvinCustomer);
    Stores stores(fixture, torvin, torvinCustomer);
    ShopCartStore store;
    fixture.server.setStallReplies(true);
    store.actions.fetch.call();
    Microtasks::drain();
    // Proves that the first load is still open when the second fetch is called.
    QVERIFY(!store._isReady());
    store.actions.fetch.call();
    Microtasks::drain();
    fixture.server.setStallReplies(false);
    fixture.server.releaseStalledReplies();
    QTRY_COMPARE(store.shopCart().recordId(), QStringLiteral("#35:0"));
    QTRY_VERIFY(store._isReady());
    // The state is also checked by name, so a store left in some step of the earlier load would be
    // noticed.
    QCOMPARE(store.currentStateName(), QStringLiteral("ready"));
    QTRY_COMPARE(stores.items->fetchAllIds(store.shopCart()), QStringList { "#36:0" });
}

void TestShopCartStores::clearForgetsCartAndStaleAnswers()
{
    StoreFixture fixture(false);
    connectAsDemoUser(fixture, QStringLiteral("torvin"), torvin, torvinCustomer);
    Stores stores(fixture, torvin, torvinCustomer);
    ShopCartStore store;
    // A complete load comes first, so that the clear has a cart to forget as well as a load to
    // break off.
    store.actions.fetch.call();
    QTRY_COMPARE(store.shopCart().recordId(), QStringLiteral("#35:0"));
    QTRY_VERIFY(store._isReady());

    fixture.server.setStallReplies(true);
    store.actions.fetch.call();
    Microtasks::drain();
    QVERIFY(!store._isReady());
    store.actions.clear.call();
    Microtasks::drain();
    // The replies are still held here, so the clear itself has made the store ready without
    // waiting for the load.
    QVERIFY(store._isReady());
    QVERIFY(store.shopCart().isEmpty());
    fixture.server.setStallReplies(false);
    // The old answers are released right before the new fetch, so they can arrive while its load
    // is running.
    fixture.server.releaseStalledReplies();
    // The answers of the load under way at the clear change nothing; a new fetch loads again.
    store.actions.fetch.call();
    QTRY_COMPARE(store.shopCart().recordId(), QStringLiteral("#35:0"));
    QTRY_VERIFY(store._isReady());
    QTRY_COMPARE(stores.items->fetchAllIds(store.shopCart()), QStringList { "#36:0" });
}

void TestShopCartStores::statistics()
{
    ShopCartStore store;
    // Both texts must match exactly, spaces included, and a missing one fails the test. The cart
    // is reported as empty because nothing was fetched, so no server is needed.
    QTest::ignoreMessage(QtDebugMsg, ". shop_cart_store");
    QTest::ignoreMessage(QtDebugMsg, "shop_cart_store   is empty: true");
    store.dumpStatistics();
}

// The stores need an event loop but no widgets, so a QCoreApplication is enough. The macro and the
// moc include depend only on the class declaration, which is why a test function can still be
// defined after them.
QTEST_GUILESS_MAIN(TestShopCartStores)
#include "tst_shop_cart_stores.moc"

// Two buttons attach while an app bar is rebuilt; the old one detaching leaves the store following the socket.
void TestShopCartStores::followsTheSocketUntilTheLastDetach()
{
    StoreFixture fixture(false);
    connectAsDemoUser(fixture, QStringLiteral("torvin"), torvin, torvinCustomer);
    // No fetch is made here, so the subscription can come only from attaching and from the
    // socket's connected event.
    ShopCartStore store;
    const QString address = QStringLiteral("zv.entity.changed.") + torvinCustomer;
    store.attach();
    store.attach();
    // Attachments are counted: two less one leaves one, and the store still reacts to the socket.
    store.detach();
    fixture.localBus->WebSocketEventHandling.FireWebSocketConnected();
    QTRY_VERIFY(fixture.server.subscriptionCount(address) > 0);
    // Losing the socket must take the subscription back, so the server's count for the address
    // returns to 0.
    fixture.localBus->WebSocketEventHandling.FireWebSocketDisconnected();
    QTRY_COMPARE(fixture.server.subscriptionCount(address), 0);
    // Balances the second attach before the store and the fixture go out of scope.
    store.detach();
}
