/*
 * Drives the footer's status widgets through the local event bus and reads back their text,
 * colour, tooltip and state. Each test gets a fresh clock and fixture; the fixture holds the user,
 * the configuration, the buses and the loopback server. Events are fired on the local bus and the
 * microtasks drained before results are read, while timers move when a test moves the manual
 * clock. Answers from the server need real event-loop time, so those checks use the QTRY macros.
 * To show that something did not happen, a test counts the requests the server received, often
 * after a full round trip.
 */
#include "base/desktop/footer/zv_development_indicator.h"
#include "base/desktop/footer/zv_mail_queue.h"
#include "base/desktop/footer/zv_network_configuration_icon.h"
#include "base/desktop/footer/zv_server_diskspace.h"
#include "base/desktop/footer/zv_server_time.h"
#include "base/desktop/footer/zv_session_keep_alive_handler.h"
#include "base/desktop/footer/zv_used_storage.h"
#include "base/desktop/footer/zv_vertx_eventbus_indicator.h"
#include "core/flux/metrics_diskspace_store.h"
#include "server_round_trip.h"
#include "store_test_support.h"

#include "pkg_icons/widgets/zv_icon.h"
#include "pkg_widgets/animations/zv_spinner.h"
#include "pkg_widgets/display/zv_label.h"
#include "pkg_widgets/display/zv_tooltip.h"

#include <pkg_melvane_api/io/vertx_event_bus_stomp.h>

#include <QTest>

#include <memory>

// The footer's status indicators against the loopback server, with a manual clock under their timers.
class TstFooterIndicators : public QObject
{
    Q_OBJECT

    std::unique_ptr<ManualClock> m_clock;
    std::unique_ptr<StoreFixture> m_fixture;

    // The bus and the server belong to the fixture, so these references are valid between init()
    // and cleanup() and must not be kept across tests.
    LocalEventBus& bus() const { return *m_fixture->localBus; }
    TestServer& server() const { return m_fixture->server; }

    // The user is cleared before the event is fired, so a handler that looks at the user model
    // already finds nobody logged in. The drain runs the queued handlers, so the caller can check
    // results on its next line.
    void logOut()
    {
        m_fixture->user->clear();
        bus().UserEventHandling.FireUserLoggedOut();
        Microtasks::drain();
    }
    // Mirrors logOut(): the user id is set first, then the event is fired, so handlers find a user
    // when they run. Calling it twice fires the event twice, which the polling test uses.
    void logIn()
    {
        m_fixture->user->setUserId(QStringLiteral("#5:1"));
        bus().UserEventHandling.FireUserLoggedIn();
        Microtasks::drain();
    }
    void waiting(bool waiting)
    {
        bus().VertxEventBusWaitingEventHandling.FireVertxEventBusWaiting(waiting);
        Microtasks::drain();
    }
    // Moves the clock on in steps, letting the server answer between them.
    void advance(int milliseconds, int step = 1000)
    {
        // Whole steps are taken until the total is reached: advance(5000) makes five steps of
        // 1000, advance(5000, 5000) a single one, and advance(1500) would move the clock by 2000.
        // The 20 ms wait is real time, in which the event loop delivers requests and answers.
        for (int done = 0; done < milliseconds; done += step) {
            m_clock->timers.advance(step);
            QTest::qWait(20);
        }
    }

private slots:
    void init()
    {
        m_clock = std::make_unique<ManualClock>();
        m_fixture = std::make_unique<StoreFixture>();
    }

    void cleanup()
    {
        // The fixture goes before the clock, so the clock still exists while the fixture's objects
        // are taken down.
        m_fixture.reset();
        m_clock.reset();
    }

