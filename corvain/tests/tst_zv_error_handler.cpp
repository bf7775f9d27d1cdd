/*
 * Fires messages on the local event bus and reads back what the user would see: the open popups in
 * order, the icon and the severity. Each test and each data row gets a fresh StoreFixture from
 * init(), and builds its own Window on top of it. Popups need not be there when a fire call
 * returns, so the checks wait with the QTRY macros or drain the microtasks and process events
 * first. The later tests come in through ZVServerValidation and ZVErrorHandlingMixin instead, with
 * refusals from the test server or failures built by hand, and check the wording, the language and
 * whether a report reaches the server.
 */
#include "message_test_support.h"
#include "store_fixture.h"

#include "base/desktop/desktop_component_tags.h"
#include "base/desktop/footer/zv_error_handler.h"
#include "core/factories/zv_widget_factory.h"
#include "core/mixins/zv_error_handling_mixin.h"
#include "core/validation/zv_server_validation.h"
#include "l10n/melvane_text.h"
#include "widgets/toast/toast_overlay.h"
#include "widgets/zv_lost_answer_watch.h"
#include "widgets/zv_modal_route.h"
#include "widgets/zv_popup.h"

#include "pkg_core/vo/json_value.h"
#include "pkg_icons/widgets/zv_icon.h"
#include "pkg_locale/model/zv_locale_model.h"
#include "pkg_melvane_api/api/generic_persister.h"
#include "pkg_melvane_api/api/metadata_definition_persister.h"
#include "pkg_melvane_api/api/result.h"
#include "pkg_melvane_api/io/unreached_reply.h"
#include "pkg_rate_limit/zv_timer_source.h"
#include "pkg_vantle_flux/microtasks.h"
#include "pkg_widgets/display/zv_tooltip.h"

#include <QFile>
#include <QLabel>
#include <QLoggingCategory>
#include <QTest>
#include <QVBoxLayout>

#include <algorithm>
#include <map>

namespace {

const MelvaneTextEn english;
const MelvaneTextNl dutch;

// The delete's own words for an answer it gave up on.
const ActionText deleteLost { QStringLiteral("The connection to the server was lost before it answered: the delete may "
                                             "or may not have been done"),
    QStringLiteral("De verbinding met de server is verbroken voordat die antwoordde: er is misschien wel, misschien "
                   "niet verwijderd") };

// Gives one "title: message" line per route, oldest first. A route with other content, such as the
// plain QLabel dialogs opened by these tests, gives a fixed placeholder, so its place among the
// popups can be compared as well.
QStringList titlesOf(const QList<ZVModalRoute*>& routes)
{
    QStringList titles;
    for (const ZVModalRoute* route : routes) {
        const auto* popup = qobject_cast<const ZVPopup*>(route->content());
        titles << (popup ? popup->parameters().title + QStringLiteral(": ") + popup->parameters().message
                         : QStringLiteral("<not a popup>"));
    }
    return titles;
}

} // namespace

// The footer's error handler against a session on the loopback server: one popup per message over the window, the
// severity of the latest in the footer icon, and the connection messages that close the popups it opened.
class TestZVErrorHandler : public QObject
{
    Q_OBJECT

    struct Window : FooterWindow<ZVErrorHandler>
    {
        // The initialiser reads a member of the FooterWindow base, which works because the base is
        // constructed before this member.
        ZVErrorHandler* handler = component;
        // Looks on the overlay and not in the handler, so dialogs opened by the test are listed
        // together with the handler's popups.
        [[nodiscard]] QList<ZVModalRoute*> routes() const { return ZVModalRoute::openRoutes(&overlay); }
    };

    std::unique_ptr<StoreFixture> m_fixture;

    LocalEventBus& bus() { return *m_fixture->localBus; }

