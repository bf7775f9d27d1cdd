/*
 * Tests the two chat stores without any widget, against the loopback server. A store subscribes to
 * the pushes for its customer and the room is entered; the answer brings the history, and later
 * messages and users come as pushes. The tests check that entering again, reconnecting or a
 * message that arrives by both ways does not list anything twice. Since pushes arrive later, they
 * wait for a subscription before pushing, and often send a last message whose arrival shows that
 * everything before it has been handled.
 */
#include "core/flux/chat_messages_store.h"
#include "core/flux/chat_users_store.h"
#include "server_round_trip.h"
#include "store_fixture.h"

#include "pkg_melvane_api/api/chat_room.h"
#include "pkg_vantle_flux/microtasks.h"

#include <QSignalSpy>

#include <QSet>
#include <QTest>
#include <algorithm>

namespace {

// The customer of the fixture's default user. The stores subscribe to addresses that end in this
// id, so pushes for another customer would not reach them.
const QString customer = QStringLiteral("#3:1");

// Builds the body of an entered push. The values go in without escaping, so they must not contain
// quotes or backslashes.
QByteArray entered(const QString& user, const QString& name)
{
    return QStringLiteral("{\"user\":\"%1\",\"username\":\"%2\"}").arg(user, name).toUtf8();
}

// Says a message through the API and not through a store, so it reaches the stores only as history
// or as a push. The time is the same for each call, so equal texts give messages that differ in
// nothing the caller sets.
QFuture<ChatRoomSayResult> say(const char* message)
{
    ChatRoomSayParameters parameters;
    parameters.customer(customer);
    parameters.user(QStringLiteral("#5:1"));
    parameters.time(QStringLiteral("10:00:00"));
    parameters.message(QString::fromUtf8(message));
    return Melvane::_singleton().ChatRoom().Say(parameters);
}

QStringList names(const ChatUsersStore& store)
{
    QStringList result;
    for (const JsonObjectV2& user : store.users())
        result << user.getString(QStringLiteral("username"));
    return result;
}

} // namespace

// Each test declares its fixture before its stores, so the stores are destroyed first, while the
// server and the bus still exist.
class TestChatStores : public QObject
{
    Q_OBJECT

private slots:
    void usersFollowEnteredAndLeft();
    void historyOnceAndLiveMessages();
    void messageSaidWhileEnteringIsListedOnce();
    void reconnectRegistersOnce();
    void roomTheServerRefusesIsToldOnce();
};

void TestChatStores::usersFollowEnteredAndLeft()
{
    StoreFixture fixture;
    ChatUsersStore store;
    const QString enteredAddress = QStringLiteral("zv.chat.room.chat.user.entered.message.") + customer;
    // A push goes to those subscribed at that moment, so pushing before the store has subscribed
    // would lose it.
    QTRY_COMPARE(fixture.server.subscriptionCount(enteredAddress), 1);
    fixture.server.push(enteredAddress, entered("#5:2", "anna"));
    fixture.server.push(enteredAddress, entered("#5:3", "Bert"));
    fixture.server.push(enteredAddress, entered("#5:4", "carl"));
    // A second login of the same user replaces the first entry.
    fixture.server.push(enteredAddress, entered("#5:2", "anna2"));
    // Four pushes give three users, because "#5:2" came twice and the later name stays. The order
    // is case sensitive: "Bert" comes before "anna2" since capitals sort before small letters.
    QTRY_COMPARE(names(store), (QStringList { "Bert", "anna2", "carl" }));

    // The user is removed by id: "#5:3" takes Bert out although the push carries a different name.
    fixture.server.push(QStringLiteral("zv.chat.room.chat.user.left.message.") + customer,
        QByteArrayLiteral("{\"user\":\"#5:3\",\"username\":\"whoever\"}"));
    QTRY_COMPARE(names(store), (QStringList { "anna2", "carl" }));
}

