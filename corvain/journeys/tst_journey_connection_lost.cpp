// A connection lost while the user does nothing, over the WebSocket and over the REST endpoint: told by the banner,
// not by a popup per failed call, and the session goes on as before once it is back.
#include "journey.h"

#include "core/io/local_event_bus.h"
#include "core/io/local_events.h"
#include "customer/zv_edition_scaffold.h"

#include "pkg_core_vantle/utils/service_registry.h"
#include "pkg_widgets/drawer/zv_drawer_menu.h"

#include <QTest>

class TstJourneyConnectionLost : public QObject
{
    Q_OBJECT

private slots:
    // The connection goes while the user does nothing: the banner says so, the calls that stores and footer make
    // meanwhile fail without a popup each, and the session goes on once the connection is back.
    void connectionLostWhileIdle_data()
    {
        QTest::addColumn<bool>("restOnly");
        QTest::newRow("websocket") << false;
        QTest::newRow("rest") << true;
    }

    void connectionLostWhileIdle()
    {
        QFETCH(bool, restOnly);
        Journey journey({ .restOnly = restOnly });
        QVERIFY2(journey.start(), qPrintable(journey.why()));
        QVERIFY2(journey.logIn(QStringLiteral("torvin"), QStringLiteral("torvin")), qPrintable(journey.why()));
        QVERIFY2(journey.closeDrawer(), qPrintable(journey.why()));
        journey.forgetPopups();

        bool dataReloaded = false;
        QObject watch;
        if (auto* bus = ServiceRegistry::find<LocalEventBus>())
            bus->BasicDataEventHandling.OnBasicDataReady(
                &watch, "reloaded", [&](const BasicDataReadyEvent&) { dataReloaded = true; });
        journey.loseConnection();
        const QString lost = QStringLiteral("The connection to the server is lost. Reconnecting…");
        QVERIFY2(journey.waitFor([&] { return journey.shows(lost); }, QStringLiteral("the banner")),
            qPrintable(journey.why()));
        // Long enough for the client to have tried the server again a few times.
        QVERIFY2(journey.waitFor([&] { return journey.refusedConnections() >= 3; },
                     QStringLiteral("three tries of the client"), 60000),
            qPrintable(journey.why()));
        QVERIFY2(journey.shownPopups().isEmpty(), qPrintable(journey.shownPopups().join(QStringLiteral(" | "))));

        QVERIFY2(journey.restoreConnection(), qPrintable(journey.why()));
        QVERIFY2(journey.waitFor([&] { return journey.shows(QStringLiteral("The connection to the server is back.")); },
                     QStringLiteral("the banner to say the connection is back"), 30000),
            qPrintable(journey.why()));
        QVERIFY2(journey.waitFor([&] { return journey.shows(QStringLiteral("logoutButton")); },
                     QStringLiteral("the desktop as before")),
            qPrintable(journey.why()));
        QVERIFY(!journey.isAtLogin());
        QVERIFY2(journey.shownPopups().isEmpty(), qPrintable(journey.shownPopups().join(QStringLiteral(" | "))));
        // The basic data loaded again over a new socket does not open the drawer over the user's work, as it does
        // after a login.
        QVERIFY2(
            restOnly || journey.waitFor([&] { return dataReloaded; }, QStringLiteral("the basic data loaded again")),
            qPrintable(journey.why()));
        const bool drawerOpened = journey.waitFor(
            [&] {
                const auto* drawer = journey.window().findChild<ZVDrawerMenu*>();
                return drawer && drawer->isVisible();
            },
            QStringLiteral("the drawer"), 3 * ZVEditionScaffold::openDrawerDelayMs);
        QVERIFY2(!drawerOpened, "the drawer opened after the connection came back");
        // The session works as before.
        QVERIFY2(journey.openApplication(QStringLiteral("Imagebank")), qPrintable(journey.why()));
    }
};

QTEST_MAIN(TstJourneyConnectionLost)
#include "tst_journey_connection_lost.moc"
