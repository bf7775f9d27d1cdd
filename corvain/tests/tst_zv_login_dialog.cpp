/*
 * Drives the login dialog as a user does, with keys and clicks, against a test server on the
 * loopback address, and checks the messages, requests, session model and focus that result. Each
 * test builds its own LoginFixture, which starts the program's services, hangs their models on a
 * host widget and shows the dialog there. Answers come back through the event loop, so results are
 * awaited with QTRY macros and the dialog's timers are shortened by hand. The dialog replaces its
 * form when it switches or when the language changes, so widgets are looked up by name at each
 * use. Message handler, log filter and default locale are global and are put back in cleanup().
 */
#include "base/dialogs/zv_login_dialog.h"
#include "contrast.h"

#include "base/desktop/zv_desktop_configuration_model.h"
#include "core/io/local_event_bus.h"
#include "core/models/zv_user_model.h"
#include "main/start_up.h"
#include "widgets/toast/toast_overlay.h"
#include "widgets/zv_modal_route.h"
#include "widgets/zv_popup.h"

#include "pkg_core_vantle/channels/message_channel.h"
#include "pkg_core_vantle/utils/service_registry.h"
#include "pkg_locale/model/zv_locale_model.h"
#include "pkg_melvane_api/api/melvane.h"
#include "pkg_melvane_api/services/authentication_service.h"
#include "pkg_platform_qt/qt_preferences_channel.h"
#include "pkg_state_management/zv_multi_provider.h"
#include "pkg_widgets/buttons/zv_icon_button.h"
#include "pkg_widgets/dialog/zv_dialog.h"
#include "pkg_widgets/input/zv_text_input.h"
#include "pkg_themes/model/zv_theme.h"
#include "pkg_themes/model/zv_theme_model.h"
#include "pkg_themes/qt/zv_theme_applier.h"
#include "pkg_themes/qt/zv_active_theme.h"
#include "pkg_themes/theme/i_theme.h"
#include "pkg_themes/theme/zv_toolkit_theme.h"
#include "widgets/input/zv_password_input.h"
#include "testserver/test_server.h"

#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QAbstractButton>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

#include <QApplication>
#include <QWindow>

#include <algorithm>
#include <memory>

namespace {

// A colour with its alpha laid over an opaque background.
QColor over(const QColor& color, const QColor& background)
{
    // Mixes each channel as colour * alpha + background * (1 - alpha): black with alpha 0.5 over
    // white gives 0.5. A contrast ratio needs this opaque result, because a translucent colour has
    // no fixed appearance.
    const double a = color.alphaF();
    return QColor::fromRgbF(float(color.redF() * a + background.redF() * (1 - a)),
        float(color.greenF() * a + background.greenF() * (1 - a)), float(color.blueF() * a + background.blueF() * (1 - a)));
}

// Everything logged while a test runs, whatever its level.
QStringList s_logLines;
// Also serves as the mark that collectLogLine is installed: cleanup() restores the handler when
// this is not null.
QtMessageHandler s_previousHandler = nullptr;

// Debug lines are collected and go no further. QtMsgType is not ordered by severity, as QtInfoMsg
// has the highest number, so the comparison passes info messages on together with warnings and
// errors.
void collectLogLine(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    // The category is stored in front of the text, so a search finds a logger's name as well as
    // its message.
    s_logLines << QString::fromUtf8(context.category) + QLatin1Char(' ') + message;
    if (type >= QtWarningMsg && s_previousHandler)
        s_previousHandler(type, context, message);
}

// A loopback port on which nobody listens.
QString refusingUrl()
{
    // Listening without a port number lets the system choose a free one. The number is read before
    // close(), since a closed server reports port 0.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    const quint16 port = probe.serverPort();
    probe.close();
    return QStringLiteral("http://127.0.0.1:%1").arg(port);
}

} // namespace

// The dialog as the public desktop holds it: under the window's message overlay and the providers of the user,
// locale and desktop configuration models, with the program's services as start-up registers them, talking to a
// loopback test server with the demo fixtures, where "ann.dewit" of Torvin has a password of the test's own.
struct LoginFixture
{
    // Members are destroyed in reverse order, so the server declared first outlives the window and
    // all that talks to it.
    TestServer server;
    QTemporaryDir folder;
    // Built from a path inside "folder", which must therefore be declared before it. The temporary
    // directory gives each fixture empty preferences.
    QtPreferencesChannel preferences { folder.filePath(QStringLiteral("preferences.ini")) };
    // This pointer and the next two are looked up in the service registry after start-up and are
    // not the fixture's to delete.
    ZVLocaleModel* locale = nullptr;
    ZVUserModel* user = nullptr;
    LocalEventBus* localBus = nullptr;
    ToastOverlay window;
    QWidget* host = nullptr;
    // Set by the provider's factory in the constructor, when the provider makes the model.
    ZVDesktopConfigurationModel* configuration = nullptr;
    ZVLoginDialog* dialog = nullptr;
    // Filled by the bus handlers of the constructor: the texts of info events here, and the number
    // of login events in the counter below.
    QStringList infos;
    int loggedIn = 0;