void TestChatStores::historyOnceAndLiveMessages()
{
    StoreFixture fixture;
    QVERIFY(settle(say("hi")));
    // The same text and time a second time. Both have to stay in the list, so messages may not be
    // merged because their content is equal.
    QVERIFY(settle(say("hi")));
    ChatMessagesStore store;
    QStringList added;
    // Listening starts before the event loop runs again, so the additions from the history are
    // seen too. This shows each addition, where the list would show only the result.
    auto subscription = store.actions.add.listen(
        [&](const JsonObjectV2& message) { added << message.getString(QStringLiteral("message")); });
    QTRY_COMPARE(store.messages().size(), 2);
    QVERIFY(store.historyLoaded());

    const QString chatAddress = QStringLiteral("zv.chat.room.chat.message.") + customer;
    QTRY_COMPARE(fixture.server.subscriptionCount(chatAddress), 1);
    QVERIFY(settle(say("live")));
    QTRY_COMPARE(store.messages().size(), 3);
    QCOMPARE(store.messages().last().getString(QStringLiteral("message")), QStringLiteral("live"));

    // Asked whether it is still there, the store enters again; the history is not added a second time.
    QSignalSpy frames(&fixture.server, &TestServer::frameReceived);
    fixture.server.push(QStringLiteral("zv.chat.room.chat.are.you.there.message.") + customer, "{}");
    QTRY_VERIFY(frames.contains(QVariantList { QStringLiteral("SEND") }));
    // Said after the second enter was sent, so its push comes after that enter's answer.
    QVERIFY(settle(say("after")));
    QTRY_COMPARE(store.messages().last().getString(QStringLiteral("message")), QStringLiteral("after"));
    // Had the second answer been added as well, "hi", "hi" and "live" would appear again here,
    // before "after".
    QCOMPARE(added, (QStringList { "hi", "hi", "live", "after" }));

    QSet<QString> keys;
    for (const JsonObjectV2& message : store.messages())
        keys << message.getString(QStringLiteral("key"));
    // Four messages give four different keys, none of them empty: the two equal "hi" messages each
    // have their own.
    QCOMPARE(keys.size(), 4);
    QVERIFY(!keys.contains(QString()));
    subscription.cancel();

    store.actions.clear.call();
    // The action is carried out in a microtask; draining the queue here applies it before the list
    // is checked.
    Microtasks::drain();
    QVERIFY(store.messages().isEmpty());
    // Clearing empties the list but does not undo that the history has been loaded.
    QVERIFY(store.historyLoaded());
}

// The server takes a message while the store's enter is on its way: the message comes as a push and again in the
// history of the answer.
void TestChatStores::messageSaidWhileEnteringIsListedOnce()
{
    StoreFixture fixture;
    QVERIFY(settle(say("before")));
    const QString enterAddress = QStringLiteral("zv.chat.room.chat.room.enter");
    // The server's own handler is kept before it is replaced, so the held request can later get
    // its real answer.
    const TestServer::AsyncHandler enter = fixture.server.handler(enterAddress);
    QList<std::function<void()>> held;
    fixture.server.setAsyncHandler(enterAddress, [&held, enter](const TestRequest& request, TestServer::Replier reply) {
        // Request and replier are captured by value, because the stored function runs long after
        // this handler has returned.
        held << [enter, request, reply] { enter(request, reply); };
    });
    ChatMessagesStore store;
    QTRY_COMPARE(held.size(), 1);
    QTRY_COMPARE(fixture.server.subscriptionCount(QStringLiteral("zv.chat.room.chat.message.") + customer), 1);
    QVERIFY(settle(say("meanwhile")));
    QTRY_COMPARE(store.messages().size(), 1);
    // The same text again, so the store has to match pushes and history message by message:
    // dropping all equal texts would lose one of the two.
    QVERIFY(settle(say("meanwhile")));
    QTRY_COMPARE(store.messages().size(), 2);
    // Takes the held call out of the list and runs it. The server builds its answer only now, so
    // the history holds "before" and both "meanwhile" messages.
    held.takeFirst()();
    QTRY_VERIFY(store.historyLoaded());
    QVERIFY(settle(say("after")));
    QTRY_COMPARE(store.messages().last().getString(QStringLiteral("message")), QStringLiteral("after"));
    QStringList listed;
    for (const JsonObjectV2& message : store.messages())
        listed << message.getString(QStringLiteral("message"));
    // The pushed messages keep their place at the front. Of the history only "before" is new, so
    // it is added behind them, although it was said first.
    QCOMPARE(listed, (QStringList { "meanwhile", "meanwhile", "before", "after" }));
}

