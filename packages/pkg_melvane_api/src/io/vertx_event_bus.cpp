/*
 * Sends JSON envelopes over a transport and hands incoming messages to the handlers registered for
 * their address, or else to the pending request whose generated reply address matches. A closed
 * connection fails the pending requests and starts reconnect attempts with doubling delays, until
 * one succeeds or the bus gives up. m_keepDisconnected blocks sending and reconnecting until
 * connect() is called again. In REST mode no socket is opened and requests are refused, though
 * connect() still announces a connection. Handlers and event listeners may call back into the bus,
 * so much of the code depends on changing its own state before calling them.
 */
#include "pkg_melvane_api/io/vertx_event_bus.h"

#include "pkg_core/extensions/log_redaction.h"
#include "pkg_core/extensions/string_extension.h"
#include "pkg_core/factories/zv_uuid_factory.h"
#include "pkg_core_vantle/utils/service_registry.h"
#include "pkg_melvane_api/api/result.h"
#include "pkg_melvane_api/exceptions/websocket_frame_too_large_exception.h"
#include "pkg_melvane_api/io/local_api_event_bus.h"
#include "pkg_melvane_api/io/unreached_reply.h"
#include "pkg_melvane_api/models/zv_api_user_model.h"
#include "pkg_melvane_api/stubs/i_configuration.h"

#include <algorithm>

Q_LOGGING_CATEGORY(lcVertxEventBus, "VertxEventBus")

namespace {

LocalApiEventBus* localBus()
{
    return ServiceRegistry::find<LocalApiEventBus>();
}

// Prefers the registered factory and falls back to the shared instance, so an id is available
// without any registration.
QString newUuid()
{
    if (const IUuidFactory* factory = ServiceRegistry::find<ZVUuidFactory>())
        return factory->newUuid();
    return ZVUuidFactory::instance().newUuid();
}

} // namespace

// An empty timer factory selects the one made by qtOneShotTimerFactory().
VertxEventBus::VertxEventBus(OneShotTimerFactory timers, QObject* parent)
    : QObject(parent)
    , m_timers(timers ? std::move(timers) : qtOneShotTimerFactory(this))
{ }

// The waiting timer's callback uses this object, so it must not fire after destruction.
VertxEventBus::~VertxEventBus()
{
    if (m_cancelReconnect)
        m_cancelReconnect();
}

// Looked up on each call, so a changed setting counts at once. Without a configuration the socket
// is used.
bool VertxEventBus::restMode()
{
    const IConfiguration* configuration = ServiceRegistry::find<IConfiguration>();
    return configuration && configuration->useRestForSocket();
}

// In REST mode there is no connection to ask about; a user with a non-blank id counts as open
// instead.
bool VertxEventBus::isOpen() const
{
    if (hasTransportClient() && m_isOpen)
        return true;
    if (!restMode())
        return false;
    const ZVApiUserModel* user = ServiceRegistry::find<ZVApiUserModel>();
    return user && StringExtension::isNotBlank(user->userId());
}

// The common shape of a failure: "status" is "error" and "result" holds the text.
JsonObjectV2 VertxEventBus::failedReply(const QString& text)
{
    JsonObjectV2 reply;
    reply.put(QStringLiteral("status"), QStringLiteral("error"));
    reply.put(QStringLiteral("result"), text);
    return reply;
}

bool VertxEventBus::hasHandlers(const QString& address) const
{
    return std::any_of(
        m_handlers.cbegin(), m_handlers.cend(), [&](const HandlerSet& set) { return set.address == address; });
}

bool VertxEventBus::isPendingReply(const QString& replyAddress) const
{
    // From the newest: the transport asks for the request it is just sending, while thousands may be waiting.
    return std::any_of(m_replyHandlers.crbegin(), m_replyHandlers.crend(),
        [&](const PendingReply& entry) { return entry.replyAddress == replyAddress; });
}