    void beforeLoginNothingIsKnown()
    {
        // The user is cleared before the widgets are made, and no logout event is fired, so they
        // are built in the logged-out state rather than switched into it.
        m_fixture->user->clear();
        ZVServerTime time;
        ZVUsedStorage storage;
        ZVMailQueue mail;
        ZVVertxEventbusIndicator indicator;
        bus().ServerTimeEventHandling.FireServerTime(QStringLiteral("2026-12-15 - 10:00:00"));
        bus().UsedStorageEventHandling.FireUsedStorageUpdate(4096);
        bus().MailQueueEventHandling.FireMailQueue(3);
        // The drain inside waiting() also runs what the three events above have queued, so the
        // checks below cover all four.
        waiting(true);
        QCOMPARE(time.time(), QStringLiteral("0000-00-00 - 00:00:00"));
        QCOMPARE(storage.text(), QStringLiteral("0 B"));
        // Green is the colour for an empty queue; had the count of 3 been taken, this would be
        // red.
        QCOMPARE(mail.color(), QColor(0xFF198754));
        QVERIFY(!indicator.isBusy());
    }

    void serverTimeFollowsPushesWhileLoggedIn()
    {
        ZVServerTime time;
        // REST mode is off here, so the time comes from bus pushes and no poll timer runs.
        QVERIFY(!time.isPolling());
        bus().ServerTimeEventHandling.FireServerTime(QStringLiteral("2026-12-15 - 10:00:01"));
        Microtasks::drain();
        QCOMPARE(time.time(), QStringLiteral("2026-12-15 - 10:00:01"));
        logOut();
        bus().ServerTimeEventHandling.FireServerTime(QStringLiteral("2026-12-15 - 10:00:02"));
        Microtasks::drain();
        // The last time stays after logout; later pushes are not taken.
        QCOMPARE(time.time(), QStringLiteral("2026-12-15 - 10:00:01"));
        // Login makes the same widget take pushes again; it is not built anew.
        logIn();
        bus().ServerTimeEventHandling.FireServerTime(QStringLiteral("2026-12-15 - 10:00:03"));
        Microtasks::drain();
        QCOMPARE(time.time(), QStringLiteral("2026-12-15 - 10:00:03"));
    }

    void restModePollsOneCallAtATime()
    {
        int asked = 0;
        // A server that takes its time: the first answer never comes.
        server().addHttpRoute("POST", "/rest/", [&asked](const TestHttpRequest&) {
            ++asked;
            TestHttpResponse response;
            // A withheld answer keeps the call in flight for the rest of the test, which is the
            // state the poll guard has to deal with.
            response.withheld = true;
            return response;
        });
        // The mode is set before the widget is built, as isPolling() is checked straight after
        // construction with no event in between.
        m_fixture->configuration->setUseRestForSocket(true);
        ZVServerTime time;
        QVERIFY(time.isPolling());
        advance(1000);
        QTRY_COMPARE(asked, 1);
        // Five more ticks pass while the first call is still open. Without the in-flight guard the
        // server would have been asked up to six times.
        advance(5000);
        QCOMPARE(asked, 1);
        QVERIFY(time.isPollInFlight());
        QCOMPARE(time.time(), QStringLiteral("0000-00-00 - 00:00:00"));
    }

    void restModePollsEverySecondFromLoginToLogout()
    {
        m_fixture->configuration->setUseRestForSocket(true);
        // Counts the calls the server received for the time address, so the test measures real
        // traffic and not the widget's own state.
        const auto polls = [this] { return requestsTo(server(), QStringLiteral("zv.server.time.get.server.time")); };
        ZVServerTime time;
        // One tick, one call; the next tick comes after its answer.
        for (int tick = 1; tick <= 3; ++tick) {
            advance(1000);
            QTRY_COMPARE(polls(), tick);
            // Waiting for the answer matters: a tick that falls while a call is open sends
            // nothing, and the count would then lag behind the tick number.
            QTRY_VERIFY(!time.isPollInFlight());
        }
        QVERIFY(time.time() != QLatin1String("0000-00-00 - 00:00:00"));
        logOut();
        QVERIFY(!time.isPolling());
        // Three seconds that would have brought three more polls if the timer had outlived the
        // logout; the count stays at 3.
        advance(3000);
        QCOMPARE(polls(), 3);
        // Started twice, one timer.
        logIn();
        logIn();
        // From here one call is expected per second on the clock: 3 becomes 4, then 5 after the
        // next advance.
        advance(1000);
        QTRY_COMPARE(polls(), 4);
        QTRY_VERIFY(!time.isPollInFlight());
        advance(1000);
        QTRY_COMPARE(polls(), 5);
    }