    // Fires one message of the error or connection groups by a short name.
    void fire(const QString& event)
    {
        // The events that take a text share this one; access denied and the connection events
        // carry none, so their wording comes from the handler's side. Other tests rely on two
        // details below: info alone passes details, and the attempt is number 3 with 1 second to
        // go, which asks for the singular. An unknown name fails the test.
        const QString message = QStringLiteral("Eventbus blocked");
        if (event == QLatin1String("warning"))
            bus().ErrorEventHandling.FireWarning(message);
        else if (event == QLatin1String("info"))
            bus().ErrorEventHandling.FireInfo(message, QStringLiteral("a\nb"));
        else if (event == QLatin1String("error"))
            bus().ErrorEventHandling.FireError(message);
        else if (event == QLatin1String("ok"))
            bus().ErrorEventHandling.FireOk(message);
        else if (event == QLatin1String("fatal"))
            bus().ErrorEventHandling.FireFatalError(message);
        else if (event == QLatin1String("denied"))
            bus().ErrorEventHandling.FireAccessDeniedError();
        else if (event == QLatin1String("firewall"))
            bus().ErrorEventHandling.FireFirewallError(message);
        else if (event == QLatin1String("another"))
            bus().WebSocketEventHandling.FireWebSocketDisconnectedFromAnotherSession();
        else if (event == QLatin1String("inactive"))
            bus().WebSocketEventHandling.FireWebSocketDisconnectedFromInactiveSession();
        else if (event == QLatin1String("attempt"))
            bus().WebSocketEventHandling.FireWebSocketReconnectAttempt(3, 1);
        else if (event == QLatin1String("failed"))
            bus().WebSocketEventHandling.FireWebSocketReconnectFailed();
        else if (event == QLatin1String("connected"))
            bus().WebSocketEventHandling.FireWebSocketConnected();
        else if (event == QLatin1String("closed"))
            bus().WebSocketEventHandling.FireWebSocketDisconnected();
        else
            QFAIL(qPrintable(QStringLiteral("no such event: ") + event));
    }

private slots:
    // Silences debug and info output; warnings still appear in the log.
    void initTestCase() { QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.info=false")); }

    void init() { m_fixture = std::make_unique<StoreFixture>(); }

    void cleanup()
    {
        // The fixture goes first and the queue is drained after it, so microtasks queued during
        // the teardown run here and not in the middle of the next test.
        m_fixture.reset();
        Microtasks::drain();
    }

    void cleaning_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("inDutch");
        QTest::addColumn<QString>("shown");
        // Two prefixes in a row are removed, and then the outer spaces, which leaves "name
        // missing".
        QTest::newRow("java prefixes removed and trimmed") << QStringLiteral(
            "java.lang.Exception: java.lang.AssertionError:  name missing ") << false << QStringLiteral("name missing");
        // The prefix is cut wherever it stands, not just at the start: "Save failed: " and "x" are
        // joined, and the space before the prefix remains.
        QTest::newRow("prefix in the middle")
            << QStringLiteral("Save failed: java.lang.Exception:x") << false << QStringLiteral("Save failed: x");
        // The full text is recognised as a duplicate key and replaced by a sentence in the user's
        // language. The shorter row further down lacks the index and the record assigned earlier,
        // and so stays as it came.
        const QString duplicate = QStringLiteral("java.lang.Exception: Cannot index record #12:3: found duplicated "
                                                 "key 'Poster' in index 'File.name' previously assigned to the "
                                                 "record #12:1");
        QTest::newRow("duplicate key") << duplicate << false
                                       << QStringLiteral("A record with the same name already exists");
        QTest::newRow("duplicate key, Dutch")
            << duplicate << true << QStringLiteral("Een record met dezelfde naam bestaat al");
        QTest::newRow("two of the three duplicate markers")
            << QStringLiteral("Cannot index record: found duplicated key") << false
            << QStringLiteral("Cannot index record: found duplicated key");
        QTest::newRow("JSON with message")
            << QStringLiteral(R"({"status":"error","message":"Folder is locked"})") << false
            << QStringLiteral("Folder is locked");
        // Fixes the order of the steps: the prefix has to go before the text is tried as JSON,
        // since with the prefix in front it is no JSON object.
        QTest::newRow("JSON after a java prefix")
            << QStringLiteral(R"(java.lang.Exception: {"message":"No rights"})") << false
            << QStringLiteral("No rights");
        // A JSON object without a message field has nothing better to show, so its whole text
        // stays.
        QTest::newRow("JSON without message")
            << QStringLiteral(R"({"status":"error"})") << false << QStringLiteral(R"({"status":"error"})");
        // A leading brace alone is not enough: text that does not parse is kept unchanged.
        QTest::newRow("JSON-like but broken") << QStringLiteral("{not: json}") << false << QStringLiteral("{not: json}");
        // An empty message stays empty, and the test still expects a popup for it.
        QTest::newRow("empty") << QString() << false << QString();
    }

    // Errors, warnings and fatal errors show their message cleaned; the steps run in their order.
    void cleaning()
    {
        QFETCH(QString, message);
        QFETCH(bool, inDutch);
        QFETCH(QString, shown);
        // The cast gives both branches of the conditional the common base type; the two text
        // classes are unrelated to each other, so without it there is no common type and the
        // expression does not compile.
        QCOMPARE(ZVErrorHandler::cleaned(message, inDutch ? static_cast<const MelvaneText&>(dutch) : english), shown);

        Window window;
        // Set before the error is fired, so that the popup is made in the language of the row. The
        // duplicate key rows are the ones whose text depends on it.
        window.handler->setLocale(QLocale(inDutch ? QStringLiteral("nl_NL") : QStringLiteral("en_US")));
        bus().ErrorEventHandling.FireError(message);
        QTRY_COMPARE(window.routes().size(), 1);
        const auto* popup = qobject_cast<const ZVPopup*>(window.routes().first()->content());
        QCOMPARE(popup->parameters().message, shown);
        QCOMPARE(popup->messageLabel()->text(), shown);
        // Plain text keeps a message that contains markup from being rendered as such.
        QCOMPARE(popup->messageLabel()->textFormat(), Qt::PlainText);
    }

    // An ok message is shown as it came, prefixes and all.
    void okMessageLeftAsItCame()
    {
        Window window;
        // cleaned() would cut the java prefix from this text, so finding it intact shows that the
        // cleaning was not applied to an ok message.
        const QString message = QStringLiteral("java.lang.Exception: <b>{\"message\":\"x\"}</b>");
        bus().ErrorEventHandling.FireOk(message);
        QTRY_COMPARE(titlesOf(window.routes()), QStringList { QStringLiteral("OK: ") + message });
        // The severity is compared as an int here and below, so that a failing comparison can
        // print both values.
        QCOMPARE(int(window.handler->severity()), int(ErrorSeverity::ok));
    }

    // Ten errors stack ten popups over the half-black barrier; the connection coming back turns the icon green but
    // closes only the popups about the connection, not those that tell how the user's work ended.
    void tenErrorsThenConnected()
    {
        Window window;
        for (int i = 0; i < 10; ++i)
            bus().ErrorEventHandling.FireError(QStringLiteral("error %1").arg(i));
        QTRY_COMPARE(window.routes().size(), 10);
        QCOMPARE(window.handler->openPopups().size(), 10);
        // The colour is ARGB: alpha 0x80 is 128 of 255. fromRgba() is needed because fromRgb()
        // would ignore the alpha and give a solid black.
        QCOMPARE(window.routes().last()->barrierColor(), QColor::fromRgba(0x80000000));
        QCOMPARE(titlesOf(window.routes()).last(), QStringLiteral("Error: error 9"));
        QCOMPARE(window.handler->icon()->color(), QColor::fromRgba(0xFFDC3545));
        QCOMPARE(window.handler->icon()->icon(), ZVIcons::error);
        // Adds an eleventh popup, this time about the connection. The fall from eleven to ten
        // after the reconnection then shows that this one went and the ten errors stayed.
        bus().WebSocketEventHandling.FireWebSocketReconnectAttempt(1, 5);
        QTRY_COMPARE(window.routes().size(), 11);

        bus().WebSocketEventHandling.FireWebSocketConnected();
        QTRY_COMPARE(window.routes().size(), 10);
        // The oldest error is still first, so the popups were not closed from the bottom of the
        // stack either.
        QCOMPARE(titlesOf(window.routes()).first(), QStringLiteral("Error: error 0"));
        QCOMPARE(window.handler->openPopups().size(), 10);
        QCOMPARE(int(window.handler->severity()), int(ErrorSeverity::ok));
        QCOMPARE(window.handler->icon()->icon(), ZVIcons::ok);
        QCOMPARE(window.handler->icon()->color(), QColor::fromRgba(0xFF198754));
    }