// Starts afresh, also after disconnect(), by clearing m_keepDisconnected and the counters. An
// empty filter leaves the one set before in place.
void VertxEventBus::connect(const QString& sessionId, std::function<void(const QStringList&)> filter)
{
    m_sessionId = sessionId;
    m_keepDisconnected = false;
    m_reconnectAttemptCount = 0;
    m_sessionCount = 0;
    if (filter)
        m_filter = std::move(filter);
    if (!restMode()) {
        // 5 is the delay in seconds before the first reconnect, should this attempt be closed.
        _initWebSocket(5);
        return;
    }
    qCInfo(lcVertxEventBus) << "**************************************";
    qCInfo(lcVertxEventBus) << "**          USING REST API          **";
    qCInfo(lcVertxEventBus) << "** websocket connection is disabled **";
    qCInfo(lcVertxEventBus) << "**************************************";
    // Listeners get the same connected event as with a socket.
    if (LocalApiEventBus* bus = localBus())
        bus->WebSocketEventHandling.FireWebSocketConnected();
}

// retrySeconds is not waited here: it is stored for scheduleReconnect(), which uses it if this
// attempt closes.
void VertxEventBus::_initWebSocket(int retrySeconds)
{
    m_retrySeconds = retrySeconds;
    // A disconnect may have come while the reconnect timer was waiting.
    if (m_keepDisconnected)
        return;
    const IConfiguration* configuration = ServiceRegistry::find<IConfiguration>();
    const QString url = configuration ? configuration->socketUrl() : QString();
    // Runs for each attempt, reconnects included.
    if (m_filter) {
        m_filter({ QStringLiteral("websocket"), QStringLiteral("xhr-streaming"), QStringLiteral("xhr-polling"),
            QStringLiteral("jsonp-polling"), QStringLiteral("xdr-streaming"), QStringLiteral("iframe-eventsource"),
            QStringLiteral("iframe-htmlfile"), QStringLiteral("xdr-polling"), QStringLiteral("iframe-xhr-polling") });
    }
    _connect(url);
}

bool VertxEventBus::send(const QString& address, const JsonObjectV2& body, ReplyHandler replyHandler)
{
    return sendOrPublish(QStringLiteral("send"), address, body, std::move(replyHandler));
}

bool VertxEventBus::publish(const JsonObjectV2& body, ReplyHandler replyHandler)
{
    return sendOrPublish(QStringLiteral("publish"), QString::fromLatin1(publishAddress), body, std::move(replyHandler));
}

// Returns false if nothing was sent; the handler is then dropped without being called. An envelope
// over the size limit throws instead.
bool VertxEventBus::sendOrPublish(
    const QString& type, const QString& address, const JsonObjectV2& body, ReplyHandler handler)
{
    // REST mode needs its own test, as isOpen() can be true there.
    if (!isOpen() || m_keepDisconnected || restMode())
        return false;
    VertxEnvelope envelope { type, address, body.toUtf8(), std::nullopt };
    // Only a "send" enters its handler as a pending request. A "publish" given one carries a reply
    // address, but the handler is not kept.
    const bool pending = handler && type == QLatin1String("send");
    if (handler) {
        envelope.replyAddress = newUuid();
        // Entered before sending: the transport subscribes to the reply address of a pending request.
        if (pending)
            m_replyHandlers.push_back({ *envelope.replyAddress, address, std::move(handler) });
    }
    // Takes back the entry pushed above. This relies on it still being the newest, so sending must
    // not enter another request.
    const auto forget = [&] {
        if (pending)
            m_replyHandlers.pop_back();
    };
    bool carried = false;
    try {
        carried = _sendString(envelope);
    } catch (...) {
        // An envelope that was never sent leaves no pending request behind (it would keep the busy state).
        forget();
        throw;
    }
    if (!carried) {
        forget();
        return false;
    }
    // The waiting event fires only when the first request starts to wait; further ones change
    // nothing until the list is empty again.
    if (pending && m_replyHandlers.size() == 1) {
        if (LocalApiEventBus* bus = localBus())
            bus->VertxEventBusWaitingEventHandling.FireVertxEventBusWaiting(true);
    }
    return true;
}