    void serverTimeFollowsTheModeOfANewConnection()
    {
        ZVServerTime time;
        QVERIFY(!time.isPolling());
        // The mode is changed before the connection event is fired, so the handler finds REST mode
        // on when it runs and starts the timer in a widget that was built without one.
        m_fixture->configuration->setUseRestForSocket(true);
        bus().WebSocketEventHandling.FireWebSocketConnected();
        Microtasks::drain();
        QVERIFY(time.isPolling());
        advance(1000);
        QTRY_COMPARE(requestsTo(server(), QStringLiteral("zv.server.time.get.server.time")), 1);
    }

    void waitingCountIsFlooredAndResetAtLogout()
    {
        ZVVertxEventbusIndicator indicator;
        for (int i = 0; i < 3; ++i)
            waiting(true);
        QCOMPARE(indicator.pending(), 3);
        QVERIFY(indicator.isBusy());
        // Four ends against three starts would give -1 without the floor. The next start would
        // then bring the count to 0 and leave the indicator idle although a call is waiting.
        for (int i = 0; i < 4; ++i)
            waiting(false);
        QCOMPARE(indicator.pending(), 0);
        QVERIFY(!indicator.isBusy());
        waiting(true);
        QVERIFY(indicator.isBusy());
        // The widget is shown before its spinner is checked, and the QTRY gives the event loop
        // time to start the animation.
        indicator.show();
        QTRY_VERIFY(indicator.spinner()->isTurning());
        QCOMPARE(indicator.spinner()->turnDuration(), 1800);

        logOut();
        QCOMPARE(indicator.pending(), 0);
        QVERIFY(!indicator.isBusy());
        // A start that arrives while logged out is not counted, so it cannot leave the indicator
        // busy at the next login.
        waiting(true);
        QCOMPARE(indicator.pending(), 0);
        // Logged in again the count starts from 0, one event counting once.
        logIn();
        // If logging in again added a second handler beside the first, this one event would count
        // as 2.
        waiting(true);
        QCOMPARE(indicator.pending(), 1);
    }

    void mailQueueTooltip_data()
    {
        QTest::addColumn<qint64>("count");
        QTest::addColumn<bool>("dutch");
        QTest::addColumn<QString>("tooltip");
        // The rows cover the three wordings: none, exactly one, and a number filled into the text.
        // Each is checked in both languages.
        QTest::newRow("0 en") << qint64(0) << false << "There are no unsent emails";
        QTest::newRow("1 en") << qint64(1) << false << "Mail server unreachable. There is one unsent email";
        QTest::newRow("5 en") << qint64(5) << false << "Mail server unreachable. There are 5 unsent emails";
        QTest::newRow("0 nl") << qint64(0) << true << "Er zijn geen wachtende emails";
        QTest::newRow("1 nl") << qint64(1) << true
                              << QString::fromUtf8("Mail server onbereikbaar. Er is één wachtende email");
        QTest::newRow("5 nl") << qint64(5) << true << "Mail server onbereikbaar. Er zijn 5 wachtende emails";
    }
    void mailQueueTooltip()
    {
        QFETCH(qint64, count);
        QFETCH(bool, dutch);
        QFETCH(QString, tooltip);
        ZVMailQueue mail;
        // The locale is set before the count arrives, so the tooltip read below is in the row's
        // language.
        mail.setLocale(QLocale(dutch ? QStringLiteral("nl_NL") : QStringLiteral("en_US")));
        bus().MailQueueEventHandling.FireMailQueue(count);
        Microtasks::drain();
        QCOMPARE(ZVTooltip::of(&mail)->message(), tooltip);
        QCOMPARE(mail.color(), count == 0 ? QColor(0xFF198754) : QColor(0xFFDC3545));
    }

    void anUnchangedMailCountRedrawsNothing()
    {
        ZVMailQueue mail;
        ZVNetworkConfigurationIcon icon;
        // Both events carry the same count and are fired before a single drain; together they may
        // cost one redraw.
        bus().MailQueueEventHandling.FireMailQueue(2);
        bus().MailQueueEventHandling.FireMailQueue(2);
        Microtasks::drain();
        QCOMPARE(mail.redrawCount(), 1);
        QCOMPARE(icon.redrawCount(), 1);
    }