    // With reachable set to false only the REST address leads to a closed port. The socket address
    // still belongs to the running test server.
    explicit LoginFixture(bool reachable = true)
    {
        QVERIFY(server.loadFixtureDirectory(QStringLiteral(TESTSERVER_DEMO_FIXTURES)));
        server.addUser({ QStringLiteral("ann.dewit"), QString::fromUtf8(password), QStringLiteral("ann@example.com"),
            QStringLiteral("#25:10"), QStringLiteral("#21:1"), QStringLiteral("Torvin") });
        QVERIFY(server.listen());
        // The registration is global while the channel is a member of this fixture, so the
        // destructor has to undo it. It is done before start-up makes its services.
        MessageChannels::registerChannel(&preferences);
        // Clears what an earlier test may have left, so that start-up registers its services in an
        // empty registry.
        ServiceRegistry::reset();
        StartUp::CommandLine commandLine;
        commandLine.rest = reachable ? server.restUrl() : refusingUrl();
        commandLine.socket = server.socketUrl();
        StartUp::initDependencies(commandLine);
        // These lookups work only after initDependencies has registered the services.
        locale = ServiceRegistry::find<ZVLocaleModel>();
        user = ServiceRegistry::find<ZVUserModel>();
        localBus = ServiceRegistry::find<LocalEventBus>();
        // The handlers capture this, so the fixture has to stay where it was built.
        localBus->ErrorEventHandling.OnInfo(
            &window, "info", [this](const SimpleInfoEvent& event) { infos << event.message; });
        localBus->UserEventHandling.OnUserLoggedIn(&window, "in", [this](const UserLoggedInEvent&) { ++loggedIn; });

        host = new QWidget;
        // The providers are installed before the dialog is made, so the dialog finds its models
        // among its parents from the start. The registry's two models are passed with false,
        // unlike the configuration model, which is made here.
        ZVMultiProvider::install(host,
            { ZVMultiProvider::of<ZVLocaleModel>([this](QObject*) { return locale; }, false),
                ZVMultiProvider::of<ZVUserModel>([this](QObject*) { return user; }, false),
                ZVMultiProvider::of<ZVDesktopConfigurationModel>(
                    [this](QObject*) { return configuration = new ZVDesktopConfigurationModel; }) });
        window.setChild(host);
        window.resize(800, 600);
        dialog = new ZVLoginDialog(QString(), host);
        // Without this each test would wait the dialog's normal delay before its request. The
        // login test sets the normal delay again to check it.
        dialog->setRequestDelay(0);
        window.show();
    }

    ~LoginFixture()
    {
        // Takes the dialog's tree out of the window while the services still exist. The
        // connection, the services and the channels follow in that order, the reverse of how they
        // were set up.
        window.setChild(nullptr);
        Melvane::_singleton().disconnect();
        ServiceRegistry::reset();
        MessageChannels::reset();
    }

    // Holds "+", "/" and "=", which have a meaning of their own in URLs, so the login succeeds
    // only when the password is encoded properly on its way.
    static constexpr const char* password = "Zq9+w/x=K";

    // Searches the frame that is there now. After a change of form or language an earlier result
    // may belong to the old form, so callers ask again. The result is null when the present form
    // has no such field.
    [[nodiscard]] ZVTextInput* field(const char* name) const
    {
        return dialog->frame()->findChild<ZVTextInput*>(QLatin1String(name));
    }
    // Follows the same rule as field(): the name is looked up in the present form at each call.
    [[nodiscard]] QAbstractButton* button(const char* name) const
    {
        return dialog->frame()->findChild<QAbstractButton*>(QLatin1String(name));
    }
    // Empties the line and then sends single key events, so the dialog sees the same changes as
    // from a user. An empty text just clears the field.
    void type(const char* name, const QString& text) const
    {
        QLineEdit* line = field(name)->lineEdit();
        line->clear();
        QTest::keyClicks(line, text);
    }
    // Sends a real mouse click, so a press goes through the button's own event handling.
    void press(const char* name) const { QTest::mouseClick(button(name), Qt::LeftButton); }
    void pressEnterIn(const char* name) const { QTest::keyClick(field(name)->lineEdit(), Qt::Key_Return); }

    // Lists each message bar now in the window. Tests compare with a list of one entry, so a
    // message shown twice fails as well.
    [[nodiscard]] QStringList messages() const
    {
        QStringList texts;
        for (const QLabel* label : window.findChildren<QLabel*>(QStringLiteral("snackBarText")))
            texts << label->text();
        return texts;
    }
    // Info messages have a label name of their own, so a test can tell a confirmation from an
    // error.
    [[nodiscard]] QStringList infoBars() const
    {
        QStringList texts;
        for (const QLabel* label : window.findChildren<QLabel*>(QStringLiteral("infoBarText")))
            texts << label->text();
        return texts;
    }
    // Counts logins and password restores alike, as both go to paths under /authentication/. Other
    // requests, such as those after a login, are left out.
    [[nodiscard]] int authenticationRequests() const
    {
        int count = 0;
        for (const TestHttpRequest& request : server.httpRequests())
            count += request.path.startsWith("/authentication/") ? 1 : 0;
        return count;
    }
    // Returns when the new form has its name and is visible, so that keys sent next reach it. The
    // QTRY macros leave only this helper when they fail. The test is marked failed, but its next
    // line still runs.
    void openRestoreForm() const
    {
        press("forgotPasswordButton");
        QTRY_COMPARE(dialog->frame()->objectName(), QStringLiteral("restoreForm"));
        QTRY_VERIFY(dialog->frame()->isVisible());
    }
};