    // A click on the barrier closes an ordinary popup, and the handler forgets it.
    void barrierClosesOrdinaryPopups()
    {
        Window window;
        bus().ErrorEventHandling.FireWarning(QStringLiteral("disk almost full"));
        QTRY_COMPARE(window.routes().size(), 1);
        // The point near the corner lies on the barrier, clear of the popup's content.
        QTest::mouseClick(window.routes().first(), Qt::LeftButton, {}, QPoint(5, 5));
        QTRY_VERIFY(window.routes().isEmpty());
        QVERIFY(window.handler->openPopups().isEmpty());
        // Closing the popup does not take the severity back: the warning remains the latest
        // message.
        QCOMPARE(int(window.handler->severity()), int(ErrorSeverity::warning));
    }

    // A reconnect attempt closes the earlier popup about the connection and shows itself over the others; its
    // barrier does not close it; the next attempt takes its place.
    void reconnectAttemptReplacesConnectionPopups()
    {
        Window window;
        // The one connection popup among four, and the oldest of them, so closing it cannot be
        // mistaken for closing the topmost route.
        bus().WebSocketEventHandling.FireWebSocketDisconnectedFromInactiveSession();
        bus().ErrorEventHandling.FireError(QStringLiteral("one"));
        bus().ErrorEventHandling.FireInfo(QStringLiteral("two"));
        bus().ErrorEventHandling.FireAccessDeniedError();
        QTRY_COMPARE(window.routes().size(), 4);
        const QStringList kept { QStringLiteral("Error: one"), QStringLiteral("Information: two"),
            QStringLiteral("Error: Access denied") };

        // The attempt takes the place of the inactivity popup: three kept and one new make four
        // again, with the attempt on top.
        bus().WebSocketEventHandling.FireWebSocketReconnectAttempt(1, 5);
        QTRY_COMPARE(titlesOf(window.routes()),
            kept + QStringList { QStringLiteral("The connection is lost: Attempt #1 to reconnect in 5 seconds...") });
        ZVModalRoute* attempt = window.routes().last();
        // Both ways of dismissing a popup are tried on it, the click on the barrier and the Escape
        // key.
        QVERIFY(!attempt->barrierDismissible());
        QTest::mouseClick(attempt, Qt::LeftButton, {}, QPoint(5, 5));
        QTest::keyClick(attempt, Qt::Key_Escape);
        // Gives a close that was merely queued the chance to happen; without this the checks below
        // could pass too early.
        QCoreApplication::processEvents();
        QCOMPARE(window.routes().last(), attempt);
        QCOMPARE(window.routes().size(), 4);

        bus().WebSocketEventHandling.FireWebSocketReconnectAttempt(2, 10);
        QTRY_COMPARE(titlesOf(window.routes()),
            kept + QStringList { QStringLiteral("The connection is lost: Attempt #2 to reconnect in 10 seconds...") });
        // The failed reconnection counts as a connection message too, so it replaces the second
        // attempt and leaves the three others. It also sets the severity to error.
        bus().WebSocketEventHandling.FireWebSocketReconnectFailed();
        QTRY_COMPARE(titlesOf(window.routes()), kept + QStringList { QStringLiteral("Fatal error: Reconnect failed") });
        QCOMPARE(int(window.handler->severity()), int(ErrorSeverity::error));
    }

    // Closing the popups about the connection closes them by their handles: the message about the user's work, a
    // dialog opened above them, and one below, stay open.
    void closingConnectionPopupsLeavesTheOthers()
    {
        Window window;
        // Opened with the handler as its origin, so it lies on the same overlay as the popups, but
        // the handler does not count it among its own.
        ZVModalRoute* below = ZVModalRoute::open(window.handler, new QLabel(QStringLiteral("an editor")));
        bus().WebSocketEventHandling.FireWebSocketDisconnectedFromAnotherSession();
        bus().ErrorEventHandling.FireError(QStringLiteral("one"));
        bus().WebSocketEventHandling.FireWebSocketDisconnectedFromInactiveSession();
        QTRY_COMPARE(window.handler->openPopups().size(), 3);
        // The popups are listed in the order they were fired, so index 1 is the error between the
        // two connection popups. The pointer is taken before the closing, which moves it to index
        // 0.
        ZVModalRoute* one = window.handler->openPopups().at(1);
        ZVModalRoute* above = ZVModalRoute::open(window.handler, new QLabel(QStringLiteral("an export dialog")));
        // The dialog below, three popups and the dialog above.
        QCOMPARE(window.routes().size(), 5);

        window.handler->_closeConnectionPopups();
        QCoreApplication::processEvents();
        // The parentheses keep the commas inside the braces from being read as separators of the
        // macro's arguments.
        QCOMPARE(window.routes(), (QList<ZVModalRoute*> { below, one, above }));
        QCOMPARE(window.handler->openPopups(), QList<ZVModalRoute*> { one });
        QVERIFY(above->isVisible());
        // Closing again closes nothing further.
        window.handler->_closeConnectionPopups();
        QCOMPARE(window.routes().size(), 3);
    }

    void icon_data()
    {
        QTest::addColumn<QStringList>("events");
        QTest::addColumn<int>("severity");
        // Without any event the handler starts at ok, so a new footer shows the green icon.
        QTest::newRow("new component") << QStringList {} << int(ErrorSeverity::ok);
        QTest::newRow("warning") << QStringList { QStringLiteral("warning") } << int(ErrorSeverity::warning);
        QTest::newRow("warning then info")
            << QStringList { QStringLiteral("warning"), QStringLiteral("info") } << int(ErrorSeverity::info);
        QTest::newRow("error then ok") << QStringList { QStringLiteral("error"), QStringLiteral("ok") }
                                       << int(ErrorSeverity::ok);
        // A fatal error has its own title but no severity of its own: it counts as error.
        QTest::newRow("fatal") << QStringList { QStringLiteral("info"), QStringLiteral("fatal") }
                               << int(ErrorSeverity::error);
        QTest::newRow("access denied") << QStringList { QStringLiteral("denied") } << int(ErrorSeverity::error);
        QTest::newRow("firewall") << QStringList { QStringLiteral("firewall") } << int(ErrorSeverity::error);
        QTest::newRow("other login")
            << QStringList { QStringLiteral("ok"), QStringLiteral("another") } << int(ErrorSeverity::error);
        QTest::newRow("inactivity") << QStringList { QStringLiteral("inactive") } << int(ErrorSeverity::error);
        QTest::newRow("attempt then connected")
            << QStringList { QStringLiteral("attempt"), QStringLiteral("connected") } << int(ErrorSeverity::ok);
        // The disconnection by itself opens no popup and leaves the severity alone, so the warning
        // before it still decides the icon.
        QTest::newRow("closed alone shows nothing")
            << QStringList { QStringLiteral("warning"), QStringLiteral("closed") } << int(ErrorSeverity::warning);
    }

