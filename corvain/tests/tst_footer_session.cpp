/*
 * Runs footer and header components in a real session: the program's own login, the bus connection
 * and the basic data, all against the loopback server. A test logs in, builds the components it
 * needs and waits for their data. Login ends before the basic data is there, so components may be
 * built in between and have to wait. Server records and settings are changed before the login that
 * is to see them, except for pushes, which need a subscription first.
 */
#include "base/desktop/body/zv_selectable_desktop_background.h"
#include "base/desktop/footer/zv_mail_queue.h"
#include "base/desktop/footer/zv_network_configuration_icon.h"
#include "base/desktop/footer/zv_server_time.h"
#include "base/desktop/header/zv_selectable_customer_logo.h"
#include "core/models/zv_user_model.h"
#include "session_fixture.h"

#include "pkg_melvane_api/stubs/i_configuration.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

// Footer and header components on the session road of the program, against the loopback server with the demo
// fixtures: the login, the bus connection and the basic data of a real session.
class TstFooterSession : public QObject
{
    Q_OBJECT

    std::unique_ptr<SessionFixture> m_session;
    // Counts the basic-data events of the current test, so a wait for 1 marks the point from which
    // the customer can be looked up.
    int m_basicDataReady = 0;

    TestServer& server() const { return *m_session->server; }

    // The demo users' passwords equal their names. The result count is checked because a cancelled
    // future is finished too, but without an answer.
    void logIn(const QString& name)
    {
        QFuture<LoginAnswer> login = m_session->application->login(name, name);
        QTRY_VERIFY_WITH_TIMEOUT(login.isFinished(), 10000);
        QCOMPARE(login.resultCount(), 1);
    }

private slots:
    void init()
    {
        m_session = std::make_unique<SessionFixture>();
        QVERIFY(m_session->start());
        m_basicDataReady = 0;
        // Registered after start(), as the local bus is taken from the service registry that the
        // session fills.
        ServiceRegistry::get<LocalEventBus>().BasicDataEventHandling.OnBasicDataReady(
            this, "ready", [this](const auto&) { ++m_basicDataReady; });
    }

    void cleanup() { m_session.reset(); }

    // Made at login, as the desktop makes them, before the customer is cached: the look-up waits for the
    // basic data.
    void theCustomersLogoAndBackgroundFromTheServer()
    {
        logIn(QStringLiteral("pellmark"));
        ZVSelectableCustomerLogo logo;
        ZVSelectableDesktopBackground background;
        // Holds because the event loop has not run since the login finished, so no look-up can
        // have been answered yet.
        QVERIFY(logo.isPending() && background.isPending());
        QTRY_COMPARE_WITH_TIMEOUT(m_basicDataReady, 1, 10000);
        QTRY_VERIFY(!logo.isPending() && !background.isPending());
        QVERIFY(logo.isShown() && background.isShown());
        QVERIFY(logo.url().contains(QStringLiteral("31:90")));
        QVERIFY(!logo.image().isNull());
        QCOMPARE(logo.height(), 42);
        QVERIFY(logo.width() > 20);
        QVERIFY(!background.image().isNull());
    }

    void aLogoAnswered404HidesForGood()
    {
        // A file record without content.
        const QString empty = server()
                                  .records()
                                  .create(QStringLiteral("File"),
                                      JsonObjectV2::fromJsonString(QStringLiteral(
                                          R"({"name":"missing.png","customer":"#21:4","folder":"#30:39","active":1})")))
                                  .getString(QStringLiteral("@rid"));
        // The customer is pointed at the empty file before the login, so the session loads the
        // changed record.
        JsonObjectV2 change;
        change.put(QStringLiteral("customer_logo"), empty);
        QCOMPARE(server().records().update(QStringLiteral("#21:4"), change), RecordDatabase::SaveOutcome::Saved);
        logIn(QStringLiteral("pellmark"));
        ZVSelectableCustomerLogo logo;
        QTRY_VERIFY_WITH_TIMEOUT(!logo.isPending(), 10000);
        // The address is known and the load itself failed, which sets this case apart from a
        // customer without a logo, whose address is empty.
        QVERIFY(!logo.url().isEmpty());
        QVERIFY(!logo.isShown());
        QCOMPARE(logo.size(), QSize(0, 0));
    }

    void aCustomerWithoutLogoShowsNothing()
    {
        logIn(QStringLiteral("torvin"));
        ZVSelectableDesktopBackground background;
        QTRY_VERIFY_WITH_TIMEOUT(!background.isPending(), 10000);
        QVERIFY(background.url().isEmpty());
        QVERIFY(background.image().isNull());
    }

    void theServersMailQueueReachesTheFooter()
    {
        logIn(QStringLiteral("demo"));
        QTRY_COMPARE_WITH_TIMEOUT(m_basicDataReady, 1, 10000);
        ZVMailQueue mail;
        // The count is changed after the server has the subscription, so the push reaches the
        // widget.
        QTRY_VERIFY(server().subscriptionCount(QStringLiteral("zv.mailer.mail.queue")) > 0);
        server().setMailQueueCount(4);
        QTRY_COMPARE(mail.count(), 4);
        QCOMPARE(mail.color(), QColor(0xFFDC3545));
        server().setMailQueueCount(0);
        QTRY_COMPARE(mail.count(), 0);
        QCOMPARE(mail.color(), QColor(0xFF198754));
    }

    // The failing socket ends the first session on the client and asks the user to log in again; the next login
    // runs over REST.
    void aRefusedSocketRunsInRestMode()
    {
        // Refusal is switched on before the login, so the first attempt to open the socket already
        // fails. The icon still starts green, as REST mode is not yet on.
        server().setRefuseWebSockets(true);
        ZVNetworkConfigurationIcon icon;
        QCOMPARE(icon.color(), QColor(0xFF198754));
        logIn(QStringLiteral("demo"));
        QTRY_VERIFY_WITH_TIMEOUT(ServiceRegistry::get<IConfiguration>().useRestForSocket(), 10000);
        QTRY_COMPARE(icon.color(), QColor(0xFFFF0000));
        QVERIFY(icon.tooltip().endsWith(QStringLiteral("Eventbus blocked by firewall")));
        // The first session has to be over before the second login; an empty user id shows that it
        // is.
        QTRY_VERIFY(ServiceRegistry::get<ZVUserModel>().userId().isEmpty());

        logIn(QStringLiteral("demo"));
        QTRY_COMPARE_WITH_TIMEOUT(m_basicDataReady, 1, 10000);
        ZVServerTime time;
        QVERIFY(time.isPolling());
        // A time other than the initial one proves that a poll was answered, since no socket is
        // there to push it.
        QTRY_VERIFY_WITH_TIMEOUT(time.time() != QLatin1String(ZVServerTime::initialTime), 5000);
        QCOMPARE(icon.color(), QColor(0xFFFF0000));
        QVERIFY(server().restRequests() > 0);
    }
};

QTEST_MAIN(TstFooterSession)
#include "tst_footer_session.moc"
