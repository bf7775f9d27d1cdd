/*
 * Runs the whole chat room application with two sessions on one loopback server: the room under
 * test and a peer that speaks for the other user. What the peer says reaches the room as history
 * or as a push, and what the room sends is checked in what the peer saw. The tests also follow
 * popups, which depend on whether the room or another application is in view. Set-up brings the
 * peer into the room before a test opens the application, and clean-up takes everything down in
 * the reverse direction, with the server last.
 */
#include "base/applications/zv_chat_room_app.h"
#include "base/desktop/footer/zv_chat_listener.h"
#include "chat_peer.h"
#include "core/factories/zv_widget_factory.h"
#include "core/flux/applications_store.h"
#include "demo_login.h"
#include "server_round_trip.h"
#include "store_fixture.h"
#include "widgets/chat/zv_chat_input.h"
#include "widgets/chat/zv_chat_list.h"
#include "widgets/chat/zv_chat_messages.h"

#include "pkg_core_vantle/utils/service_registry.h"
#include "pkg_state_management/zv_provider.h"
#include "pkg_widgets/scaffold/zv_scaffold_model.h"

#include <QScopeGuard>
#include <QTest>

namespace {

const QString customer = QStringLiteral("#21:1");
const QString prefix = ChatPeer::prefix;

// Reads one column of a list. In the message list cell 1 is the name and cell 2 the text; in the
// user list cell 0 is the name. A row without that cell gives an empty string instead of failing
// on the index.
QStringList cellsOf(const ZVChatList* list, int cell)
{
    QStringList texts;
    for (const ZVChatList::Row& row : list->rows())
        texts << row.cells.value(cell);
    return texts;
}

} // namespace

// The chat room as torvin against the loopback server, with Ann de Wit of the same customer on a second connection.
class TstChatRoomApp : public QObject
{
    Q_OBJECT

    std::unique_ptr<StoreFixture> m_fixture;
    // Parent of every room that openRoom makes, so resetting it deletes the room too. It also
    // carries the scaffold model's provider, which has to be there before a room is opened.
    std::unique_ptr<QWidget> m_host;
    std::unique_ptr<ChatPeer> m_other;
    // Collects the popups of the current test. QtTest uses one object for all test functions, so
    // cleanup has to empty it.
    QList<PopupNotificationEvent> m_popups;

    // Creates the room by its registered name, as a widget of the application factory. The
    // component id "chat-1" is the one by which the activate and deactivate events address this
    // room.
    ZVChatRoomApp* openRoom()
    {
        JsonObjectV2 parameters;
        parameters.put(QStringLiteral("componentId"), QStringLiteral("chat-1"));
        const auto creator = ZVWidgetFactory().factory(QStringLiteral("zv-chat-room-app"));
        auto* app = qobject_cast<ZVChatRoomApp*>((*creator)(QString(), parameters));
        app->setParent(m_host.get());
        app->resize(900, 600);
        // Setting a parent hides a widget, so it has to be shown after that.
        app->show();
        return app;
    }

private slots:
    void init()
    {
        m_fixture = std::make_unique<StoreFixture>(false);
        connectAsDemoUser(*m_fixture, QStringLiteral("torvin"), QStringLiteral("#25:1"), customer);
        m_fixture->user->setUserName(QStringLiteral("torvin"));
        // The name "popups" together with this object identifies the handler, and cleanup uses the
        // same pair to take it off again.
        m_fixture->localBus->PopupNotificationEventHandling.OnNotification(
            this, "popups", [this](const PopupNotificationEvent& event) { m_popups << event; });
        m_host = std::make_unique<QWidget>();
        new ZVProvider<ZVScaffoldModel>(m_host.get(), [](QObject*) { return new ZVScaffoldModel; });
        m_host->resize(900, 600);
        m_host->show();
        m_other = std::make_unique<ChatPeer>(m_fixture->server.socketUrl(),
            m_fixture->server.openSession(QStringLiteral("ann.dewit")), customer, QStringLiteral("#25:10"));
        QVERIFY(m_other->waitConnected());
        // No room is open yet, so the one subscription is the peer's. Waiting for it makes sure
        // the peer is listening before it enters and before anyone else does.
        QTRY_COMPARE(m_fixture->server.subscriptionCount(prefix + QStringLiteral("user.left.message.") + customer), 1);
        m_other->send(QStringLiteral("room.enter"));
    }

