/*
 * Carries the event bus over a STOMP client on a WebSocket and falls back to REST when a
 * connection fails before its first session. _connect() builds the client and ties its signals to
 * the _ON_ handlers, _send() turns envelopes into subscriptions, requests and sends, and incoming
 * frames pass through deliver() to the base class. m_sessionEstablished decides what a WebSocket
 * error means: wait for the client to reconnect, or switch to REST. transportChanged tells
 * listeners to ask isTransportConnected() again.
 */
#include "pkg_melvane_api/io/vertx_event_bus_stomp.h"

#include "pkg_core/extensions/log_redaction.h"
#include "pkg_core/mixins/zv_tracer_mixin.h"
#include "pkg_core_vantle/utils/service_registry.h"
#include "pkg_melvane_api/io/local_api_event_bus.h"
#include "pkg_melvane_api/l10n/pkg_melvane_api_text.h"
#include "pkg_melvane_api/stubs/i_configuration.h"

#include <QLocale>

#include <memory>
#include <utility>

Q_LOGGING_CATEGORY(lcVertxEventBusSTOMP, "VertxEventBusSTOMP")

VertxEventBusSTOMP::VertxEventBusSTOMP(OneShotTimerFactory timers, QObject* parent)
    : VertxEventBusSTOMP(Timings(), std::move(timers), parent)
{ }

VertxEventBusSTOMP::VertxEventBusSTOMP(Timings timings, OneShotTimerFactory timers, QObject* parent)
    : VertxEventBus(std::move(timers), parent)
    , m_timings(timings)
{ }

VertxEventBusSTOMP::~VertxEventBusSTOMP() = default;

JsonObjectV2 VertxEventBusSTOMP::_frameToJson(const StompFrame& frame)
{
    JsonObjectV2 headers;
    for (const auto& [key, value] : frame.headers) {
        const QString name = QString::fromUtf8(key);
        // STOMP lets a header repeat and the first one counts: of foo:1 and foo:2 the JSON keeps
        // "1".
        if (!headers.containsKey(name))
            headers.put(name, QString::fromUtf8(value));
    }
    JsonObjectV2 json;
    json.put(QStringLiteral("body"), QString::fromUtf8(frame.body));
    json.put(QStringLiteral("command"), QString::fromLatin1(frame.command));
    json.put(QStringLiteral("headers"), JsonValue(headers));
    return json;
}

QString VertxEventBusSTOMP::webSocketUrl(const QString& url)
{
    const qsizetype colon = url.indexOf(QLatin1Char(':'));
    // Tested before "http", which is a prefix of it too; the other order would turn https into
    // plain ws.
    if (url.startsWith(QLatin1String("https"), Qt::CaseInsensitive))
        return QStringLiteral("wss") + url.mid(colon);
    if (url.startsWith(QLatin1String("http"), Qt::CaseInsensitive))
        return QStringLiteral("ws") + url.mid(colon);
    return url;
}

QString VertxEventBusSTOMP::firewallText(const QString& errorText)
{
    QString text = errorText;
    const qsizetype question = text.indexOf(QLatin1Char('?'));
    const qsizetype hash = text.indexOf(QLatin1Char('#'));
    if (question >= 0 && hash >= 0) {
        if (hash > question)
            text.remove(question, hash - question + 1);
    }
    // Searched after the removal, so a ": " inside the removed part cannot be the place of the
    // cut. The colon of a port has no space behind it and does not match.
    const qsizetype colon = text.indexOf(QStringLiteral(": "));
    if (colon >= 0)
        text = text.mid(colon + 2);
    return text;
}

QString VertxEventBusSTOMP::redacted(const QString& text) const
{
    return redactSecret(text, sessionId().value_or(QString()));
}

