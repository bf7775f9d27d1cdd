/*
 * Drives the client through login, forced and ordinary logout, reconnect, theme, language and
 * settings, and checks the result on both sides. Before each test, init() builds a preferences
 * file, a server session and a set of event counters, and cleanup() takes them down in the
 * opposite order of dependence. Most tests go through logIn(), which returns once the basic data
 * has been announced, and then compare the client's models and stores with the requests and
 * records the server holds. Results arrive through the event loop, so futures are awaited with
 * settle() and later effects with the QTRY macros.
 */
#include "base/dialogs/zv_login_dialog.h"
#include "core/flux/customers_store.h"
#include "core/flux/folders_store.h"
#include "core/flux/record_store.h"
#include "core/flux/users_store.h"
#include "core/io/local_event_bus.h"
#include "core/models/zv_user_model.h"
#include "main/start_up.h"

#include "pkg_core/exceptions/message_exception.h"
#include "pkg_core_vantle/channels/message_channel.h"
#include "pkg_core_vantle/utils/service_registry.h"
#include "pkg_locale/model/zv_locale_model.h"
#include "pkg_locale/widgets/zv_locale_picker.h"
#include "pkg_melvane_api/api/melvane.h"
#include "pkg_melvane_api/api/server_time.h"
#include "pkg_melvane_api/io/vertx_event_bus.h"
#include "pkg_melvane_api/io/vertx_event_bus_stomp.h"
#include "pkg_platform_qt/qt_preferences_channel.h"
#include "pkg_themes/model/zv_theme_model.h"
#include "pkg_themes/qt/zv_theme_applier.h"
#include "pkg_vantle_flux/microtasks.h"
#include "pkg_widgets/dialog/zv_dialog.h"
#include "session_fixture.h"

#include <QLabel>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Runs the event loop while waiting, so replies, pushes and timers are still handled. Gives false
// after 10 seconds. Finished also covers cancelled and failed, so callers look at the result or
// the error separately.
template <typename T> bool settle(const QFuture<T>& future)
{
    return QTest::qWaitFor([&] { return future.isFinished(); }, 10000);
}

// The error text a failed future carries.
template <typename T> QString failureOf(QFuture<T> future)
{
    // waitForFinished() rethrows the exception stored in the future; on a finished future it does
    // not block. The handler for MessageException stands first so that its own text is used rather
    // than the general what().
    try {
        future.waitForFinished();
    } catch (const MessageException& error) {
        return error.message();
    } catch (const std::exception& error) {
        return QString::fromUtf8(error.what());
    }
    // A text of its own keeps "did not fail" apart from "failed with an empty message", which
    // settingsBeforeLogin() relies on. A future cancelled without an exception also ends up here.
    return QStringLiteral("<no failure>");
}

// The search includes position from itself and gives -1 when the address is absent. A check such
// as "position > user" therefore also fails for a request that was never sent, as user is 0 or
// higher.
qsizetype indexOf(const QStringList& addresses, const QString& address, qsizetype from = 0)
{
    return addresses.indexOf(address, from);
}

} // namespace

// The program's services as start-up registers them, against a loopback server with the demo fixtures; the
// preferences store is an INI file of the test's own.
class TstApplication : public QObject
{
    Q_OBJECT

    std::unique_ptr<SessionFixture> m_session;
    // Borrowed from m_session->server and valid only as long as the fixture holds that server.
    // After a test resets the server, this pointer must not be used.
    TestServer* m_server = nullptr;
    // Owns the directory of the preferences file and deletes it when destroyed, so it has to
    // outlive m_preferences.
    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<QtPreferencesChannel> m_preferences;
    // This pointer and the two below are borrowed as well; init() fetches them anew for each test,
    // after the session has started.
    Application* m_application = nullptr;
    ZVUserModel* m_user = nullptr;
    LocalEventBus* m_bus = nullptr;
    // Counts announcements since init(). logIn() waits for exactly 1, so a test that logs in a
    // second time has to set this back to 0 first.
    int m_basicDataReady = 0;
    int m_userChanged = 0;
    int m_disconnected = 0;
    int m_fromAnotherSession = 0;
    int m_fromInactiveSession = 0;
    // Keeps the texts rather than a count, so a test can check both what was shown and how often.
    QStringList m_fatalErrors;

    QString iniFile() const { return m_folder->filePath(QStringLiteral("preferences.ini")); }

    // Reads the INI file through a QSettings of its own, past the application's settings calls. A
    // missing key gives an empty string, so absent and stored as empty look the same here.
    QString storedLocally(const QString& key) const
    {
        return QSettings(iniFile(), QSettings::IniFormat).value(key).toString();
    }

    // The addresses of the requests in the order they were sent; the order checks and the counts
    // per address are built on this list.
    QStringList addresses() const { return m_session->addresses(); }

    // Looks in the server's own records, not in a client cache, so it shows what a save really
    // stored. The match is on the record's user field.
    QList<JsonObjectV2> settingsOf(const QString& userId) const
    {
        return m_server->records().records(QStringLiteral("UserSetting"),
            [userId](const JsonObjectV2& record) { return record.getString(QStringLiteral("user")) == userId; });
    }

    // The bus reconnects within milliseconds, as a test cannot wait seconds.
    void useFastReconnect()
    {
        // The registry hands out the general bus type, while the timings belong to the STOMP
        // implementation, hence the cast and the check on it.
        auto* bus = qobject_cast<VertxEventBusSTOMP*>(&ServiceRegistry::get<VertxEventBus>());
        QVERIFY(bus);
        // Only the reconnect delay is changed; the other timings keep the values of a
        // default-constructed Timings.
        VertxEventBusSTOMP::Timings timings;
        timings.reconnectDelayMs = 50;
        bus->setTimings(timings);
    }