    void cleanup()
    {
        // The handler is taken off while the bus still exists. The peer and the room go before the
        // fixture, because both use its server.
        m_fixture->localBus->_disconnectNamed(this, "popups");
        m_popups.clear();
        m_other.reset();
        m_host.reset();
        m_fixture.reset();
    }

    void twoSessionsTalk()
    {
        m_other->send(QStringLiteral("say"), QStringLiteral("hallo @torvin"));
        // The message must have reached the server before the room opens; only then does it come
        // with the history and not as a push.
        QTRY_COMPARE(m_fixture->requestsTo(prefix + QStringLiteral("say")).size(), 1);
        ZVChatRoomApp* room = openRoom();
        QVERIFY(room->scaffold());
        // caption() returns a function, which the second pair of brackets calls.
        QCOMPARE(room->caption(room)(), QStringLiteral("Chatroom"));

        // The history comes once, the own mention in red.
        ZVChatList* messages = room->messages()->list();
        QTRY_COMPARE(cellsOf(messages, 2), QStringList { "hallo @torvin" });
        QVERIFY(messages->rows().first().highlighted);
        QCOMPARE(cellsOf(messages, 1), QStringList { "Ann de Wit" });
        // Both present, sorted by name; the other client saw torvin enter.
        QTRY_COMPARE(cellsOf(room->users()->list(), 0), (QStringList { "Ann de Wit", "torvin" }));
        QTRY_VERIFY(m_other->saw(QStringLiteral("\"username\":\"torvin\"")));

        room->input()->setText(QStringLiteral("hoi Ann"));
        QVERIFY(settle(room->input()->doSend()));
        // The peer speaks again only after it has seen this message, which fixes the order of the
        // three rows checked below.
        QTRY_VERIFY(m_other->saw(QStringLiteral("\"message\":\"hoi Ann\"")));
        m_other->send(QStringLiteral("say"), QStringLiteral("tot straks"));
        QTRY_COMPARE(cellsOf(messages, 2), (QStringList { "hallo @torvin", "hoi Ann", "tot straks" }));
        QVERIFY(!messages->rows().last().highlighted);

        // A double click on a name mentions it at the end of the input, once.
        room->input()->setText(QStringLiteral("kijk"));
        room->users()->list()->_ON_DoubleTap(QStringLiteral("Ann de Wit"));
        QCOMPARE(room->input()->text(), QStringLiteral("kijk @Ann de Wit "));
        // The second double click removes the mention from "kijk @Ann de Wit " and appends it
        // again, so the text stays the same.
        room->users()->list()->_ON_DoubleTap(QStringLiteral("Ann de Wit"));
        QCOMPARE(room->input()->text(), QStringLiteral("kijk @Ann de Wit "));

        // The other session closes: it has left the room.
        m_other->close();
        // The peer sends no request to leave; closing its connection is enough for its name to
        // disappear.
        QTRY_COMPARE(cellsOf(room->users()->list(), 0), QStringList { "torvin" });
    }

    void mentionOnEmptyInputAndInTheMiddle()
    {
        ZVChatRoomApp* room = openRoom();
        room->_ON_UsernameDoubleClick(QStringLiteral("ann"));
        QCOMPARE(room->input()->text(), QStringLiteral("@ann "));
        room->input()->setText(QStringLiteral("hallo @ann daar"));
        room->_ON_UsernameDoubleClick(QStringLiteral("ann"));
        QCOMPARE(room->input()->text(), QStringLiteral("hallo daar @ann "));
    }