    // The icon follows the latest message; closing popups does not change it.
    void icon()
    {
        QFETCH(QStringList, events);
        QFETCH(int, severity);
        Window window;
        // Counts the popups expected to be open: each event adds one, except "closed", which
        // changes nothing, and "connected", which sets the count to zero. For attempt then
        // connected that gives 1 and then 0. The zero holds because that row has just a connection
        // popup before it; a row with an error before "connected" would need another count, since
        // errors stay open.
        int popups = 0;
        for (const QString& event : events) {
            fire(event);
            if (event != QLatin1String("connected") && event != QLatin1String("closed"))
                ++popups;
            else if (event == QLatin1String("connected"))
                popups = 0;
        }
        QTRY_COMPARE(window.routes().size(), popups);
        // In a row that expects no popups the wait above can succeed at once, before queued
        // messages have run. Draining lets them run before the severity and the icon are read.
        Microtasks::drain();
        QCOMPARE(int(window.handler->severity()), severity);
        const auto expected = ErrorSeverity(severity);
        QCOMPARE(window.handler->icon()->icon(), ZVPopup::severityIcon(expected));
        QCOMPARE(window.handler->icon()->color(), ZVPopup::severityColor(expected));
        QCOMPARE(window.handler->icon()->iconSize(), 16.0);
        // Done last, and followed by a second look at the severity, to show that the icon depends
        // on the messages and not on the open popups.
        window.handler->_closeConnectionPopups();
        QCOMPARE(int(window.handler->severity()), severity);
    }

    // A message said during the session goes at its logout, also once the footer that said it has gone with the
    // session's desktop; one said once nobody is logged in stays for the login, and so does a dialog of another.
    void sessionMessagesGoAtLogout_data()
    {
        QTest::addColumn<bool>("footerGone");
        QTest::newRow("the footer still there") << false;
        QTest::newRow("the footer gone first") << true;
    }

    void sessionMessagesGoAtLogout()
    {
        QFETCH(bool, footerGone);
        Window window;
        bus().ErrorEventHandling.FireWarning(QStringLiteral("said in the session"));
        QTRY_COMPARE(window.routes().size(), 1);
        // A dialog that is no popup of the handler, to show that the logout does not simply close
        // whatever is open.
        ZVModalRoute* dialog = ZVModalRoute::open(window.handler, new QLabel(QStringLiteral("an editor")));
        // The user is cleared before the logout event is fired. The error fired in between is thus
        // said while nobody is logged in, which is why it survives the event.
        m_fixture->user->clear();
        // With the handler deleted before the logout event, the popup must still close, so the
        // closing cannot depend on the footer that opened it. No second error is fired in this
        // case, since no handler is left to show it.
        if (footerGone)
            delete window.handler;
        else
            bus().ErrorEventHandling.FireError(QStringLiteral("said after it"));
        bus().UserEventHandling.FireUserLoggedOut();
        QTRY_VERIFY(!titlesOf(window.routes()).contains(QStringLiteral("Warning: said in the session")));
        QCoreApplication::processEvents();
        // The expected list follows the order of opening: the dialog came before the error that
        // was fired after the user was cleared.
        QStringList left { QStringLiteral("<not a popup>") };
        if (!footerGone)
            left << QStringLiteral("Error: said after it");
        // The list is compared after the events have been processed, so a popup or dialog closed
        // wrongly a moment after the warning is noticed as well.
        QCOMPARE(titlesOf(window.routes()), left);
        QVERIFY(dialog->isOpen());
    }

    // Before login the footer shows nothing at this place, but the popups still come; the severity survives the
    // logout and the login.
    void loggedOutShowsNoIcon()
    {
        Window window;
        QVERIFY(window.handler->icon());
        m_fixture->user->clear();
        // icon() gives null while nobody is logged in, so callers have to ask for it again after a
        // login or logout and be ready for null.
        QCOMPARE(window.handler->icon(), nullptr);
        // Fired without an icon to show it; the handler still records the severity, as the warning
        // icon after the login proves.
        bus().ErrorEventHandling.FireWarning(QStringLiteral("before login"));
        QTRY_COMPARE(window.routes().size(), 1);
        QCOMPARE(window.handler->icon(), nullptr);
        // Setting a user id is enough to bring the icon back; no login event is fired here.
        m_fixture->user->setUserId(QStringLiteral("#5:1"));
        QVERIFY(window.handler->icon());
        QCOMPARE(window.handler->icon()->icon(), ZVIcons::warning);
        QCOMPARE(window.handler->icon()->color(), QColor::fromRgba(0xFFFFC107));
        QCOMPARE(ZVTooltip::of(window.handler->icon())->message(), QStringLiteral("Errors"));
    }

