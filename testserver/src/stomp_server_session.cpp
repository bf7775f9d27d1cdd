#include "stomp_server_session.h"

#include "server_json.h"
#include "testserver/test_server.h"

#include <QScopeGuard>
#include <QTcpSocket>
#include <QWebSocket>

#include <algorithm>
#include <charconv>
#include <limits>
#include <utility>

namespace {

int negotiate(int mine, int theirs)
{
    return (mine == 0 || theirs == 0) ? 0 : qMax(mine, theirs);
}

// The TCP connection the WebSocket was upgraded from: the test server's listener keeps it.
QTcpSocket* tcpSocketOf(const QObject* server, const QWebSocket* socket)
{
    const auto candidates = server->findChildren<QTcpSocket*>();
    for (QTcpSocket* candidate : candidates) {
        if (candidate->peerPort() == socket->peerPort() && candidate->localPort() == socket->localPort()
            && candidate->peerAddress() == socket->peerAddress())
            return candidate;
    }
    return nullptr;
}

} // namespace

StompServerSession::StompServerSession(TestServer* server, QWebSocket* socket, const QString& handshakeSessionId)
    : QObject(server)
    , m_server(server)
    , m_socket(socket)
    , m_handshakeSessionId(handshakeSessionId)
{
    socket->setParent(this);
    connect(
        socket, &QWebSocket::textMessageReceived, this, [this](const QString& message) { onBytes(message.toUtf8()); });
    connect(socket, &QWebSocket::binaryMessageReceived, this, &StompServerSession::onBytes);
    // The replies to a read of one message go out once the WebSocket has handled that read (it connected to its TCP
    // socket first), instead of a turn of the event loop later: a lone request is answered without a wait. Replies
    // to a read of many wait the turn, in which they and those of further reads go out in fewer writes.
    if (QTcpSocket* tcp = tcpSocketOf(server, socket)) {
        connect(tcp, &QIODevice::readyRead, this, [this] {
            const int messages = std::exchange(m_messagesRead, 0);
            if (std::exchange(m_unwritten, false) && messages == 1 && m_socket)
                m_socket->flush();
        });
    }
    connect(socket, &QWebSocket::disconnected, this, [this] {
        m_heartBeatOut.stop();
        m_heartBeatWatch.stop();
        m_server->sessionGone(this);
        deleteLater();
    });
    connect(&m_heartBeatOut, &QTimer::timeout, this, [this] {
        if (m_socket && !m_server->m_hung)
            m_socket->sendTextMessage(QStringLiteral("\n"));
    });
    connect(&m_heartBeatWatch, &QTimer::timeout, this, [this] {
        if (!m_gotData && m_socket)
            m_socket->abort();
        m_gotData = false;
    });
}

StompServerSession::~StompServerSession() = default;

void StompServerSession::onBytes(const QByteArray& bytes)
{
    m_gotData = true;
    ++m_messagesRead;
    m_reader.append(bytes);
    // Each frame is read into the room of the one before, also of the message before; a message handled inside the
    // handling of another (a handler that waits in an event loop) has a frame of its own.
    ServerFrame nested;
    const bool outermost = !std::exchange(m_reading, true);
    ServerFrame& frame = outermost ? m_frame : nested;
    const auto done = qScopeGuard([this, outermost] {
        if (!outermost)
            return;
        m_reading = false;
        // The room of a large body is not kept while the session waits.
        if (m_frame.body.capacity() > ServerFrameReader::keptBodyRoom)
            m_frame.body = QByteArray();
    });
    for (;;) {
        QString error;
        switch (m_reader.next(&frame, &error)) {
        case ServerFrameReader::Result::NeedMore:
            return;
        case ServerFrameReader::Result::HeartBeat:
            ++m_server->m_heartBeatsReceived;
            break;
        case ServerFrameReader::Result::Malformed:
            protocolError(error);
            return;
        case ServerFrameReader::Result::Frame:
            onFrame(frame);
            if (m_closing)
                return;
            break;
        }
    }
}

void StompServerSession::protocolError(const QString& message)
{
    ++m_server->m_protocolErrors;
    qWarning("testserver: protocol error: %s", qPrintable(message));
    sendError(message, true);
}

