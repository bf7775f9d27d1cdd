// What the user is told when the session goes while an edit is open, and when the account is asked for as the
// connection goes.
#include "edited_file.h"
#include "journey.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTest>
#include <QUrl>

#include <memory>

namespace {

// The whole window and the popups, for a step that failed.
QString said(Journey& journey)
{
    return journey.why() + QStringLiteral("\nthe popups show:\n") + journey.popupTexts().join(QStringLiteral(" | "))
        + QStringLiteral("\nthe window shows:\n") + journey.visibleText();
}

// The same user logged in over HTTP, as from another computer.
bool logInElsewhere(Journey& journey, const QString& user)
{
    QNetworkAccessManager elsewhere;
    const QString name = QString::fromLatin1(QUrl::toPercentEncoding(user).toBase64());
    std::unique_ptr<QNetworkReply> reply(elsewhere.get(QNetworkRequest(
        QUrl(journey.server().restUrl() + QStringLiteral("/authentication/login/") + name + QLatin1Char('/') + name))));
    return journey.waitFor([&] { return reply->isFinished(); }, QStringLiteral("the other login"))
        && reply->readAll().contains("\"ok\"");
}

} // namespace

class TstJourneySessionAway : public QObject
{
    Q_OBJECT

private slots:
    // The server ends the session while a file's edit is not saved: for want of a connection that lasted longer than
    // its time limit, or because the account logged in on another computer. Back at the login dialog, the user reads
    // why in his own language, and which edit was not saved.
    void sessionEndedUnderAnEditNamesIt_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<bool>("elsewhere");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("unsaved");
        QTest::newRow("inactivity, en") << QStringLiteral("en_US") << false
                                        << QStringLiteral("The connection is closed because of user inactivity")
                                        << QStringLiteral("Not saved: File 'instructie.txt'");
        QTest::newRow("inactivity, nl") << QStringLiteral("nl_NL") << false
                                        << QStringLiteral("De verbinding is verbroken wegens inactiviteit van de "
                                                          "gebruiker")
                                        << QStringLiteral("Niet opgeslagen: Bestand 'instructie.txt'");
        QTest::newRow("login elsewhere, en")
            << QStringLiteral("en_US") << true
            << QStringLiteral("The connection is closed because this user account is used to login on another computer")
            << QStringLiteral("Not saved: File 'instructie.txt'");
    }

    void sessionEndedUnderAnEditNamesIt()
    {
        QFETCH(QString, locale);
        QFETCH(bool, elsewhere);
        QFETCH(QString, reason);
        QFETCH(QString, unsaved);
        const bool dutch = locale == QLatin1String("nl_NL");
        Journey journey({ .locale = locale });
        QVERIFY2(journey.start(), qPrintable(journey.why()));
        QVERIFY2(journey.logIn(QStringLiteral("drumm"), QStringLiteral("drumm")), qPrintable(journey.why()));
        const EditedFile edited { QStringLiteral("drumm"), QStringLiteral("Media"), QStringLiteral("instructie.txt"),
            QStringLiteral("handleiding.txt") };
        QVERIFY2(editName(journey, dutch, edited), qPrintable(said(journey)));
        const QStringList sessions = journey.server().connectedSessionIds();
        QCOMPARE(sessions.size(), 1);
        journey.forgetPopups();

        if (elsewhere) {
            QVERIFY2(logInElsewhere(journey, edited.user), qPrintable(journey.why()));
        } else {
            journey.server().setSessionTimeout(500);
            journey.loseConnection();
            QVERIFY2(journey.waitFor([&] { return !journey.server().isSession(sessions.first()); },
                         QStringLiteral("the server to end the session")),
                qPrintable(said(journey)));
            QVERIFY2(journey.restoreConnection(), qPrintable(journey.why()));
        }
        QVERIFY2(journey.waitFor([&] { return !journey.popups().isEmpty(); }, QStringLiteral("the message"), 30000),
            qPrintable(said(journey)));
        const QStringList told = journey.popupTexts();
        QVERIFY2(told.size() == 1, qPrintable(told.join(QStringLiteral(" | "))));
        QVERIFY2(told.first().contains(reason), qPrintable(told.first()));
        QVERIFY2(told.first().contains(unsaved), qPrintable(told.first()));
        QVERIFY(journey.shows(QStringLiteral("loginForm")));

        journey.press(Qt::Key_Escape);
        QVERIFY2(journey.waitForLogin(), qPrintable(said(journey)));
        const QString left = Journey::sessionLeftovers();
        QVERIFY2(left.isEmpty(), qPrintable(left));
        QVERIFY2(journey.shownPopups().size() == 1, qPrintable(journey.shownPopups().join(QStringLiteral(" | "))));
    }

    // The account button pressed while the server has stopped answering, before the window says the connection is
    // lost: once the connection is back, the user reads why no account opened, in his own language, and a press
    // opens it.
    void accountAskedForAsTheConnectionGoes_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("message");
        QTest::newRow("en") << QStringLiteral("en_US") << QStringLiteral("Your account could not be opened")
                            << QStringLiteral("The connection to the server was lost before it answered");
        QTest::newRow("nl") << QStringLiteral("nl_NL") << QStringLiteral("Je account kon niet worden geopend")
                            << QStringLiteral("De verbinding met de server is verbroken voordat die antwoordde");
    }

    void accountAskedForAsTheConnectionGoes()
    {
        QFETCH(QString, locale);
        QFETCH(QString, title);
        QFETCH(QString, message);
        Journey journey({ .locale = locale });
        QVERIFY2(journey.start(), qPrintable(journey.why()));
        QVERIFY2(journey.logIn(QStringLiteral("torvin"), QStringLiteral("torvin")), qPrintable(journey.why()));
        QVERIFY2(journey.closeDrawer(), qPrintable(journey.why()));
        journey.forgetPopups();

        journey.server().setStallReplies(true);
        QVERIFY2(journey.click(QStringLiteral("userRecordEditButton")), qPrintable(journey.why()));
        QVERIFY2(journey.waitFor(
                     [&] {
                         return journey.server().stalledAddresses().contains(
                             QStringLiteral("zv.entity.locks.is.locked"));
                     },
                     QStringLiteral("the question whether the account is locked")),
            qPrintable(said(journey)));
        QVERIFY2(journey.loseConnectionSeen(), qPrintable(journey.why()));
        journey.server().setStallReplies(false);
        QVERIFY2(journey.restoreConnection(), qPrintable(journey.why()));
        QVERIFY2(journey.waitFor([&] { return !journey.popups().isEmpty(); }, QStringLiteral("the message"), 30000),
            qPrintable(said(journey)));
        const QStringList told = journey.popupTexts();
        QVERIFY2(told.size() == 1, qPrintable(told.join(QStringLiteral(" | "))));
        QVERIFY2(told.first().contains(title), qPrintable(told.first()));
        QVERIFY2(told.first().contains(message), qPrintable(told.first()));
        QVERIFY(!journey.shows(QStringLiteral("userSettingsDialog")));
        journey.press(Qt::Key_Escape);
        QVERIFY2(journey.waitFor([&] { return journey.popups().isEmpty(); }, QStringLiteral("the message closed")),
            qPrintable(said(journey)));

        // The bar is made anew as the connection comes back: its button is pressed once it has come into place.
        QVERIFY2(journey.clickOnTop(
                     [&] {
                         QWidget* button = journey.find(QStringLiteral("userRecordEditButton"));
                         return button && button->isEnabled() ? button : nullptr;
                     },
                     QStringLiteral("the account button")),
            qPrintable(said(journey)));
        QVERIFY2(journey.waitFor([&] { return journey.shows(QStringLiteral("userSettingsDialog")); },
                     QStringLiteral("the account dialog")),
            qPrintable(said(journey)));
    }

    // The server cut off and the server hung, as a stopped server process hangs, are the same to the user once the
    // window says the connection is lost: the bar's controls that need the server are out of use and say why.
    void barOutOfUseOnceTheConnectionIsLost_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<bool>("hang");
        QTest::newRow("cut") << QStringLiteral("demo") << false;
        QTest::newRow("hang, customer edition") << QStringLiteral("torvin") << true;
    }

    void barOutOfUseOnceTheConnectionIsLost()
    {
        QFETCH(QString, user);
        QFETCH(bool, hang);
        Journey journey;
        QVERIFY2(journey.start(), qPrintable(journey.why()));
        QVERIFY2(journey.logIn(user, user), qPrintable(journey.why()));
        QVERIFY2(journey.closeDrawer(), qPrintable(journey.why()));
        QWidget* account = journey.find(QStringLiteral("userRecordEditButton"));
        QVERIFY2(account && account->isEnabled(), qPrintable(describe(account)));

        if (hang) {
            journey.hangServer(true);
            // A hung server is found out by its missing heartbeats, some half a minute after it stopped.
            QVERIFY2(journey.waitFor(
                         [&] {
                             return journey.shows(
                                 QStringLiteral("The connection to the server is lost. Reconnecting…"));
                         },
                         QStringLiteral("the banner of the lost connection"), 60000),
                qPrintable(said(journey)));
        } else {
            QVERIFY2(journey.loseConnectionSeen(), qPrintable(journey.why()));
        }
        QVERIFY2(journey.waitFor(
                     [&] {
                         const QWidget* now = journey.find(QStringLiteral("userRecordEditButton"));
                         return now && !now->isEnabled()
                             && now->toolTip() == QLatin1String("Not connected to the server");
                     },
                     QStringLiteral("the account button out of use")),
            qPrintable(describe(journey.find(QStringLiteral("userRecordEditButton")))));
        journey.hangServer(false);
    }
};

QTEST_MAIN(TstJourneySessionAway)
#include "tst_journey_session_away.moc"