QString VertxEventBus::envelopeText(const VertxEnvelope& envelope) const
{
    // The members in their order, each value written by the compact writer: the same text as the whole envelope
    // written as one object, without a map made for it.
    const auto json = [](const QString& value) { return JsonObjectV2(JsonValue(value)).toString(); };
    QString text
        = QStringLiteral("{\"type\":") + json(envelope.type) + QStringLiteral(",\"address\":") + json(envelope.address);
    // The body is JSON already and goes in without quotes. sessionId is written even when unset: a
    // register command for address "a" gives {"type":"register","address":"a","sessionId":null}.
    if (envelope.bodyUtf8)
        text += QStringLiteral(",\"body\":") + QString::fromUtf8(*envelope.bodyUtf8);
    text += QStringLiteral(",\"sessionId\":") + (m_sessionId ? json(*m_sessionId) : QStringLiteral("null"));
    if (envelope.replyAddress)
        text += QStringLiteral(",\"replyAddress\":") + json(*envelope.replyAddress);
    text += QLatin1Char('}');
    return text;
}

bool VertxEventBus::_sendString(const VertxEnvelope& envelope)
{
    // A text unit takes at most six once quoted (\u001f), and a UTF-8 body has at least as many bytes as UTF-16
    // units: only an envelope that may be over the limit is written out to be measured.
    const qsizetype quoted = envelope.type.size() + envelope.address.size() + (m_sessionId ? m_sessionId->size() : 0)
        + (envelope.replyAddress ? envelope.replyAddress->size() : 0);
    // The member names, punctuation and quotes take at most 65 characters, which the 80 covers.
    // With a type of 4, an address of 10 and two ids of 36 units, quoted is 86 and the bound 80 +
    // 516 = 596 plus the body.
    const qsizetype bound = 80 + 6 * quoted + (envelope.bodyUtf8 ? envelope.bodyUtf8->size() : 0);
    if (bound > maxEnvelopeLength) {
        const qsizetype length = envelopeText(envelope).size();
        if (length > maxEnvelopeLength) {
            throw WebsocketFrameTooLargeException(
                QStringLiteral("Message is %1 bytes. Max length is %2.").arg(length).arg(maxEnvelopeLength));
        }
    }
    return _send(envelope);
}

// Silently does nothing while the bus is closed; registerHandler() still keeps its handler in that
// case.
void VertxEventBus::sendCommand(const QString& type, const QString& address)
{
    if (!isOpen() || m_keepDisconnected)
        return;
    _sendString({ type, address, std::nullopt, std::nullopt });
}

// The first handler of an address sends "register"; later ones share that registration.
void VertxEventBus::registerHandler(const QString& address, const VertxHandler& handler)
{
    const auto set = std::find_if(
        m_handlers.begin(), m_handlers.end(), [&](const HandlerSet& entry) { return entry.address == address; });
    if (set == m_handlers.end()) {
        m_handlers.push_back({ address, { handler } });
        sendCommand(QStringLiteral("register"), address);
        return;
    }
    // Handlers are compared by pointer, so adding the same one twice does not make it run twice.
    if (std::find(set->handlers.cbegin(), set->handlers.cend(), handler) != set->handlers.cend()) {
        qCInfo(lcVertxEventBus).noquote()
            << "vertx_event_bus Handler " << QStringLiteral("0x%1").arg(quintptr(handler.get()), 0, 16)
            << " already attached";
        return;
    }
    set->handlers.push_back(handler);
}