    void networkIconFollowsTheConnectionMode()
    {
        ZVNetworkConfigurationIcon icon;
        QCOMPARE(icon.color(), QColor(0xFF198754));
        // The tooltip has two lines, the REST address first and the event bus second, so one check
        // looks at its end and the other at its start.
        QVERIFY(icon.tooltip().endsWith(QStringLiteral("\nVert.x eventbus: ") + server().socketUrl()));
        QVERIFY(icon.tooltip().startsWith(QStringLiteral("Web-services: ") + server().restUrl()));
        // The socket fails over: the connection comes up in REST mode.
        m_fixture->configuration->setUseRestForSocket(true);
        bus().WebSocketEventHandling.FireWebSocketConnected();
        Microtasks::drain();
        QCOMPARE(icon.color(), QColor(0xFFFF0000));
        QCOMPARE(
            icon.tooltip(), QStringLiteral("Web-services: ") + server().restUrl() + "\nEventbus blocked by firewall");
        // No event follows the locale change: an icon that is already in REST mode has to
        // translate its tooltip by itself.
        icon.setLocale(QLocale(QStringLiteral("nl_NL")));
        QVERIFY(icon.tooltip().endsWith(QStringLiteral("\nEventbus onbereikbaar")));
    }

    void theSocketAddressLosesItsQuery()
    {
        QCOMPARE(ZVNetworkConfigurationIcon::tooltipFor(
                     QStringLiteral("http://h"), QStringLiteral("ws://h/stomp?s=1"), false, false),
            QStringLiteral("Web-services: http://h\nVert.x eventbus: ws://h/stomp"));
    }

