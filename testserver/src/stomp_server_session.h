#pragma once

#include "testserver/server_frame.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QVarLengthArray>

class QWebSocket;
class TestServer;

// The server side of one STOMP connection: the bridge between one WebSocket and the test server's handlers.
class StompServerSession : public QObject
{
    Q_OBJECT

public:
    StompServerSession(TestServer* server, QWebSocket* socket, const QString& handshakeSessionId);
    ~StompServerSession() override;

    // Sends a MESSAGE to each subscription on the destination; returns how many.
    int deliver(const QString& destination, const QByteArray& body);
    int deliverTo(const QByteArray& destination, const QByteArray& body);
    // Sends a MESSAGE to each subscription on subscribed whose destination header names another address.
    int deliverLabelled(const QString& subscribed, const QString& destination, const QByteArray& body);
    // Builds the MESSAGE frames without sending them, for batches.
    QByteArray messageFrames(const QString& destination, const QByteArray& body);
    void sendError(const QString& message, bool close);
    void sendBytes(const QByteArray& bytes);
    void setHeartBeatsPaused(bool paused);
    // What a hung server kept back goes out, in order.
    void sendHeld();
    void abort();
    [[nodiscard]] int subscriptionCount(const QString& destination) const;
    [[nodiscard]] bool isConnected() const { return m_connected; }
    // The login session named on the WebSocket handshake.
    [[nodiscard]] QString sessionId() const { return m_handshakeSessionId; }

private:
    void onBytes(const QByteArray& bytes);
    void onFrame(const ServerFrame& frame);
    void onConnect(const ServerFrame& frame);
    void onSend(const ServerFrame& frame);
    void sendFrame(const ServerFrame& frame);
    void protocolError(const QString& message);
    // The ids subscribed to one destination; mostly one, a reply's.
    using SubscriptionIds = QVarLengthArray<QByteArray, 1>;
    QByteArray messageFrames(const QByteArray& destination, const SubscriptionIds& ids, const QByteArray& body);
    // Removes a subscription; false when the id has none.
    bool unsubscribe(const QByteArray& id);

    TestServer* m_server;
    QPointer<QWebSocket> m_socket;
    QByteArrayList m_held;
    ServerFrameReader m_reader;
    ServerFrame m_frame; // the frame being read, whose room the next one takes
    bool m_reading = false;
    QString m_handshakeSessionId;
    QHash<QByteArray, QByteArray> m_subscriptions; // id -> destination
    // destination -> ids, in the order they subscribed: a session with thousands of replies waiting finds its own
    // without going through them all.
    QHash<QByteArray, SubscriptionIds> m_idsByDestination;
    QTimer m_heartBeatOut;
    QTimer m_heartBeatWatch;
    bool m_connected = false;
    bool m_escape = true;
    bool m_closing = false;
    bool m_gotData = false;
    bool m_unwritten = false; // sent since the last read was handled
    int m_messagesRead = 0; // messages of the read being handled
    int m_messageCounter = 0;
};