// The reference is to storage shared by all buses of the thread. It holds until a call for another
// session rebuilds the list, so copy it to keep or extend it.
const StompFrame::Headers& VertxEventBusSTOMP::headers() const
{
    // Every frame of a session carries the same two; they are made once per session, not per frame.
    struct Made
    {
        QString session;
        StompFrame::Headers headers;
    };
    thread_local Made made;
    const QString session = sessionId().value_or(QString());
    // The empty check makes the first call build the list even without a session, when both
    // session strings are equal.
    if (made.headers.isEmpty() || made.session != session) {
        made.session = session;
        made.headers = { { QByteArrayLiteral("proto"), QByteArrayLiteral("stomp") },
            { QByteArrayLiteral("sessionId"), made.session.toUtf8() } };
    }
    return made.headers;
}

void VertxEventBusSTOMP::_connect(const QString& url)
{
    // The client of an earlier connection is stopped first, so that it cannot reconnect behind the new one.
    if (StompClient* previous = std::exchange(m_stompClient, nullptr)) {
        // Cut off before deactivate(), so that the old client's closing signals do not reach the
        // handlers and get taken for the new connection's. deleteLater() leaves it alive in case
        // one of its own signals is still running.
        previous->QObject::disconnect(this);
        previous->deactivate();
        previous->deleteLater();
    }
    // Each new connection has to prove itself again: until _ON_Connect() runs, a WebSocket error
    // leads to REST.
    m_sessionEstablished = false;
    StompConfig config;
    config.url = webSocketUrl(url);
    const QByteArray session = sessionId().value_or(QString()).toUtf8();
    config.connectHeaders = { { "sessionId", session } };
    config.handshakeHeaders = config.connectHeaders;
    config.reconnectDelayMs = m_timings.reconnectDelayMs;
    config.heartbeatIncomingMs = m_timings.heartbeatMs;
    config.heartbeatOutgoingMs = m_timings.heartbeatMs;
    config.connectionTimeoutMs = m_timings.connectionTimeoutMs;
    config.maxIncomingMessageBytes = maxIncomingMessageBytes;

    m_stompClient = new StompClient(config, this);
    QObject::connect(m_stompClient, &StompClient::stompConnected, this, &VertxEventBusSTOMP::_ON_Connect);
    QObject::connect(m_stompClient, &StompClient::stompDisconnected, this, &VertxEventBusSTOMP::_ON_Disconnect);
    QObject::connect(m_stompClient, &StompClient::stompError, this, &VertxEventBusSTOMP::_ON_StompError);
    QObject::connect(m_stompClient, &StompClient::unhandledFrame, this, &VertxEventBusSTOMP::_ON_UnhandledFrame);
    QObject::connect(m_stompClient, &StompClient::unhandledReceipt, this, &VertxEventBusSTOMP::_ON_UnhandledReceipt);
    QObject::connect(m_stompClient, &StompClient::webSocketError, this, &VertxEventBusSTOMP::_ON_WebSocketError);
    QObject::connect(m_stompClient, &StompClient::webSocketClosed, this, &VertxEventBusSTOMP::_ON_WebSocketDone);
    // The client's debug text can hold the session id, which is among the headers given to it
    // above.
    QObject::connect(m_stompClient, &StompClient::debugMessage, this,
        [this](const QString& text) { qCDebug(lcVertxEventBusSTOMP).noquote() << redacted(text); });
    // Started last, with every handler attached, so no early signal is missed.
    m_stompClient->activate();
}

// Runs for the first session and again after each reconnect. The flags are set and the old state
// cleared before transportChanged, so a receiver that sends at once finds the bus open and its new
// entries are not swept away by the clear.
void VertxEventBusSTOMP::_ON_Connect(const StompFrame&)
{
    ZVTracerMixin::trace(lcVertxEventBusSTOMP());
    m_isOpen = true;
    m_sessionEstablished = true;
    // What was out on the lost session failed with it; the clear cancels nothing.
    clearAfterLostSession();
    Q_EMIT transportChanged();
}

// isOpen() alone is not enough: it can stay true while the STOMP client is between two WebSockets.
// In REST mode there is no socket to ask, and the result of the latest reported exchange stands in
// for it.
bool VertxEventBusSTOMP::isTransportConnected() const
{
    if (restMode())
        return isOpen() && m_restReachable;
    return isOpen() && !m_keepDisconnected && m_stompClient && m_stompClient->connected();
}