    // The label is the text from a leading bracket up to the closing one, set between exclamation
    // marks. Without a closing bracket it runs to the end of the title, and without a leading
    // bracket it is "--". The tooltip is chosen from that label and not from the title, with upper
    // and lower case kept apart; a label without a known word counts as production.
    void developmentLabel_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("tooltip");
        QTest::newRow("test server") << "[TEST] Melvane"
                                     << "! TEST !"
                                     << "This is a TEST/STAGING server";
        QTest::newRow("development") << "[DEV]"
                                     << "! DEV !"
                                     << "This is a DEVELOPMENT server";
        // The tooltip needs no exact match: "VIRT-2" still counts as a virtual server, and the
        // text after the closing bracket is dropped.
        QTest::newRow("virtual") << "[VIRT-2] x"
                                 << "! VIRT-2 !"
                                 << "This is a TEST/VIRTUAL server";
        QTest::newRow("no closing bracket") << "[TEST server"
                                            << "! TEST server !"
                                            << "This is a TEST/STAGING server";
        QTest::newRow("no leading bracket") << "Melvane [TEST]"
                                            << "--"
                                            << "This is a PRODUCTION server";
        QTest::newRow("lower case is no test server") << "[test]"
                                                      << "! test !"
                                                      << "This is a PRODUCTION server";
        QTest::newRow("no title") << ""
                                  << "--"
                                  << "This is a PRODUCTION server";
    }
    void developmentLabel()
    {
        QFETCH(QString, title);
        QFETCH(QString, label);
        QFETCH(QString, tooltip);
        QCOMPARE(ZVDevelopmentIndicator::labelFor(title), label);
        // The expected label is passed in, not the computed one, so a fault in labelFor() does not
        // also fail the tooltip check.
        QCOMPARE(ZVDevelopmentIndicator::tooltipFor(label), tooltip);
    }

    void developmentIndicatorAsksTheServerOnce()
    {
        ZVDevelopmentIndicator indicator;
        // Until the answer comes the label shows the same "--" as a title without a leading
        // bracket.
        QCOMPARE(indicator.text(), QStringLiteral("--"));
        QTRY_VERIFY(indicator.isAnswered());
        QCOMPARE(indicator.text(), QStringLiteral("! TEST !"));
        QCOMPARE(ZVDevelopmentIndicator::tooltipFor(indicator.text()), QStringLiteral("This is a TEST/STAGING server"));
        QCOMPARE(requestsTo(server(), QStringLiteral("zv.application.information.get.title")), 1);
    }

    // Made while the bus cannot carry the call yet, it asks once the bus is connected, and reports no error.
    void developmentIndicatorWaitsForTheConnection()
    {
        m_fixture->eventBus->disconnect();
        // Confirms that the disconnect took effect; otherwise the zero requests below would prove
        // nothing.
        QVERIFY(!VertxEventBusSTOMP::canSend(m_fixture->eventBus));
        ZVDevelopmentIndicator indicator;
        // Gives a call that was sent too early the chance to go out before the requests are
        // counted.
        QCoreApplication::processEvents();
        QCOMPARE(requestsTo(server(), QStringLiteral("zv.application.information.get.title")), 0);
        m_fixture->connectBus();
        QTRY_VERIFY(indicator.isAnswered());
        QCOMPARE(indicator.text(), QStringLiteral("! TEST !"));
        QCOMPARE(requestsTo(server(), QStringLiteral("zv.application.information.get.title")), 1);
        QVERIFY(m_fixture->fatalErrors.isEmpty());
        QVERIFY(m_fixture->errors.isEmpty());
    }

    // A customer switch clears the bus while the call is out: the dropped call is no error, and the title is asked
    // for again on the new connection.
    void developmentIndicatorAsksAgainAfterTheBusIsCleared()
    {
        ZVDevelopmentIndicator indicator;
        // Called right after construction, before the event loop has run again, so the title call
        // has had no chance to be answered.
        m_fixture->eventBus->doClear();
        QTRY_VERIFY(indicator.isAnswered());
        QCOMPARE(indicator.text(), QStringLiteral("! TEST !"));
        // Two requests: the dropped one, which still reached the server, and its repeat on the new
        // connection.
        QCOMPARE(requestsTo(server(), QStringLiteral("zv.application.information.get.title")), 2);
        // A full round trip gives a late error time to arrive before the two lists are checked for
        // being empty.
        QVERIFY(serverRoundTrip());
        QVERIFY(m_fixture->fatalErrors.isEmpty());
        QVERIFY(m_fixture->errors.isEmpty());
    }

    void aFailedTitleCallLeavesAnEmptyLabel()
    {
        // The reply is fixed before the indicator is made, because the indicator asks for the
        // title without being told to.
        server().setFixedReply(QStringLiteral("zv.application.information.get.title"),
            QByteArrayLiteral("{\"status\":\"error\",\"result\":\"No title\"}"));
        ZVDevelopmentIndicator indicator;
        // A failed call counts as answered too. The label then becomes empty instead of keeping
        // "--", and the failure is reported once as a fatal error.
        QTRY_VERIFY(indicator.isAnswered());
        QCOMPARE(indicator.text(), QString());
        QCOMPARE(ZVDevelopmentIndicator::tooltipFor(indicator.text()), QStringLiteral("This is a PRODUCTION server"));
        QTRY_COMPARE(m_fixture->fatalErrors.size(), 1);
    }

    void diskIconsFollowTheServersDisks()
    {
        // The store is declared before the widget, so at the end of the test the widget is
        // destroyed first and does not outlive it. It is registered before the widget is built, so
        // the widget can find it.
        MetricsDiskspaceStore store;
        ServiceRegistry::registerExternal<MetricsDiskspaceStore>(&store);
        ZVServerDiskspace disks;
        // The store's first answer: both disks fine.
        QTRY_COMPARE(disks.tooltips(), QStringList { "testserver ok" });
        QCOMPARE(disks.icons().first()->color(), ZVServerDiskspace::colorFor(QStringLiteral("ok")));
        // The server's two disks share one icon, which shows the worse state. With "/" fine and
        // "/melvane" low it reads low; once "/" is lower it reads lower, although "/melvane" is
        // still low.
        server().setDiskStatus(QStringLiteral("/melvane"), QStringLiteral("low"));
        QTRY_COMPARE(disks.tooltips(), QStringList { "testserver low" });
        QCOMPARE(disks.icons().first()->color(), QColor(0xFFFFC107));
        server().setDiskStatus(QStringLiteral("/"), QStringLiteral("lower"));
        QTRY_COMPARE(disks.tooltips(), QStringList { "testserver lower" });
        QCOMPARE(disks.icons().first()->color(), QColor(0xFFDC3545));

        QList<ZVApplicationStartEvent> started;
        bus().ApplicationEventHandling.OnApplicationStart(
            &disks, "started", [&started](const ZVApplicationStartEvent& event) { started << event; });
        QTest::mouseClick(&disks, Qt::LeftButton);
        QTRY_COMPARE(started.size(), 1);
        QCOMPARE(started.first().id, QStringLiteral("zv-server-diskspace"));
        QCOMPARE(started.first().info.componentTag, QStringLiteral("zv-metrics-diskspace-app"));
        // The component id has to parse as a UUID; fromString() gives a null one for other text.
        QVERIFY(!QUuid::fromString(started.first().info.componentId).isNull());
        QVERIFY(!started.first().info.modal && !started.first().info.fullWidth);
        ServiceRegistry::unregister<MetricsDiskspaceStore>();
    }

    void withoutDiskDataOneGreyIconThatOpensNothing()
    {
        ZVServerDiskspace disks;
        disks.setLocale(QLocale(QStringLiteral("nl_NL")));
        // No store is registered in this test, so the widget falls back to a single grey icon with
        // a tooltip saying the data is not available.
        QCOMPARE(disks.icons().size(), 1);
        QCOMPARE(disks.icons().first()->color(), QColor(0xFFDCDCDC));
        QCOMPARE(disks.tooltips(), QStringList { "Server schijf informatie niet beschikbaar" });
    }

    void usedStorageAsBytes()
    {
        ZVUsedStorage storage;
        storage.setLocale(QLocale(QStringLiteral("nl_NL")));
        bus().UsedStorageEventHandling.FireUsedStorageUpdate(1500);
        Microtasks::drain();
        // The number keeps its decimal point in the Dutch locale, 1.5 and not 1,5, while the
        // tooltip is translated.
        QCOMPARE(storage.text(), QStringLiteral("1.5 KB"));
        QCOMPARE(storage.tooltip(), QStringLiteral("Database opslag (RAM)"));
    }

    void oneKeepAlivePerUserAction()
    {
        const auto keepAlives = [this] { return requestsBodiesOfKeepAlive(); };
        ZVSessionKeepAliveHandler handler;
        QVERIFY(!handler.heartbeat());
        // The clock moves in one step of 5000 here. Each such period flips the heartbeat, from
        // false to true and back to false, and sends the server nothing.
        advance(5000, 5000);
        QVERIFY(handler.heartbeat());
        advance(5000, 5000);
        QVERIFY(!handler.heartbeat());
        QVERIFY(serverRoundTrip());
        QCOMPARE(keepAlives().size(), 0);

        // Opening a tab: the start and the tab change of one action.
        bus().ApplicationEventHandling.FireApplicationStart(QStringLiteral("x"), ZVApplicationInfo {});
        // Fired right after the start with no event loop in between, so the two are merged into
        // one keep-alive.
        bus().ApplicationEventHandling.FireApplicationTabChanged();
        QTRY_COMPARE(keepAlives().size(), 1);
        QCOMPARE(keepAlives().first().getString(QStringLiteral("sessionId")), m_fixture->sessionId);
        bus().ApplicationEventHandling.FireApplicationStop(QStringLiteral("x"));
        QTRY_COMPARE(keepAlives().size(), 2);
        // The stop has already been answered with its own keep-alive, so this tab change is a new
        // action and brings the third.
        bus().ApplicationEventHandling.FireApplicationTabChanged();
        QTRY_COMPARE(keepAlives().size(), 3);
        // A surplus request would have reached the server by the end of the round trip, so the
        // count of 3 below is final.
        QVERIFY(serverRoundTrip());
        QCOMPARE(keepAlives().size(), 3);
    }

private:
    QList<JsonObjectV2> requestsBodiesOfKeepAlive() const
    {
        return requestBodiesTo(server(), QStringLiteral("zv.authentication.keep.alive"));
    }
};

// Supplies main() with the application object that widgets need. The moc file is included after it
// because the Q_OBJECT class is declared in a .cpp and not in a header.
QTEST_MAIN(TstFooterIndicators)
#include "tst_footer_indicators.moc"
