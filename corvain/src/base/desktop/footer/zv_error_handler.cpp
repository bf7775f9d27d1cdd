/*
 * Turns events of the local bus into popups over the window and into the severity drawn in the
 * footer icon. Apart from _EB_WebSocketConnected, which opens nothing, the _EB_ methods fill a
 * Popup and hand it to show(), which records the severity, opens a route and enters it in
 * m_openPopups. An entry leaves that list when its route reports that it closed, or when
 * _closeConnectionPopups() takes it out. Message texts that come with an event pass through
 * cleaned() first, except those of an ok event.
 */
#include "base/desktop/footer/zv_error_handler.h"

#include "base/desktop/footer/zv_login_gate.h"
#include "core/application/application.h"
#include "core/application/unsaved_work.h"
#include "core/mixins/zv_failure_report.h"
#include "l10n/melvane_text.h"
#include "widgets/zv_modal_route.h"
#include "widgets/zv_popup.h"

#include <pkg_core/extensions/core_functions.h>
#include <pkg_core_vantle/utils/service_registry.h>
#include <pkg_melvane_api/io/local_api_event_bus.h>

#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

Q_LOGGING_CATEGORY(lcZVErrorHandler, "ZVErrorHandler")

namespace {

// Looked up anew at every use and null when no bus is registered, so callers test the result. The
// destructor and the delayed test steps can run when the bus has already gone.
LocalApiEventBus* errorHandlerBus()
{
    return ServiceRegistry::find<LocalApiEventBus>();
}

// The picture under the message of a firewall error, 20 below it.
QWidget* firewallHeader()
{
    // Made without a parent and new for each popup; show() hands it over as the popup's extra
    // widget.
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("firewallHeader"));
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 20, 0, 0);
    auto* picture = new QLabel;
    picture->setObjectName(QStringLiteral("firewallPicture"));
    picture->setPixmap(QPixmap(QStringLiteral(":/assets/images/firewall_blocks_header.png")));
    layout->addWidget(picture);
    return box;
}

} // namespace

// Without a bus the icon is still drawn, but no event reaches it. The title is a callback, so it
// follows the language in force when it is called.
ZVErrorHandler::ZVErrorHandler(const QString& key, QWidget* parent)
    : ZVFooterMessageIcon(
        [this] { return texts().isDutch() ? QStringLiteral("Foutmeldingen") : QStringLiteral("Errors"); }, parent)
{
    setObjectName(key.isEmpty() ? QStringLiteral("errorHandler") : key);
    if (LocalApiEventBus* events = errorHandlerBus()) {
        events->ErrorEventHandling.OnOk(this, &ZVErrorHandler::_EB_Ok);
        events->ErrorEventHandling.OnInfo(this, &ZVErrorHandler::_EB_Info);
        events->ErrorEventHandling.OnWarning(this, &ZVErrorHandler::_EB_Warning);
        events->ErrorEventHandling.OnError(this, &ZVErrorHandler::_EB_Error);
        events->ErrorEventHandling.OnFatalError(this, &ZVErrorHandler::_EB_FatalError);
        events->ErrorEventHandling.OnAccessDeniedError(this, &ZVErrorHandler::_EB_AccessDeniedError);
        events->ErrorEventHandling.OnFirewallError(this, &ZVErrorHandler::_EB_FirewallError);
        events->WebSocketEventHandling.OnWebSocketConnected(this, &ZVErrorHandler::_EB_WebSocketConnected);
        events->WebSocketEventHandling.OnWebSocketReconnectAttempt(
            this, &ZVErrorHandler::_EB_WebSocketReconnectAttempt);
        events->WebSocketEventHandling.OnWebSocketReconnectFailed(this, &ZVErrorHandler::_EB_WebSocketReconnectFailed);
        events->WebSocketEventHandling.OnWebSocketDisconnectedFromAnotherSession(
            this, &ZVErrorHandler::_EB_WebSocketDisconnectedFromAnotherSession);
        events->WebSocketEventHandling.OnWebSocketDisconnectedFromInactiveSession(
            this, &ZVErrorHandler::_EB_WebSocketDisconnectedFromInactiveSession);
    }
    // look() is virtual, and this class's version of it cannot be reached while the base
    // constructor runs. The first drawing with m_severity is therefore done here.
    redraw();
}