void VertxEventBusSTOMP::restAnswered(bool reached)
{
    // Signals only a change: starting from true, the results true, false, false give one signal,
    // at the first false.
    if (std::exchange(m_restReachable, reached) != reached)
        Q_EMIT transportChanged();
}

// A null bus cannot send. A bus of another kind has no separate transport state here, so being
// open is enough.
bool VertxEventBusSTOMP::canSend(const VertxEventBus* bus)
{
    if (const auto* stomp = qobject_cast<const VertxEventBusSTOMP*>(bus))
        return stomp->isTransportConnected();
    return bus && bus->isOpen();
}

// The address is the one subscribed under, chosen by the caller and not read from the frame. An
// empty body is parsed as an empty object.
void VertxEventBusSTOMP::deliver(const StompFrame& frame, const QString& address)
{
    _ON_Message(address,
        JsonObjectV2::fromJsonUtf8(frame.body.isEmpty() ? QByteArrayView("{}") : QByteArrayView(frame.body)));
}

// True means the envelope was handed to the STOMP client, not that the server has it. False means
// there was no live session and nothing was queued here.
bool VertxEventBusSTOMP::_send(const VertxEnvelope& envelope)
{
    if (!m_stompClient || !isOpen() || !m_stompClient->connected())
        return false;
    const QString& type = envelope.type;
    const QString& address = envelope.address;
    if (type == QLatin1String("register")) {
        // Registering an address twice replaces its subscription. Without this the old one would
        // go on delivering, and its unsubscribe function would be lost when the map entry is
        // overwritten.
        if (const auto previous = m_subscriptions.take(address))
            previous();
        // A message goes to the handlers of the address it was subscribed under, and only when it names that
        // address: a server that labels a message for another address reaches none of that address's handlers.
        m_subscriptions.insert(address,
            m_stompClient->subscribe(
                address, headers(), [this, address, wanted = address.toUtf8()](const StompFrame& frame) {
                    const QByteArray destination = frame.header("destination");
                    if (destination != wanted) {
                        qCWarning(lcVertxEventBusSTOMP).noquote() << "A message for " + QString::fromUtf8(destination)
                                + " came on the subscription of " + address + "; it is dropped";
                        return;
                    }
                    deliver(frame, address);
                }));
        return true;
    }
    if (type == QLatin1String("unregister")) {
        // An address that is not subscribed yields an empty function; that still counts as sent.
        if (const auto unsubscribe = m_subscriptions.take(address))
            unsubscribe();
        return true;
    }
    const QString replyAddress = envelope.replyAddress.value_or(QString());
    QByteArray replyDestination;
    // "/toStomp/" is 9 bytes long; reply address "r1" gives "/toStomp/r1". The size is only a
    // hint, as UTF-8 may need more bytes than the string has characters.
    replyDestination.reserve(9 + replyAddress.size());
    replyDestination += "/toStomp/";
    replyDestination += replyAddress.toUtf8();
    const QByteArray body = envelope.bodyUtf8 ? *envelope.bodyUtf8 : QByteArray("{}");
    if (!replyAddress.isEmpty() && type == QLatin1String("send") && isPendingReply(replyAddress)) {
        // The reply subscription and the request travel in one WebSocket message; the subscription ends with the
        // reply.
        m_stompClient->request(address, body, headers(), replyDestination,
            [this, replyAddress](const StompFrame& frame) { deliver(frame, replyAddress); });
        return true;
    }
    // A copy, since the list from headers() is shared with later frames; the reply address belongs
    // to this one alone.
    StompFrame::Headers sendHeaders;
    sendHeaders.reserve(headers().size() + 1);
    sendHeaders.append(headers());
    sendHeaders.append({ QByteArrayLiteral("reply-address"), replyDestination });
    m_stompClient->send(address, body, sendHeaders);
    return true;
}