void VertxEventBus::unregisterHandler(const QString& address, const VertxHandler& handler)
{
    const auto set = std::find_if(
        m_handlers.begin(), m_handlers.end(), [&](const HandlerSet& entry) { return entry.address == address; });
    if (set == m_handlers.end())
        return;
    std::erase(set->handlers, handler);
    // Only the last handler to leave ends the registration. The entry is gone before the command
    // is sent.
    if (set->handlers.empty()) {
        m_handlers.erase(set);
        sendCommand(QStringLiteral("unregister"), address);
    }
}

// The first factory for an address stays; later ones are ignored.
void VertxEventBus::registerPojoFactory(const QString& address, PojoFactory factory)
{
    const bool known = std::any_of(
        m_pojoFactories.cbegin(), m_pojoFactories.cend(), [&](const auto& entry) { return entry.first == address; });
    if (!known)
        m_pojoFactories.emplace_back(address, std::move(factory));
}

// Tries the full address, then once more without its last part: "a.b.c" falls back to "a.b" but
// not to "a". The pointer leads into m_pojoFactories and is valid only until that list changes.
const PojoFactory* VertxEventBus::factoryFor(const QString& address) const
{
    const auto find = [this](const QString& key) -> const PojoFactory* {
        for (const auto& [entryAddress, factory] : m_pojoFactories) {
            if (entryAddress == key)
                return &factory;
        }
        return nullptr;
    };
    if (const PojoFactory* factory = find(address))
        return factory;
    const qsizetype dot = address.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? nullptr : find(address.left(dot));
}

void VertxEventBus::_ON_Message(const JsonObjectV2& message)
{
    if (restMode())
        return;
    JsonObjectV2 body;
    // The body may come as an object or as JSON text; anything else leaves it empty.
    const JsonValue rawBody = message[QStringLiteral("body")];
    if (rawBody.isString())
        body = JsonObjectV2::fromJsonString(rawBody.toText());
    else if (rawBody.isMapLike())
        body = rawBody.toObject();
    QString replyAddress = message.getString(QStringLiteral("replyAddress"));
    // "sender" is used only when the replyAddress key is absent; a blank replyAddress still wins.
    if (!message.containsKey(QStringLiteral("replyAddress")))
        replyAddress = message.getString(QStringLiteral("sender"));
    _ON_Message(message.getString(QStringLiteral("address")), body, replyAddress);
}