void TestChatStores::reconnectRegistersOnce()
{
    StoreFixture fixture;
    ChatMessagesStore messages;
    ChatUsersStore users;
    const QString chatAddress = QStringLiteral("zv.chat.room.chat.message.") + customer;
    QTRY_COMPARE(fixture.server.subscriptionCount(chatAddress), 1);
    // Only the event is fired, and the stores are expected to give up their subscriptions because
    // of it.
    fixture.localBus->WebSocketEventHandling.FireWebSocketDisconnected();
    QTRY_COMPARE(fixture.server.subscriptionCount(chatAddress), 0);
    const QString enterAddress = QStringLiteral("zv.chat.room.chat.room.enter");
    // Entering has already happened, so the requests are counted from here: two connected events
    // must add exactly two, although two stores are listening.
    const qsizetype entered = fixture.requestsTo(enterAddress).size();
    fixture.localBus->WebSocketEventHandling.FireWebSocketConnected();
    fixture.localBus->WebSocketEventHandling.FireWebSocketConnected();
    // Each connect subscribes before it enters: once the second enter is in, the subscription left is the second's.
    QTRY_COMPARE(fixture.requestsTo(enterAddress).size(), entered + 2);
    QCOMPARE(fixture.server.subscriptionCount(chatAddress), 1);
    fixture.server.push(chatAddress, QByteArrayLiteral("{\"username\":\"bob\",\"message\":\"once\",\"time\":\"t\"}"));
    // Serves as an end mark: once "end" is listed, a second copy of "once" from a doubled
    // subscription would have been listed too.
    fixture.server.push(chatAddress, QByteArrayLiteral("{\"username\":\"bob\",\"message\":\"end\",\"time\":\"t\"}"));
    QTRY_VERIFY(!messages.messages().isEmpty()
        && messages.messages().last().getString(QStringLiteral("message")) == QStringLiteral("end"));
    const auto once = std::count_if(messages.messages().begin(), messages.messages().end(),
        [](const JsonObjectV2& message) { return message.getString(QStringLiteral("message")) == u"once"; });
    QCOMPARE(once, 1);
}

// The maker's user acting for another customer is no member of that customer's room: he is told so once, not each time
// the store enters again, and the room stays without a history.
void TestChatStores::roomTheServerRefusesIsToldOnce()
{
    StoreFixture fixture;
    const QString other = QStringLiteral("#3:2");
    // Has to be set before the store is made, because the store enters the room of the customer it
    // finds then.
    fixture.user->setCustomerId(other);
    ChatMessagesStore store;
    QTRY_COMPARE(fixture.errors, QStringList { "The chat room could not be entered: Not a member of that chat room" });
    const QString asked = QStringLiteral("zv.chat.room.chat.are.you.there.message.") + other;
    // A refusal does not end the subscription, so the server's question still reaches the store
    // and makes it enter again.
    QTRY_COMPARE(fixture.server.subscriptionCount(asked), 1);
    const qsizetype enters = fixture.requestsTo(QStringLiteral("zv.chat.room.chat.room.enter")).size();
    fixture.server.push(asked, "{}");
    QTRY_COMPARE(fixture.requestsTo(QStringLiteral("zv.chat.room.chat.room.enter")).size(), enters + 1);
    // Gives the answer to the second enter time to arrive, so an error told twice would be counted
    // below.
    QVERIFY(serverRoundTrip());
    QCOMPARE(fixture.errors.size(), 1);
    QVERIFY(!store.historyLoaded());
}

// The stores need an event loop but no windows, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestChatStores)
#include "tst_chat_stores.moc"