void StompServerSession::onFrame(const ServerFrame& frame)
{
    if (m_server->m_keepsRecords)
        m_server->m_receivedCommands.append(QString::fromLatin1(frame.command));
    if (m_server->watchesFrames())
        Q_EMIT m_server->frameReceived(QString::fromLatin1(frame.command));
    if (frame.command == "CONNECT" || frame.command == "STOMP") {
        onConnect(frame);
        return;
    }
    if (!m_connected) {
        protocolError(QStringLiteral("not connected"));
        return;
    }
    if (frame.command == "SUBSCRIBE") {
        const QByteArray id = frame.header("id");
        const QByteArray destination = frame.header("destination");
        if (id.isEmpty() || destination.isEmpty()) {
            protocolError(QStringLiteral("SUBSCRIBE needs id and destination"));
            return;
        }
        unsubscribe(id);
        m_subscriptions.insert(id, destination);
        // Another customer's address is subscribed to as the bridge takes it, and delivers nothing. The session is
        // the handshake's, else the frame's.
        const QString listener
            = m_handshakeSessionId.isEmpty() ? QString::fromUtf8(frame.header("sessionId")) : m_handshakeSessionId;
        if (!destination.contains('#') || m_server->mayHear(listener, destination))
            m_idsByDestination[destination].append(id);
        // A client back after its session ended for want of a connection is told so as it listens.
        if (destination == "zv.authentication.logout.inactive.session"
            && m_server->m_timedOutSessions.contains(listener))
            deliverTo(destination, TestServer::logoutPayload(listener));
    } else if (frame.command == "UNSUBSCRIBE") {
        if (!unsubscribe(frame.header("id"))) {
            protocolError(QStringLiteral("UNSUBSCRIBE of an unknown id"));
            return;
        }
    } else if (frame.command == "SEND") {
        onSend(frame);
    } else if (frame.command == "DISCONNECT") {
        if (frame.hasHeader("receipt"))
            sendFrame({ "RECEIPT", { { "receipt-id", frame.header("receipt") } }, {} });
        m_closing = true;
        m_socket->close();
    }
    // ACK, NACK and transactions are not used by the bridge; they are accepted and ignored.
}

void StompServerSession::onConnect(const ServerFrame& frame)
{
    if (m_connected) {
        protocolError(QStringLiteral("second CONNECT"));
        return;
    }
    ++m_server->m_connectCount;
    m_server->m_lastConnectSessionId = QString::fromUtf8(frame.header("sessionId"));
    m_server->m_lastHandshakeSessionId = m_handshakeSessionId;
    if (m_server->m_stallConnect)
        return;

    const QList<QByteArray> offered
        = frame.hasHeader("accept-version") ? frame.header("accept-version").split(',') : QList<QByteArray> { "1.0" };
    QByteArray version;
    for (const QByteArray& candidate : { QByteArray("1.2"), QByteArray("1.1"), QByteArray("1.0") }) {
        if (offered.contains(candidate)) {
            version = candidate;
            break;
        }
    }
    if (version.isEmpty()) {
        protocolError(QStringLiteral("no common version"));
        return;
    }
    m_escape = version != "1.0";

    int clientOut = 0;
    int clientIn = 0;
    if (frame.hasHeader("heart-beat")) {
        const QList<QByteArray> parts = frame.header("heart-beat").split(',');
        bool ok1 = false;
        bool ok2 = false;
        if (parts.size() == 2) {
            clientOut = parts.at(0).trimmed().toInt(&ok1);
            clientIn = parts.at(1).trimmed().toInt(&ok2);
        }
        if (!ok1 || !ok2 || clientOut < 0 || clientIn < 0) {
            protocolError(QStringLiteral("bad heart-beat header"));
            return;
        }
    }
    const int beat = m_server->m_heartBeatMs;
    m_connected = true;
    sendFrame({ "CONNECTED",
        { { "version", version }, { "heart-beat", QByteArray::number(beat) + ',' + QByteArray::number(beat) },
            { "server", "testserver/1" }, { "session", frame.header("sessionId") } },
        {} });
    if (const int out = negotiate(beat, clientIn); out > 0) {
        m_heartBeatOut.start(out);
        if (m_server->m_heartBeatsPaused)
            m_heartBeatOut.stop();
    }
    // A client may announce beats of up to 2^31 ms; three of them do not fit an int.
    if (const int in = negotiate(beat, clientOut); in > 0)
        m_heartBeatWatch.start(int(std::min<qint64>(qint64(in) * 3, std::numeric_limits<int>::max())));
}

void StompServerSession::onSend(const ServerFrame& frame)
{
    const QByteArray destination = frame.header("destination");
    if (m_server->m_keepsRecords)
        m_server->m_receivedSends.append(frame.body);
    if (destination == "/close/")
        return;
    TestRequest request;
    request.address = QString::fromUtf8(destination);
    request.body = frame.body;
    request.sessionId = QString::fromUtf8(frame.header("sessionId"));
    QPointer<StompServerSession> self(this);
    m_server->dispatch(request, [self, replyAddress = frame.header("reply-address")](const QByteArray& reply) {
        // A reply address of "/toStomp/" alone asks for no reply.
        if (self && replyAddress.size() > qsizetype(sizeof("/toStomp/") - 1))
            self->deliverTo(replyAddress, reply);
    });
}

