/*
 * Lets parts of the application tell each other about errors, the login state and the WebSocket.
 * The handling classes are thin: a Fire method wraps its arguments in an event object and hands it
 * to m_bus, and the macro lines further down give the listening side. Fatal and firewall errors
 * take a longer path, as their texts are made harmless as markup and reported to the server before
 * the event is fired. LocalApiEventBus keeps the listeners in m_internalEventBus and ends them by
 * key or by owner.
 */
#include "pkg_melvane_api/io/local_api_event_bus.h"

#include "pkg_core_vantle/utils/service_registry.h"
#include "pkg_melvane_api/api/system_routines.h"
#include "pkg_melvane_api/models/zv_api_user_model.h"

Q_LOGGING_CATEGORY(lcLocalEventBus, "LocalEventBus")

namespace {

// Missing details become a fixed word; details that are present but empty stay empty. A newline is
// added in both cases.
QString detailsText(const std::optional<QString>& details)
{
    return details.value_or(QStringLiteral("Vantle")) + QLatin1Char('\n');
}

// The server's log hears of the error first; by REST, not waited for, also before login.
void reportToServer(const QString& safeDetails)
{
    // Before login there may be no user; both ids then go out as empty strings.
    const ZVApiUserModel* user = ServiceRegistry::find<ZVApiUserModel>();
    SystemRoutinesLogClientExceptionParameters parameters;
    parameters.user(user ? user->userId() : QString());
    parameters.customer(user ? user->customerId() : QString());
    parameters.message(safeDetails);
    // A std::exception thrown while sending ends here, so that the caller still goes on to fire
    // its event. The outcome of the future is not looked at.
    try {
        (void)_SystemRoutines::_singleton().LogClientException(parameters);
    } catch (const std::exception& error) {
        qCWarning(lcLocalEventBus) << "The error report was not sent:" << error.what();
    }
}

} // namespace

// The message goes into the event unchanged; among the Fire methods only those for fatal and
// firewall errors pass it through _safeString().
void ErrorEventHandling::FireOk(const QString& message)
{
    m_bus->fire(SimpleOkEvent(message));
}

void ErrorEventHandling::FireInfo(const QString& message, const std::optional<QString>& details)
{
    m_bus->fire(SimpleInfoEvent(message, details));
}

void ErrorEventHandling::FireWarning(const QString& message)
{
    m_bus->fire(SimpleWarningEvent(message));
}

// Unlike FireFatalError(), this sends no report to the server, and missing details reach the
// listeners as missing.
void ErrorEventHandling::FireError(const QString& message, const std::optional<QString>& details)
{
    m_bus->fire(SimpleErrorEvent(message, details));
}

void ErrorEventHandling::FireFatalError(const QString& message, const std::optional<QString>& details)
{
    // Made once, so that the server's log and the listeners get the same text: details "a<b>"
    // become "a«b»" and a newline for both. The message itself goes only to the listeners.
    const QString safeDetails = LocalApiEventBus::_safeString(detailsText(details));
    reportToServer(safeDetails);
    m_bus->fire(FatalErrorEvent(LocalApiEventBus::_safeString(message), safeDetails));
}

void ErrorEventHandling::FireFirewallError(const QString& message)
{
    // The caller can't give details, so the report holds just the default text and the ids.
    const QString safeDetails = LocalApiEventBus::_safeString(detailsText(std::nullopt));
    reportToServer(safeDetails);
    m_bus->fire(FirewallErrorEvent(LocalApiEventBus::_safeString(message), safeDetails));
}

void ErrorEventHandling::FireAccessDeniedError()
{
    m_bus->fire(AccessDeniedErrorEvent());
}

void UserEventHandling::FireUserLoggedIn()
{
    m_bus->fire(UserLoggedInEvent());
}

void UserEventHandling::FireUserLoggedOut()
{
    m_bus->fire(UserLoggedOutEvent());
}

void UserEventHandling::FireUserChanged()
{
    m_bus->fire(UserChangedEvent());
}

// One event type serves both states, so a listener has to look at the flag.
void VertxEventBusWaitingEventHandling::FireVertxEventBusWaiting(bool waiting)
{
    m_bus->fire(VertxEventBusWaitingEvent(waiting));
}

void WebSocketEventHandling::FireWebSocketConnected()
{
    m_bus->fire(WebSocketConnectedEvent());
}

void WebSocketEventHandling::FireWebSocketDisconnected()
{
    m_bus->fire(WebSocketDisconnectedEvent());
}

void WebSocketEventHandling::FireWebSocketDisconnectedFromInactiveSession()
{
    m_bus->fire(WebSocketDisconnectedFromInactiveSessionEvent());
}

void WebSocketEventHandling::FireWebSocketDisconnectedFromAnotherSession()
{
    m_bus->fire(WebSocketDisconnectedFromAnotherSessionEvent());
}

// Nothing is counted or timed here; the caller supplies both figures.
void WebSocketEventHandling::FireWebSocketReconnectAttempt(int reconnectAttemptCount, int retrySeconds)
{
    m_bus->fire(WebSocketReconnectAttemptEvent(reconnectAttemptCount, retrySeconds));
}