ZVErrorHandler::~ZVErrorHandler()
{
    // Open popups stay; they no longer report back.
    LocalApiEventBus* events = errorHandlerBus();
    if (!events)
        return;
    // One line for each of the twelve connections made in the constructor; a handler added there
    // needs its counterpart here.
    events->_disconnect(this, &ZVErrorHandler::_EB_Ok);
    events->_disconnect(this, &ZVErrorHandler::_EB_Info);
    events->_disconnect(this, &ZVErrorHandler::_EB_Warning);
    events->_disconnect(this, &ZVErrorHandler::_EB_Error);
    events->_disconnect(this, &ZVErrorHandler::_EB_FatalError);
    events->_disconnect(this, &ZVErrorHandler::_EB_AccessDeniedError);
    events->_disconnect(this, &ZVErrorHandler::_EB_FirewallError);
    events->_disconnect(this, &ZVErrorHandler::_EB_WebSocketConnected);
    events->_disconnect(this, &ZVErrorHandler::_EB_WebSocketReconnectAttempt);
    events->_disconnect(this, &ZVErrorHandler::_EB_WebSocketReconnectFailed);
    events->_disconnect(this, &ZVErrorHandler::_EB_WebSocketDisconnectedFromAnotherSession);
    events->_disconnect(this, &ZVErrorHandler::_EB_WebSocketDisconnectedFromInactiveSession);
}

QWidget* ZVErrorHandler::create(const QString& key, const std::optional<JsonObjectV2>&)
{
    return fromMap(key);
}

// The result has no parent, so whoever receives it has to place it in a widget or delete it.
ZVErrorHandler* ZVErrorHandler::fromMap(const QString& key)
{
    return new ZVErrorHandler(key);
}

QList<ZVModalRoute*> ZVErrorHandler::openPopups() const
{
    QList<ZVModalRoute*> open;
    for (const OpenPopup& popup : m_openPopups) {
        // The QPointer is tested first because a route can have been deleted while its entry is
        // still in the list.
        if (popup.route && popup.route->isOpen())
            open << popup.route;
    }
    return open;
}

const MelvaneText& ZVErrorHandler::texts() const
{
    return MelvaneText::of(this);
}

// Derived from m_severity alone, which is why code that changes the severity calls redraw()
// afterwards.
ZVFooterMessageIcon::Look ZVErrorHandler::look() const
{
    return { ZVPopup::severityIcon(m_severity), ZVPopup::severityColor(m_severity) };
}

// Removes these two class names wherever they occur, not just at the start, and then trims:
// "java.lang.Exception: Disk full" becomes "Disk full". Other exception names stay in the text.
QString ZVErrorHandler::_doRemoveJavaExceptions(const QString& text)
{
    QString result = text;
    result.remove(QStringLiteral("java.lang.Exception:"));
    result.remove(QStringLiteral("java.lang.AssertionError:"));
    return result.trimmed();
}

QString ZVErrorHandler::_doSimplifyErrorMessage(const QString& text, const MelvaneText& texts)
{
    // All three fragments must be present, in any order. The whole text is then replaced, so the
    // key and record named in it are no longer shown.
    if (text.contains(QStringLiteral("Cannot index record")) && text.contains(QStringLiteral("found duplicated key"))
        && text.contains(QStringLiteral("previously assigned to the record")))
        return texts.isDutch() ? QStringLiteral("Een record met dezelfde naam bestaat al")
                               : QStringLiteral("A record with the same name already exists");
    return text;
}

QString ZVErrorHandler::_doConvertIfJson(const QString& text)
{
    // Both tests come before the parsing, so plain text and malformed JSON come back unchanged.
    // {"message":"Disk full","code":7} gives "Disk full", while {"code":7} has no message and is
    // shown as it is.
    if (!looksLikeJsonObject(text) || !isJsonParsable(text))
        return text;
    const JsonObjectV2 object = JsonObjectV2::fromJsonString(text);
    if (!object.containsKey(QStringLiteral("message")))
        return text;
    return object.getString(QStringLiteral("message"));
}

// The JSON step comes last, so the first two work on the raw text, also inside a JSON object. A
// duplicate key error wrapped in JSON is thus replaced as a whole by the plain sentence, which the
// last step then leaves alone.
QString ZVErrorHandler::cleaned(const QString& text, const MelvaneText& texts)
{
    return _doConvertIfJson(_doSimplifyErrorMessage(_doRemoveJavaExceptions(text), texts));
}

QString ZVErrorHandler::clean(const QString& text) const
{
    return cleaned(text, texts());
}