QByteArray StompServerSession::messageFrames(const QString& destination, const QByteArray& body)
{
    return messageFrames(destination.toUtf8(), m_idsByDestination.value(destination.toUtf8()), body);
}

QByteArray StompServerSession::messageFrames(
    const QByteArray& destination, const SubscriptionIds& ids, const QByteArray& body)
{
    QByteArray out;
    out.reserve(ids.size() * (body.size() + destination.size() + 128));
    char digits[24];
    const auto number = [&digits](qint64 value) {
        const auto written = std::to_chars(digits, digits + sizeof(digits), value);
        return QByteArrayView(digits, written.ptr - digits);
    };
    // The names, the content type and the numbers hold nothing to escape: only the destination and the ids are
    // looked at.
    for (const QByteArray& id : ids) {
        out += "MESSAGE\n";
        appendServerHeader(out, "destination", destination, m_escape);
        appendServerHeader(out, "message-id", number(++m_messageCounter), false);
        appendServerHeader(out, "subscription", id, m_escape);
        appendServerHeader(out, "content-type", "application/json", false);
        appendServerHeader(out, "content-length", number(body.size()), false);
        out += '\n';
        out += body;
        out += '\0';
    }
    return out;
}

int StompServerSession::deliver(const QString& destination, const QByteArray& body)
{
    return deliverTo(destination.toUtf8(), body);
}

int StompServerSession::deliverTo(const QByteArray& destination, const QByteArray& body)
{
    const auto found = m_idsByDestination.constFind(destination);
    if (found == m_idsByDestination.cend() || found->isEmpty())
        return 0;
    // A copy: sending may end a subscription of this destination.
    const SubscriptionIds ids = *found;
    sendBytes(messageFrames(destination, ids, body));
    return int(ids.size());
}

int StompServerSession::deliverLabelled(const QString& subscribed, const QString& destination, const QByteArray& body)
{
    const SubscriptionIds ids = m_idsByDestination.value(subscribed.toUtf8());
    if (ids.isEmpty())
        return 0;
    sendBytes(messageFrames(destination.toUtf8(), ids, body));
    return int(ids.size());
}

void StompServerSession::sendFrame(const ServerFrame& frame)
{
    sendBytes(writeServerFrame(frame, m_escape));
}

void StompServerSession::sendBytes(const QByteArray& bytes)
{
    if (!m_socket || bytes.isEmpty())
        return;
    if (m_server->m_hung) {
        m_held.append(bytes);
        return;
    }
    m_unwritten = true;
    const auto sendOne = [this](const QByteArray& part) {
        if (m_server->m_binaryMessages)
            m_socket->sendBinaryMessage(part);
        else
            m_socket->sendTextMessage(QString::fromUtf8(part));
    };
    if (m_server->m_splitFrames && bytes.size() > 1) {
        // Split inside the frame (and never inside a UTF-8 sequence when sending text).
        qsizetype cut = bytes.size() / 2;
        while (cut > 1 && (uchar(bytes.at(cut)) & 0xC0) == 0x80)
            --cut;
        sendOne(bytes.left(cut));
        sendOne(bytes.mid(cut));
        return;
    }
    sendOne(bytes);
}

void StompServerSession::sendError(const QString& message, bool close)
{
    sendFrame({ "ERROR", { { "message", message.toUtf8() }, { "content-type", "text/plain" } }, message.toUtf8() });
    if (close && m_socket) {
        m_closing = true;
        m_socket->close();
    }
}

void StompServerSession::sendHeld()
{
    for (const QByteArray& bytes : std::exchange(m_held, {}))
        sendBytes(bytes);
}

void StompServerSession::setHeartBeatsPaused(bool paused)
{
    if (paused)
        m_heartBeatOut.stop();
    else if (m_heartBeatOut.interval() > 0 && m_connected)
        m_heartBeatOut.start();
}

void StompServerSession::abort()
{
    if (m_socket)
        m_socket->abort();
}

int StompServerSession::subscriptionCount(const QString& destination) const
{
    const auto found = m_idsByDestination.constFind(destination.toUtf8());
    return found == m_idsByDestination.cend() ? 0 : int(found->size());
}

bool StompServerSession::unsubscribe(const QByteArray& id)
{
    const auto found = m_subscriptions.constFind(id);
    if (found == m_subscriptions.cend())
        return false;
    const auto ids = m_idsByDestination.find(found.value());
    if (ids != m_idsByDestination.end()) {
        ids->removeOne(id);
        if (ids->isEmpty())
            m_idsByDestination.erase(ids);
    }
    m_subscriptions.erase(found);
    return true;
}