void WebSocketEventHandling::FireWebSocketReconnectFailed()
{
    m_bus->fire(WebSocketReconnectFailedEvent());
}

// Each line pairs the name of an event with its class. The class doesn't always follow from the
// name: Ok goes with SimpleOkEvent, but FatalError with FatalErrorEvent. A new event needs a line
// here besides its Fire method.
LOCAL_API_EVENT_ON_NAMED(ErrorEventHandling, Ok, SimpleOkEvent)
LOCAL_API_EVENT_ON_NAMED(ErrorEventHandling, Info, SimpleInfoEvent)
LOCAL_API_EVENT_ON_NAMED(ErrorEventHandling, Warning, SimpleWarningEvent)
LOCAL_API_EVENT_ON_NAMED(ErrorEventHandling, Error, SimpleErrorEvent)
LOCAL_API_EVENT_ON_NAMED(ErrorEventHandling, FatalError, FatalErrorEvent)
LOCAL_API_EVENT_ON_NAMED(ErrorEventHandling, FirewallError, FirewallErrorEvent)
LOCAL_API_EVENT_ON_NAMED(ErrorEventHandling, AccessDeniedError, AccessDeniedErrorEvent)
LOCAL_API_EVENT_ON_NAMED(UserEventHandling, UserLoggedIn, UserLoggedInEvent)
LOCAL_API_EVENT_ON_NAMED(UserEventHandling, UserLoggedOut, UserLoggedOutEvent)
LOCAL_API_EVENT_ON_NAMED(UserEventHandling, UserChanged, UserChangedEvent)
LOCAL_API_EVENT_ON_NAMED(VertxEventBusWaitingEventHandling, VertxEventBusWaiting, VertxEventBusWaitingEvent)
LOCAL_API_EVENT_ON_NAMED(WebSocketEventHandling, WebSocketConnected, WebSocketConnectedEvent)
LOCAL_API_EVENT_ON_NAMED(WebSocketEventHandling, WebSocketDisconnected, WebSocketDisconnectedEvent)
LOCAL_API_EVENT_ON_NAMED(
    WebSocketEventHandling, WebSocketDisconnectedFromInactiveSession, WebSocketDisconnectedFromInactiveSessionEvent)
LOCAL_API_EVENT_ON_NAMED(
    WebSocketEventHandling, WebSocketDisconnectedFromAnotherSession, WebSocketDisconnectedFromAnotherSessionEvent)
LOCAL_API_EVENT_ON_NAMED(WebSocketEventHandling, WebSocketReconnectAttempt, WebSocketReconnectAttemptEvent)
LOCAL_API_EVENT_ON_NAMED(WebSocketEventHandling, WebSocketReconnectFailed, WebSocketReconnectFailedEvent)

LocalApiEventBus::LocalApiEventBus(QObject* parent)
    : QObject(parent)
{ }

LocalApiEventBus::~LocalApiEventBus() = default;

// Replaces angle brackets with « and », so that a view which accepts rich text finds no tags:
// "<b>" becomes "«b»". Other characters, "&" among them, stay as they are.
QString LocalApiEventBus::_safeString(const QString& text)
{
    QString safe = text;
    safe.replace(QLatin1Char('<'), QChar(0x00AB));
    safe.replace(QLatin1Char('>'), QChar(0x00BB));
    return safe;
}

// Only warns; the listener already stored under the key is neither ended nor replaced here.
void LocalApiEventBus::warnIfListening(const QObject* owner, const HandlerKey& key)
{
    if (m_internalEventBus.isSubscribed(key))
        qCWarning(lcLocalEventBus).noquote() << describe(owner) << "already listens to" << key.toString();
}

// A key without a listener is not an error and is just logged. The count is taken after the
// removal.
void LocalApiEventBus::disconnectKey(const HandlerKey& key)
{
    if (m_internalEventBus.unsubscribe(key))
        qCDebug(lcLocalEventBus).noquote() << "## Cancelling listener for" << key.toString();
    else
        qCDebug(lcLocalEventBus).noquote() << "## No handler stored for" << key.toString();
    qCDebug(lcLocalEventBus).noquote() << "## listener count:" << m_internalEventBus.keyCount();
}

void LocalApiEventBus::_disconnectOwner(const QObject* owner)
{
    // A null owner would end every listener that has none.
    if (!owner)
        return;
    // The number of ended listeners doubles as the condition, so an owner without listeners leaves
    // no log line.
    if (const qsizetype ended = m_internalEventBus.unsubscribeOwner(owner))
        qCDebug(lcLocalEventBus).noquote() << "## Cancelling" << ended << "listeners of" << describe(owner);
}

// Gives the class name, with the object name in parentheses if there is one: "QTimer(retry)" or
// "QTimer". A null owner is allowed and gives "null".
QString LocalApiEventBus::describe(const QObject* owner)
{
    if (!owner)
        return QStringLiteral("null");
    const QString name = owner->objectName();
    return QString::fromLatin1(owner->metaObject()->className())
        + (name.isEmpty() ? QString() : QLatin1Char('(') + name + QLatin1Char(')'));
}