    // Titles, texts and the firewall picture in both languages.
    void texts_data()
    {
        QTest::addColumn<QString>("event");
        QTest::addColumn<bool>("inDutch");
        QTest::addColumn<QString>("shown");
        QTest::newRow("access denied") << QStringLiteral("denied") << false << QStringLiteral("Error: Access denied");
        QTest::newRow("toegang geweigerd") << QStringLiteral("denied") << true << QStringLiteral("Fout: Toegang geweigerd");
        QTest::newRow("firewall") << QStringLiteral("firewall") << false
                                  << QStringLiteral("Firewall error: Eventbus blocked");
        QTest::newRow("other login, Dutch")
            << QStringLiteral("another") << true
            << QStringLiteral("De verbinding is verbroken: De verbinding is verbroken omdat met dit "
                              "gebruikersaccount opnieuw is ingelogd op een andere computer");
        // The event carries no text, so both the title and the sentence come from the translated
        // texts.
        QTest::newRow("inactivity")
            << QStringLiteral("inactive") << false
            << QStringLiteral("The connection is lost: The connection is closed because of user inactivity");
        // fire() sends attempt 3 with 1 second, so the Dutch text must use the singular "seconde"
        // and not the plural.
        QTest::newRow("attempt, Dutch, one second")
            << QStringLiteral("attempt") << true
            << QStringLiteral("De verbinding is verbroken: Poging #3 om de verbinding te herstellen over 1 seconde...");
        QTest::newRow("failed, Dutch")
            << QStringLiteral("failed") << true << QStringLiteral("Fatale fout: Verbinding herstellen mislukt");
        QTest::newRow("info, Dutch") << QStringLiteral("info") << true << QStringLiteral("Informatie: Eventbus blocked");
    }

    void texts()
    {
        QFETCH(QString, event);
        QFETCH(bool, inDutch);
        QFETCH(QString, shown);
        Window window;
        // Set on the overlay and not on the handler: a widget without a locale of its own inherits
        // that of its parent, so this also checks that the language of the window reaches the
        // popups.
        window.overlay.setLocale(QLocale(inDutch ? QStringLiteral("nl_NL") : QStringLiteral("en_US")));
        fire(event);
        QTRY_COMPARE(titlesOf(window.routes()), QStringList { shown });
        const auto* popup = qobject_cast<const ZVPopup*>(window.routes().first()->content());
        const auto* picture = popup->findChild<QLabel*>(QStringLiteral("firewallPicture"));
        // The picture must be there for the firewall error and absent for every other event; its
        // pixmap is checked separately, since a label can exist without a loaded image.
        QCOMPARE(bool(picture), event == QLatin1String("firewall"));
        if (picture)
            QVERIFY(!picture->pixmap().isNull());
        // Of the events in fire() only info passes details, so only its popup may have the block
        // for them.
        QCOMPARE(bool(popup->detailsBlock()), event == QLatin1String("info"));
    }

    // The long press plays fourteen messages two seconds apart and ends green with one popup "TEST: ok". The
    // connection's closing and coming back stay off the bus, and the fatal error is logged by the server.
    void testSequence()
    {
        // Time stands still in this source until the test advances it, so 28 seconds of messages
        // take no real time. It is made the default before the window is built and declared before
        // it, so it also outlives the handler that uses it.
        ZVManualTimerSource timers;
        ZVTimerSource::setDefault(&timers);
        Window window;
        int connected = 0;
        int closed = 0;
        // Counts what would reach other listeners. The sequence is meant to show the connection
        // messages without telling the rest of the program that the connection closed or returned,
        // so both counts have to remain zero.
        bus().WebSocketEventHandling.OnWebSocketConnected(
            this, "connected", [&connected](const WebSocketConnectedEvent&) { ++connected; });
        bus().WebSocketEventHandling.OnWebSocketDisconnected(
            this, "closed", [&closed](const WebSocketDisconnectedEvent&) { ++closed; });
        // The starting count is kept, so the check at the end asks for one more report and not for
        // a fixed total.
        const qsizetype exceptions = m_fixture->server.clientExceptions().size();

        window.handler->_ON_LongPress();
        // Takes a moment counted from the start and not a step: at(12) goes to 12000 ms. The
        // microtasks and Qt events that the timers caused are then run, so the popups are up to
        // date on return.
        const auto at = [&](int seconds) {
            timers.advanceTo(seconds * 1000);
            Microtasks::drain();
            QCoreApplication::processEvents();
        };
        // One second in, nothing has been shown: the first message comes later, within the two
        // seconds between messages.
        at(1);
        QVERIFY(window.routes().isEmpty());
        // Six messages at two seconds each have been played by now, and each has left a popup.
        at(12);
        const QStringList messages { QStringLiteral("Warning: TEST: warning"), QStringLiteral("Error: TEST: error"),
            QStringLiteral("Information: TEST: info"), QStringLiteral("Fatal error: TEST: fatal"),
            QStringLiteral("Error: Access denied"), QStringLiteral("OK: TEST: ok") };
        QCOMPARE(titlesOf(window.routes()), messages);
        // The seventh message opens no popup, so the count is still six.
        at(14);
        QCOMPARE(window.routes().size(), 6);
        // Two more popups by now, about the connection, on top of the six messages.
        at(18);
        QCOMPARE(window.routes().size(), 8);
        QCOMPARE(int(window.handler->severity()), int(ErrorSeverity::error));
        // The connection's own popups give way to one another; the messages stay.
        at(20);
        QCOMPARE(titlesOf(window.routes()),
            messages
                + QStringList { QStringLiteral("The connection is lost: Attempt #1 to reconnect in 5 seconds...") });
        // The failed reconnection has replaced the attempt, and the six messages are still below
        // it.
        at(24);
        QCOMPARE(titlesOf(window.routes()), messages + QStringList { QStringLiteral("Fatal error: Reconnect failed") });
        // The simulated return of the connection closes the last connection popup and sets the
        // severity back to ok.
        at(26);
        QCOMPARE(titlesOf(window.routes()), messages);
        QCOMPARE(int(window.handler->severity()), int(ErrorSeverity::ok));
        // Fourteen messages at two seconds each end here. The final ok adds a seventh popup and
        // leaves the icon green.
        at(28);
        QCOMPARE(titlesOf(window.routes()), messages + QStringList { QStringLiteral("OK: TEST: ok") });
        QCOMPARE(window.handler->icon()->color(), QColor::fromRgba(0xFF198754));
        // No timer may go on after the last message, or the sequence would not have ended.
        QCOMPARE(timers.activeTimerCount(), 0);

        QCOMPARE(connected, 0);
        QCOMPARE(closed, 0);
        QVERIFY(m_fixture->eventBus->isOpen());
        // The report travels to the server, so its arrival is waited for. Exactly one is expected:
        // the errors and warnings of the sequence are not reported, just the fatal one.
        QTRY_COMPARE(m_fixture->server.clientExceptions().size(), exceptions + 1);
        // The two listeners capture local counters by reference, so they are removed before those
        // go out of scope.
        bus()._disconnectNamed(this, "connected");
        bus()._disconnectNamed(this, "closed");
        // The manual source is a local object, so the default must stop pointing to it before the
        // function ends.
        ZVTimerSource::setDefault(nullptr);
    }