// Registered handlers come first; pending requests are searched only when the address has none.
void VertxEventBus::_ON_Message(const QString& address, const JsonObjectV2& body, const QString& replyAddress)
{
    if (restMode())
        return;
    VertxReply reply;
    // Without a reply address, reply stays empty. Registered handlers then get a function that
    // does nothing, while a pending request's handler gets the empty one and must test it before
    // calling.
    if (StringExtension::isNotBlank(replyAddress)) {
        reply = VertxReply([this, replyAddress](const JsonObjectV2& replyBody, ReplyHandler handler) {
            send(replyAddress, replyBody, std::move(handler));
        });
    }

    const auto set = std::find_if(
        m_handlers.cbegin(), m_handlers.cend(), [&](const HandlerSet& entry) { return entry.address == address; });
    if (set != m_handlers.cend()) {
        // Handlers and factory are copied because a handler may register or unregister, which
        // would invalidate references into the lists.
        const std::vector<VertxHandler> handlers = set->handlers;
        const PojoFactory* factory = factoryFor(address);
        const PojoFactory factoryCopy = factory ? *factory : PojoFactory();
        for (const VertxHandler& handler : handlers) {
            // One try for each handler, so that an exception in one does not keep the message from
            // the others.
            try {
                VertxPayload payload { body, {} };
                if (factoryCopy) {
                    // {"status":"ok","result":{"id":1}} gives the factory {"id":1}, while a plain
                    // {"id":1} is passed whole. With a status but no result the factory gets a
                    // null value.
                    const bool wrapped
                        = !body[QStringLiteral("result")].isNull() || !body[QStringLiteral("status")].isNull();
                    payload.pojo = factoryCopy(wrapped ? body[QStringLiteral("result")] : JsonValue(body));
                }
                (*handler)(payload, reply ? reply : VertxReply([](const JsonObjectV2&, ReplyHandler) {}));
            } catch (const std::exception& exception) {
                const QString bodyText = redactForLog(body.toString());
                qCCritical(lcVertxEventBus).noquote() << "[BODY] " + bodyText << exception.what();
                if (LocalApiEventBus* bus = localBus()) {
                    bus->ErrorEventHandling.FireFatalError(
                        QString::fromUtf8(exception.what()), QStringLiteral("#1\n\n\n") + bodyText);
                }
            }
        }
        return;
    }

    const auto pending = std::find_if(m_replyHandlers.begin(), m_replyHandlers.end(),
        [&](const PendingReply& entry) { return entry.replyAddress == address; });
    if (pending == m_replyHandlers.end()) {
        // A stray message: it answers no request of ours and must not end another one's waiting.
        qCDebug(lcVertxEventBus) << "Message without handler dropped";
        return;
    }
    // Taken out before the handler runs, as the handler may send a new request and so change the
    // list. It also means that a second answer to the same address is dropped as stray.
    const PendingReply entry = std::move(*pending);
    m_replyHandlers.erase(pending);
    // Fired before the handler, so a request sent from it announces waiting anew, after this
    // event.
    if (m_replyHandlers.empty()) {
        if (LocalApiEventBus* bus = localBus())
            bus->VertxEventBusWaitingEventHandling.FireVertxEventBusWaiting(false);
    }
    if (!entry.handler)
        return;
    try {
        entry.handler(body, reply);
    } catch (const std::exception& exception) {
        const QString bodyText = redactForLog(body.toString());
        qCCritical(lcVertxEventBus).noquote() << exception.what();
        qCDebug(lcVertxEventBus).noquote() << "[FAIL] " + entry.address;
        qCDebug(lcVertxEventBus).noquote() << "[BODY] " + bodyText;
        if (LocalApiEventBus* bus = localBus()) {
            bus->ErrorEventHandling.FireFatalError(QString::fromUtf8(exception.what()),
                QStringLiteral("#2\n\n\n[FAIL] ") + entry.address + QStringLiteral("\n\n\n[BODY] ") + bodyText);
        }
    }
}

void VertxEventBus::dropPendingReplies(bool cancelled)
{
    endReplies(takePendingReplies(), cancelled);
}

// Empties the list before any handler is called, so requests started by those handlers are not
// mixed with the ones being ended.
std::deque<VertxEventBus::PendingReply> VertxEventBus::takePendingReplies()
{
    std::deque<PendingReply> taken = std::exchange(m_replyHandlers, {});
    if (!taken.empty()) {
        if (LocalApiEventBus* bus = localBus())
            bus->VertxEventBusWaitingEventHandling.FireVertxEventBusWaiting(false);
    }
    return taken;
}

// Works on a list already separated from m_replyHandlers. A cancelled request gets a plain
// failure; a lost one is marked so that isLost() recognises it.
void VertxEventBus::endReplies(const std::deque<PendingReply>& dropped, bool cancelled)
{
    if (dropped.empty())
        return;
    // A pending request was sent: the server may have done its work before the answer was lost.
    const JsonObjectV2 reply = cancelled
        ? failedReply(QStringLiteral("Request cancelled before the reply arrived"))
        : UnreachedReply::makeLost(QStringLiteral("Connection closed before the reply arrived"));
    // A handler may start a new request; that one is no longer being cancelled.
    for (const PendingReply& entry : dropped) {
        if (!entry.handler)
            continue;
        // The flag is set only around the call, and the former value comes back for the case that
        // a handler ends other replies itself.
        const bool previous = std::exchange(m_cancellingReplies, cancelled);
        entry.handler(reply, VertxReply());
        m_cancellingReplies = previous;
    }
}

