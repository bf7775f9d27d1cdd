#pragma once

#include "pkg_melvane_api/io/stomp_client.h"
#include "pkg_melvane_api/io/vertx_event_bus.h"

#include <QHash>

Q_DECLARE_LOGGING_CATEGORY(lcVertxEventBusSTOMP)

// The event-bus transport over the server's STOMP bridge on a WebSocket; switches to REST mode for good when the
// WebSocket of a connection fails before it ever carried a session. Its callbacks trace through ZVTracerMixin.
class VertxEventBusSTOMP : public VertxEventBus
{
    Q_OBJECT

public:
    // Times in milliseconds; tests shorten them.
    struct Timings
    {
        int reconnectDelayMs = 5000;
        int heartbeatMs = 15000;
        int connectionTimeoutMs = 15000;
        int firewallMessageDelayMs = 1000;
    };

    // The largest WebSocket message taken from the server: one envelope and the STOMP frame around it.
    static constexpr qint64 maxIncomingMessageBytes = maxEnvelopeLength + 16 * 1024;

    explicit VertxEventBusSTOMP(OneShotTimerFactory timers = {}, QObject* parent = nullptr);
    VertxEventBusSTOMP(Timings timings, OneShotTimerFactory timers, QObject* parent = nullptr);
    ~VertxEventBusSTOMP() override;

    // Taken by the next connection.
    void setTimings(const Timings& timings) { m_timings = timings; }

    void doClear() override;
    void disconnect() override;
    // Whether an envelope can go out now. Open but not connected is the time between the loss of the WebSocket and
    // the STOMP client's reconnection; in REST mode it is whether the bus is open and the last call over the REST
    // endpoint reached the server.
    [[nodiscard]] bool isTransportConnected() const;
    // What the last call over the REST endpoint found: an answer of the server, or none.
    void restAnswered(bool reached);
    // The same for any event-bus client: one without a transport of its own can send while it is open.
    [[nodiscard]] static bool canSend(const VertxEventBus* bus);

    [[nodiscard]] static JsonObjectV2 _frameToJson(const StompFrame& frame);
    // http(s) becomes ws(s); any other URL is kept.
    [[nodiscard]] static QString webSocketUrl(const QString& url);
    // The text of a WebSocket error as the firewall message shows it, without the socket URL's query.
    [[nodiscard]] static QString firewallText(const QString& errorText);
    [[nodiscard]] StompClient* stompClient() const { return m_stompClient; }

Q_SIGNALS:
    // isTransportConnected() may have changed: the connection was lost, came back, opened or closed.
    void transportChanged();

protected:
    void _connect(const QString& url) override;
    bool _send(const VertxEnvelope& envelope) override;
    [[nodiscard]] bool hasTransportClient() const override { return m_stompClient != nullptr; }

private:
    void _ON_Connect(const StompFrame& frame);
    void _ON_Disconnect(const StompFrame& frame);
    void _ON_StompError(const StompFrame& frame);
    void _ON_UnhandledFrame(const StompFrame& frame);
    void _ON_UnhandledReceipt(const StompFrame& frame);
    void _ON_WebSocketError(const QString& errorText);
    void _ON_WebSocketDone();
    [[nodiscard]] const StompFrame::Headers& headers() const;
    [[nodiscard]] QString redacted(const QString& text) const;
    void deliver(const StompFrame& frame, const QString& address);

    Timings m_timings;
    StompClient* m_stompClient = nullptr;
    QHash<QString, std::function<void()>> m_subscriptions;
    // A STOMP session was established since the last _connect: a WebSocket that fails after that is a lost
    // connection, which the STOMP client reopens, not one that a firewall blocks.
    bool m_sessionEstablished = false;
    bool m_restReachable = true;
};
