// The session when the server goes away under a logout: the logout still ends it at once, over the WebSocket and
// over the REST endpoint, from the app bar and from inside an application.
#include "journey.h"

#include "core/application/session_end.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QWheelEvent>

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
};

QTEST_MAIN(TstJourneySession)
#include "tst_journey_session.moc"