// The one place where popups are opened. The steps depend on their order: old connection popups
// are closed before the new one is entered in the list, or a popup with both closeFirst and
// aboutConnection would close itself.
void ZVErrorHandler::show(const Popup& popup)
{
    if (popup.closeFirst)
        _closeConnectionPopups();
    // The icon keeps the severity of the latest message, not the gravest: an info after an error
    // turns it back to info, and closing a popup does not change it.
    m_severity = popup.severity;
    redraw();
    // The language is read once per popup and picks one of the two titles; handlers that build
    // their own message text make the same choice before calling.
    const bool dutch = texts().isDutch();
    auto* content = new ZVPopup({ .title = dutch ? popup.titleNl : popup.titleEn,
        .message = popup.message,
        .details = popup.details,
        .severity = popup.severity,
        .extra = popup.firewallHeader ? firewallHeader() : nullptr });
    // The barrier colour is black with alpha 0x80, 128 of 255, so the window behind stays about
    // half visible.
    ZVModalRoute* route = ZVModalRoute::open(
        this, content, { .barrierColor = QColor::fromRgba(0x80000000), .barrierDismissible = popup.barrierDismissible });
    m_openPopups.append({ route, popup.aboutConnection });
    // The captured route is only compared here, never dereferenced. With this handler as the
    // receiver, Qt drops the connection when the handler is destroyed, so a popup that outlives it
    // does not touch m_openPopups.
    connect(route, &ZVModalRoute::closed, this,
        [this, route] { m_openPopups.removeIf([route](const OpenPopup& open) { return open.route == route; }); });
    // What is said during a session goes with it, also once the footer that said it has gone with the session's
    // desktop. A logout gets that far only after the saves it waited for have ended and its question was answered.
    if (LocalApiEventBus* events = errorHandlerBus(); events && ZVLoginGate::isLoggedIn()) {
        // The route is receiver and target at once, and the lambda holds nothing of this handler,
        // so it still works after the handler has gone. A popup opened while nobody is logged in
        // gets no such connection.
        events->UserEventHandling.OnUserLoggedOut(
            route, "closeWithSession", [route](const UserLoggedOutEvent&) { route->dismiss(); });
    }
}

void ZVErrorHandler::_closeConnectionPopups()
{
    // Works from a copy, since dismissing a route can emit closed, whose slot changes
    // m_openPopups; doing that inside a loop over the list would invalidate its iterators. The
    // copy holds QPointers because one dismissal may lead to another route being deleted.
    QList<QPointer<ZVModalRoute>> closing;
    for (const OpenPopup& open : std::as_const(m_openPopups)) {
        if (open.aboutConnection)
            closing << open.route;
    }
    // The entries go before the first dismissal, so code that runs during it no longer finds these
    // popups in openPopups().
    m_openPopups.removeIf([](const OpenPopup& open) { return open.aboutConnection; });
    for (const QPointer<ZVModalRoute>& route : closing) {
        if (route)
            route->dismiss();
    }
}

void ZVErrorHandler::_EB_Ok(const SimpleOkEvent& event)
{
    qCInfo(lcZVErrorHandler) << "_EB_Ok";
    // The values are given by position and follow the field order of Popup: severity, English
    // title, Dutch title, message, details. Swapping the two titles would still compile. The
    // message is shown as received, without cleaning.
    show({ ErrorSeverity::ok, QStringLiteral("OK"), QStringLiteral("OK"), event.message });
}

void ZVErrorHandler::_EB_Info(const SimpleInfoEvent& event)
{
    qCInfo(lcZVErrorHandler) << "_EB_Info";
    show({ ErrorSeverity::info, QStringLiteral("Information"), QStringLiteral("Informatie"), clean(event.message),
        event.details });
}

void ZVErrorHandler::_EB_Warning(const SimpleWarningEvent& event)
{
    qCInfo(lcZVErrorHandler) << "_EB_Warning";
    // Only a message is passed on, so details stays unset for a warning.
    show({ ErrorSeverity::warning, QStringLiteral("Warning"), QStringLiteral("Waarschuwing"), clean(event.message) });
}

void ZVErrorHandler::_EB_Error(const SimpleErrorEvent& event)
{
    qCInfo(lcZVErrorHandler) << "_EB_Error";
    // A report that says what failed keeps its title, already in the user's language.
    if (const auto* titled = dynamic_cast<const TitledErrorEvent*>(&event)) {
        // The same title fills both language fields, so the choice show() makes between them has
        // no effect. Message and details are treated as for an untitled error.
        show({ ErrorSeverity::error, titled->title, titled->title, clean(event.message), event.details });
        return;
    }
    show({ ErrorSeverity::error, QStringLiteral("Error"), QStringLiteral("Fout"), clean(event.message),
        event.details });
}

