// The session when the server goes away: a logout while it is away, a connection lost while the user does nothing
// or types in a form; over the WebSocket and over the REST endpoint. And the app bar, which a customer switch or a
// language rebuilds.
#include "journey.h"

#include "core/application/session_end.h"
#include "core/io/local_event_bus.h"
#include "core/io/local_events.h"
#include "customer/zv_edition_scaffold.h"

#include "pkg_core_vantle/utils/service_registry.h"
#include "pkg_widgets/drawer/zv_drawer_menu.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QWheelEvent>

#include <algorithm>

namespace {

// The test page scrolled with the wheel until the button is in sight.
void wheelIntoSight(Journey& journey, QWidget* button)
{
    auto* scroll = qobject_cast<QAbstractScrollArea*>(journey.find(QStringLiteral("testPageScroll")));
    for (int turn = 0; scroll && button && turn < 100 && !button->visibleRegion().contains(button->rect().center());
         ++turn) {
        const QPointF at = QRectF(scroll->viewport()->rect()).center();
        QWheelEvent wheel(at, scroll->viewport()->mapToGlobal(at), {}, QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
            Qt::NoScrollPhase, false);
        QApplication::sendEvent(scroll->viewport(), &wheel);
        QCoreApplication::processEvents();
    }
}

// The test application opened on its first page, the buttons, and scrolled with the wheel until its Logout is in
// sight.
bool testPageLogout(Journey& journey, QPointer<QWidget>* logout)
{
    if (!journey.openApplication(QStringLiteral("Test application")) || !journey.closeDrawer()
        || !journey.waitFor([&] { return journey.find(QStringLiteral("testPagePrevious")) != nullptr; },
            QStringLiteral("the test pages")))
        return false;
    for (QWidget* previous = journey.find(QStringLiteral("testPagePrevious")); previous && previous->isEnabled();
         previous = journey.find(QStringLiteral("testPagePrevious"))) {
        if (!journey.click(previous))
            return false;
    }
    if (!journey.waitFor(
            [&] {
                QWidget* page = journey.find(QStringLiteral("testPageArea"));
                *logout = page ? page->findChild<QWidget*>(QStringLiteral("logoutButton")) : nullptr;
                return *logout && (*logout)->isVisible();
            },
            QStringLiteral("the page's Logout button")))
        return false;
    wheelIntoSight(journey, *logout);
    return true;
}

// The texts of the toasts that come into sight, each toast once, for as long as it lives.
class ToastWatch : public QObject
{
public:
    ToastWatch() { qApp->installEventFilter(this); }
    ~ToastWatch() override { qApp->removeEventFilter(this); }
    [[nodiscard]] QStringList shown() const { return m_shown; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched->objectName() == QLatin1String("toastText")
            && !m_seen.contains(watched)) {
            if (const auto* label = qobject_cast<const QLabel*>(watched)) {
                m_seen << watched;
                m_shown << label->text();
            }
        }
        return false;
    }

private:
    QList<const QObject*> m_seen;
    QStringList m_shown;
};

} // namespace

class TstJourneySession : public QObject
{
    Q_OBJECT

private slots:
    // One click on Logout with the server away returns to the login dialog within the logout's time limit, with
    // nothing of the session left; further clicks, and a click while a reconnect attempt runs, change nothing. The
    // Logout on the test application's page lies inside the desktop that the end of the session takes away.
    void logoutWithServerAway_data()
    {
        QTest::addColumn<bool>("restOnly");
        QTest::addColumn<bool>("whileReconnecting");
        QTest::addColumn<bool>("inApplication");
        QTest::newRow("websocket, at once") << false << false << false;
        QTest::newRow("websocket, while reconnecting") << false << true << false;
        QTest::newRow("rest, at once") << true << false << false;
        QTest::newRow("rest, after a failed call") << true << true << false;
        QTest::newRow("in an application, websocket, at once") << false << false << true;
        QTest::newRow("in an application, websocket, while reconnecting") << false << true << true;
        QTest::newRow("in an application, rest, after a failed call") << true << true << true;
    }