void VertxEventBus::clearAfterLostSession()
{
    // The requests of the lost session fail once the new connection is announced: that announcement puts away the
    // messages of the outage, and would take theirs with them.
    const std::deque<PendingReply> lost = takePendingReplies();
    ++m_sessionCount;
    // The lost requests are already taken out, so doClear() does not end them as cancelled.
    doClear();
    endReplies(lost, false);
}

void VertxEventBus::doClear()
{
    // The unregister commands go out only while the bus is open and m_keepDisconnected is off. The
    // loop runs over a copy of the list.
    for (const HandlerSet& set : std::vector<HandlerSet>(m_handlers))
        sendCommand(QStringLiteral("unregister"), set.address);
    m_handlers.clear();
    m_pojoFactories.clear();
    dropPendingReplies(true);
    m_reconnectAttemptCount = 0;
    // Set before the events below, so that listeners reacting to the connected event can register
    // and send at once.
    m_isOpen = true;
    m_retrySeconds = 5;
    if (LocalApiEventBus* bus = localBus()) {
        // The pair tells listeners to start over; the handler lists are already empty, so what
        // they register now stays.
        bus->WebSocketEventHandling.FireWebSocketDisconnected();
        bus->WebSocketEventHandling.FireWebSocketConnected();
    }
}

void VertxEventBus::disconnect()
{
    const bool wasOpen = isOpen();
    if (wasOpen) {
        // The close message and doClear() come before m_keepDisconnected is set: sendCommand()
        // refuses once it is, and the unregister commands would not go out.
        _sendString({ QStringLiteral("send"), QStringLiteral("/close/"), std::nullopt, std::nullopt });
        doClear();
        m_keepDisconnected = true;
        if (m_cancelReconnect)
            std::exchange(m_cancelReconnect, {})();
        m_reconnectAttemptCount = 0;
        m_sessionId.reset();
        // Cleared a second time, since the connected event from doClear() may have made listeners
        // register or send again.
        m_handlers.clear();
        m_pojoFactories.clear();
        dropPendingReplies(true);
    }
    // Logging out in REST mode logs out too.
    if (LocalApiEventBus* bus = localBus())
        bus->UserEventHandling.FireUserLoggedOut();
}

void VertxEventBus::_ON_Close()
{
    // Marked closed first, so a request started by a failing reply's handler is refused instead of
    // being sent into the closed connection.
    m_isOpen = false;
    dropPendingReplies(false);
    scheduleReconnect();
}

void VertxEventBus::scheduleReconnect()
{
    if (m_keepDisconnected || restMode())
        return;
    LocalApiEventBus* bus = localBus();
    // From 5 the delays are 5, 10, 20 and 40 seconds; the next would be 80, so the bus gives up
    // after four reconnects. doClear() sets the delay back to 5.
    if (m_retrySeconds < 42) {
        ++m_reconnectAttemptCount;
        // An earlier timer is cancelled so that two attempts never wait side by side.
        if (m_cancelReconnect)
            m_cancelReconnect();
        const int seconds = m_retrySeconds;
        m_cancelReconnect = m_timers(seconds * 1000, [this, seconds] {
            // The timer has fired, so its cancel function is dropped before the next attempt.
            m_cancelReconnect = {};
            _initWebSocket(2 * seconds);
        });
        if (bus)
            bus->WebSocketEventHandling.FireWebSocketReconnectAttempt(m_reconnectAttemptCount, seconds);
        return;
    }
    if (bus) {
        bus->WebSocketEventHandling.FireWebSocketDisconnected();
        bus->WebSocketEventHandling.FireWebSocketReconnectFailed();
    }
    // Set here because disconnect() sets it only for an open bus. After _ON_Close() the bus is
    // closed, and disconnect() just announces the logout.
    m_keepDisconnected = true;
    disconnect();
}