void ZVErrorHandler::_EB_FatalError(const FatalErrorEvent& event)
{
    qCInfo(lcZVErrorHandler) << "_EB_FatalError";
    show({ ErrorSeverity::error, QStringLiteral("Fatal error"), QStringLiteral("Fatale fout"), clean(event.message),
        event.details });
}

void ZVErrorHandler::_EB_AccessDeniedError(const AccessDeniedErrorEvent&)
{
    qCInfo(lcZVErrorHandler) << "_EB_AccessDeniedError";
    // The event is not read: the text is fixed and chosen by language here, because Popup has two
    // fields for the title but one for the message.
    show({ ErrorSeverity::error, QStringLiteral("Error"), QStringLiteral("Fout"),
        texts().isDutch() ? QStringLiteral("Toegang geweigerd") : QStringLiteral("Access denied") });
}

void ZVErrorHandler::_EB_FirewallError(const FirewallErrorEvent& event)
{
    qCInfo(lcZVErrorHandler) << "_EB_FirewallError";
    // Fields are named here because the flags between details and firewallHeader keep their
    // defaults. Designated initializers must follow the order in which Popup declares them.
    show({ .severity = ErrorSeverity::error,
        .titleEn = QStringLiteral("Firewall error"),
        .titleNl = QStringLiteral("Firewall fout"),
        .message = clean(event.message),
        .details = event.details,
        .firewallHeader = true });
}

void ZVErrorHandler::_EB_WebSocketConnected(const WebSocketConnectedEvent&)
{
    qCInfo(lcZVErrorHandler) << "_EB_WebSocketConnected";
    // Sets the severity directly instead of through show(), as a restored connection resets the
    // icon without a popup. It does so even if the last message was an error unrelated to the
    // connection.
    m_severity = ErrorSeverity::ok;
    redraw();
    _closeConnectionPopups();
}

void ZVErrorHandler::_EB_WebSocketReconnectAttempt(const WebSocketReconnectAttemptEvent& event)
{
    qCInfo(lcZVErrorHandler) << "_EB_WebSocketReconnectAttempt";
    // Each attempt replaces the popup of the one before, so a long outage does not pile them up:
    // attempt 2 with 10 seconds takes the place of attempt 1 with 5. This is the one popup opened
    // with barrierDismissible off.
    show({ .severity = ErrorSeverity::error,
        .titleEn = QStringLiteral("The connection is lost"),
        .titleNl = QStringLiteral("De verbinding is verbroken"),
        .message = texts().webSocketReconnectAttempt(event.reconnectAttemptCount, event.retrySeconds),
        .closeFirst = true,
        .aboutConnection = true,
        .barrierDismissible = false });
}

void ZVErrorHandler::_EB_WebSocketReconnectFailed(const WebSocketReconnectFailedEvent&)
{
    qCInfo(lcZVErrorHandler) << "_EB_WebSocketReconnectFailed";
    // Takes the place of the last attempt's popup. Unlike that one it keeps barrierDismissible at
    // its default, true, as no further attempt popup is expected to replace it.
    show({ .severity = ErrorSeverity::error,
        .titleEn = QStringLiteral("Fatal error"),
        .titleNl = QStringLiteral("Fatale fout"),
        .message
        = texts().isDutch() ? QStringLiteral("Verbinding herstellen mislukt") : QStringLiteral("Reconnect failed"),
        .closeFirst = true,
        .aboutConnection = true });
}

QString ZVErrorHandler::withLostEdits(const QString& reason) const
{
    // Without a registered application, or with nothing lost, the reason comes back unchanged.
    // Otherwise the lost edits follow after a blank line.
    const auto* application = ServiceRegistry::find<Application>();
    const QString lost = application
        ? UnsavedWork::lostWithSession(application->editsLostWithSession(), texts().isDutch())
        : QString();
    return lost.isEmpty() ? reason : reason + QStringLiteral("\n\n") + lost;
}

