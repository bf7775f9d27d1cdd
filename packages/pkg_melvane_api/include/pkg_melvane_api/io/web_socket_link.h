#pragma once

#include <QAbstractSocket>
#include <QByteArray>
#include <QObject>
#include <QPointer>

class QNetworkRequest;
class QTcpSocket;
class QWebSocket;

// One client WebSocket. A "wss" address goes through QWebSocket. A "ws" address is spoken here over a plain TCP
// socket: making a QWebSocket sets up the TLS library and its state (megabytes) whatever the address, and a plain
// address never needs it.
// Signals come from the event loop, as QWebSocket's do: connected() once the upgrade is accepted, errorOccurred()
// for a failure, disconnected() when a socket that was connecting or open has gone.
class WebSocketLink : public QObject
{
    Q_OBJECT

public:
    explicit WebSocketLink(QObject* parent = nullptr);
    ~WebSocketLink() override;

    // A larger incoming message fails the connection (close code 1009); 0 keeps QWebSocket's own limit.
    void setMaxIncomingMessageSize(qint64 bytes);
    void open(const QNetworkRequest& request);
    // One text message of UTF-8 bytes.
    void sendTextMessage(const QByteArray& utf8);
    // The closing handshake; disconnected() follows.
    void close();
    void abort();
    // Writes what is buffered now, as far as the socket takes it.
    void flush();
    [[nodiscard]] QAbstractSocket::SocketState state() const;
    [[nodiscard]] QString errorString() const;

    // The Sec-WebSocket-Accept value the server must answer to a key.
    [[nodiscard]] static QByteArray acceptFor(const QByteArray& key);

Q_SIGNALS:
    void connected();
    void disconnected();
    void errorOccurred(QAbstractSocket::SocketError error);
    // A text message's UTF-8 bytes or a binary message's bytes.
    void messageReceived(const QByteArray& bytes);

private:
    void openSecure(const QNetworkRequest& request);
    void onTcpConnected();
    void onTcpState(QAbstractSocket::SocketState tcpState);
    void onTcpError(QAbstractSocket::SocketError error);
    void onReadable();
    // The TCP connection ended or failed where the socket gives no signal for it.
    void onTcpLost();
    // Appends the masked client frame of one message: opcode 1 (text), 2 (binary), 8 (close), 9 (ping) or 10 (pong).
    static void appendClientFrame(QByteArray& frame, int opcode, QByteArrayView payload, quint32 mask);
    [[nodiscard]] bool readHandshake();
    [[nodiscard]] bool readFrames();
    // Ends the connection with a close frame of code and reports the failure once.
    void fail(quint16 code, const QString& reason, QAbstractSocket::SocketError error);
    void writeFrame(int opcode, QByteArrayView payload);
    void writeToSocket(QByteArrayView bytes);

    QPointer<QWebSocket> m_secure;
    QPointer<QTcpSocket> m_tcp;
    QAbstractSocket::SocketState m_state = QAbstractSocket::UnconnectedState;
    QByteArray m_requestHead;
    QByteArray m_key;
    QByteArray m_in;
    qsizetype m_inAt = 0;
    QByteArray m_message;
    QByteArray m_out;
    quint64 m_loopTurns = 0;
    bool m_lossPosted = false;
    int m_messageOpcode = 0;
    qint64 m_maxMessage = 0;
    bool m_upgraded = false;
    bool m_closeSent = false;
    QString m_error;
};