    // Logs in through the HTTP login and waits for the basic data.
    void logIn(const QString& userName, const QString& password)
    {
        QFuture<LoginAnswer> login = m_application->login(userName, password);
        QVERIFY(settle(login));
        // A future that failed with an exception counts as cancelled in Qt, so this catches both a
        // refusal and a login without an answer, and the message shows the error text it carried.
        QVERIFY2(!login.isCanceled() && login.resultCount() == 1, qPrintable(failureOf(login)));
        // The login answer comes before the stores are filled. Tests read stores and request lists
        // right after logIn(), so it returns only when the basic data is announced.
        QTRY_COMPARE_WITH_TIMEOUT(m_basicDataReady, 1, 10000);
    }

private slots:
    // Qt Test calls this before every test function and every data row, so each starts with an
    // empty preferences file and a new server session.
    void init()
    {
        m_folder = std::make_unique<QTemporaryDir>();
        m_preferences = std::make_unique<QtPreferencesChannel>(iniFile());
        // The channel is registered before the session starts, so that the services set up by the
        // start find the test's own store. The registry is given a plain pointer; m_preferences
        // keeps the ownership.
        MessageChannels::registerChannel(m_preferences.get());
        m_session = std::make_unique<SessionFixture>();
        QVERIFY(m_session->start());
        m_server = m_session->server.get();
        m_application = m_session->application;
        // The services are looked up only after start(), which is what registers them.
        m_user = ServiceRegistry::find<ZVUserModel>();
        m_bus = ServiceRegistry::find<LocalEventBus>();
        // One test object serves all test functions, so counts left by the previous test have to
        // be cleared here.
        m_basicDataReady = m_userChanged = m_disconnected = m_fromAnotherSession = m_fromInactiveSession = 0;
        m_fatalErrors.clear();
        // Each handler is registered under this object and a name. _disconnectNamed() takes the
        // same pair, which lets a test remove its own handler without touching these.
        m_bus->BasicDataEventHandling.OnBasicDataReady(this, "ready", [this](const auto&) { ++m_basicDataReady; });
        m_bus->UserEventHandling.OnUserChanged(this, "changed", [this](const auto&) { ++m_userChanged; });
        m_bus->WebSocketEventHandling.OnWebSocketDisconnected(
            this, "disconnected", [this](const auto&) { ++m_disconnected; });
        m_bus->WebSocketEventHandling.OnWebSocketDisconnectedFromAnotherSession(
            this, "another", [this](const auto&) { ++m_fromAnotherSession; });
        m_bus->WebSocketEventHandling.OnWebSocketDisconnectedFromInactiveSession(
            this, "inactive", [this](const auto&) { ++m_fromInactiveSession; });
        m_bus->ErrorEventHandling.OnFatalError(
            this, "fatal", [this](const FatalErrorEvent& event) { m_fatalErrors << event.message; });
    }

    // Runs after every test function, also after a failed one.
    void cleanup()
    {
        // The order matters: the session goes first because its services use the preferences
        // channel, then the registry drops its pointer to the channel, then the channel itself is
        // destroyed, and last the folder with the file.
        m_session.reset();
        MessageChannels::reset();
        m_preferences.reset();
        m_folder.reset();
    }

    // Follows one login of a normal user from the answer to the subscriptions and checks that the
    // requests went out in the required order.
    void loginRoadInOrder()
    {
        logIn(QStringLiteral("ann.dewit"), QStringLiteral("ann"));

        QCOMPARE(m_user->userId(), QStringLiteral("#25:10"));
        QCOMPARE(m_user->userName(), QStringLiteral("Ann de Wit"));
        QCOMPARE(m_user->customerId(), QStringLiteral("#21:1"));
        QCOMPARE(m_user->realCustomerName(), QStringLiteral("Torvin"));
        QVERIFY(!m_user->sessionId().isEmpty());
        // The bus must connect with the session id the HTTP login gave, otherwise the server could
        // not tie the two together.
        QCOMPARE(m_server->lastConnectSessionId(), m_user->sessionId());
        QCOMPARE(m_userChanged, 1);

        // A copy taken once, so that all positions below refer to the same list even if further
        // requests go out.
        const QStringList sent = addresses();
        const qsizetype user = indexOf(sent, QStringLiteral("zv.user.persister.get.user.by.id"));
        QVERIFY2(user >= 0, qPrintable(sent.join(QLatin1Char('\n'))));
        QVERIFY(indexOf(sent, QStringLiteral("zv.user.group.persister.get.user.groups.by.ids")) > user);
        // The search starts at the user request, so a customer request sent before it would not be
        // found and could not satisfy the check.
        const qsizetype customer = indexOf(sent, QStringLiteral("zv.customer.persister.get.customer.by.id"), user);
        QVERIFY(customer > user);
        QVERIFY(indexOf(sent, QStringLiteral("zv.user.group.persister.get.user.groups")) > customer);
        // The basic data: each fetch after the previous one, no users for a normal user.
        qsizetype previous = user;
        for (const char* address :
            { "zv.customer.persister.get.customer.ids", "zv.metadata.definition.persister.get.metadatadefinition.ids",
                "zv.user.group.persister.get.user.group.ids", "zv.folder.persister.get.folder.ids" }) {
            // Each search starts where the previous address was found. With previous at 3, a next
            // address at 7 passes and becomes the new start; one that was sent only before 3, or
            // not at all, gives -1 and fails.
            const qsizetype at = indexOf(sent, QString::fromLatin1(address), previous);
            QVERIFY2(at > previous, address);
            previous = at;
        }
        QVERIFY(!sent.contains(QStringLiteral("zv.user.persister.get.user.ids")));
        // The lists were not only asked for: a known customer and a known folder can now be read
        // from the stores.
        QVERIFY(ServiceRegistry::get<CustomersStore>().fetch(QStringLiteral("#21:1")));
        QVERIFY(ServiceRegistry::get<FoldersStore>().fetch(QStringLiteral("#30:0")));

        // The push listeners of the session.
        for (const char* address : { "zv.mailer.mail.queue", "zv.server.time.time",
                 "zv.authentication.logout.previous.session", "zv.authentication.logout.inactive.session",
                 "zv.authentication.logout.access.denied", "zv.entity.changed.#21:1" })
            QVERIFY2(m_server->subscriptionCount(QString::fromLatin1(address)) == 1, address);
        // The session id is kept by the user model alone.
        QVERIFY(storedLocally(QStringLiteral("sessionId")).isEmpty());
    }