    // The end of the server session shows the lost connection with the attempt number and the seconds to the
    // next try, over the message before it.
    void sessionEndShowsReconnectAttempt()
    {
        Window window;
        bus().ErrorEventHandling.FireError(QStringLiteral("before"));
        QTRY_COMPARE(window.routes().size(), 1);
        // The cast reaches the STOMP client below the bus, which needs the fixture's bus to be of
        // that class. Deactivating the client ends a real session, so attempt 1 and the 5 seconds
        // come from the reconnecting itself and not from numbers fired by the test.
        static_cast<VertxEventBusSTOMP*>(m_fixture->eventBus)->stompClient()->deactivate();
        QTRY_COMPARE(titlesOf(window.routes()),
            (QStringList { QStringLiteral("Error: before"),
                QStringLiteral("The connection is lost: Attempt #1 to reconnect in 5 seconds...") }));
        QVERIFY(!window.routes().last()->barrierDismissible());
    }

    // A save the server refuses is told under a title that says so, in the user's language: a reason the server is
    // known to give is translated, a refusal of rights said in general words with the server's own beside it.
    void refusedSaveInTheUserLanguage_data()
    {
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<bool>("inDutch");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("details");
        // In English the server's own words are shown directly, and there is nothing left for the
        // details.
        QTest::newRow("rights") << QStringLiteral("rights") << false
                                << QStringLiteral("Not saved: Only administrators change User records") << QString();
        // In Dutch the refusal of rights is told in general words, and the server's English
        // sentence moves to the details, so nothing it said is lost.
        QTest::newRow("rechten") << QStringLiteral("rights") << true
                                 << QStringLiteral("Niet opgeslagen: U hebt hiervoor niet de rechten.")
                                 << QStringLiteral("Only administrators change User records");
        QTest::newRow("locked") << QStringLiteral("lock") << false << QStringLiteral("Not saved: Locked by Piet Smit")
                                << QString();
        // A known reason is translated around the name in it: "Locked by Piet Smit" becomes
        // "Vergrendeld door Piet Smit", and the details stay empty.
        QTest::newRow("vergrendeld") << QStringLiteral("lock") << true
                                     << QStringLiteral("Niet opgeslagen: Vergrendeld door Piet Smit") << QString();
        QTest::newRow("changed meanwhile, Dutch")
            << QStringLiteral("stale") << true
            << QStringLiteral("Niet opgeslagen: Het record is intussen door iemand anders gewijzigd: open het opnieuw "
                              "om de wijzigingen te zien")
            << QString();
        QTest::newRow("gone, Dutch") << QStringLiteral("gone") << true
                                     << QStringLiteral("Niet opgeslagen: Het record bestaat niet meer") << QString();
    }

    void refusedSaveInTheUserLanguage()
    {
        QFETCH(QString, refusal);
        QFETCH(bool, inDutch);
        QFETCH(QString, shown);
        QFETCH(QString, details);
        // The registry takes ownership and gives back a plain pointer. The language is set here
        // and on the overlay below, which the popup titles follow; the two have to agree for the
        // expected text to be in one language.
        auto* locale = ServiceRegistry::registerSingleton<ZVLocaleModel>(std::make_unique<ZVLocaleModel>(nullptr));
        locale->setLocale(inDutch ? QStringLiteral("nl_NL") : QStringLiteral("en_US"));
        Window window;
        window.overlay.setLocale(QLocale(inDutch ? QStringLiteral("nl_NL") : QStringLiteral("en_US")));
        RecordDatabase& records = m_fixture->server.records();
        JsonObjectV2 person;
        person.put(QStringLiteral("name"), QStringLiteral("Piet Smit"));
        person.put(QStringLiteral("customer"), QStringLiteral("#3:1"));
        // Serves two purposes: it is the record whose change is refused in the rights rows, and
        // the person who holds the lock in the lock rows.
        const JsonObjectV2 holder = records.create(QStringLiteral("User"), person);
        JsonObjectV2 folder;
        folder.put(QStringLiteral("name"), QStringLiteral("Posters"));
        folder.put(QStringLiteral("customer"), QStringLiteral("#3:1"));
        JsonObjectV2 record
            = refusal == QLatin1String("rights") ? holder : records.create(QStringLiteral("Folder"), folder);
        // The refusals are prepared after the record has been read and before it is saved, so the
        // copy in hand no longer fits the server's state. The rights rows need no such step, since
        // the refusal comes from the type of the record.
        const QString rid = record.getString(QStringLiteral("@rid"));
        // The lock is held under the other person's id and another session, so the server cannot
        // take it for the saver's own.
        if (refusal == QLatin1String("lock"))
            records.lock({ rid, QStringLiteral("Folder"), QStringLiteral("#3:1"),
                holder.getString(QStringLiteral("@rid")), QStringLiteral("another-session") });
        else if (refusal == QLatin1String("stale"))
            records.update(rid, JsonObjectV2::fromJsonString(QStringLiteral(R"({"name":"Affiches"})")));
        else if (refusal == QLatin1String("gone"))
            records.remove(rid);
        // Changes the local copy only; the server learns of it through the Save below.
        record.put(QStringLiteral("name"), QStringLiteral("Borden"));

        QFuture<GenericPersisterSaveResult> saved
            = Melvane::_singleton().GenericPersister().Save(GenericPersisterSaveParameters::fromJson(record));
        QVERIFY(settle(saved));
        std::exception_ptr error;
        // waitForFinished() rethrows the exception stored in the future. It is kept as an
        // exception_ptr, the form in which reportFailedSave() takes it.
        try {
            saved.waitForFinished();
        } catch (...) {
            error = std::current_exception();
        }
        // Without an exception the server accepted the save, and the row would have tested
        // nothing.
        QVERIFY(error);
        ZVServerValidation::reportFailedSave(error);
        QTRY_COMPARE(titlesOf(window.routes()), QStringList { shown });
        const auto* popup = qobject_cast<const ZVPopup*>(window.routes().first()->content());
        // The details are optional, and absent ones are compared as an empty string, as the rows
        // give them.
        QCOMPARE(popup->parameters().details.value_or(QString()), details);
    }

