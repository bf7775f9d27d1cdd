// Logging in and out as the demo users do it: the keyboard alone in the login dialog, a wrong password answered
// there, a logout that leads back to it and a second login.
#include "journey.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QTest>

namespace {

// The object name of the login dialog's control that has the focus: the text fields by the field around them.
QString focusStop(const QWidget* focused)
{
    if (!focused)
        return QStringLiteral("(none)");
    for (const QWidget* widget = focused; widget; widget = widget->parentWidget()) {
        if (widget->objectName() == QLatin1String("userNameField"))
            return widget->objectName();
        if (!widget->objectName().isEmpty())
            return widget->objectName();
    }
    return QString::fromLatin1(focused->metaObject()->className());
}

} // namespace

class TstJourneyLogin : public QObject
{
    Q_OBJECT

private slots:
    void logInAndOutByKeyboard_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("groups");
        QTest::newRow("demo") << QStringLiteral("demo") << QStringLiteral("Morvelt")
                              << QStringLiteral("Beeldbank, ...");
        QTest::newRow("torvin") << QStringLiteral("torvin") << QStringLiteral("Halvaro 3.0")
                                << QStringLiteral("Beeldbank, ...");
        QTest::newRow("vissel") << QStringLiteral("vissel") << QStringLiteral("Halvaro 3.0") << QStringLiteral("Shop");
        QTest::newRow("drumm") << QStringLiteral("drumm") << QStringLiteral("Halvaro 3.0")
                               << QStringLiteral("DNA, ...");
        QTest::newRow("pellmark") << QStringLiteral("pellmark") << QStringLiteral("Pellmark")
                                  << QStringLiteral("Beeldbank");
    }

    void logInAndOutByKeyboard()
    {
        QFETCH(QString, user);
        QFETCH(QString, title);
        QFETCH(QString, groups);
        Journey journey;
        QVERIFY2(journey.start(), qPrintable(journey.why()));
        QVERIFY2(journey.logIn(user, user), qPrintable(journey.why()));
        QVERIFY2(journey.closeDrawer(), qPrintable(journey.why()));
        const QStringList shown = journey.visibleText().split(QLatin1Char('\n'));
        QVERIFY2(shown.contains(title) && shown.contains(user) && shown.contains(groups),
            qPrintable(shown.join(QLatin1Char('|'))));
        QVERIFY(!journey.shows(QStringLiteral("loginDialog")));
        QCOMPARE(journey.server().openSessionCount(), 1);
        QCOMPARE(journey.server().connectedSessionIds().size(), 1);

        QVERIFY2(journey.click(QStringLiteral("logoutButton")), qPrintable(journey.why()));
        QVERIFY2(journey.waitForLogin(), qPrintable(journey.why()));
        QVERIFY(!journey.shows(QStringLiteral("logoutButton")));
        QVERIFY2(journey.waitFor([&] { return journey.server().openSessionCount() == 0; },
                     QStringLiteral("the server to end the session")),
            qPrintable(journey.why()));

        QVERIFY2(journey.logIn(user, user), qPrintable(journey.why()));
        QCOMPARE(journey.server().openSessionCount(), 1);
        QVERIFY(journey.shownPopups().isEmpty());
    }

    // Tab walks the form from the name to the Login button and Shift+Tab back; Space or Enter on the button logs in.
    void tabWalksTheLoginDialog_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("loginText");
        QTest::addColumn<int>("key");
        QTest::newRow("en, Space") << QStringLiteral("en_US") << QStringLiteral("LOGIN") << int(Qt::Key_Space);
        QTest::newRow("nl, Enter") << QStringLiteral("nl_NL") << QStringLiteral("INLOGGEN") << int(Qt::Key_Return);
    }

    void tabWalksTheLoginDialog()
    {
        QFETCH(QString, locale);
        QFETCH(QString, loginText);
        QFETCH(int, key);
        Journey journey({ .locale = locale });
        QVERIFY2(journey.start(), qPrintable(journey.why()));
        QCOMPARE(journey.find(loginText), journey.find(QStringLiteral("loginButton")));
        const QStringList stops { QStringLiteral("userNameField"), QStringLiteral("passwordField"),
            QStringLiteral("forgotPasswordButton"), QStringLiteral("localePicker"), QStringLiteral("loginButton") };
        QStringList forward { focusStop(journey.focused()) };
        for (qsizetype i = 1; i < stops.size(); ++i) {
            journey.press(Qt::Key_Tab);
            forward << focusStop(journey.focused());
        }
        QCOMPARE(forward, stops);
        QStringList backward { focusStop(journey.focused()) };
        for (qsizetype i = 1; i < stops.size(); ++i) {
            journey.press(Qt::Key_Tab, Qt::ShiftModifier);
            backward << focusStop(journey.focused());
        }
        std::reverse(backward.begin(), backward.end());
        QCOMPARE(backward, stops);

        journey.type(QStringLiteral("vissel"));
        journey.press(Qt::Key_Tab);
        journey.type(QStringLiteral("vissel"));
        for (int i = 0; i < 3; ++i)
            journey.press(Qt::Key_Tab);
        QCOMPARE(focusStop(journey.focused()), QStringLiteral("loginButton"));
        journey.press(Qt::Key(key));
        QVERIFY2(journey.waitFor(
                     [&] { return journey.shows(QStringLiteral("logoutButton")); }, QStringLiteral("the desktop")),
            qPrintable(journey.why()));
    }

    // The language picked in the dialog and the name typed at once, as the dialog is made again in the new language
    // (once at the pick and once more when its texts are registered): the keys go on in the name field, Tab leads to
    // the password, and nothing typed is lost, whichever turn the new form comes in.
    void languagePickKeepsWhatIsTyped_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("loginText");
        QTest::newRow("nl to en") << QStringLiteral("nl_NL") << QStringLiteral("English") << QStringLiteral("LOGIN");
        QTest::newRow("en to nl") << QStringLiteral("en_US") << QStringLiteral("Nederlands")
                                  << QStringLiteral("INLOGGEN");
    }

    void languagePickKeepsWhatIsTyped()
    {
        QFETCH(QString, locale);
        QFETCH(QString, language);
        QFETCH(QString, loginText);
        Journey journey({ .locale = locale });
        QVERIFY2(journey.start(), qPrintable(journey.why()));
        const QPointer<QWidget> before = journey.find(QStringLiteral("loginForm"));
        QVERIFY2(journey.click(QStringLiteral("localePicker")), qPrintable(journey.why()));
        QVERIFY2(journey.pick(language), qPrintable(journey.why()));
        // The first keys before the loop turns, so before the form is made again; the others each followed by one
        // turn, so that the forms made later come between them.
        journey.type(QStringLiteral("vis"));
        const auto turnByTurn = [&](const QList<int>& keys) {
            for (const int key : keys) {
                journey.press(Qt::Key(key));
                QCoreApplication::processEvents();
            }
        };
        turnByTurn({ Qt::Key_S, Qt::Key_E, Qt::Key_L, Qt::Key_Tab, Qt::Key_V, Qt::Key_I, Qt::Key_S, Qt::Key_S,
            Qt::Key_E, Qt::Key_L });
        QVERIFY2(journey.waitFor(
                     [&] { return journey.find(loginText) == journey.find(QStringLiteral("loginButton")); }, loginText),
            qPrintable(journey.why()));
        QVERIFY(journey.find(QStringLiteral("loginForm")) != before);

        const auto* name = journey.find(QStringLiteral("userNameField"));
        const auto* nameEdit = name ? name->findChild<QLineEdit*>() : nullptr;
        QVERIFY(nameEdit);
        QCOMPARE(nameEdit->text(), QStringLiteral("vissel"));
        const auto* password = qobject_cast<QLineEdit*>(journey.focused());
        QVERIFY2(password && password->isVisible() && password->objectName() == QLatin1String("passwordField"),
            qPrintable(describe(journey.focused())));
        QCOMPARE(password->text(), QStringLiteral("vissel"));
        journey.press(Qt::Key_Return);
        QVERIFY2(journey.waitFor(
                     [&] { return journey.shows(QStringLiteral("logoutButton")); }, QStringLiteral("the desktop")),
            qPrintable(journey.why() + QStringLiteral("\nThe focus is on ") + describe(journey.focused())));
    }

    // A wrong password is answered in the dialog, which keeps the name; the password typed again logs in.
    void wrongPasswordAnsweredInDialog_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("message");
        QTest::newRow("en") << QStringLiteral("en_US") << QStringLiteral("Supply valid credentials...");
        QTest::newRow("nl") << QStringLiteral("nl_NL") << QStringLiteral("Voer valide inlog gegevens in...");
    }

    void wrongPasswordAnsweredInDialog()
    {
        QFETCH(QString, locale);
        QFETCH(QString, message);
        Journey journey({ .locale = locale });
        QVERIFY2(journey.start(), qPrintable(journey.why()));
        QVERIFY2(journey.typeLogin(QStringLiteral("torvin"), QStringLiteral("vissel")), qPrintable(journey.why()));
        QVERIFY2(journey.waitFor([&] { return journey.shows(message); }, message), qPrintable(journey.why()));
        QVERIFY(journey.shows(QStringLiteral("loginForm")));
        QVERIFY(!journey.shows(QStringLiteral("logoutButton")));
        QCOMPARE(journey.server().openSessionCount(), 0);
        QVERIFY(journey.shownPopups().isEmpty());

        // The name stays; the focus is where the user typed last, so the password is typed again at once.
        auto* password = qobject_cast<QLineEdit*>(journey.focused());
        QVERIFY2(password && password->objectName() == QLatin1String("passwordField"),
            qPrintable(focusStop(journey.focused())));
        journey.press(Qt::Key_A, Qt::ControlModifier);
        journey.type(QStringLiteral("torvin"));
        journey.press(Qt::Key_Return);
        QVERIFY2(journey.waitFor(
                     [&] { return journey.shows(QStringLiteral("logoutButton")); }, QStringLiteral("the desktop")),
            qPrintable(journey.why()));
        QCOMPARE(journey.server().openSessionCount(), 1);
    }

    // The same account logged in on another computer ends this session: the user is told why in his own language
    // and is back at the login dialog, while the other computer's session stays.
    void loginElsewhereEndsThisSession_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("message");
        QTest::newRow("en") << QStringLiteral("en_US") << QStringLiteral("The connection is lost")
                            << QStringLiteral("The connection is closed because this user account is used to login on "
                                              "another computer");
        QTest::newRow("nl") << QStringLiteral("nl_NL") << QStringLiteral("De verbinding is verbroken")
                            << QStringLiteral("De verbinding is verbroken omdat met dit gebruikersaccount opnieuw is "
                                              "ingelogd op een andere computer");
    }

    void loginElsewhereEndsThisSession()
    {
        QFETCH(QString, locale);
        QFETCH(QString, title);
        QFETCH(QString, message);
        Journey journey({ .locale = locale });
        QVERIFY2(journey.start(), qPrintable(journey.why()));
        QVERIFY2(journey.logIn(QStringLiteral("demo"), QStringLiteral("demo")), qPrintable(journey.why()));
        const QStringList first = journey.server().connectedSessionIds();
        QCOMPARE(first.size(), 1);

        QNetworkAccessManager elsewhere;
        const QByteArray demo = QUrl::toPercentEncoding(QStringLiteral("demo")).toBase64();
        std::unique_ptr<QNetworkReply> reply(
            elsewhere.get(QNetworkRequest(QUrl(journey.server().restUrl() + QStringLiteral("/authentication/login/")
                + QString::fromLatin1(demo) + QLatin1Char('/') + QString::fromLatin1(demo)))));
        QVERIFY2(journey.waitFor([&] { return reply->isFinished(); }, QStringLiteral("the other login")),
            qPrintable(journey.why()));
        QVERIFY(reply->readAll().contains("\"ok\""));

        QVERIFY2(journey.waitFor([&] { return journey.shows(message); }, message), qPrintable(journey.why()));
        QVERIFY(journey.shows(title));
        QVERIFY(journey.shows(QStringLiteral("loginForm")));
        journey.press(Qt::Key_Escape);
        QVERIFY2(journey.waitForLogin(), qPrintable(journey.why()));
        QCOMPARE(journey.server().openSessionCount(), 1);
        QVERIFY(!journey.server().isSession(first.first()));
    }

    // On a display without a window manager only the user's keys make the window the active one: after a failed
    // login the keys stay in the form all the same, so that Enter tries again once the password is right or the
    // server is back.
    void failedLoginKeepsTheKeysWithoutWindowManager_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<bool>("serverAway");
        QTest::addColumn<QString>("message");
        QTest::newRow("en, wrong password")
            << QStringLiteral("en_US") << false << QStringLiteral("Supply valid credentials...");
        QTest::newRow("nl, server away") << QStringLiteral("nl_NL") << true
                                         << QStringLiteral("De server antwoordt niet (probeer het later opnieuw)");
    }

    void failedLoginKeepsTheKeysWithoutWindowManager()
    {
        QFETCH(QString, locale);
        QFETCH(bool, serverAway);
        QFETCH(QString, message);
        Journey journey({ .locale = locale, .windowManager = false });
        QVERIFY2(journey.start(), qPrintable(journey.why()));
        if (serverAway)
            journey.stopServer();
        QVERIFY2(journey.typeLogin(QStringLiteral("demo"), serverAway ? QStringLiteral("demo") : QStringLiteral("x")),
            qPrintable(journey.why()));
        QVERIFY2(journey.waitFor([&] { return journey.shows(message); }, message), qPrintable(journey.why()));
        QVERIFY2(journey.waitFor(
                     [&] {
                         const QWidget* focused = journey.focused();
                         return focused && focused->isVisible()
                             && focused->objectName() == QLatin1String("passwordField");
                     },
                     QStringLiteral("the keys back in the password field")),
            qPrintable(journey.why() + QStringLiteral("\nThe focus is on ") + describe(journey.focused())));

        if (serverAway) {
            QVERIFY2(journey.startServer(), qPrintable(journey.why()));
        } else {
            journey.press(Qt::Key_A, Qt::ControlModifier);
            journey.type(QStringLiteral("demo"));
        }
        journey.press(Qt::Key_Return);
        QVERIFY2(journey.waitFor(
                     [&] { return journey.shows(QStringLiteral("logoutButton")); }, QStringLiteral("the desktop")),
            qPrintable(journey.why()));
    }
};

QTEST_MAIN(TstJourneyLogin)
#include "tst_journey_login.moc"
