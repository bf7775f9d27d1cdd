#pragma once

#include "pkg_melvane_api/io/stomp_frame.h"

#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>

class WebSocketLink;

// How a StompClient connects; times in milliseconds.
struct StompConfig
{
    QString url;
    StompFrame::Headers connectHeaders;
    StompFrame::Headers handshakeHeaders;
    int reconnectDelayMs = 5000;
    int heartbeatIncomingMs = 15000;
    int heartbeatOutgoingMs = 15000;
    int connectionTimeoutMs = 15000;
    // A larger WebSocket message from the server closes the connection; 0 keeps the WebSocket's own limit.
    qint64 maxIncomingMessageBytes = 0;
};

// A STOMP 1.0-1.2 client over one WebSocket. While active it reopens a lost WebSocket after the reconnect delay.
// Every signal is emitted from the event loop, never inside the call that caused it.
class StompClient : public QObject
{
    Q_OBJECT

public:
    using MessageCallback = std::function<void(const StompFrame&)>;

    explicit StompClient(StompConfig config, QObject* parent = nullptr);
    ~StompClient() override;

    void activate();
    // Stops reconnecting; when connected, first sends a DISCONNECT that asks for a receipt.
    void deactivate();
    [[nodiscard]] bool isActive() const { return m_active; }
    // The STOMP session is established.
    [[nodiscard]] bool connected() const { return m_connected; }
    [[nodiscard]] const StompConfig& config() const { return m_config; }
    // How long the connection may stay silent before it is taken for dead; 0 while no heart-beats are agreed.
    [[nodiscard]] int silenceLimitMs() const { return m_silenceLimitMs; }

    struct HeartBeats
    {
        int outgoingMs = 0; // 0: we send none
        int silenceLimitMs = 0; // 0: no watch on the server's beats
    };
    // What our offer and the server's "heart-beat" header agree on. Any figure the server names, however large,
    // gives a working timer.
    [[nodiscard]] static HeartBeats negotiateHeartBeats(const StompConfig& config, const QByteArray& serverHeader);

    // Returns the function that ends the subscription; it does nothing once the session is gone.
    std::function<void()> subscribe(
        const QString& destination, const StompFrame::Headers& headers, MessageCallback callback);
    void send(const QString& destination, const QByteArray& body, const StompFrame::Headers& headers);
    // A SEND that asks for a reply at replyDestination, in one message with the SUBSCRIBE to it; the subscription
    // ends with its first message, which onReply gets.
    void request(const QString& destination, const QByteArray& body, const StompFrame::Headers& headers,
        const QByteArray& replyDestination, MessageCallback onReply);

Q_SIGNALS:
    void stompConnected(const StompFrame& frame);
    // The receipt of our DISCONNECT.
    void stompDisconnected(const StompFrame& frame);
    void stompError(const StompFrame& frame);
    void unhandledFrame(const StompFrame& frame);
    void unhandledMessage(const StompFrame& frame);
    void unhandledReceipt(const StompFrame& frame);
    // The WebSocket could not be opened (refused, upgrade refused, connection time limit); the text names the
    // reason and, in parentheses, the URL tried.
    void webSocketError(const QString& errorText);
    // The WebSocket has closed.
    void webSocketClosed();
    void debugMessage(const QString& text);

private:
    [[nodiscard]] QString failureText(const QString& reason) const;

    struct Subscription
    {
        MessageCallback callback;
        bool once = false;
    };

    void openSocket();
    void onSocketConnected();
    void onSocketGone();
    void onBytes(const QByteArray& bytes);
    void onFrame(const StompFrame& frame);
    void onConnectedFrame(const StompFrame& frame);
    void transmit(const StompFrame& frame);
    // Writes frames with write(buffer) into a message sent at once, after the deferred frames.
    template <typename Write> void transmitWith(Write write);
    // One WebSocket message, written to the socket at once.
    void sendMessage(const QByteArray& message);
    // The message built in m_deferred, sent as sendMessage() sends one.
    void sendOutgoing();
    // Subscriptions are numbered; their id on the wire is "sub-" and the number.
    [[nodiscard]] quint64 addSubscription(MessageCallback callback, bool once);
    void writeSubscribe(QByteArray& out, QByteArrayView destination, const StompFrame::Headers& headers, quint64 id);
    void unsubscribe(quint64 id);
    // The UNSUBSCRIBE goes with the next message, or on its own shortly after.
    void deferUnsubscribe(quint64 id);

    StompConfig m_config;
    WebSocketLink* m_socket = nullptr;
    StompFrameDecoder m_decoder;
    StompFrame m_spareFrame; // the room of the last frame read, for the next message's
    QHash<quint64, Subscription> m_subscriptions;
    QTimer m_reconnectTimer;
    QTimer m_connectionTimer;
    QTimer m_heartbeatOut;
    QTimer m_heartbeatWatch;
    // Since the last bytes from the server.
    QElapsedTimer m_sinceData;
    int m_silenceLimitMs = 0;
    QByteArray m_disconnectReceipt;
    bool m_active = false;
    bool m_connected = false;
    bool m_socketOpen = false;
    bool m_escape = true;
    quint64 m_counter = 0;
    // UNSUBSCRIBE frames wait for the next frame or the next turn of the event loop, to save a message each.
    QByteArray m_deferred; // the frames for the next message; its room is kept from message to message
    QTimer m_deferredFlush;
};
