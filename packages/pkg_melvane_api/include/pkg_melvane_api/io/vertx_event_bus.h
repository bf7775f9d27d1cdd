#pragma once

#include "pkg_core/vo/json_object_v2.h"
#include "pkg_melvane_api/io/one_shot_timer.h"

#include <QLoggingCategory>
#include <QObject>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

Q_DECLARE_LOGGING_CATEGORY(lcVertxEventBus)

class Result;
class VertxReply;

// Called once with the reply body; an absent body is a reply that never came (the request was dropped).
using ReplyHandler = std::function<void(const std::optional<JsonObjectV2>& body, const VertxReply& reply)>;

// Sends a body to the reply address of the message being handled; empty when the message has none.
class VertxReply
{
public:
    VertxReply() = default;
    explicit VertxReply(std::function<void(const JsonObjectV2&, ReplyHandler)> send)
        : m_send(std::move(send))
    { }
    void operator()(const JsonObjectV2& body, ReplyHandler handler = {}) const
    {
        if (m_send)
            m_send(body, std::move(handler));
    }
    explicit operator bool() const { return bool(m_send); }

private:
    std::function<void(const JsonObjectV2&, ReplyHandler)> m_send;
};

// What a push handler gets: the typed payload the address's factory made, or only the body without a factory.
struct VertxPayload
{
    JsonObjectV2 body;
    std::shared_ptr<const Result> pojo;
};

using VertxHandler = std::shared_ptr<const std::function<void(const VertxPayload&, const VertxReply&)>>;
using PojoFactory = std::function<std::shared_ptr<const Result>(const JsonValue&)>;

[[nodiscard]] inline VertxHandler makeVertxHandler(std::function<void(const VertxPayload&, const VertxReply&)> f)
{
    return std::make_shared<const std::function<void(const VertxPayload&, const VertxReply&)>>(std::move(f));
}

// One outgoing envelope; its text is {"type", "address", "body", "sessionId", "replyAddress"} in this order, the
// body present for "send" and "publish", the reply address when a reply handler was given.
struct VertxEnvelope
{
    QString type;
    QString address;
    std::optional<QByteArray> bodyUtf8; // compact JSON in UTF-8, written once for the envelope and the transport
    std::optional<QString> replyAddress;
};

// The client side of the server's event bus: envelopes, handler tables, dispatch, waiting state and the reconnect
// schedule. A transport subclass carries the envelopes.
class VertxEventBus : public QObject
{
    Q_OBJECT

public:
    static constexpr qsizetype maxEnvelopeLength = 524288;
    static constexpr const char* publishAddress = "zv.system.routines.do.system.gc";

    explicit VertxEventBus(OneShotTimerFactory timers = {}, QObject* parent = nullptr);
    ~VertxEventBus() override;

    void connect(const QString& sessionId, std::function<void(const QStringList&)> filter = {});
    virtual void disconnect();
    // False when the request was not sent (not open, kept disconnected or REST mode): no reply will come.
    // Throws WebsocketFrameTooLargeException for an envelope over the limit.
    bool send(const QString& address, const JsonObjectV2& body, ReplyHandler replyHandler = {});
    bool publish(const JsonObjectV2& body, ReplyHandler replyHandler = {});
    void registerHandler(const QString& address, const VertxHandler& handler);
    void unregisterHandler(const QString& address, const VertxHandler& handler);
    void registerPojoFactory(const QString& address, PojoFactory factory);
    [[nodiscard]] virtual bool isOpen() const;
    // True after disconnect() until the next connect(): the connected announcement of the disconnect's own clear
    // then starts nothing.
    [[nodiscard]] bool isKeptDisconnected() const { return m_keepDisconnected; }
    // The sessions the transport has established since connect(): from the second on, each follows a lost one,
    // whose pushes went nowhere.
    [[nodiscard]] int sessionCount() const { return m_sessionCount; }
    virtual void doClear();

    [[nodiscard]] std::optional<QString> sessionId() const { return m_sessionId; }
    [[nodiscard]] int pendingReplyCount() const { return int(m_replyHandlers.size()); }
    // True while the pending requests are ended because the bus is cleared or disconnected on purpose (a logout, a
    // customer switch), as opposed to a lost connection: their handlers are called with failedReply's stand-in.
    [[nodiscard]] bool isCancellingReplies() const { return m_cancellingReplies; }
    [[nodiscard]] bool isPendingReply(const QString& replyAddress) const;
    [[nodiscard]] bool hasHandlers(const QString& address) const;
    // A failed reply made on this side, in the server's form: {"status": "error", "result": text}.
    [[nodiscard]] static JsonObjectV2 failedReply(const QString& text);

    // Called by the transport.
    void _ON_Message(const JsonObjectV2& message);
    // A message already taken apart: the transport knows its address and body; no reply address for none.
    void _ON_Message(const QString& address, const JsonObjectV2& body, const QString& replyAddress = {});
    void _ON_Close();

protected:
    virtual void _connect(const QString& url) = 0;
    // Carries the envelope; false when the transport could not (its session is down).
    virtual bool _send(const VertxEnvelope& envelope) = 0;
    [[nodiscard]] virtual bool hasTransportClient() const { return false; }
    void _initWebSocket(int retrySeconds = 5);
    // Hands the envelope on; throws WebsocketFrameTooLargeException when its text would be over the limit.
    bool _sendString(const VertxEnvelope& envelope);
    // The envelope as JSON text.
    [[nodiscard]] QString envelopeText(const VertxEnvelope& envelope) const;
    [[nodiscard]] static bool restMode();
    [[nodiscard]] OneShotTimerFactory& timers() { return m_timers; }

    // Ends every pending request; cancelled: on purpose (clear, disconnect), not because the connection was lost.
    void dropPendingReplies(bool cancelled);
    // doClear for a new session after a lost one: what was out on the lost one fails as lost, after the clear.
    void clearAfterLostSession();

    bool m_isOpen = false;
    bool m_keepDisconnected = false;

private:
    bool sendOrPublish(const QString& type, const QString& address, const JsonObjectV2& body, ReplyHandler handler);
    void sendCommand(const QString& type, const QString& address);
    void scheduleReconnect();
    bool m_cancellingReplies = false;
    [[nodiscard]] const PojoFactory* factoryFor(const QString& address) const;

    struct PendingReply
    {
        QString replyAddress;
        QString address;
        ReplyHandler handler;
    };
    [[nodiscard]] std::deque<PendingReply> takePendingReplies();
    void endReplies(const std::deque<PendingReply>& dropped, bool cancelled);
    struct HandlerSet
    {
        QString address;
        std::vector<VertxHandler> handlers;
    };

    OneShotTimerFactory m_timers;
    std::optional<QString> m_sessionId;
    std::function<void(const QStringList&)> m_filter;
    std::function<void()> m_cancelReconnect;
    int m_reconnectAttemptCount = 0;
    int m_sessionCount = 0;
    int m_retrySeconds = 5;
    std::vector<HandlerSet> m_handlers; // in registration order
    std::vector<std::pair<QString, PojoFactory>> m_pojoFactories;
    // replyHandlers and replyAddresses in one table; answers mostly come in order, so they leave from the front
    std::deque<PendingReply> m_replyHandlers;
};