    // Covers a login the server answers with a refusal and one that gets no answer at all. In both
    // cases the user model has to stay empty.
    void refusedAndUnreachableLogins()
    {
        QFuture<LoginAnswer> refused = m_application->login(QStringLiteral("ann.dewit"), QStringLiteral("wrong"));
        QVERIFY(settle(refused));
        // The server's own text has to reach the caller unchanged, as this is what the user gets
        // to see.
        QCOMPARE(failureOf(refused), QStringLiteral("Wrong user name or password"));
        QVERIFY(m_user->userId().isEmpty());

        // With the server destroyed, a login that would otherwise succeed has nothing to connect
        // to. The error text then comes from the network layer, so its wording is not compared.
        m_session->server.reset();
        QFuture<LoginAnswer> unreachable = m_application->login(QStringLiteral("ann.dewit"), QStringLiteral("ann"));
        QVERIFY(settle(unreachable));
        QVERIFY(!failureOf(unreachable).isEmpty());
        QVERIFY(m_user->userId().isEmpty());
    }

    // The expected groups are written in alphabetical order because the test sorts the actual ones
    // before comparing.
    void effectiveGroups_data()
    {
        QTest::addColumn<QString>("userName");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QStringList>("effective");
        QTest::addColumn<bool>("allUsers");
        // Ann's own groups leave out the inactive "dna" and the valueless one; "dnaviewer" is another customer's.
        QTest::newRow("groups the customer also has") << "ann.dewit"
                                                      << "ann" << QStringList { "beeldbank", "shop" } << false;
        QTest::newRow("one group") << "cor.smit"
                                   << "cor" << QStringList { "shop" } << false;
        QTest::newRow("root user loads all users")
            << "demo"
            << "demo" << QStringList { "admin", "beeldbank", "dev", "dna", "manager", "shop", "tester" } << true;
    }

    void effectiveGroups()
    {
        QFETCH(QString, userName);
        QFETCH(QString, password);
        QFETCH(QStringList, effective);
        QFETCH(bool, allUsers);
        logIn(userName, password);
        QStringList groups = m_user->effectiveUserGroups().values();
        groups.sort();
        QCOMPARE(groups, effective);
        const QStringList sent = addresses();
        // Checked in both directions: the full user list must be requested for the root user and
        // must not be requested for the others.
        QCOMPARE(sent.contains(QStringLiteral("zv.user.persister.get.user.ids")), allUsers);
        if (allUsers) {
            // For the root user the users are loaded between the groups and the folders, so the
            // request has to lie after the one and before the other.
            QVERIFY(indexOf(sent, QStringLiteral("zv.user.persister.get.user.ids"))
                > indexOf(sent, QStringLiteral("zv.user.group.persister.get.user.group.ids")));
            QVERIFY(indexOf(sent, QStringLiteral("zv.folder.persister.get.folder.ids"))
                > indexOf(sent, QStringLiteral("zv.user.persister.get.user.ids")));
        }
    }

