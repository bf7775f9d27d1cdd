#include "core/flux/chat_messages_store.h"

#include "core/flux/session_ids.h"
#include "core/mixins/zv_error_handling_mixin.h"
#include "core/mixins/zv_failure_report.h"
#include "pkg_core/extensions/guarded_future.h"
#include "pkg_core/factories/zv_uuid_factory.h"
#include "pkg_core/mixins/zv_tracer_mixin.h"
#include "pkg_core_vantle/flux/zv_flux_store_trigger_extension.h"
#include "pkg_core_vantle/utils/service_registry.h"
#include "pkg_melvane_api/api/chat_room.h"
#include "pkg_melvane_api/api/melvane.h"
#include "pkg_melvane_api/io/local_api_event_bus.h"
#include "pkg_melvane_api/stubs/i_configuration.h"
#include "pkg_rate_limit/zv_throttler.h"

#include <QTimer>

#include <algorithm>

Q_LOGGING_CATEGORY(lcChatMessagesStore, "ChatMessagesStore")

namespace {

// A message as its row reads: a push and a history may write the same message with other keys besides these.
QString messageText(const JsonObjectV2& message)
{
    return message.getString(QStringLiteral("time")) + QChar(0) + message.getString(QStringLiteral("username"))
        + QChar(0) + message.getString(QStringLiteral("message"));
}

bool useRestForSocket()
{
    const auto* configuration = ServiceRegistry::find<IConfiguration>();
    return configuration && configuration->useRestForSocket();
}

} // namespace

ChatMessagesStore::ChatMessagesStore(QObject* parent)
    : ZVStore(std::make_unique<ZVThrottler<ZVStore*>>(), parent)
{
    using ZVFluxStoreTriggerExtension::triggerOnActionV2;
    triggerOnActionV2(this, actions.add, [this](const JsonObjectV2& message) { _doAdd(message); });
    triggerOnActionV2(this, actions.clear, [this] { m_messages.clear(); });

    const QPointer<ChatMessagesStore> self(this);
    m_onChat = makeVertxHandler([self](const VertxPayload& payload, const VertxReply&) {
        if (!self)
            return;
        ZVTracerMixin::trace(lcChatMessagesStore(), QStringLiteral("_KW_Chat"));
        // It may come again in the history of the next entry.
        self->m_listed.append(messageText(payload.body));
        self->actions.add.call(payload.body);
    });
    m_onAreYouThere = makeVertxHandler([self](const VertxPayload&, const VertxReply&) {
        if (!self)
            return;
        ZVTracerMixin::trace(lcChatMessagesStore(), QStringLiteral("_KW_AreYouThere"));
        self->_doEnter();
    });

    if (auto* bus = ServiceRegistry::find<LocalApiEventBus>()) {
        bus->WebSocketEventHandling.OnWebSocketDisconnected(this, &ChatMessagesStore::_EB_WebSocketDisconnected);
        bus->WebSocketEventHandling.OnWebSocketConnected(this, &ChatMessagesStore::_EB_WebSocketConnected);
    }
    _doConnect();
}

ChatMessagesStore::~ChatMessagesStore()
{
    // The store goes with its control: the server's pushes must not reach it afterwards.
    _doDisconnect();
}

void ChatMessagesStore::_doConnect()
{
    auto& chat = Melvane::_singleton().ChatRoom();
    static_cast<void>(chat.OnChat(m_onChat));
    static_cast<void>(chat.OnAreYouThere(m_onAreYouThere));
    _doEnter();
    if (useRestForSocket() && !m_poll) {
        m_poll = new QTimer(this);
        m_poll->setInterval(pollMilliseconds);
        connect(m_poll, &QTimer::timeout, this, &ChatMessagesStore::_doEnter);
        m_poll->start();
    }
}

void ChatMessagesStore::_doDisconnect()
{
    auto& chat = Melvane::_singleton().ChatRoom();
    chat.UnregisterOnChat(m_onChat);
    chat.UnregisterOnAreYouThere(m_onAreYouThere);
    if (m_poll) {
        m_poll->stop();
        m_poll->deleteLater();
        m_poll = nullptr;
    }
}

void ChatMessagesStore::_doEnter()
{
    ChatRoomEnterParameters parameters;
    parameters.customer(SessionIds::customerId());
    parameters.user(SessionIds::userId());
    guarded(this, Melvane::_singleton().ChatRoom().Enter(parameters)).then([this](QFuture<ChatRoomEnterResult> answer) {
        QList<JsonObjectV2> history;
        try {
            history = answer.result().objects();
        } catch (...) {
            // The room is entered again on the next connect or are-you-there question, so a lost answer is not told;
            // a room the server keeps the user out of is, once, or he would read its silence as an empty room.
            const std::exception_ptr error = std::current_exception();
            if (!m_refusalTold && !ZVErrorHandlingMixin::isLost(error) && !ZVErrorHandlingMixin::isUnreached(error)) {
                m_refusalTold = true;
                const bool dutch = ZVErrorHandlingMixin::userIsDutch();
                ZVFailureReport::tellWithin(dutch ? QStringLiteral("De chatroom kon niet worden betreden")
                                                  : QStringLiteral("The chat room could not be entered"),
                    error, dutch);
            }
            return;
        }
        _historyLoaded = true;
        // A message already here is listed once; what the history holds besides was said while the connection
        // was away, and follows what is listed.
        QStringList listed = m_listed;
        for (const JsonObjectV2& message : history) {
            const QString text = messageText(message);
            if (listed.removeOne(text))
                continue;
            m_listed.append(text);
            actions.add.call(message.clone());
        }
        emit historyRead();
    });
}

void ChatMessagesStore::doSending(const JsonObjectV2& message)
{
    m_sending.append(message);
    trigger();
}

void ChatMessagesStore::doSendingDone(const JsonObjectV2& message)
{
    const QString text = messageText(message);
    const auto at = std::find_if(
        m_sending.cbegin(), m_sending.cend(), [&text](const JsonObjectV2& sent) { return messageText(sent) == text; });
    if (at == m_sending.cend())
        return;
    m_sending.erase(at);
    trigger();
    // No push brings what was said: the history does, without waiting for the next round.
    if (m_poll)
        _doEnter();
}

bool ChatMessagesStore::holds(const JsonObjectV2& message) const
{
    return m_listed.contains(messageText(message));
}

void ChatMessagesStore::_doAdd(const JsonObjectV2& message)
{
    JsonObjectV2 added = message;
    added.put(QStringLiteral("key"), ZVUuidFactory::instance().newUuid());
    m_messages.append(added);
}

void ChatMessagesStore::_EB_WebSocketConnected(const WebSocketConnectedEvent&)
{
    ZVTracerMixin::trace(lcChatMessagesStore());
    _doDisconnect();
    if (Melvane::isKeptDisconnected())
        return;
    _doConnect();
}

void ChatMessagesStore::_EB_WebSocketDisconnected(const WebSocketDisconnectedEvent&)
{
    ZVTracerMixin::trace(lcChatMessagesStore());
    _doDisconnect();
}