void ZVErrorHandler::_EB_WebSocketDisconnectedFromAnotherSession(const WebSocketDisconnectedFromAnotherSessionEvent&)
{
    qCInfo(lcZVErrorHandler) << "_EB_WebSocketDisconnectedFromAnotherSession";
    // The reason is chosen by language first and then extended by withLostEdits(), which asks for
    // the same language, so both parts of the message match.
    show({ .severity = ErrorSeverity::error,
        .titleEn = QStringLiteral("The connection is lost"),
        .titleNl = QStringLiteral("De verbinding is verbroken"),
        .message = withLostEdits(texts().isDutch()
                ? QStringLiteral(
                    "De verbinding is verbroken omdat met dit gebruikersaccount opnieuw is ingelogd op een "
                    "andere computer")
                : QStringLiteral("The connection is closed because this user account is used to login on another "
                                 "computer")),
        .aboutConnection = true });
}

void ZVErrorHandler::_EB_WebSocketDisconnectedFromInactiveSession(
    const WebSocketDisconnectedFromInactiveSessionEvent&)
{
    qCInfo(lcZVErrorHandler) << "_EB_WebSocketDisconnectedFromInactiveSession";
    // Differs from the login on another computer only in the reason given; the lost edits are
    // added in the same way.
    show({ .severity = ErrorSeverity::error,
        .titleEn = QStringLiteral("The connection is lost"),
        .titleNl = QStringLiteral("De verbinding is verbroken"),
        .message = withLostEdits(texts().isDutch()
                ? QStringLiteral("De verbinding is verbroken wegens inactiviteit van de gebruiker")
                : QStringLiteral("The connection is closed because of user inactivity")),
        .aboutConnection = true });
}

void ZVErrorHandler::_ON_LongPress()
{
    qCInfo(lcZVErrorHandler) << "_ON_LongPress";
    // Wraps an action in a Step that looks up the bus when it is played, not when the sequence is
    // set up. If the bus has gone by then, the step does nothing.
    const auto fire = [](int seconds, std::function<void(LocalApiEventBus&)> what) {
        return Step(seconds, [what] {
            if (LocalApiEventBus* events = errorHandlerBus())
                what(*events);
        });
    };
    // The sequence runs for 28 seconds, in which the footer can be destroyed. The step at 26 calls
    // this handler directly and so checks the pointer first; the fired steps go through the bus
    // and need no handler. In the reconnect part, the popup of 22 replaces that of 20, the one of
    // 24 replaces that of 22, and 26 closes it and resets the icon.
    QPointer<ZVErrorHandler> self(this);
    playSequence({
        fire(2, [](LocalApiEventBus& b) { b.ErrorEventHandling.FireWarning(QStringLiteral("TEST: warning")); }),
        fire(4, [](LocalApiEventBus& b) { b.ErrorEventHandling.FireError(QStringLiteral("TEST: error")); }),
        fire(6, [](LocalApiEventBus& b) { b.ErrorEventHandling.FireInfo(QStringLiteral("TEST: info")); }),
        fire(8, [](LocalApiEventBus& b) { b.ErrorEventHandling.FireFatalError(QStringLiteral("TEST: fatal")); }),
        fire(10, [](LocalApiEventBus& b) { b.ErrorEventHandling.FireAccessDeniedError(); }),
        fire(12, [](LocalApiEventBus& b) { b.ErrorEventHandling.FireOk(QStringLiteral("TEST: ok")); }),
        // The connection is in fact open: its closing and coming back are played here only, so that the stores
        // and the application keep their server subscriptions. A closed connection shows nothing here.
        Step(14, [] { qCInfo(lcZVErrorHandler) << "test sequence: connection closed"; }),
        fire(16, [](LocalApiEventBus& b) { b.WebSocketEventHandling.FireWebSocketDisconnectedFromAnotherSession(); }),
        fire(18, [](LocalApiEventBus& b) { b.WebSocketEventHandling.FireWebSocketDisconnectedFromInactiveSession(); }),
        fire(20, [](LocalApiEventBus& b) { b.WebSocketEventHandling.FireWebSocketReconnectAttempt(1, 5); }),
        fire(22, [](LocalApiEventBus& b) { b.WebSocketEventHandling.FireWebSocketReconnectAttempt(2, 10); }),
        fire(24, [](LocalApiEventBus& b) { b.WebSocketEventHandling.FireWebSocketReconnectFailed(); }),
        Step(26,
            [self] {
                if (self)
                    self->_EB_WebSocketConnected(WebSocketConnectedEvent());
            }),
        fire(28, [](LocalApiEventBus& b) { b.ErrorEventHandling.FireOk(QStringLiteral("TEST: ok")); }),
    });
}
