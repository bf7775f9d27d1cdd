/*
 * Launches ApplicationLauncherService objects on a real LocalEventBus and checks which events they
 * send, in which order, and when they cease to exist. A Container plays the client: it writes the
 * events it receives into one list of strings, and the tests play the other side by firing info
 * responses and started events on the same bus. A launch is held only through a QPointer, which
 * turns null when the service is destroyed. The events come through the event loop, so most
 * expectations are polled with the QTRY macros, and plain comparisons follow once the list has
 * reached its expected length.
 */
#include "timer_waits.h"
#include "application/application_launcher_service.h"
#include "application/zv_application_events.h"
#include "core/io/local_event_bus.h"

#include <QPointer>
#include <QTest>

class TestApplicationLauncherService : public QObject
{
    Q_OBJECT

    // What the container sees of the launches, in order.
    struct Container : QObject
    {
        // Part of the Container, so deleting a Container takes the bus with it.
        // aLaunchDiesWithItsClient() depends on that.
        LocalEventBus bus;
        QStringList seen;

        Container()
        {
            auto& group = bus.ApplicationEventHandling;
            group.OnApplicationStarting(
                this, "starting", [this](const ZVApplicationStartingEvent&) { seen << QStringLiteral("starting"); });
            group.OnApplicationStart(this, "start", [this](const ZVApplicationStartEvent& event) {
                seen << QStringLiteral("start ") + event.id + u' ' + event.info.componentTag;
            });
            group.OnApplicationInfoRequest(this, "request", [this](const ZVApplicationInfoRequestEvent& event) {
                seen << QStringLiteral("request ") + event.componentId;
            });
        }

        // With the default parent no object owns the service, so it has to end by itself; the
        // QPointer lets a test see that without keeping it alive.
        QPointer<ApplicationLauncherService> launch(
            const QString& id, const QString& pushValue = QString(), QObject* parent = nullptr)
        {
            auto* launcher = new ApplicationLauncherService(&bus, parent);
            launcher->componentId = id;
            launcher->info = ZVApplicationInfo {
                .componentId = id, .componentTag = QStringLiteral("zv-unknown-app"), .pushValue = pushValue
            };
            // doLaunch() takes no arguments, so the id and info have to be set on the service
            // before it.
            launcher->doLaunch();
            return launcher;
        }
    };

private slots:
    void withoutPushValueStartsAfterTheDelay()
    {
        Container container;
        QPointer<ApplicationLauncherService> first = container.launch(QStringLiteral("a"));
        // A push value of two spaces counts as none: b gets its start without an info request,
        // just as a does.
        QPointer<ApplicationLauncherService> second = container.launch(QStringLiteral("b"), QStringLiteral("  "));
        QTRY_COMPARE(container.seen.size(), 2);
        QCOMPARE(container.seen, QStringList({ "starting", "starting" }));
        QTRY_COMPARE(container.seen.size(), 4);
        // mid(2) skips the two "starting" entries. The starts follow in the order of the launches.
        QCOMPARE(container.seen.mid(2), QStringList({ "start a zv-unknown-app", "start b zv-unknown-app" }));
        // Nothing is left of a launch once its start has gone out, and a late answer reaches nobody.
        QTRY_VERIFY(!first && !second);
        container.bus.ApplicationEventHandling.FireApplicationInfoResponse(QStringLiteral("a"), JsonValue());
        // A count that must stay at 4 cannot be polled for, so the test waits first and compares
        // afterwards.
        QVERIFY(timerAfter(0));
        QCOMPARE(container.seen.size(), 4);
    }

    void withPushValueWaitsForItsInfoResponse()
    {
        Container container;
        QPointer<ApplicationLauncherService> launcher = container.launch(QStringLiteral("p"), QStringLiteral("x"));
        QTRY_COMPARE(container.seen, QStringList({ "starting", "request p" }));

        // Neither of these two events may move the launch on: the response carries another id, and
        // the started event comes before the start has gone out.
        container.bus.ApplicationEventHandling.FireApplicationInfoResponse(QStringLiteral("other"), JsonValue());
        container.bus.ApplicationEventHandling.FireApplicationStarted(QStringLiteral("p"));
        container.bus.ApplicationEventHandling.FireApplicationInfoResponse(QStringLiteral("p"), JsonValue());
        QTRY_COMPARE(container.seen.size(), 3);
        QCOMPARE(container.seen.last(), QStringLiteral("start p zv-unknown-app"));
        // With a push value the service outlives its start, and the started event fired too early
        // has not ended it either.
        QVERIFY(launcher);

        container.bus.ApplicationEventHandling.FireApplicationStarted(QStringLiteral("other"));
        container.bus.ApplicationEventHandling.FireApplicationStarted(QStringLiteral("p"));
        QTRY_VERIFY(!launcher);
        QCOMPARE(container.seen.size(), 3);
    }

    void earlyInfoResponseStartsAtOnce()
    {
        Container container;
        QPointer<ApplicationLauncherService> launcher = container.launch(QStringLiteral("e"), QStringLiteral("x"));
        // Fired straight after the launch, before the service has sent its own request.
        container.bus.ApplicationEventHandling.FireApplicationInfoResponse(QStringLiteral("e"), JsonValue());
        QTRY_COMPARE(container.seen, QStringList({ "starting", "start e zv-unknown-app" }));
        // The timed request still follows.
        QTRY_COMPARE(container.seen.size(), 3);
        QCOMPARE(container.seen.last(), QStringLiteral("request e"));
        container.bus.ApplicationEventHandling.FireApplicationStarted(QStringLiteral("e"));
        QTRY_VERIFY(!launcher);
    }

    void aLaunchDiesWithItsClient_data()
    {
        QTest::addColumn<QString>("pushValue");
        QTest::addColumn<bool>("answered");
        QTest::addColumn<bool>("parented");
        QTest::newRow("start pending") << QString() << false << false;
        QTest::newRow("start pending, parent outlives the client") << QString() << false << true;
        QTest::newRow("info request pending") << QStringLiteral("x") << false << false;
        QTest::newRow("waiting for started, parent outlives the client") << QStringLiteral("x") << true << true;
    }

    // A second client in the same process must not meet the first one's launches, which would fire on a dead bus.
    void aLaunchDiesWithItsClient()
    {
        QFETCH(QString, pushValue);
        QFETCH(bool, answered);
        QFETCH(bool, parented);
        // Outlives the client within this test, so in the parented rows the launch cannot have
        // ended through its parent.
        QObject holder;
        auto* client = new Container;
        QPointer<ApplicationLauncherService> launcher
            = client->launch(QStringLiteral("d"), pushValue, parented ? &holder : nullptr);
        QTRY_VERIFY(client->seen.contains(QStringLiteral("starting")));
        if (answered) {
            client->bus.ApplicationEventHandling.FireApplicationInfoResponse(QStringLiteral("d"), JsonValue());
            QTRY_VERIFY(client->seen.contains(QStringLiteral("start d zv-unknown-app")));
        }
        // Without this check a launch that had already ended by itself would pass the last one.
        QVERIFY(launcher);
        delete client;
        // Checked without polling: the launch must be gone when delete returns, before the event
        // loop can run one of its timers.
        QVERIFY(!launcher);
    }
};

QTEST_MAIN(TestApplicationLauncherService)
#include "tst_application_launcher_service.moc"