    // A check the server refuses in words is told in the user's language, with the server's words as the details.
    void refusedCheckInTheUserLanguage_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("details");
        // The status "denied" leads to the sentence about rights.
        QTest::newRow("rights") << QByteArray(R"({"status":"denied","result":"Only administrators check definitions"})")
                                << QStringLiteral("Fout: U hebt hiervoor niet de rechten.")
                                << QStringLiteral("Only administrators check definitions");
        // A reason without a translation is told in a general Dutch sentence; the server's words
        // remain readable in the details.
        QTest::newRow("a reason not known")
            << QByteArray(R"({"status":"error","result":"Index rebuild running"})")
            << QStringLiteral("Fout: De server kon dit niet uitvoeren.") << QStringLiteral("Index rebuild running");
    }

    void refusedCheckInTheUserLanguage()
    {
        QFETCH(QByteArray, answer);
        QFETCH(QString, shown);
        QFETCH(QString, details);
        auto* locale = ServiceRegistry::registerSingleton<ZVLocaleModel>(std::make_unique<ZVLocaleModel>(nullptr));
        locale->setLocale(QStringLiteral("nl_NL"));
        Window window;
        window.overlay.setLocale(QLocale(QStringLiteral("nl_NL")));
        // Has to be set before the request below goes out, so that the server gives the answer of
        // the row and does not validate the definition itself.
        m_fixture->server.setFixedReply(QStringLiteral("zv.metadata.definition.persister.validate"), answer);
        JsonObjectV2 definition;
        definition.put(QStringLiteral("name"), QStringLiteral("afdeling"));
        QObject context;
        // The first callable tells whether the user reads Dutch; the next test passes its inDutch
        // in the same position. The context object is a local that lives until after the future
        // has finished.
        const QFuture<bool> valid = ZVServerValidation::check(&context,
            Melvane::_singleton().MetadataDefinitionPersister().Validate(
                MetadataDefinitionPersisterValidateParameters(ZVServerValidation::parametersFor(definition))),
            [] { return true; }, {});
        QTRY_VERIFY(valid.isFinished());
        // A refused check ends as false and not as an exception: the user has been told already,
        // so the caller just has to stop.
        QVERIFY(!valid.result());
        QTRY_COMPARE(titlesOf(window.routes()), QStringList { shown });
        const auto* popup = qobject_cast<const ZVPopup*>(window.routes().first()->content());
        QCOMPARE(popup->parameters().details.value_or(QString()), details);
    }

    // A check the connection kept from the server is told as a Save not made when it ran for a Save, and as a failed
    // check when the user asked for the check alone.
    void checkCutOffTitledByItsPurpose_data()
    {
        QTest::addColumn<bool>("forSave");
        QTest::addColumn<bool>("lost");
        QTest::addColumn<bool>("inDutch");
        QTest::addColumn<QString>("shown");
        // The lost rows share this sentence, which leaves the title as the one difference between
        // a check for a Save and a check alone.
        const QString lostText = QStringLiteral("The connection to the server was lost before it answered: the request "
                                                "may or may not have been carried out.");
        QTest::newRow("a Save's check whose answer was lost")
            << true << true << false << QStringLiteral("Not saved: ") + lostText;
        QTest::newRow("a Save's check that could not go out, Dutch")
            << true << false << true
            << QStringLiteral("Niet opgeslagen: De server is niet bereikbaar: er is niets gewijzigd.");
        QTest::newRow("a check alone whose answer was lost")
            << false << true << false << QStringLiteral("Error: ") + lostText;
    }

    void checkCutOffTitledByItsPurpose()
    {
        QFETCH(bool, forSave);
        QFETCH(bool, lost);
        QFETCH(bool, inDutch);
        QFETCH(QString, shown);
        auto* locale = ServiceRegistry::registerSingleton<ZVLocaleModel>(std::make_unique<ZVLocaleModel>(nullptr));
        locale->setLocale(inDutch ? QStringLiteral("nl_NL") : QStringLiteral("en_US"));
        Window window;
        window.overlay.setLocale(QLocale(inDutch ? QStringLiteral("nl_NL") : QStringLiteral("en_US")));
        // An answer made by hand, already failed and finished when checkAnswer() gets it, so the
        // test needs no broken connection. makeLost() stands for a request that went out without
        // an answer coming back, make() for one that was not sent.
        QPromise<void> answer;
        answer.start();
        answer.setException(std::make_exception_ptr(
            ErrorResult::fromJson(lost ? UnreachedReply::makeLost(QStringLiteral("Connection closed"))
                                       : UnreachedReply::make(QStringLiteral("Not sent")))));
        answer.finish();
        QObject context;
        // The last argument says that the user asked for the check alone, hence the negation: for
        // a Save it is false and the title reads "Not saved", otherwise it is true and the title
        // is the plain "Error".
        const QFuture<bool> valid = ZVServerValidation::checkAnswer(
            &context, answer.future(), [inDutch] { return inDutch; }, {}, !forSave);
        QTRY_VERIFY(valid.isFinished());
        QVERIFY(!valid.result());
        QTRY_COMPARE(titlesOf(window.routes()), QStringList { shown });
    }

    // A request whose answer the connection took is told to the user who waits on it, in the action's own words
    // where it has them and in the user's language, as is one that could not go out where the action says so; neither
    // is a fault of the client, so the server gets no report of it. A failure the server answered is reported.
    void lossToldWithoutAReport_data()
    {
        // An empty "told" means that the user gets no message, and an empty "reported" that the
        // server gets no report of the failure.
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("failure");
        QTest::addColumn<bool>("inDutch");
        QTest::addColumn<QString>("told");
        QTest::addColumn<QString>("reported");
        const auto row = [](const char* name, const char* action, const char* failure, bool inDutch,
                             const QString& told, const QString& reported = {}) {
            QTest::newRow(name) << QString::fromLatin1(action) << QString::fromLatin1(failure) << inDutch << told
                                << reported;
        };
        row("a delete given up on", "delete", "given up", false, deleteLost.english);
        row("a delete given up on, Dutch", "delete", "given up", true, deleteLost.dutch);
        row("a save whose answer was lost", "save", "lost", false,
            QStringLiteral("The connection to the server was lost before it answered: the request may or may not have "
                           "been carried out."));
        // The save has no text for a request that could not go out, so this case is passed over in
        // silence.
        row("a save that could not go out", "save", "unreached", false, QString());
        row("an order that could not go out, Dutch", "order", "unreached", true,
            QStringLiteral("De server is niet bereikbaar: er is niets gewijzigd."));
        // The server did answer here, so nothing was lost: the user gets no message about a loss,
        // and the server's text is reported.
        row("a delete the server failed", "delete", "failed", false, QString(), QStringLiteral("disk full"));
    }

    void lossToldWithoutAReport()
    {
        QFETCH(QString, action);
        QFETCH(QString, failure);
        QFETCH(bool, inDutch);
        QFETCH(QString, told);
        QFETCH(QString, reported);
        auto* locale = ServiceRegistry::registerSingleton<ZVLocaleModel>(std::make_unique<ZVLocaleModel>(nullptr));
        locale->setLocale(inDutch ? QStringLiteral("nl_NL") : QStringLiteral("en_US"));
        // An absent text and an empty one mean different things. The order sets .unreached to an
        // empty ActionText, which asks for the general sentence, while the save leaves it out and
        // nothing is told. The delete brings its own words for a lost answer.
        const std::map<QString, LossTexts> texts {
            { QStringLiteral("delete"), { .lost = deleteLost } },
            { QStringLiteral("save"), {} },
            { QStringLiteral("order"), { .unreached = ActionText {} } },
        };
        std::exception_ptr error;
        // Giving up on an answer has an exception of its own, but is told in the same words as a
        // lost one.
        if (failure == u"given up")
            error = ZVLostAnswerWatch::givenUp();
        else if (failure == u"lost")
            error = std::make_exception_ptr(
                ErrorResult::fromJson(UnreachedReply::makeLost(QStringLiteral("Connection closed"))));
        else if (failure == u"unreached")
            error = std::make_exception_ptr(ErrorResult::fromJson(UnreachedReply::make(QStringLiteral("Not sent"))));
        else
            error = std::make_exception_ptr(ErrorResult(
                JsonObjectV2::fromJsonString(QStringLiteral(R"({"status":"error","result":"disk full"})"))));

        ZVErrorHandlingMixin::doReportErrorResultOrLoss(error, texts.at(action));
        // A report made is on its way before the one sent after it.
        Microtasks::schedule([this] {
            bus().ErrorEventHandling.FireFatalError(QStringLiteral("after"), QStringLiteral("the report after"));
        });
        // That no report was made cannot be waited for directly. The later fatal error serves as a
        // marker: once its report is at the server, one made before it would be there too, and the
        // counts below can be trusted to be final.
        const auto sentAfter = [this] {
            const QList<TestRequest> all = m_fixture->server.clientExceptions();
            return std::any_of(all.cbegin(), all.cend(),
                [](const TestRequest& request) { return request.body.contains("the report after"); });
        };
        QTRY_VERIFY(sentAfter());
        // One fatal error is the marker alone; two are the failure's own report and then the
        // marker.
        QTRY_COMPARE(m_fixture->fatalErrors.size(), reported.isEmpty() ? 1 : 2);
        QCOMPARE(m_fixture->server.clientExceptions().size(), reported.isEmpty() ? 1 : 2);
        // The order counts as well: a reported failure comes first, otherwise the marker is the
        // first one seen.
        QCOMPARE(m_fixture->fatalErrors.first(), reported.isEmpty() ? QStringLiteral("after") : reported);
        // A failure the user is told of arrives as exactly one error, and one passed over leaves
        // the list empty.
        QCOMPARE(m_fixture->errors, told.isEmpty() ? QStringList() : QStringList { told });
    }

    // Both footer tags are registered, and every edition lists both in its public and its private footer.
    void registeredAndConfigured_data()
    {
        QTest::addColumn<QString>("configuration");
        // The names are those of the configuration files in the resources; a new edition needs its
        // name added here to be checked.
        for (const char* name : { "default_config", "morvelt", "torvin", "vissel", "drumm" })
            QTest::newRow(name) << QString::fromLatin1(name);
    }

    void registeredAndConfigured()
    {
        QFETCH(QString, configuration);
        // Registers the tags before the factory is asked for them, so the test does not depend on
        // another one having run first.
        registerDesktopComponentTags();
        const ZVWidgetFactory factory;
        // Made without a parent, so the unique_ptr is the owner. The cast below shows that the tag
        // gives the right class, while for the notifications it is enough that the tag is known.
        std::unique_ptr<QWidget> handler(factory.create(QStringLiteral("zv-error-handler")));
        QVERIFY(qobject_cast<ZVErrorHandler*>(handler.get()));
        QVERIFY(factory._contains(QStringLiteral("zv-notifications")));

        QFile file(QStringLiteral(":/assets/configuration/desktop/") + configuration + QStringLiteral(".json"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const JsonObjectV2 desktop = JsonObjectV2::fromJsonUtf8(file.readAll());
        // Both sections are checked, since the footer before the login and the one after it come
        // from separate lists. The message of a failing check names the section.
        for (const QString& section : { QStringLiteral("public"), QStringLiteral("private") }) {
            QStringList footer;
            for (const JsonValue& tag : *desktop.getObject(section)[QStringLiteral("footer")].toList())
                footer << tag.toText();
            QVERIFY2(footer.contains(QStringLiteral("zv-error-handler")), qPrintable(section));
            QVERIFY2(footer.contains(QStringLiteral("zv-notifications")), qPrintable(section));
        }
    }
};

QTEST_MAIN(TestZVErrorHandler)
#include "tst_zv_error_handler.moc"