class TestZVLoginDialog : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the first test. Test mode makes QStandardPaths answer with separate
    // locations, which keeps the user's own files out of the run.
    void initTestCase()
    {
        ZVDesktopConfigurationModel::setAssetRoot(QStringLiteral(":/assets/configuration/desktop/"));
        QStandardPaths::setTestModeEnabled(true);
    }

    // Runs after each test and each data row, also when a check failed and left the function
    // early. That is why the message handler is put back here and not at the end of the test that
    // installs it.
    void cleanup()
    {
        ZVLocaleModel::resetDefaultLocale();
        QLoggingCategory::setFilterRules(QString());
        if (s_previousHandler) {
            qInstallMessageHandler(s_previousHandler);
            s_previousHandler = nullptr;
        }
    }

    // One second after the click the login goes out; the answer fills the session user model, announces the login
    // and loads the customer's desktop configuration. Neither the password nor the session id shows in the log,
    // even with every logger at its finest.
    void loginFillsTheSessionAndLogsNoSecret()
    {
        LoginFixture f;
        // Puts the normal delay back, which the fixture had set to 0, because the waiting time
        // itself is looked at here.
        f.dialog->setRequestDelay(ZVLoginDialog::requestDelayMs);
        // Turns on the debug level of each logging category, the case in which a secret would be
        // most likely to appear.
        QLoggingCategory::setFilterRules(QStringLiteral("*=true"));
        s_logLines.clear();
        // Installed after the fixture was built, so collecting starts with what the login itself
        // logs.
        s_previousHandler = qInstallMessageHandler(collectLogLine);

        f.type("userNameField", QStringLiteral("ann.dewit"));
        f.type("passwordField", QString::fromUtf8(LoginFixture::password));
        f.press("loginButton");
        // The dialog has to be busy during the delay already, before anything is sent. The request
        // count of 0 below shows that the wait is still on.
        QVERIFY(f.dialog->isBusy());
        QVERIFY(f.dialog->frame()->isBusy());
        QTimer* delay = f.dialog->requestDelayTimer();
        QVERIFY(delay->isActive());
        QCOMPARE(f.authenticationRequests(), 0);
        // Restarts the running timer with no waiting time, so the request goes out in the next
        // turn of the event loop instead of after the full delay.
        delay->start(0);

        QTRY_VERIFY(!f.user->sessionId().isEmpty());
        // The id must be one the server handed out, not just a text that is not empty.
        QVERIFY(f.server.isSession(f.user->sessionId()));
        QCOMPARE(f.user->customerId(), QStringLiteral("#21:1"));
        QCOMPARE(f.user->customerName(), QStringLiteral("Torvin"));
        QCOMPARE(f.user->realCustomerId(), QStringLiteral("#21:1"));
        QCOMPARE(f.user->userId(), QStringLiteral("#25:10"));
        QTRY_COMPARE(f.loggedIn, 1);
        // Gets 10 seconds in place of the usual 5, as the configuration is loaded after the login.
        // Its name is the customer's name in small letters: "Torvin" gives "torvin".
        QTRY_COMPARE_WITH_TIMEOUT(f.configuration->configurationName(), QStringLiteral("torvin"), 10000);
        QVERIFY(!f.dialog->isBusy());
        QVERIFY(f.messages().isEmpty());

        const QString sessionId = f.user->sessionId();
        // The encoded form is searched for too, because a logged request address would show the
        // password that way.
        const QString encodedPassword
            = AuthenticationService::encodeCredential(QString::fromUtf8(LoginFixture::password));
        // Proves that the dialog's log lines were collected. With an empty log the checks below
        // would pass without saying anything.
        QVERIFY(s_logLines.join(QLatin1Char('\n')).contains(QStringLiteral("ZVLoginDialog")));
        for (const QString& line : std::as_const(s_logLines)) {
            QVERIFY2(!line.contains(QString::fromUtf8(LoginFixture::password)), qPrintable(line));
            QVERIFY2(!line.contains(encodedPassword), qPrintable(line));
            QVERIFY2(!line.contains(sessionId), qPrintable(line));
        }
    }

    // A refused login shows the credentials message in the dialog's language, keeps what was typed and leaves the
    // session untouched.
    void refusedLoginKeepsTheFields_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("userName");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("message");
        QTest::newRow("wrong password") << "en_US"
                                        << "ann.dewit"
                                        << "wrong"
                                        << "Supply valid credentials...";
        QTest::newRow("unknown user") << "en_US"
                                      << "nobody" << QString::fromUtf8(LoginFixture::password)
                                      << "Supply valid credentials...";
        // Empty fields are no reason to hold the login back: the request is sent and the server
        // refuses it. The count of 1 in the test covers this row too.
        QTest::newRow("nothing typed") << "en_US"
                                       << ""
                                       << ""
                                       << "Supply valid credentials...";
        QTest::newRow("wrong password, Dutch") << "nl_NL"
                                               << "ann.dewit"
                                               << "wrong"
                                               << "Voer valide inlog gegevens in...";
    }
    void refusedLoginKeepsTheFields()
    {
        QFETCH(QString, locale);
        QFETCH(QString, userName);
        QFETCH(QString, password);
        QFETCH(QString, message);
        LoginFixture f;
        f.locale->setLocale(locale);
        // The new language replaces the form, so the test waits for the button's new text before
        // typing. Keys sent earlier could go to the form that is about to vanish.
        QTRY_COMPARE(f.button("loginButton")->text(), locale == QLatin1String("nl_NL") ? "INLOGGEN" : "LOGIN");
        f.type("userNameField", userName);
        f.type("passwordField", password);
        // Enter in the password field has to start the login just as the button does.
        f.pressEnterIn("passwordField");

        QTRY_COMPARE(f.messages(), QStringList { message });
        // One Enter means one request, with no second attempt after the refusal.
        QCOMPARE(f.authenticationRequests(), 1);
        QVERIFY(!f.dialog->isBusy());
        QCOMPARE(f.field("userNameField")->text(), userName);
        QCOMPARE(f.field("passwordField")->text(), password);
        QVERIFY(f.user->sessionId().isEmpty());
        QVERIFY(f.user->customerName().isEmpty());
        QCOMPARE(f.loggedIn, 0);
        // The configuration is loaded after a login only, so its name must still be empty.
        QCOMPARE(f.configuration->configurationName(), QString());
    }

    // Only the "status" of the decoded body decides, not the HTTP status code.
    void answerJudgedByItsBody_data()
    {
        QTest::addColumn<int>("httpStatus");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("loggedIn");
        // The session is opened when the answer is made.
        const QByteArray ok = "{\"status\":\"ok\",\"result\":{\"sessionId\":\"%session%\",\"customer\":\"#21:1\","
                              "\"customerName\":\"Torvin\",\"user\":\"#25:10\"}}";
        // The HTTP status 500 is ignored because the body says "ok", so this counts as a login.
        QTest::newRow("ok under an error code") << 500 << ok << true;
        // A login without details is accepted. The session id then stays empty, which equals the
        // test's own empty sessionId.
        QTest::newRow("ok without result") << 200 << QByteArray("{\"status\":\"ok\"}") << true;
        // A session id alone is not enough when "status" is missing. The next rows show that "OK"
        // in capitals does not count either, nor does an "ok" inside a list.
        QTest::newRow("no status") << 200 << QByteArray("{\"result\":{\"sessionId\":\"s-1\"}}") << false;
        QTest::newRow("another status") << 200 << QByteArray("{\"status\":\"OK\",\"result\":{}}") << false;
        QTest::newRow("a list") << 200 << QByteArray("[{\"status\":\"ok\"}]") << false;
        QTest::newRow("an error page") << 502 << QByteArray("<html>Bad Gateway</html>") << false;
        // The text would say "ok" if it were complete. JSON that breaks off must be treated as a
        // refusal, not read as far as it goes.
        QTest::newRow("broken JSON") << 200 << QByteArray("{\"status\":\"ok\"") << false;
    }
    void answerJudgedByItsBody()
    {
        QFETCH(int, httpStatus);
        QFETCH(QByteArray, body);
        QFETCH(bool, loggedIn);
        LoginFixture f;
        QString sessionId;
        // Answers in place of the server's own login, so the credentials typed below do not
        // matter. The status, the body and the session id are taken from the test's variables by
        // reference.
        f.server.addHttpRoute("GET", "/authentication/login/", [&](const TestHttpRequest&) {
            TestHttpResponse response;
            response.status = httpStatus;
            response.reason = "Whatever";
            response.body = body;
            if (body.contains("%session%")) {
                // Opens a real session for a known user and puts its id where the marker stands,
                // so that what follows the login works with an id the server accepts.
                sessionId = f.server.openSession(QStringLiteral("ann.dewit"));
                response.body.replace("%session%", sessionId.toUtf8());
            }
            return response;
        });
        f.type("userNameField", QStringLiteral("cor"));
        f.press("loginButton");
        if (loggedIn) {
            QTRY_COMPARE(f.loggedIn, 1);
            // For the row without a result both sides are empty.
            QCOMPARE(f.user->sessionId(), sessionId);
            QVERIFY(f.messages().isEmpty());
        } else {
            QTRY_COMPARE(f.messages(), QStringList { QStringLiteral("Supply valid credentials...") });
            QVERIFY(f.user->sessionId().isEmpty());
            QCOMPARE(f.loggedIn, 0);
        }
        // Waits, since the dialog may still be finishing after the event or message that the
        // branches above look for.
        QTRY_VERIFY(!f.dialog->isBusy());
    }

    void unreachableServer_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<bool>("restore");
        QTest::addColumn<QString>("message");
        QTest::newRow("login") << "en_US" << false << "Connection refused (server is down?)";
        // The two blanks after "Verbinding" belong to the expected text, and the comparison is
        // exact.
        QTest::newRow("login, Dutch") << "nl_NL" << false << "Verbinding  geweigerd (server onbereikbaar?)";
        QTest::newRow("restore") << "en_US" << true << "Connection refused (server is down?)";
    }
    void unreachableServer()
    {
        QFETCH(QString, locale);
        QFETCH(bool, restore);
        QFETCH(QString, message);
        // The REST address points to a port that refuses, so the request fails at once without any
        // waiting for a time limit.
        LoginFixture f(false);
        f.locale->setLocale(locale);
        f.type("userNameField", QStringLiteral("ann.dewit"));
        if (restore) {
            f.openRestoreForm();
            f.type("emailField", QStringLiteral("ann@example.com"));
            f.press("restoreButton");
        } else {
            f.type("passwordField", QStringLiteral("x"));
            f.press("loginButton");
        }
        QTRY_COMPARE(f.messages(), QStringList { message });
        QVERIFY(!f.dialog->isBusy());
        // After a failed restore the dialog stays on the restore form, and after a failed login on
        // the login form. The user can try again where he was.
        QCOMPARE(f.dialog->isPasswordForgotten(), restore);
        QCOMPARE(f.field("userNameField")->text(), QStringLiteral("ann.dewit"));
    }

    // A server that takes the request and never answers: at the time limit the dialog gives up, says the server
    // did not answer, not that the credentials were wrong, and takes input again.
    void serverThatNeverAnswers_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<bool>("restore");
        QTest::addColumn<QString>("message");
        QTest::newRow("login") << "en_US" << false << "The server does not answer (try again later)";
        QTest::newRow("restore") << "en_US" << true << "The server does not answer (try again later)";
        QTest::newRow("login, Dutch") << "nl_NL" << false << "De server antwoordt niet (probeer het later opnieuw)";
    }
    void serverThatNeverAnswers()
    {
        QFETCH(QString, locale);
        QFETCH(bool, restore);
        QFETCH(QString, message);
        LoginFixture f;
        f.locale->setLocale(locale);
        QTRY_COMPARE(f.button("loginButton")->text(), locale == QLatin1String("nl_NL") ? "INLOGGEN" : "LOGIN");
        // The server still accepts and counts the requests but holds the answer back.
        f.server.setWithholdAuthentication(true);
        f.type("userNameField", QStringLiteral("ann.dewit"));
        if (restore) {
            f.openRestoreForm();
            f.type("emailField", QStringLiteral("ann@example.com"));
            f.press("restoreButton");
        } else {
            f.type("passwordField", QString::fromUtf8(LoginFixture::password));
            f.press("loginButton");
        }
        // Waiting until the request has arrived makes sure the delay is over and the time limit is
        // the one thing the dialog still waits for.
        QTRY_COMPARE(f.authenticationRequests(), 1);
        QTimer* limit = f.dialog->timeLimitTimer();
        QVERIFY(limit->isActive());
        // Checks the real length of the limit before the test shortens it.
        QCOMPARE(limit->interval(), ZVLoginDialog::defaultTimeLimitMs);
        QVERIFY(f.dialog->isBusy());

        // Ends the wait at once. start(0) also stores 0 as the timer's interval, which is why the
        // interval is set back before the second attempt. Otherwise that one could run out before
        // the answer comes.
        limit->start(0);
        QTRY_COMPARE(f.messages(), QStringList { message });
        QVERIFY(!f.dialog->isBusy());
        // Dialog and frame each have a busy state, and both must be released or the form would
        // stay blocked.
        QVERIFY(!f.dialog->frame()->isBusy());
        QCOMPARE(f.dialog->isPasswordForgotten(), restore);
        QCOMPARE(f.field("userNameField")->text(), QStringLiteral("ann.dewit"));
        QVERIFY(f.user->sessionId().isEmpty());

        // The dialog takes the next attempt, which the server now answers.
        limit->setInterval(ZVLoginDialog::defaultTimeLimitMs);
        // Lets the server answer again. The fields are not typed anew below, so a success also
        // shows that their contents outlasted the time limit.
        f.server.setWithholdAuthentication(false);
        if (restore) {
            f.press("restoreButton");
            QTRY_COMPARE(f.infos.size(), 1);
        } else {
            f.press("loginButton");
            QTRY_COMPARE(f.loggedIn, 1);
        }
    }

    // The restore asks the server for a new password in the dialog's locale; on success the info message names
    // the address and the login form returns with the user name and the password as they were.
    void passwordReset_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("info");
        QTest::newRow("English") << "en_US"
                                 << "A new password is emailed to ann@example.com";
        QTest::newRow("Dutch") << "nl_NL"
                               << "Een nieuw wachtwoord is u toegezonden naar ann@example.com";
    }
    void passwordReset()
    {
        QFETCH(QString, locale);
        QFETCH(QString, info);
        LoginFixture f;
        f.locale->setLocale(locale);
        f.type("userNameField", QStringLiteral("ann.dewit"));
        // An unfinished password, typed to see that it outlasts the way to the restore form and
        // back.
        f.type("passwordField", QStringLiteral("half typed"));
        f.openRestoreForm();
        // The restore form has a name field of its own, which must start with what was typed in
        // the login form.
        QCOMPARE(f.field("userNameField")->text(), QStringLiteral("ann.dewit"));
        f.type("emailField", QStringLiteral("ann@example.com"));
        f.press("restoreButton");

        QTRY_COMPARE(f.infos, QStringList { info });
        QTRY_COMPARE(f.dialog->frame()->objectName(), QStringLiteral("loginForm"));
        QVERIFY(!f.dialog->isBusy());
        // The address is emptied, not unset: the optional holds a value, and that value is an
        // empty text.
        QCOMPARE(f.dialog->email(), std::optional<QString>(QString()));
        QCOMPARE(f.field("userNameField")->text(), QStringLiteral("ann.dewit"));
        QCOMPARE(f.field("passwordField")->text(), QStringLiteral("half typed"));
        QVERIFY(f.messages().isEmpty());
        // The public desktop has no footer to show the info: the dialog confirms it itself.
        QCOMPARE(f.infoBars(), QStringList { info });
        // The restore has to be the last request, sent as POST, with the locale as the final part
        // of its path, for example "/nl_NL".
        const QList<TestHttpRequest> requests = f.server.httpRequests();
        QCOMPARE(requests.last().method, QByteArray("POST"));
        QVERIFY(requests.last().path.endsWith(QByteArray(QByteArray("/") + locale.toLatin1())));
    }

    void refusedRestoreStaysOnTheForm()
    {
        LoginFixture f;
        f.type("userNameField", QStringLiteral("ann.dewit"));
        f.openRestoreForm();
        // A well-formed address, so the dialog sends it, but not the one stored for this user, so
        // the server refuses.
        f.type("emailField", QStringLiteral("someone@example.com"));
        f.pressEnterIn("emailField");
        QTRY_COMPARE(f.messages(), QStringList { QStringLiteral("Supply valid restore credentials...") });
        QVERIFY(!f.dialog->isBusy());
        // The form and the address stay, so the user can correct what was typed. No info event may
        // claim that a mail was sent.
        QCOMPARE(f.dialog->frame()->objectName(), QStringLiteral("restoreForm"));
        QCOMPARE(f.field("emailField")->text(), QStringLiteral("someone@example.com"));
        QVERIFY(f.infos.isEmpty());
    }

    // The Restore button, and Enter in either field, work only for a user name and a valid address.
    void restoreNeedsUserAndValidAddress_data()
    {
        QTest::addColumn<QString>("userName");
        QTest::addColumn<QString>("email");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("both valid") << "ann.dewit"
                                    << "ann@example.com" << true;
        QTest::newRow("subdomain and plus") << "ann.dewit"
                                            << "ann+x@mail.example.co.uk" << true;
        // A name of blanks alone counts as no name, even with a valid address.
        QTest::newRow("user name only blanks") << "   "
                                               << "ann@example.com" << false;
        QTest::newRow("no address") << "ann.dewit"
                                    << "" << false;
        QTest::newRow("no domain") << "ann.dewit"
                                   << "ann@" << false;
        // Stricter than mere "something@something": the domain must contain a dot.
        QTest::newRow("no dot in the domain") << "ann.dewit"
                                              << "ann@example" << false;
        QTest::newRow("a blank inside") << "ann.dewit"
                                        << "ann dewit@example.com" << false;
        QTest::newRow("two at signs") << "ann.dewit"
                                      << "ann@@example.com" << false;
    }
    void restoreNeedsUserAndValidAddress()
    {
        QFETCH(QString, userName);
        QFETCH(QString, email);
        QFETCH(bool, enabled);
        LoginFixture f;
        f.openRestoreForm();
        f.type("userNameField", userName);
        f.type("emailField", email);
        // The button follows the fields while typing, so its state is right as soon as the last
        // key is handled.
        QCOMPARE(f.button("restoreButton")->isEnabled(), enabled);
        // The rows with valid input stop here, as sending a restore is covered by passwordReset.
        if (enabled)
            return;
        // The button being disabled does not stop the Enter key, so both fields have to check the
        // input themselves.
        f.pressEnterIn("emailField");
        f.pressEnterIn("userNameField");
        QVERIFY(!f.dialog->isBusy());
        // With a delay of 0 a wrongly started request would leave in the next turn of the event
        // loop. This gives it that turn before the count is read.
        QCoreApplication::processEvents();
        QCOMPARE(f.authenticationRequests(), 0);
    }

    // Cancel, and Escape in either field as its key, empties the address and brings the login form back; what was
    // typed otherwise stays.
    void cancelEmptiesTheAddressOnly_data()
    {
        // Names the field in which Escape is pressed. An empty name means that the Cancel button
        // is clicked instead.
        QTest::addColumn<QString>("escapeIn");
        QTest::newRow("Cancel clicked") << QString();
        QTest::newRow("Escape in the address") << QStringLiteral("emailField");
        QTest::newRow("Escape in the name") << QStringLiteral("userNameField");
    }
    void cancelEmptiesTheAddressOnly()
    {
        QFETCH(QString, escapeIn);
        LoginFixture f;
        f.type("userNameField", QStringLiteral("ann.dewit"));
        f.type("passwordField", QStringLiteral("pw"));
        f.openRestoreForm();
        f.type("emailField", QStringLiteral("ann@example.com"));
        if (escapeIn.isEmpty())
            QTest::mouseClick(
                f.dialog->frame()->findChild<ZVIconButton*>(QStringLiteral("cancelButton")), Qt::LeftButton);
        else
            QTest::keyClick(f.field(qPrintable(escapeIn))->lineEdit(), Qt::Key_Escape);
        QTRY_COMPARE(f.dialog->frame()->objectName(), QStringLiteral("loginForm"));
        QCOMPARE(f.field("passwordField")->text(), QStringLiteral("pw"));
        // The restore form is opened a second time to see what was kept: the name is still there,
        // the address is gone.
        f.openRestoreForm();
        QCOMPARE(f.field("userNameField")->text(), QStringLiteral("ann.dewit"));
        QCOMPARE(f.field("emailField")->text(), QString());
        // Follows from the emptied address, and shows that the button's state is worked out anew
        // and not left over from the first visit.
        QVERIFY(!f.button("restoreButton")->isEnabled());
    }

    // Texts follow the locale at once, and so do the texts the dialog's own picker chooses.
    void textsFollowTheLocale()
    {
        LoginFixture f;
        // Read without waiting, as English is there from the start. After the change of locale the
        // new text is awaited.
        QCOMPARE(f.dialog->frame()->findChild<QAbstractButton*>(QStringLiteral("forgotPasswordButton"))->text(),
            QStringLiteral("Forgot password?"));
        f.locale->setLocale(QStringLiteral("nl_NL"));
        QTRY_COMPARE(f.dialog->frame()->findChild<QAbstractButton*>(QStringLiteral("forgotPasswordButton"))->text(),
            QStringLiteral("Wachtwoord vergeten?"));
        f.openRestoreForm();
        // The restore form is made after the change, so its texts must come up in Dutch as well.
        QCOMPARE(f.button("restoreButton")->text(), QStringLiteral("HERSTELLEN"));
    }

    // The user types the name at once: the field has the focus when the dialog is shown, also a dialog made anew
    // after a logout; the password field is the component the login form names and stays obscured.
    void userNameHasTheFocusAtStart()
    {
        LoginFixture f;
        // An inactive window has no focus widget in Qt, so the focus can only be checked once the
        // window is active.
        QVERIFY(QTest::qWaitForWindowActive(&f.window));
        QTRY_COMPARE(QApplication::focusWidget(), f.field("userNameField")->lineEdit());
        QVERIFY(f.dialog->frame()->findChild<ZVPasswordInput*>());
        QCOMPARE(f.field("passwordField")->lineEdit()->echoMode(), QLineEdit::Password);
        // The pointer in the fixture has to be replaced too, because field() and button() search
        // through it.
        delete f.dialog;
        f.dialog = new ZVLoginDialog(QString(), f.host);
        // The host is visible by now, and a child added to a visible parent stays hidden until it
        // is shown.
        f.dialog->show();
        QTRY_COMPARE(QApplication::focusWidget(), f.field("userNameField")->lineEdit());
    }

    // A message that opens over the window as the dialog is shown (the session that ended under the user) keeps the
    // keys: Escape closes it, and the name field has the keys after.
    void aMessageOverTheDialogKeepsTheKeys()
    {
        LoginFixture f;
        QVERIFY(QTest::qWaitForWindowActive(&f.window));
        QTRY_COMPARE(QApplication::focusWidget(), f.field("userNameField")->lineEdit());
        delete f.dialog;
        f.dialog = new ZVLoginDialog(QString(), f.host);
        // No event is handled between this and the opening of the popup, so whatever focus the
        // dialog asked for is still pending when the message takes the keys.
        f.dialog->show();
        auto* popup = new ZVPopup({ .title = QStringLiteral("Session ended"), .message = QStringLiteral("Log in again."),
            .severity = ErrorSeverity::warning });
        // The QPointer becomes null when the route is deleted, which is how the test sees below
        // that Escape closed it.
        QPointer<ZVModalRoute> route = ZVModalRoute::open(f.host, popup);
        // What the dialog's showing asked for is done.
        QCoreApplication::sendPostedEvents();
        // Read after the posted events are delivered: a late request for focus by the dialog would
        // have moved the keys by now.
        QWidget* focused = QApplication::focusWidget();
        // The focus may be on the route itself or on something inside it.
        QVERIFY2(focused == route || route->isAncestorOf(focused), qPrintable(focused ? focused->objectName() : "none"));
        QTest::keyClick(focused, Qt::Key_Escape);
        QTRY_VERIFY(!route);
        QTRY_COMPARE(QApplication::focusWidget(), f.field("userNameField")->lineEdit());
    }

    // Switching forms from the keyboard leaves the focus in the dialog, on the new form's first field.
    void switchingFormsFocusesTheFirstField()
    {
        LoginFixture f;
        QVERIFY(QTest::qWaitForWindowActive(&f.window));
        QTRY_COMPARE(QApplication::focusWidget(), f.field("userNameField")->lineEdit());
        // The button gets the focus and then Space, as a keyboard user would do it. When its form
        // is replaced, the widget with the focus goes with it.
        f.button("forgotPasswordButton")->setFocus();
        QTest::keyClick(f.button("forgotPasswordButton"), Qt::Key_Space);
        // Both forms have a "userNameField", so the form's name is checked first. Otherwise the
        // old form's field could satisfy the focus check.
        QTRY_COMPARE(f.dialog->frame()->objectName(), QStringLiteral("restoreForm"));
        QTRY_COMPARE(QApplication::focusWidget(), f.field("userNameField")->lineEdit());
        f.button("cancelButton")->setFocus();
        QTest::keyClick(f.button("cancelButton"), Qt::Key_Space);
        QTRY_COMPARE(f.dialog->frame()->objectName(), QStringLiteral("loginForm"));
        QTRY_COMPARE(QApplication::focusWidget(), f.field("userNameField")->lineEdit());
    }

    // On a display without a window manager the window is not the active one while the language picker's list is
    // open, and the display makes it active again only after the pick has made the form anew in the new language:
    // the field that had the keys has them then, also when the activation comes before the new form was painted.
    void keysStayInTheirFieldWhenTheWindowIsActivatedAfterARebuild_data()
    {
        QTest::addColumn<QString>("fieldName");
        QTest::newRow("name") << QStringLiteral("userNameField");
        QTest::newRow("password") << QStringLiteral("passwordField");
    }
    void keysStayInTheirFieldWhenTheWindowIsActivatedAfterARebuild()
    {
        QFETCH(QString, fieldName);
        LoginFixture f;
        QVERIFY(QTest::qWaitForWindowActive(&f.window));
        QTRY_COMPARE(QApplication::focusWidget(), f.field("userNameField")->lineEdit());
        // Puts the keys in the field under test, which in the second row is not the one the dialog
        // chooses by itself.
        f.field(qPrintable(fieldName))->lineEdit()->setFocus(Qt::TabFocusReason);
        // A window of no widget's takes the activation and goes, as the picker's list does: none is active after.
        auto passing = std::make_unique<QWindow>();
        // Once this window is active, the dialog's window no longer is.
        passing->show();
        QVERIFY(QTest::qWaitForWindowActive(passing.get()));
        passing.reset();
        // Destroying the passing window leaves no window active. The form must be replaced in
        // exactly this state.
        QTRY_VERIFY(!QGuiApplication::focusWindow() && !QApplication::activeWindow());

        f.locale->setLocale(QStringLiteral("nl_NL"));
        // The turn that makes the form anew, and nothing the new form asks for after it.
        QCoreApplication::sendPostedEvents();
        // Proves that the form has been replaced already, before the window becomes active again.
        QCOMPARE(f.button("loginButton")->text(), QStringLiteral("INLOGGEN"));
        // Comes after the form was replaced, the order the test is about.
        QApplication::setActiveWindow(&f.window);

        // Compared at once without waiting, since the focus must be right as the window is
        // activated and not some turns later.
        QCOMPARE(QApplication::focusWidget(), f.field(qPrintable(fieldName))->lineEdit());
    }

    // The message bars' text reads on their colour (WCAG AA, 4.5:1) in every edition's light and dark theme.
    void messageBarsAreReadable_data()
    {
        QTest::addColumn<int>("theme");
        QTest::addColumn<bool>("dark");
        // Makes two rows per theme, one light and one dark, so a theme added to the values is
        // tested without a change here.
        for (const ZVTheme theme : ZVThemeHelper::values) {
            for (const bool dark : { false, true }) {
                const QString name = ZVThemeHelper::name(theme) + (dark ? QStringLiteral(" dark") : QString());
                QTest::newRow(qPrintable(name)) << int(theme) << dark;
            }
        }
    }
    void messageBarsAreReadable()
    {
        QFETCH(int, theme);
        QFETCH(bool, dark);
        const ITheme& edition = ZVThemeHelper::themeOf(ZVTheme(theme));
        const ZVColorScheme& scheme = (dark ? edition.dark() : edition.light()).colorScheme;
        for (const auto kind : { ZVLoginDialog::MessageKind::error, ZVLoginDialog::MessageKind::info }) {
            const auto [background, text] = ZVLoginDialog::messageColors(scheme, kind);
            // The bar's background must be opaque. With a translucent one the ratio below would
            // depend on what lies behind it.
            QCOMPARE(background.alpha(), 255);
            QVERIFY2(contrastRatio(background, text) >= 4.5,
                qPrintable(QStringLiteral("%1 on %2").arg(text.name(), background.name())));
        }
    }

    // Both forms under each edition's light and dark theme, as the program applies it: the hints read on the body,
    // the buttons are drawn whole with their text inside them, a disabled button still reads on the footer, and the
    // text fields are tall enough for the letters that reach below the line.
    void formsReadInEveryTheme_data() { addEditionThemeRows(); }
    void formsReadInEveryTheme()
    {
        QFETCH(QString, customer);
        QFETCH(bool, dark);
        // Theme and applier are set before the fixture is built, so the widgets are made under the
        // theme. Being declared first, they also outlive the fixture.
        ZVThemeModel themes;
        ZVThemeApplier applier(&themes);
        applier.setSystemDark(dark);
        themes.setTheme(ZVThemeHelper::forCustomer(customer));
        LoginFixture f;
        // Checks one form: contrast and height of its fields, then the place and size of its
        // button. A failing QVERIFY2 leaves only this lambda, so the test asks currentTestFailed()
        // after each call.
        const auto check = [&f](const char* buttonName, const QList<const char*>& fieldNames) {
            ZVDialog* frame = f.dialog->frame();
            const auto* body = frame->findChild<ZVDialogBody*>();
            for (const char* name : fieldNames) {
                QLineEdit* line = f.field(name)->lineEdit();
                // The hint's colour may be translucent, so it is first laid over the body's colour
                // and then measured.
                QVERIFY2(contrastRatio(over(line->palette().color(QPalette::PlaceholderText), body->backgroundColor()),
                             body->backgroundColor())
                        >= 4.5,
                    name);
                // Letters with descenders, which would be cut off in a field that is too low.
                QTest::keyClicks(line, QStringLiteral("gjpqy"));
                QVERIFY2(contrastRatio(line->palette().color(QPalette::Active, QPalette::Text), body->backgroundColor())
                        >= 4.5,
                    qPrintable(QStringLiteral("%1: %2 on %3")
                                   .arg(QString::fromLatin1(name),
                                       line->palette().color(QPalette::Active, QPalette::Text).name(),
                                       body->backgroundColor().name())));
                // The first check compares with the height the field asks for, the second the
                // space inside its frame with the height of the font.
                QVERIFY2(line->height() >= line->sizeHint().height(), name);
                QVERIFY2(line->contentsRect().height() >= line->fontMetrics().height(), name);
            }
            QAbstractButton* button = f.button(buttonName);
            QVERIFY2(button->isVisible(), buttonName);
            // Brings the button's rectangle into the frame's coordinates, as its own position is
            // relative to its parent.
            const QRect inFrame(button->mapTo(frame, QPoint(0, 0)), button->size());
            QVERIFY2(frame->rect().contains(inFrame), buttonName);
            QVERIFY2(button->width() >= button->sizeHint().width(), buttonName);
            for (const QLabel* text : button->findChildren<QLabel*>()) {
                const QRect drawn(text->mapTo(button, QPoint(0, 0)), text->size());
                QVERIFY2(button->rect().contains(drawn), buttonName);
                // A label narrower than its text would cut it off although the label itself lies
                // inside the button.
                QVERIFY2(text->width() >= text->fontMetrics().horizontalAdvance(text->text()), buttonName);
            }
        };
        QTRY_VERIFY(f.button("loginButton") && f.button("loginButton")->isVisible());
        check("loginButton", { "userNameField", "passwordField" });
        if (QTest::currentTestFailed())
            return;
        f.openRestoreForm();
        // The checks on the login form typed letters into the name, which the restore form takes
        // over. An empty name lets the button start disabled.
        f.field("userNameField")->lineEdit()->clear();
        QTRY_VERIFY(f.button("restoreButton") && f.button("restoreButton")->isVisible());
        QVERIFY(!f.button("restoreButton")->isEnabled());
        // Types "gjpqy" into both fields. That is no valid address, so the button is still
        // disabled for the measurements below.
        check("restoreButton", { "userNameField", "emailField" });
        if (QTest::currentTestFailed())
            return;
        // The disabled button is faded, yet its text stands out from the footer.
        QAbstractButton* restore = f.button("restoreButton");
        const QColor footer = f.dialog->frame()->findChild<ZVDialogFooter*>()->backgroundColor();
        // Takes the button as drawn on the screen, since the fading may not show in the palette.
        const QImage image = f.dialog->frame()->grab(QRect(restore->mapTo(f.dialog->frame(), QPoint(0, 0)), restore->size())).toImage();
        // Starts at 1, the ratio of two equal colours. The loop keeps the strongest contrast of
        // any pixel, because the soft edges of letters lie between ink and footer.
        double best = 1;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                best = std::max(best, contrastRatio(QColor(image.pixel(x, y)), footer));
        }
        // Lower than the 4.5 asked elsewhere, as a disabled button may look fainter but must not
        // vanish.
        QVERIFY2(best >= 2.5, qPrintable(QString::number(best)));
        // The enabled button beside it reads on the footer as body text does.
        for (const QLabel* text : f.button("cancelButton")->findChildren<QLabel*>()) {
            // The palette is enough here, as the button is enabled and its text is not faded.
            const QColor ink = text->palette().color(QPalette::Active, QPalette::WindowText);
            QVERIFY2(contrastRatio(ink, footer) >= 4.5, qPrintable(ink.name() + QStringLiteral(" on ") + footer.name()));
        }
        // Faded only: its label keeps the footer's ink.
        const QLabel* label = restore->findChild<QLabel*>();
        // Compares the label's colour in the disabled state with the active text colour of the
        // button's parent. The palette must hold the full ink, so the faded look comes from
        // elsewhere.
        QCOMPARE(label->palette().color(QPalette::Disabled, QPalette::WindowText),
            restore->parentWidget()->palette().color(QPalette::Active, QPalette::WindowText));
    }

    // Made by the registry without parent, the dialog finds its models once it is placed.
    void placedLaterFindsItsModels()
    {
        LoginFixture f;
        // Removes the fixture's dialog first, so that the new one is alone in the host and the
        // messages and models are its own.
        delete f.dialog;
        QWidget* made = ZVLoginDialog::create(QStringLiteral("k"));
        // create() returns a plain QWidget, and the cast gives null if it is another kind of
        // widget.
        f.dialog = qobject_cast<ZVLoginDialog*>(made);
        QVERIFY(f.dialog);
        QCOMPARE(f.dialog->key(), QStringLiteral("k"));
        // Only now are the host's providers reachable for the dialog.
        f.dialog->setParent(f.host);
        f.dialog->setRequestDelay(0);
        // Needed because the host is already visible and setParent() leaves the dialog hidden.
        f.dialog->show();
        f.locale->setLocale(QStringLiteral("nl_NL"));
        // The Dutch text shows that the dialog has found the locale model and follows it.
        QTRY_COMPARE(f.button("loginButton")->text(), QStringLiteral("INLOGGEN"));
        f.type("userNameField", QStringLiteral("ann.dewit"));
        f.type("passwordField", QString::fromUtf8(LoginFixture::password));
        f.press("loginButton");
        // The full path from typing to the loaded configuration must work as well as for a dialog
        // made with its parent.
        QTRY_COMPARE(f.configuration->configurationName(), QStringLiteral("torvin"));
    }
};

// Makes a QApplication for the widgets and runs the slots. The generated moc code is included
// after it because the test class is declared here and not in a header.
QTEST_MAIN(TestZVLoginDialog)
#include "tst_zv_login_dialog.moc"