    // The server's error result comes in three shapes: an object with a text, an object with a
    // number, and a bare text. Each has to end as readable text; the number 5 is shown as "5".
    void failedCallIsOneFatalError_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("shown");
        QTest::newRow("message text") << QByteArray(
            R"({"status":"error","result":{"message":"Customer store offline"}})")
                                      << "Customer store offline";
        QTest::newRow("message that is a number") << QByteArray(R"({"status":"error","result":{"message":5}})") << "5";
        QTest::newRow("result that is a text")
            << QByteArray(R"({"status":"error","result":"Customer store offline"})") << "Customer store offline";
    }

    void failedCallIsOneFatalError()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QString, shown);
        // The handler is set before the login because the customer is requested during it. It
        // replaces the server's normal reply for this one address.
        m_server->setHandler(
            QStringLiteral("zv.customer.persister.get.customer.by.id"), [reply](const TestRequest&) { return reply; });
        // logIn() still expects the basic data to be announced, so a customer that cannot be
        // loaded must not stop the rest of the login.
        logIn(QStringLiteral("ann.dewit"), QStringLiteral("ann"));
        QTRY_VERIFY(m_fatalErrors.contains(shown));
        // The first check waits until the text is there; this one then makes sure that a single
        // failed call was not reported twice.
        QCOMPARE(m_fatalErrors.count(shown), 1);
        // The user's groups came; the customer's did not, so nothing is in force.
        QVERIFY(m_user->userGroups().contains(QStringLiteral("shop")));
        QVERIFY(m_user->effectiveUserGroups().isEmpty());
    }

    void ownRecordChangeReloadsTheUser()
    {
        logIn(QStringLiteral("ann.dewit"), QStringLiteral("ann"));
        const auto userRequests
            = [this] { return addresses().count(QStringLiteral("zv.user.persister.get.user.by.id")); };
        QCOMPARE(userRequests(), 1);
        // The other user's record is changed first on purpose. Once the effect of the second
        // change is visible, the first one has had its chance to cause a request, so the count at
        // the end can show that it did not.
        QVERIFY(m_server->records().update(QStringLiteral("#25:11"), JsonObjectV2::fromJsonString("{\"name\":\"B\"}"))
            == RecordDatabase::SaveOutcome::Saved);
        QVERIFY(m_server->records().update(
                    QStringLiteral("#25:10"), JsonObjectV2::fromJsonString("{\"name\":\"Ann Bakker\"}"))
            == RecordDatabase::SaveOutcome::Saved);
        QTRY_COMPARE(m_user->userName(), QStringLiteral("Ann Bakker"));
        // The login gave the first announcement and the reload gives the second. Waiting for it
        // means the reload has run to its end before the requests are counted.
        QTRY_COMPARE(m_basicDataReady, 2);
        // Another user's change asked for nothing.
        QCOMPARE(userRequests(), 2);
    }

    // Checks the way from a server push to a typed local event, including the conversion of the
    // count to a number.
    void statusPushesBecomeLocalEvents()
    {
        logIn(QStringLiteral("ann.dewit"), QStringLiteral("ann"));
        // Starts at a value no push in this test carries, so that an event that never came cannot
        // be mistaken for one.
        qint64 mails = -1;
        QString time;
        m_bus->MailQueueEventHandling.OnMailQueue(
            this, "mail", [&mails](const MailQueueEvent& event) { mails = event.count; });
        m_bus->ServerTimeEventHandling.OnServerTime(
            this, "time", [&time](const ServerTimeEvent& event) { time = event.time; });
        // push() gives the number of subscriptions it reached; 1 means the client listens exactly
        // once.
        QCOMPARE(m_server->push(QStringLiteral("zv.mailer.mail.queue"), "{\"count\":3}"), 1);
        QCOMPARE(m_server->push(QStringLiteral("zv.server.time.time"), "{\"time\":\"2026-05-15 12:00:00\"}"), 1);
        QTRY_COMPARE(mails, qint64(3));
        QTRY_COMPARE(time, QStringLiteral("2026-05-15 12:00:00"));
        // The handlers refer to local variables of this function, so they are removed before those
        // variables go out of scope.
        m_bus->_disconnectNamed(this, "mail");
        m_bus->_disconnectNamed(this, "time");
    }

    void forcedLogout_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("disconnects");
        QTest::addColumn<int>("anotherSession");
        QTest::addColumn<int>("inactiveSession");
        // Disconnecting announces it twice: the bus's own close, and the logout that follows.
        QTest::addColumn<int>("disconnections");
        QTest::newRow("previous session") << "zv.authentication.logout.previous.session" << true << 1 << 0 << 2;
        QTest::newRow("inactive session") << "zv.authentication.logout.inactive.session" << true << 0 << 1 << 2;
        // Denied access ends the user's session but leaves the bus open. The bus therefore has no
        // close of its own to announce, and neither session event is raised.
        QTest::newRow("access denied") << "zv.authentication.logout.access.denied" << false << 0 << 0 << 1;
    }

    void forcedLogout()
    {
        QFETCH(QString, address);
        QFETCH(bool, disconnects);
        QFETCH(int, anotherSession);
        QFETCH(int, inactiveSession);
        QFETCH(int, disconnections);
        // The delay leaves a gap between clearing the user and announcing the reason, wide enough
        // for the check that both session counters are still 0 when the user id is already gone.
        m_application->setForcedLogoutDelay(300);
        logIn(QStringLiteral("ann.dewit"), QStringLiteral("ann"));
        const QString sessionId = m_user->sessionId();
        const QString userId = m_user->userId();
        RecordStore& records = ServiceRegistry::get<RecordStore>();
        const qsizetype cached = records.count();
        QVERIFY(cached > 0);
        // Taken as a baseline because only the increase counts. For a previous session, the
        // expected final value is this number plus 2.
        const int disconnectedBefore = m_disconnected;

        // Another session's logout changes nothing: a push sent after it arrives, and the session is as it was.
        qint64 mails = -1;
        // The mail push serves as a marker. It is sent after the foreign logout, so when its count
        // of 4 arrives, the logout message has been handled too and no fixed waiting time is
        // needed.
        m_bus->MailQueueEventHandling.OnMailQueue(
            this, "mail", [&mails](const MailQueueEvent& event) { mails = event.count; });
        QCOMPARE(m_server->push(address, "{\"sessionId\":\"someone-else\"}"), 1);
        QCOMPARE(m_server->push(QStringLiteral("zv.mailer.mail.queue"), "{\"count\":4}"), 1);
        QTRY_COMPARE(mails, qint64(4));
        m_bus->_disconnectNamed(this, "mail");
        QCOMPARE(m_user->userId(), userId);
        QCOMPARE(records.count(), cached);
        QVERIFY(m_application->isUserAnnounced());
        QCOMPARE(m_disconnected, disconnectedBefore);
        QVERIFY(!m_server->receivedCommands().contains(QStringLiteral("DISCONNECT")));

        // The same address again, now with this client's own session id, which is the only
        // difference from the push that was ignored.
        QCOMPARE(m_server->push(address, QByteArray("{\"sessionId\":\"") + sessionId.toUtf8() + "\"}"), 1);
        QTRY_VERIFY(m_user->userId().isEmpty());
        // The user is cleared at once, while the announcement of why waits for the delay set
        // above.
        QCOMPARE(m_fromAnotherSession + m_fromInactiveSession, 0);
        QTRY_COMPARE(records.count(), 0);
        // The session id outlives the user id here: clearing the user leaves it in the model.
        QCOMPARE(m_user->sessionId(), sessionId);
        QVERIFY(m_user->effectiveUserGroups().isEmpty());
        QVERIFY(!m_application->isUserAnnounced());

        QTRY_COMPARE(m_fromAnotherSession, anotherSession);
        QTRY_COMPARE(m_fromInactiveSession, inactiveSession);
        QTRY_COMPARE(m_disconnected, disconnectedBefore + disconnections);
        if (disconnects) {
            QTRY_VERIFY(m_server->receivedCommands().contains(QStringLiteral("DISCONNECT")));
            QTRY_VERIFY(!ServiceRegistry::get<VertxEventBus>().isOpen());
        } else {
            // The bus stays connected: a call still reaches the server and is answered.
            auto time = Melvane::_singleton().ServerTime().GetServerTime(ServerTimeGetServerTimeParameters());
            // Waiting for this call also gives a wrong second announcement time to arrive, which
            // is why the disconnect count is compared again afterwards.
            QVERIFY(settle(time));
            QCOMPARE(time.resultCount(), 1);
            QVERIFY(!time.result().time().isEmpty());
            QVERIFY(ServiceRegistry::get<VertxEventBus>().isOpen());
            QVERIFY(!m_server->receivedCommands().contains(QStringLiteral("DISCONNECT")));
            QCOMPARE(m_disconnected, disconnectedBefore + disconnections);
        }
    }

    // Uses the root user because a normal login does not load the user list, and an empty store
    // could not show that it was cleared.
    void logoutClearsTheStores()
    {
        logIn(QStringLiteral("demo"), QStringLiteral("demo"));
        QVERIFY(!ServiceRegistry::get<UsersStore>().fetchAll().isEmpty());
        // Runs what the login left queued, so that its late announcements do not count towards the
        // logout.
        Microtasks::drain();
        const int disconnectedBefore = m_disconnected;
        // The logout's own connected announcement must not start loads on the closed bus.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("not sent")));
        QFuture<void> done = m_application->logout();
        QVERIFY(settle(done));
        QVERIFY(addresses().contains(QStringLiteral("zv.authentication.logout")));
        // Announced as any disconnect is, once by the bus's close and once by the logout that follows; counted
        // once every announcement is in, however long the logout took.
        Microtasks::drain();
        QCOMPARE(m_disconnected, disconnectedBefore + 2);
        QTRY_COMPARE(ServiceRegistry::get<RecordStore>().count(), 0);
        QVERIFY(ServiceRegistry::get<UsersStore>().fetchAll().isEmpty());
        QVERIFY(m_user->userId().isEmpty());
        QVERIFY(m_user->customerName().isEmpty());
        // Settings belong to the user as well; a cached one left behind would be read by the next
        // user.
        QVERIFY(m_application->cachedSettingNames().isEmpty());
        QTRY_VERIFY(!ServiceRegistry::get<VertxEventBus>().isOpen());
    }

    // A server that is gone or does not answer does not keep the user in: the session ends here after the
    // logout's time limit at the latest.
    void logoutWithoutServerStillEnds_data()
    {
        QTest::addColumn<bool>("serverGone");
        QTest::newRow("server stopped") << true;
        QTest::newRow("server silent") << false;
    }
    void logoutWithoutServerStillEnds()
    {
        QFETCH(bool, serverGone);
        logIn(QStringLiteral("demo"), QStringLiteral("demo"));
        // The two rows fail in different ways: without a server the connection is lost, while a
        // silent server stays connected and withholds its replies, so that only the time limit can
        // end the wait.
        if (serverGone) {
            m_session->server.reset();
            m_server = nullptr;
        } else {
            m_server->setStallReplies(true);
        }
        // The short limit keeps the test quick; it lies far below the 10 seconds settle() allows.
        QFuture<void> done = m_application->logout(200);
        QVERIFY(settle(done));
        QTRY_VERIFY(m_user->userId().isEmpty());
        QTRY_COMPARE(ServiceRegistry::get<RecordStore>().count(), 0);
        QTRY_VERIFY(!ServiceRegistry::get<VertxEventBus>().isOpen());
    }

    // The server was restarted under the session: the bus reconnects, the server no longer knows the session and
    // refuses the user's own record. The session ends here too, instead of leaving a desktop whose every call is
    // refused.
    void sessionUnknownAfterReconnectEnds()
    {
        useFastReconnect();
        logIn(QStringLiteral("demo"), QStringLiteral("demo"));
        const int connectsBefore = m_server->connectCount();
        // The session is closed before the connections are dropped. In the opposite order, the
        // client might reconnect while its session was still known and simply resume.
        m_server->closeSession(m_user->sessionId());
        m_server->dropConnections();
        // Makes sure a new connection was really made, so that the logout checked next follows
        // from the refused session and not from the lost connection.
        QTRY_VERIFY_WITH_TIMEOUT(m_server->connectCount() > connectsBefore, 5000);
        QTRY_VERIFY(m_user->userId().isEmpty());
        QTRY_VERIFY(!ServiceRegistry::get<VertxEventBus>().isOpen());
        QTRY_COMPARE(ServiceRegistry::get<RecordStore>().count(), 0);
    }

    void resumedSessionAsksEachListOnce_data()
    {
        QTest::addColumn<bool>("rootShown"); // a screen lists the root folders, as the file system does
        QTest::newRow("root folders not shown") << false;
        QTest::newRow("root folders shown") << true;
    }

    // After a lost connection the stores read again what they had loaded, and the user and basic data are loaded
    // again: each list is asked once, and what changed meanwhile is there when the basic data is ready.
    void resumedSessionAsksEachListOnce()
    {
        QFETCH(bool, rootShown);
        useFastReconnect();
        logIn(QStringLiteral("ann.dewit"), QStringLiteral("ann"));
        FoldersStore& folders = ServiceRegistry::get<FoldersStore>();
        // Watching makes the folder list one that the store itself reads again after a reconnect.
        // The basic data asks for the same list, so this row is where a double request could
        // arise.
        if (rootShown)
            QVERIFY(settle(folders.watchAndFetch(this, DatabaseObject::forKlass(QStringLiteral("Folder")))));
        // Marks the end of the login's requests, so that mid(before) further down holds only what
        // the reconnect caused.
        const qsizetype before = m_server->receivedRequests().size();

        const int connectsBefore = m_server->connectCount();
        // The folder is created after the connections are dropped, so no change message about it
        // can reach the client. It can get into the store only by reading the list again.
        m_server->dropConnections();
        JsonObjectV2 folder;
        folder.put(QStringLiteral("name"), QStringLiteral("Nieuw"));
        folder.put(QStringLiteral("customer"), QStringLiteral("#21:1"));
        folder.put(QStringLiteral("active"), 1);
        const QString added
            = m_server->records().create(QStringLiteral("Folder"), folder).getString(QStringLiteral("@rid"));
        QTRY_VERIFY_WITH_TIMEOUT(m_server->connectCount() > connectsBefore, 5000);
        // The login made the first announcement; the resumed session has to make the second.
        QTRY_COMPARE_WITH_TIMEOUT(m_basicDataReady, 2, 10000);

        QStringList asked = addresses().mid(before);
        for (const char* address :
            { "zv.customer.persister.get.customer.ids", "zv.metadata.definition.persister.get.metadatadefinition.ids",
                "zv.user.group.persister.get.user.group.ids", "zv.folder.persister.get.folder.ids" })
            QVERIFY2(asked.count(QString::fromLatin1(address)) == 1,
                qPrintable(QString::fromLatin1(address)
                    + QStringLiteral(" asked %1 times").arg(asked.count(QString::fromLatin1(address)))));
        // The new folder has to be found both by its id and by its name, so the lookup by name
        // must not answer from what was known before the connection was lost.
        QVERIFY(folders.fetch(added));
        QVERIFY(folders.fetchByName(DatabaseObject::forKlass(QStringLiteral("Folder")), QStringLiteral("Nieuw")));
        folders.unwatch(this);
    }

    void logoutReturnsToThePublicTheme()
    {
        auto& themes = ServiceRegistry::get<ZVThemeModel>();
        ZVThemeApplier applier(&themes);
        // Fixes the light variant, so that the colours compared below do not depend on the desktop
        // the test runs on.
        applier.setSystemDark(false);
        logIn(QStringLiteral("torvin"), QStringLiteral("torvin"));
        // Shows that the login did switch to the customer's theme; without this, the return to the
        // public one would prove nothing.
        QVERIFY(themes.theme() == ZVTheme::Torvin);

        QVERIFY(settle(m_application->logout()));
        QTRY_VERIFY(m_user->customerName().isEmpty());
        QVERIFY(themes.theme() == ZVTheme::Morvelt);

        // The login dialog of the public desktop takes the public theme's header colours.
        ZVLoginDialog dialog;
        const auto* header = dialog.findChild<ZVDialogHeader*>();
        QVERIFY(header);
        QCOMPARE(header->backgroundColor(), QColor(0x00, 0xAD, 0xF0));
        QCOMPARE(header->textColor(), QColor(Qt::white));
        const auto* title = header->findChild<QLabel*>();
        QVERIFY(title);
        // Compares the colour the title label really takes from its palette, as the header's own
        // property could be right while the label kept another colour.
        QCOMPARE(title->palette().color(title->foregroundRole()), header->textColor());
    }

    // The language picked while logged in is the user's own: it comes back at the user's next login, whatever
    // was picked on this computer in between; a user without a stored choice keeps the language in use.
    void localeChoiceFollowsTheUser()
    {
        auto& locale = ServiceRegistry::get<ZVLocaleModel>();
        // The starting language is set before the picker is made, so that one key press down leads
        // to en_US and one up leads back to nl_NL.
        locale.setLocale(QStringLiteral("nl_NL"));
        ZVLocalePicker picker(&locale, true);
        logIn(QStringLiteral("ann.dewit"), QStringLiteral("ann"));

        QTest::keyClick(&picker, Qt::Key_Down);
        QCOMPARE(locale.locale(), QStringLiteral("en_US"));
        // Gives the language stored for a user on the server, or an empty string if there is none.
        const auto storedOnServer = [this](const QString& userId) {
            for (const JsonObjectV2& setting : settingsOf(userId)) {
                if (setting.getString(QStringLiteral("name")) == QLatin1String("userlocale"))
                    return setting.getString(QStringLiteral("value"));
            }
            return QString();
        };
        // The choice is saved in the background, so both places are waited for: the server record
        // for this user and the local store for this computer.
        QTRY_COMPARE(storedOnServer(QStringLiteral("#25:10")), QStringLiteral("en_US"));
        QTRY_COMPARE(storedLocally(QStringLiteral("userlocale")), QStringLiteral("en_US"));

        QVERIFY(settle(m_application->logout()));
        QTRY_VERIFY(m_user->userId().isEmpty());
        // Picked with nobody logged in, so it goes to the local store only. The server record has
        // to keep en_US, which leaves the two stores with different values for the next login.
        QTest::keyClick(&picker, Qt::Key_Up);
        QCOMPARE(locale.locale(), QStringLiteral("nl_NL"));
        QTRY_COMPARE(storedLocally(QStringLiteral("userlocale")), QStringLiteral("nl_NL"));
        QCOMPARE(storedOnServer(QStringLiteral("#25:10")), QStringLiteral("en_US"));

        // The counter still holds the first login's announcement, and logIn() waits for exactly 1.
        m_basicDataReady = 0;
        logIn(QStringLiteral("ann.dewit"), QStringLiteral("ann"));
        // The local store says nl_NL and the user's record en_US; the user's record wins.
        QTRY_COMPARE(locale.locale(), QStringLiteral("en_US"));

        QVERIFY(settle(m_application->logout()));
        QTRY_VERIFY(m_user->userId().isEmpty());
        m_basicDataReady = 0;
        logIn(QStringLiteral("cor.smit"), QStringLiteral("cor"));
        QVERIFY(storedOnServer(QStringLiteral("#25:12")).isEmpty());
        // This user has no stored language, so en_US stays in use from the session before.
        QCOMPARE(locale.locale(), QStringLiteral("en_US"));
    }

    // Without a user, settings are written to and read from the local store, and the last check
    // confirms that no request went to the server.
    void settingsBeforeLogin()
    {
        QFuture<void> written = m_application->setCookie(QStringLiteral("fileListViewType"), QStringLiteral("tile"));
        QVERIFY(settle(written));
        QCOMPARE(storedLocally(QStringLiteral("fileListViewType")), QStringLiteral("tile"));
        QFuture<QString> read = m_application->getCookie(QStringLiteral("fileListViewType"));
        QVERIFY(settle(read));
        QCOMPARE(read.result(), QStringLiteral("tile"));

        QFuture<void> session = m_application->setCookie(QStringLiteral("sessionId"), QStringLiteral("s-1"));
        QVERIFY(settle(session));
        // Saving the session id finishes normally but leaves nothing in the file.
        QVERIFY(storedLocally(QStringLiteral("sessionId")).isEmpty());

        QFuture<QString> unknown = m_application->getCookie(QStringLiteral("nothing"));
        QVERIFY(settle(unknown));
        // getCookie() does fail for an unknown name, with an empty message; had it not failed,
        // failureOf() would have given "<no failure>". findCookie() reports the same case as an
        // empty optional.
        QCOMPARE(failureOf(unknown), QString());
        // found: the value, and nothing for a setting never stored, without a failure
        QFuture<std::optional<QString>> found = m_application->findCookie(QStringLiteral("fileListViewType"));
        QFuture<std::optional<QString>> absent = m_application->findCookie(QStringLiteral("nothing"));
        QVERIFY(settle(found) && settle(absent));
        QCOMPARE(found.result(), std::optional<QString>(QStringLiteral("tile")));
        QCOMPARE(absent.result(), std::optional<QString>());
        QVERIFY(m_server->receivedRequests().isEmpty());
    }

    void settingsAfterLogin()
    {
        logIn(QStringLiteral("ann.dewit"), QStringLiteral("ann"));
        // The number of settings beforehand shows later whether a save changed a record or added
        // one.
        const qsizetype before = settingsOf(QStringLiteral("#25:10")).size();

        // An existing setting is saved in place, on the server only.
        QFuture<void> saved = m_application->setCookie(QStringLiteral("fileListViewType"), QStringLiteral("tile"));
        QVERIFY(settle(saved));
        // Record #40:0 is this user's existing setting of that name; the new value must land there
        // and the number of records stay the same.
        QCOMPARE(m_server->records().record(QStringLiteral("#40:0"))->getString(QStringLiteral("value")),
            QStringLiteral("tile"));
        QCOMPARE(settingsOf(QStringLiteral("#25:10")).size(), before);
        QVERIFY(storedLocally(QStringLiteral("fileListViewType")).isEmpty());

        // A new one is created; the locale also goes to the local store.
        QFuture<void> locale = m_application->setCookie(QStringLiteral("userlocale"), QStringLiteral("nl_NL"));
        QVERIFY(settle(locale));
        QCOMPARE(settingsOf(QStringLiteral("#25:10")).size(), before + 1);
        QCOMPARE(storedLocally(QStringLiteral("userlocale")), QStringLiteral("nl_NL"));

        // Read from the cache; a name the server lacks fails with the server's text.
        const qsizetype requests = m_server->receivedRequests().size();
        QFuture<QString> cached = m_application->getCookie(QStringLiteral("userlocale"));
        QVERIFY(settle(cached));
        QCOMPARE(cached.result(), QStringLiteral("nl_NL"));
        // An unchanged number of requests shows that the value came from the cache.
        QCOMPARE(m_server->receivedRequests().size(), requests);
        QFuture<void> session = m_application->setCookie(QStringLiteral("sessionId"), m_user->sessionId());
        QVERIFY(settle(session));
        // The session id is not turned into a record after the login either, so the count still
        // includes only the new language setting.
        QCOMPARE(settingsOf(QStringLiteral("#25:10")).size(), before + 1);
        QFuture<QString> missing = m_application->getCookie(QStringLiteral("nothing"));
        QVERIFY(settle(missing));
        // For a name the server lacks, getCookie() fails, whereas findCookie() below finishes with
        // an empty optional.
        QVERIFY(!failureOf(missing).isEmpty());
        QFuture<std::optional<QString>> found = m_application->findCookie(QStringLiteral("userlocale"));
        QFuture<std::optional<QString>> absent = m_application->findCookie(QStringLiteral("nothing"));
        QVERIFY(settle(found) && settle(absent));
        QCOMPARE(found.result(), std::optional<QString>(QStringLiteral("nl_NL")));
        QCOMPARE(absent.result(), std::optional<QString>());
    }

    // Two saves of one setting in quick succession both reach the server, in order, on one record.
    void quickSavesOfOneSettingAllLand_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("existing setting") << "fileListViewType";
        QTest::newRow("new setting") << "gridPageLength";
    }

    void quickSavesOfOneSettingAllLand()
    {
        QFETCH(QString, name);
        logIn(QStringLiteral("ann.dewit"), QStringLiteral("ann"));
        const qsizetype before = settingsOf(QStringLiteral("#25:10")).size();
        QFuture<void> first = m_application->setCookie(name, QStringLiteral("first"));
        // Sent while the first save is still under way. For a new setting this is the critical
        // case: the second save must use the record the first one creates, or there would be two.
        QFuture<void> second = m_application->setCookie(name, QStringLiteral("second"));
        QVERIFY(settle(first));
        QVERIFY(settle(second));
        const QList<JsonObjectV2> settings = settingsOf(QStringLiteral("#25:10"));
        QStringList values;
        for (const JsonObjectV2& setting : settings) {
            if (setting.getString(QStringLiteral("name")) == name)
                values << setting.getString(QStringLiteral("value"));
        }
        // Comparing the whole list checks two things at once: there is one record of that name,
        // and it holds the later value.
        QCOMPARE(values, QStringList { QStringLiteral("second") });
        // The existing setting leaves the number as it was; the new one adds exactly 1 despite two
        // saves.
        QCOMPARE(settings.size(), before + (name == QLatin1String("fileListViewType") ? 0 : 1));
        QFuture<QString> read = m_application->getCookie(name);
        QVERIFY(settle(read));
        QCOMPARE(read.result(), QStringLiteral("second"));
    }

    // A read right after a save gives what the save stored, not the copy the client held before it; after a save
    // the server refused, what is still stored.
    void readDuringASaveGivesTheSavedValue()
    {
        logIn(QStringLiteral("ann.dewit"), QStringLiteral("ann"));
        const QString name = QStringLiteral("fileListViewType");
        QFuture<QString> before = m_application->getCookie(name);
        QVERIFY(settle(before));
        // The old value is read first so that the client holds a copy of it; the later read could
        // then wrongly be answered from that copy.
        QCOMPARE(before.result(), QStringLiteral("grid"));

        QFuture<void> saved = m_application->setCookie(name, QStringLiteral("tile"));
        QFuture<QString> read = m_application->getCookie(name);
        // No events have been handled since the save was started, so it is still open and the read
        // really does overlap with it.
        QVERIFY(!saved.isFinished());
        QVERIFY(settle(read));
        // The read finishes only after the save, which is how it can give the new value.
        QVERIFY(saved.isFinished());
        QCOMPARE(read.result(), QStringLiteral("tile"));

        m_server->setHandler(QStringLiteral("zv.user.setting.persister.save"),
            [](const TestRequest&) { return QByteArray("{\"status\":\"error\",\"result\":\"Disk full\"}"); });
        QFuture<void> refused = m_application->setCookie(name, QStringLiteral("list"));
        QFuture<QString> after = m_application->getCookie(name);
        QVERIFY(settle(after));
        QVERIFY(refused.isFinished());
        // The refused value "list" must not stay behind in the client; the read gives "tile",
        // which the server still holds.
        QCOMPARE(after.result(), QStringLiteral("tile"));
    }

    void failedSaveCreatesNoSecondSetting()
    {
        logIn(QStringLiteral("ann.dewit"), QStringLiteral("ann"));
        // A refused save must not be taken as a sign that the record does not exist, since
        // creating one would then give the user two settings of the same name.
        m_server->setHandler(QStringLiteral("zv.user.setting.persister.save"),
            [](const TestRequest&) { return QByteArray("{\"status\":\"error\",\"result\":\"Disk full\"}"); });
        const qsizetype before = settingsOf(QStringLiteral("#25:10")).size();
        QFuture<void> written = m_application->setCookie(QStringLiteral("fileListViewType"), QStringLiteral("tile"));
        // Only the end of the write is awaited; what counts is that the server's records and the
        // requests show no second setting.
        QVERIFY(settle(written));
        QCOMPARE(settingsOf(QStringLiteral("#25:10")).size(), before);
        QVERIFY(!addresses().contains(QStringLiteral("zv.user.setting.persister.create")));
    }

    void requestThatCannotBeSentEnds()
    {
        // Logged in on the model, but the bus never opened: the server call cannot go out and fails.
        m_user->setUserId(QStringLiteral("#25:10"));
        QFuture<QString> read = m_application->getCookie(QStringLiteral("fileListViewType"));
        QVERIFY(settle(read));
        // The read has to finish without a value instead of waiting for a reply that cannot come.
        QVERIFY(read.resultCount() == 0);
        // And the write falls back to the local store.
        QFuture<void> written = m_application->setCookie(QStringLiteral("fileListViewType"), QStringLiteral("list"));
        QVERIFY(settle(written));
        QCOMPARE(storedLocally(QStringLiteral("fileListViewType")), QStringLiteral("list"));
    }
};

// Provides main() with the application object the widgets here need. The moc file is included
// below because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TstApplication)
#include "tst_application.moc"