    void logoutWithServerAway()
    {
        QFETCH(bool, restOnly);
        QFETCH(bool, whileReconnecting);
        QFETCH(bool, inApplication);
        // The test application is the maker's testers'.
        const QString user = inApplication ? QStringLiteral("demo") : QStringLiteral("torvin");
        Journey journey({ .restOnly = restOnly });
        QVERIFY2(journey.start(), qPrintable(journey.why()));
        QVERIFY2(journey.logIn(user, user), qPrintable(journey.why()));
        QVERIFY2(journey.closeDrawer(), qPrintable(journey.why()));
        QPointer<QWidget> logout;
        if (inApplication)
            QVERIFY2(testPageLogout(journey, &logout), qPrintable(journey.why()));
        journey.forgetPopups();

        journey.stopServer();
        if (whileReconnecting) {
            QVERIFY2(journey.waitFor([&] { return journey.refusedConnections() > 0; },
                         QStringLiteral("the client to try the server again")),
                qPrintable(journey.why()));
        }
        // The bar is made anew as the connection goes, as the user sees it: the button is taken once it is back.
        if (!inApplication) {
            QVERIFY2(journey.waitFor([&] { return (logout = journey.find(QStringLiteral("logoutButton"))) != nullptr; },
                         QStringLiteral("the logout button")),
                qPrintable(journey.why()));
        }
        // The banner that tells of the lost connection moves the page down; the user brings the button back.
        if (inApplication)
            wheelIntoSight(journey, logout);
        QVERIFY2(journey.click(logout), qPrintable(journey.why()));
        // The button is still there when its own click has been handled; what holds it goes after.
        QVERIFY(logout);
        for (int again = 0; again < 2 && logout && logout->isVisible(); ++again)
            QVERIFY2(journey.click(logout), qPrintable(journey.why()));
        QVERIFY2(journey.waitForLogin(SessionEnd::defaultTimeLimitMs + 1000), qPrintable(journey.why()));
        const QString left = Journey::sessionLeftovers();
        QVERIFY2(left.isEmpty(), qPrintable(left));
        QVERIFY2(journey.shownPopups().isEmpty(), qPrintable(journey.shownPopups().join(QStringLiteral(" | "))));

        QVERIFY2(journey.startServer(), qPrintable(journey.why()));
        QVERIFY2(journey.logIn(user, user), qPrintable(journey.why()));
    }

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

    // The maker's user switches to a customer and back with the keyboard in the app bar's customer picker, which the
    // switch rebuilds with the whole app bar; then logs out from the switched desktop.
    void switchCustomerAndBack()
    {
        Journey journey;
        QVERIFY2(journey.start(), qPrintable(journey.why()));
        QVERIFY2(journey.logIn(QStringLiteral("demo"), QStringLiteral("demo")), qPrintable(journey.why()));
        QVERIFY2(journey.closeDrawer(), qPrintable(journey.why()));
        for (const QString& customer : { QStringLiteral("Torvin"), QStringLiteral("Morvelt") }) {
            QVERIFY2(journey.click(QStringLiteral("customerDropdown")), qPrintable(journey.why()));
            journey.type(customer);
            journey.press(Qt::Key_Return);
            QVERIFY2(journey.waitFor([&] { return journey.shows(customer); }, customer), qPrintable(journey.why()));
            QVERIFY2(journey.waitLoaded(), qPrintable(journey.why()));
        }
        QVERIFY2(journey.click(QStringLiteral("logoutButton")), qPrintable(journey.why()));
        QVERIFY2(journey.waitForLogin(), qPrintable(journey.why()));
        QVERIFY2(journey.shownPopups().isEmpty(), qPrintable(journey.shownPopups().join(QStringLiteral(" | "))));
    }

