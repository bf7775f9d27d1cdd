/*
 * Checks an event bus that has a group of On and Fire methods for each subject. Firing only queues
 * an event, so the tests fire, let the event loop run through the QTRY macros and then compare
 * what the listeners collected. A subscription is identified by its owner together with either a
 * method or a name. Each test has a bus of its own, but the list of alerts belongs to the test
 * object and is cleared before each test.
 */
#include "core/io/local_event_bus.h"

#include <QTest>

class TstLocalEventBus : public QObject
{
    Q_OBJECT

public:
    QList<AlertEvent> alerts;
    // A subscription can be identified by a method pointer like this one, while a lambda needs a
    // name such as "popup". The method is no private slot, so Qt Test does not run it as a test.
    void onAlert(const AlertEvent& event) { alerts << event; }

private slots:
    void init() { alerts.clear(); }

    // Optional arguments take their defaults; given ones arrive unchanged.
    void defaultsOfAlertAndPopup()
    {
        LocalEventBus bus;
        QList<PopupNotificationEvent> popups;
        bus.AlertEventHandling.OnAlert(this, &TstLocalEventBus::onAlert);
        bus.PopupNotificationEventHandling.OnNotification(
            this, "popup", [&](const PopupNotificationEvent& event) { popups << event; });

        bus.AlertEventHandling.FireAlert(QStringLiteral("saved"));
        bus.AlertEventHandling.FireAlert(QStringLiteral("copied"), QStringLiteral("x"), NotificationSeverity::warning);
        bus.PopupNotificationEventHandling.FirePopupNotification(
            QStringLiteral("File saved"), QStringLiteral("file:/a"));
        bus.PopupNotificationEventHandling.FirePopupNotification(
            QStringLiteral("Failed"), QString(), NotificationSeverity::error);
        QVERIFY(alerts.isEmpty()); // delivery comes after the firing code has returned

        // Waiting for the popups is enough: the alerts were fired before them and events arrive in
        // firing order.
        QTRY_COMPARE(popups.size(), 2);
        QCOMPARE(alerts.size(), 2);
        QCOMPARE(alerts[0].message, QStringLiteral("saved"));
        QCOMPARE(alerts[0].clipboardText, QString());
        // The defaults differ: an alert without a severity is ok, a popup without one is info.
        QVERIFY(alerts[0].severity == NotificationSeverity::ok);
        QCOMPARE(alerts[1].clipboardText, QStringLiteral("x"));
        QVERIFY(alerts[1].severity == NotificationSeverity::warning);
        QCOMPARE(popups[0].detail, QStringLiteral("file:/a"));
        QVERIFY(popups[0].severity == NotificationSeverity::info);
        QVERIFY(popups[1].severity == NotificationSeverity::error);
    }

    // One (owner, handler) pair is one subscription: a second subscribe replaces it, with a warning; the owner
    // removes it through the bus; a handler subscribed after a fire does not receive that event.
    void subscriptionsByOwnerAndHandler()
    {
        LocalEventBus bus;
        bus.AlertEventHandling.OnAlert(this, &TstLocalEventBus::onAlert);
        // Registered before the second subscribe, which logs the warning; the test fails if the
        // warning does not come.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("already listens to")));
        bus.AlertEventHandling.OnAlert(this, &TstLocalEventBus::onAlert);
        // Serves as a marker. Its event is fired after the alert, so once it has arrived, each
        // delivery of the alert has taken place and a doubled one would show in the count.
        bool drained = false;
        bus.BasicDataEventHandling.OnBasicDataReady(this, "drain", [&](const BasicDataReadyEvent&) { drained = true; });
        bus.AlertEventHandling.FireAlert(QStringLiteral("one"));
        bus.BasicDataEventHandling.FireBasicDataReady();
        QTRY_VERIFY(drained);
        QCOMPARE(alerts.size(), 1);

        QList<qint64> counts;
        // This event is still undelivered when the next statement subscribes. The bus has to go by
        // the listeners present at the firing, so only the 2 arrives.
        bus.MailQueueEventHandling.FireMailQueue(1);
        bus.MailQueueEventHandling.OnMailQueue(
            this, "mail", [&](const MailQueueEvent& event) { counts << event.count; });
        bus.MailQueueEventHandling.FireMailQueue(2);
        QTRY_COMPARE(counts, QList<qint64>({ 2 }));

        // The two removals mirror the two ways to subscribe, by method and by name.
        bus._disconnect(this, &TstLocalEventBus::onAlert);
        bus._disconnectNamed(this, "mail");
        bus.AlertEventHandling.FireAlert(QStringLiteral("two"));
        bus.MailQueueEventHandling.FireMailQueue(3);
        // The marker is needed again: without waiting for it, the counts could be compared before
        // "two" and 3 had their chance to arrive.
        drained = false;
        bus.BasicDataEventHandling.FireBasicDataReady();
        QTRY_VERIFY(drained);
        QCOMPARE(alerts.size(), 1);
        QCOMPARE(counts, QList<qint64>({ 2 }));
    }