    void popupsOnlyWhileAnotherApplicationIsShown()
    {
        // This is not waited for: whether it arrives with the history or as a push, the room ends
        // up with one row. From here on the row count tells which message has arrived.
        m_other->send(QStringLiteral("say"), QStringLiteral("eerder"));
        ZVChatRoomApp* room = openRoom();
        QTRY_COMPARE(room->messages()->list()->rows().size(), 1);
        auto& events = m_fixture->localBus->ApplicationEventHandling;
        // Another application's deactivation leaves the room active.
        events.FireApplicationDeactivate(QStringLiteral("other"));
        m_other->send(QStringLiteral("say"), QStringLiteral("een"));
        QTRY_COMPARE(room->messages()->list()->rows().size(), 2);
        QVERIFY(room->isActivated());

        events.FireApplicationDeactivate(QStringLiteral("chat-1"));
        // Deactivation is waited for, because a message handled before it took effect would not
        // pop up.
        QTRY_VERIFY(!room->isActivated());
        m_other->send(QStringLiteral("say"), QStringLiteral("twee"));
        QTRY_COMPARE(m_popups.size(), 1);
        QCOMPARE(m_popups.first().message, QStringLiteral("Ann de Wit says:"));
        QCOMPARE(m_popups.first().detail, QStringLiteral("twee"));

        // With the footer's listener there, a mention pops up once, by the listener.
        ZVChatListener listener;
        m_other->send(QStringLiteral("say"), QStringLiteral("hoor je @torvin"));
        QTRY_COMPARE(room->messages()->list()->rows().size(), 4);
        // Waiting for a count of 2 would succeed before a surplus third popup came in. The round
        // trip gives one time to arrive, and then the count is compared once.
        QVERIFY(serverRoundTrip());
        QCOMPARE(m_popups.size(), 2);
        QCOMPARE(m_popups.last().detail, QStringLiteral("hoor je @torvin"));

        events.FireApplicationActivate(QStringLiteral("chat-1"));
        m_other->send(QStringLiteral("say"), QStringLiteral("drie"));
        QTRY_COMPARE(room->messages()->list()->rows().size(), 5);
        QVERIFY(serverRoundTrip());
        QCOMPARE(m_popups.size(), 2);
    }

    // While the room is the application in view, a mention of the user is read there, in red: no popup. While
    // another application is in view, the footer's listener pops it up.
    void noMentionPopupWhileTheRoomIsInView()
    {
        ApplicationsStore applications;
        ServiceRegistry::registerExternal<ApplicationsStore>(&applications);
        // Takes the store out of the registry on every way out, also when a failed check returns
        // early. The guard is declared after the store, so it runs before the store is destroyed.
        const auto unregister = qScopeGuard([] { ServiceRegistry::unregister<ApplicationsStore>(); });
        ZVChatRoomApp* room = openRoom();
        QWidget other(m_host.get());
        (void)applications.actions.add.call(ZVOpenApplication { QStringLiteral("chat-1"), room });
        (void)applications.actions.add.call(ZVOpenApplication { QStringLiteral("other"), &other });
        (void)applications.actions.activate.call(QStringLiteral("other"));
        // Declared last and so destroyed first, while the applications store is still registered.
        ZVChatListener listener;
        m_other->send(QStringLiteral("say"), QStringLiteral("kijk eens @torvin"));
        QTRY_COMPARE(m_popups.size(), 1);
        QCOMPARE(m_popups.first().detail, QStringLiteral("kijk eens @torvin"));

        (void)applications.actions.activate.call(QStringLiteral("chat-1"));
        // The next mention is said only once the store reports the room as active; sooner, it
        // could still be handled as if the other application were in view.
        QTRY_COMPARE(applications.activeApplicationId().value_or(QString()), QStringLiteral("chat-1"));
        m_other->send(QStringLiteral("say"), QStringLiteral("en nu @torvin"));
        QTRY_COMPARE(room->messages()->list()->rows().size(), 2);
        QVERIFY(room->messages()->list()->rows().last().highlighted);
        QVERIFY(serverRoundTrip());
        QCOMPARE(m_popups.size(), 1);
    }
};

QTEST_MAIN(TstChatRoomApp)
#include "tst_chat_room_app.moc"