    // A switch of customer says so once, in the user's language.
    void customerSwitchIsToldOnce_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("told");
        QTest::newRow("en") << QStringLiteral("en_US") << QStringLiteral("Switching to customer 'Torvin'");
        QTest::newRow("nl") << QStringLiteral("nl_NL") << QStringLiteral("Omschakelen naar klant 'Torvin'");
    }
    void customerSwitchIsToldOnce()
    {
        QFETCH(QString, locale);
        QFETCH(QString, told);
        Journey journey({ .locale = locale });
        QVERIFY2(journey.start(), qPrintable(journey.why()));
        QVERIFY2(journey.logIn(QStringLiteral("demo"), QStringLiteral("demo")), qPrintable(journey.why()));
        const ToastWatch toasts;
        QVERIFY2(journey.switchCustomer(QStringLiteral("Torvin")), qPrintable(journey.why()));
        QVERIFY2(journey.waitFor([&] { return toasts.shown().contains(told); }, told), qPrintable(journey.why()));
        QCOMPARE(toasts.shown().count(told), 1);
    }

    // A server that refuses the WebSocket from the start is reached over REST, and the user is told so in the
    // language chosen at login.
    void firewallMessageInTheUsersLanguage_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("opening");
        QTest::newRow("en") << QStringLiteral("en_US") << QStringLiteral("Error: '");
        QTest::newRow("nl") << QStringLiteral("nl_NL") << QStringLiteral("Foutmelding: '");
    }
    void firewallMessageInTheUsersLanguage()
    {
        QFETCH(QString, locale);
        QFETCH(QString, opening);
        Journey journey({ .restOnly = true, .locale = locale });
        QVERIFY2(journey.start(), qPrintable(journey.why()));
        QVERIFY2(journey.logIn(QStringLiteral("demo"), QStringLiteral("demo")), qPrintable(journey.why()));
        QVERIFY2(journey.waitFor(
                     [&] {
                         const QStringList said = journey.shownPopups();
                         return std::any_of(
                             said.cbegin(), said.cend(), [&](const QString& text) { return text.contains(opening); });
                     },
                     QStringLiteral("the firewall message")),
            qPrintable(journey.why() + u'\n' + journey.shownPopups().join(u'\n')));
    }

    // The About box, opened from the footer and closed, leaves nothing behind that the next customer's theme would
    // restyle: from the maker's desktop to Torvin's and back.
    void aboutBoxThenAnotherTheme()
    {
        Journey journey;
        QVERIFY2(journey.start(), qPrintable(journey.why()));
        for (const auto& [user, shown] : { std::pair { QStringLiteral("demo"), QStringLiteral("Morvelt") },
                 std::pair { QStringLiteral("torvin"), QStringLiteral("Halvaro 3.0") },
                 std::pair { QStringLiteral("demo"), QStringLiteral("Morvelt") } }) {
            QVERIFY2(journey.logIn(user, user), qPrintable(journey.why()));
            QVERIFY2(journey.waitFor([&] { return journey.shows(shown); }, shown), qPrintable(journey.why()));
            QVERIFY2(journey.closeDrawer(), qPrintable(journey.why()));
            QVERIFY2(journey.click(QStringLiteral("about")), qPrintable(journey.why()));
            QPointer<QWidget> box;
            QVERIFY2(journey.waitFor(
                         [&] {
                             box = journey.window().findChild<QWidget*>(QStringLiteral("aboutDialog"));
                             return box && box->isVisible();
                         },
                         QStringLiteral("the About box")),
                qPrintable(journey.why()));
            QVERIFY2(journey.click(QStringLiteral("viewLicenses")), qPrintable(journey.why()));
            QPointer<QWidget> licenses;
            QVERIFY2(journey.waitFor(
                         [&] {
                             licenses = box ? box->findChild<QWidget*>(QStringLiteral("licenseDialog")) : nullptr;
                             return licenses && licenses->isVisible();
                         },
                         QStringLiteral("the licences")),
                qPrintable(journey.why()));
            QTest::keyClick(licenses, Qt::Key_Escape);
            QVERIFY2(journey.waitFor([&] { return !licenses; }, QStringLiteral("the licences to close")),
                qPrintable(journey.why()));
            QTest::keyClick(box, Qt::Key_Escape);
            QVERIFY2(journey.waitFor([&] { return !box; }, QStringLiteral("the About box to close")),
                qPrintable(journey.why()));
            QVERIFY2(journey.click(QStringLiteral("logoutButton")), qPrintable(journey.why()));
            QVERIFY2(journey.waitForLogin(), qPrintable(journey.why()));
        }
    }

    // The language picked from the app bar's flag rebuilds the bar; the keyboard stays on the flag, so that the next
    // key does not land on whatever follows it, such as the close button of the shown application's tab.
    void languageSwitchKeepsTheKeyboardOnTheFlag()
    {
        Journey journey;
        QVERIFY2(journey.start(), qPrintable(journey.why()));
        QVERIFY2(journey.logIn(QStringLiteral("demo"), QStringLiteral("demo")), qPrintable(journey.why()));
        QVERIFY2(journey.openApplication(QStringLiteral("Files and folders")), qPrintable(journey.why()));
        QVERIFY2(journey.click(QStringLiteral("localePicker")), qPrintable(journey.why()));
        journey.press(Qt::Key_Up);
        journey.press(Qt::Key_Return);
        QVERIFY2(journey.waitFor([&] { return journey.shows(QStringLiteral("Bestanden en mappen")); },
                     QStringLiteral("the application in Dutch")),
            qPrintable(journey.why()));
        QVERIFY2(journey.waitFor(
                     [&] {
                         const QWidget* focus = journey.focused();
                         return focus && focus->objectName() == QLatin1String("localePicker") && focus->isVisible();
                     },
                     QStringLiteral("the keyboard on the flag")),
            qPrintable(journey.why() + QStringLiteral("; the focus is on ") + describe(journey.focused())));
        // Space opens the flag's list again; Escape closes it, and the application stays open.
        journey.press(Qt::Key_Space);
        QVERIFY2(journey.waitFor(
                     [] { return QApplication::activePopupWidget() != nullptr; }, QStringLiteral("the flag's list")),
            qPrintable(journey.why()));
        journey.press(Qt::Key_Escape);
        QVERIFY2(journey.waitFor([] { return QApplication::activePopupWidget() == nullptr; },
                     QStringLiteral("the flag's list to close")),
            qPrintable(journey.why()));
        QVERIFY(journey.shows(QStringLiteral("Bestanden en mappen")));
    }
};

QTEST_MAIN(TstJourneySession)
#include "tst_journey_session.moc"