    // Events of different groups reach their listeners in firing order; the API groups stay on the same bus.
    void firingOrderAcrossGroups()
    {
        LocalEventBus bus;
        // The listeners of all groups append to this one list, so its order is the order of
        // delivery across groups.
        QStringList seen;
        bus.StatusMessageEventHandling.OnStatusMessage(
            this, "status", [&](const StatusMessageEvent& event) { seen << event.toString(); });
        bus.ServerTimeEventHandling.OnServerTime(
            this, "time", [&](const ServerTimeEvent& event) { seen << QStringLiteral("time ") + event.time; });
        bus.UsedStorageEventHandling.OnUsedStorageUpdate(this, "storage",
            [&](const UsedStorageUpdateEvent& event) { seen << QStringLiteral("storage %1").arg(event.value); });
        bus.UserEventHandling.OnUserLoggedIn(this, "login", [&](const UserLoggedInEvent&) { seen << "login"; });
        bus.ShopCartEventHandling.OnShopCartFinalizing(this, "cart",
            [&](const ShopCartFinalizingEvent& event) { seen << QStringLiteral("cart ") + event.data.toText(); });

        // The firing order differs from the subscribing order above, so a bus that served its
        // groups or listeners in a fixed order would fail here.
        bus.ServerTimeEventHandling.FireServerTime(QStringLiteral("12:00"));
        bus.StatusMessageEventHandling.FireStatusMessage(
            QStringLiteral("app-1"), QStringLiteral("rows"), QStringLiteral("3 rows"));
        bus.UserEventHandling.FireUserLoggedIn();
        // The value does not fit in 32 bits, so the event has to carry a wider integer for
        // "storage 5000000000" to come out.
        bus.UsedStorageEventHandling.FireUsedStorageUpdate(5'000'000'000);
        bus.ShopCartEventHandling.FireShopCartFinalizing(JsonValue(QStringLiteral("c1")));

        QTRY_COMPARE(seen.size(), 5);
        QCOMPARE(seen,
            QStringList(
                { "time 12:00", "StatusMessageEvent(app-1, rows, 3 rows)", "login", "storage 5000000000", "cart c1" }));
    }

    // The launcher and the host of open applications talk through one group; each event carries its identifier.
    void applicationLifecycle()
    {
        LocalEventBus bus;
        QStringList seen;
        // A reference, since the group is part of the bus and has to be used in place.
        auto& group = bus.ApplicationEventHandling;
        group.OnApplicationStart(
            this, "start", [&](const ZVApplicationStartEvent& event) { seen << QStringLiteral("start ") + event.id; });
        group.OnApplicationInfoRequest(this, "request", [&](const ZVApplicationInfoRequestEvent& event) {
            // The boolean is printed as 1 or 0. The request is fired without any info, and the
            // expected "request c1 1" shows that the event still carries a map-like one.
            seen << QStringLiteral("request %1 %2").arg(event.componentId).arg(event.info.isMapLike());
        });
        group.OnApplicationStarted(this, "started",
            [&](const ZVApplicationStartedEvent& event) { seen << QStringLiteral("started ") + event.componentId; });
        group.OnApplicationPush(this, "push", [&](const ZVApplicationPushEvent& event) {
            seen << QStringLiteral("push ") + event.componentId + u' ' + event.data.toText();
        });
        group.OnApplicationCaptionResponse(this, "caption", [&](const ZVApplicationCaptionResponseEvent& event) {
            // The event carries a function and not a text; the caption is obtained when the
            // listener calls it.
            seen << QStringLiteral("caption ") + event.caption();
        });
        group.OnApplicationStopped(this, "stopped",
            [&](const ZVApplicationStoppedEvent& event) { seen << QStringLiteral("stopped ") + event.componentId; });

        // Nothing listens for this event, so seven events are fired but six are seen. An event
        // without a listener must not disturb those after it.
        group.FireApplicationStarting();
        group.FireApplicationInfoRequest(QStringLiteral("c1"));
        group.FireApplicationStart(QStringLiteral("c1"), ZVApplicationInfo());
        group.FireApplicationStarted(QStringLiteral("c1"));
        group.FireApplicationPush(QStringLiteral("c1"), JsonValue(QStringLiteral("cart")));
        group.FireApplicationCaptionResponse(QStringLiteral("c1"), [] { return QStringLiteral("Files"); });
        group.FireApplicationStopped(QStringLiteral("c1"));

        QTRY_COMPARE(seen.size(), 6);
        QCOMPARE(seen,
            QStringList({ "request c1 1", "start c1", "started c1", "push c1 cart", "caption Files", "stopped c1" }));
    }
};

QTEST_MAIN(TstLocalEventBus)
#include "tst_local_event_bus.moc"