void VertxEventBusSTOMP::_ON_Disconnect(const StompFrame& frame)
{
    ZVTracerMixin::trace(lcVertxEventBusSTOMP(), redacted(frame.toString()));
    _ON_Close();
}

// m_isOpen is left as it is, so isTransportConnected() turns false through the client's own state
// and can recover with it.
void VertxEventBusSTOMP::_ON_WebSocketDone()
{
    ZVTracerMixin::trace(lcVertxEventBusSTOMP());
    // The STOMP client reopens by itself; until then nothing can be sent.
    Q_EMIT transportChanged();
}

void VertxEventBusSTOMP::_ON_WebSocketError(const QString& errorText)
{
    const QString safeText = redacted(errorText);
    ZVTracerMixin::trace(lcVertxEventBusSTOMP(), safeText);
    // The server was reached over this WebSocket before: it is away for now (restarted, or the network is down), and
    // the STOMP client tries again by itself.
    if (m_sessionEstablished) {
        Q_EMIT transportChanged();
        return;
    }
    // Read before disconnect(), so that the new connection gets the same session whatever the
    // disconnect does to it.
    const QString session = sessionId().value_or(QString());
    disconnect();
    // Set between disconnect() and connect(), so that the new connection starts with REST already
    // chosen.
    if (IConfiguration* configuration = ServiceRegistry::find<IConfiguration>())
        configuration->setUseRestForSocket(true);
    connect(session);
    Q_EMIT transportChanged();
    // The callback captures the redacted text and not the bus, so it can run after this object is
    // gone.
    timers()(m_timings.firewallMessageDelayMs, [safeText] {
        // In the language the user reads now: the default locale follows the one chosen.
        const QLocale now;
        // Owns the freshly loaded texts until the message is fired; for an unsupported locale the
        // registered texts are used.
        const std::unique_ptr<PkgMelvaneApiText> current
            = PkgMelvaneApiTextDelegate::isSupported(now) ? PkgMelvaneApiTextDelegate::load(now) : nullptr;
        const PkgMelvaneApiText* texts = current ? current.get() : ServiceRegistry::find<PkgMelvaneApiText>();
        LocalApiEventBus* bus = ServiceRegistry::find<LocalApiEventBus>();
        if (texts && bus)
            bus->ErrorEventHandling.FireFirewallError(texts->firewallBlockedText(firewallText(safeText)));
    });
}

void VertxEventBusSTOMP::_ON_StompError(const StompFrame& frame)
{
    ZVTracerMixin::trace(lcVertxEventBusSTOMP(), redactForLog(_frameToJson(frame).toString(2), 2000));
}

void VertxEventBusSTOMP::_ON_UnhandledFrame(const StompFrame& frame)
{
    ZVTracerMixin::trace(lcVertxEventBusSTOMP(), redactForLog(frame.toString(), 2000));
}

void VertxEventBusSTOMP::_ON_UnhandledReceipt(const StompFrame& frame)
{
    ZVTracerMixin::trace(lcVertxEventBusSTOMP(), redactForLog(frame.toString(), 2000));
}

void VertxEventBusSTOMP::doClear()
{
    VertxEventBus::doClear();
    // The map is emptied before the calls, so an unsubscribe that leads back here finds nothing to
    // end twice and cannot disturb the loop.
    const auto subscriptions = std::exchange(m_subscriptions, {});
    for (const auto& unsubscribe : subscriptions)
        unsubscribe();
}

// The connection is tested before deactivate(), which may change the answer. With a live session
// this method leaves m_isOpen alone, and _ON_Disconnect() finishes the close.
void VertxEventBusSTOMP::disconnect()
{
    VertxEventBus::disconnect();
    // Without a STOMP session no receipt will close the bus: it is closed now.
    if (!m_stompClient || !m_stompClient->connected())
        m_isOpen = false;
    if (m_stompClient)
        m_stompClient->deactivate();
    Q_EMIT transportChanged();
}
