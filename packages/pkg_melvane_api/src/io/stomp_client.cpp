#include "pkg_melvane_api/io/stomp_client.h"

#include "pkg_melvane_api/io/web_socket_link.h"

#include <QNetworkRequest>
#include <QScopeGuard>
#include <QUrl>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <limits>
#include <optional>

namespace {

// Long enough for the next request of a busy caller to take the frame along.
constexpr int deferredUnsubscribeMs = 20;

// The room of the outgoing message kept for the next one.
constexpr qsizetype keptMessageRoom = 16 * 1024;

// The longest interval a timer takes, kept so that twice it still fits.
constexpr qint64 maxBeatMs = std::numeric_limits<int>::max() / 2;

// A subscription's id on the wire, written into buffer.
QByteArrayView subscriptionId(quint64 number, char (&buffer)[24])
{
    std::memcpy(buffer, "sub-", 4);
    const auto written = std::to_chars(buffer + 4, buffer + sizeof(buffer), number);
    return QByteArrayView(buffer, written.ptr - buffer);
}

// The number of an id as subscriptionId() writes it.
std::optional<quint64> subscriptionNumber(QByteArrayView id)
{
    if (!id.startsWith("sub-") || id.size() == 4)
        return std::nullopt;
    quint64 number = 0;
    const auto read = std::from_chars(id.data() + 4, id.data() + id.size(), number);
    if (read.ec != std::errc() || read.ptr != id.data() + id.size())
        return std::nullopt;
    return number;
}

qint64 negotiate(qint64 mine, qint64 theirs)
{
    return (mine <= 0 || theirs <= 0) ? 0 : qMin(qMax(mine, theirs), maxBeatMs);
}

// A figure of the server's "heart-beat" header; digits past the timer's range count as its longest interval.
qint64 beatFigure(const QByteArray& text)
{
    const QByteArray digits = text.trimmed();
    if (digits.isEmpty() || !std::all_of(digits.cbegin(), digits.cend(), [](char c) { return c >= '0' && c <= '9'; }))
        return 0;
    bool ok = false;
    const qint64 value = digits.toLongLong(&ok);
    return ok ? value : maxBeatMs;
}

} // namespace

StompClient::StompClient(StompConfig config, QObject* parent)
    : QObject(parent)
    , m_config(std::move(config))
{
    m_reconnectTimer.setSingleShot(true);
    m_connectionTimer.setSingleShot(true);
    m_heartbeatWatch.setSingleShot(true);
    m_deferredFlush.setSingleShot(true);
    connect(&m_deferredFlush, &QTimer::timeout, this, [this] {
        if (m_deferred.isEmpty())
            return;
        if (m_socket && m_socketOpen)
            sendOutgoing();
        else
            m_deferred.clear();
    });
    connect(&m_reconnectTimer, &QTimer::timeout, this, [this] {
        if (m_active)
            openSocket();
    });
    connect(&m_connectionTimer, &QTimer::timeout, this, [this] {
        if (!m_socket || m_socketOpen)
            return;
        const QString text
            = failureText(QStringLiteral("Connection time limit of %1 ms passed").arg(m_config.connectionTimeoutMs));
        m_socket->abort();
        Q_EMIT webSocketError(text);
    });
    connect(&m_heartbeatOut, &QTimer::timeout, this, [this] {
        if (m_socket && m_socketOpen)
            sendMessage(QByteArrayLiteral("\n"));
    });
    connect(&m_heartbeatWatch, &QTimer::timeout, this, [this] {
        // The watch is not restarted for every message: it looks at the time of the last data when it runs out.
        const qint64 quiet = m_sinceData.elapsed();
        if (quiet < m_silenceLimitMs) {
            m_heartbeatWatch.start(int(m_silenceLimitMs - quiet));
            return;
        }
        Q_EMIT debugMessage(
            QStringLiteral("No data from the server within %1 ms: closing the WebSocket").arg(m_silenceLimitMs));
        if (m_socket)
            m_socket->abort();
    });
}

QString StompClient::failureText(const QString& reason) const
{
    return reason + QStringLiteral(" (") + m_config.url + QLatin1Char(')');
}

StompClient::~StompClient()
{
    if (m_socket) {
        m_socket->disconnect(this);
        m_socket->abort();
    }
}

void StompClient::activate()
{
    if (m_active)
        return;
    m_active = true;
    if (!m_socket)
        openSocket();
}

void StompClient::deactivate()
{
    m_active = false;
    m_reconnectTimer.stop();
    if (!m_socket)
        return;
    if (m_connected) {
        m_disconnectReceipt = "close-" + QByteArray::number(++m_counter);
        transmit({ "DISCONNECT", { { "receipt", m_disconnectReceipt } }, {} });
        // The receipt closes the socket; the server may also close it first.
        return;
    }
    m_socket->abort();
}

void StompClient::openSocket()
{
    if (m_socket) {
        m_socket->disconnect(this);
        m_socket->abort();
        m_socket->deleteLater();
    }
    m_decoder.reset();
    m_subscriptions.clear();
    m_deferred.clear();
    m_connected = false;
    m_socketOpen = false;
    m_escape = true;
    m_socket = new WebSocketLink(this);
    WebSocketLink* socket = m_socket;
    socket->setMaxIncomingMessageSize(m_config.maxIncomingMessageBytes);
    connect(socket, &WebSocketLink::connected, this, &StompClient::onSocketConnected);
    connect(socket, &WebSocketLink::disconnected, this, [this, socket] {
        if (socket == m_socket)
            onSocketGone();
    });
    connect(socket, &WebSocketLink::errorOccurred, this, [this, socket](QAbstractSocket::SocketError) {
        if (socket != m_socket)
            return;
        if (m_socketOpen) {
            Q_EMIT debugMessage(socket->errorString());
            return;
        }
        m_connectionTimer.stop();
        const QString text = failureText(socket->errorString());
        Q_EMIT webSocketError(text);
        // A socket that never opened may not report its end: do it here, once.
        if (socket == m_socket && socket->state() == QAbstractSocket::UnconnectedState)
            onSocketGone();
    });
    connect(socket, &WebSocketLink::messageReceived, this, &StompClient::onBytes);

    QNetworkRequest request { QUrl(m_config.url) };
    for (const auto& [key, value] : std::as_const(m_config.handshakeHeaders))
        request.setRawHeader(key, value);
    if (m_config.connectionTimeoutMs > 0)
        m_connectionTimer.start(m_config.connectionTimeoutMs);
    socket->open(request);
}

void StompClient::onSocketConnected()
{
    m_connectionTimer.stop();
    m_socketOpen = true;
    StompFrame::Headers headers = m_config.connectHeaders;
    headers.append({ QByteArray("accept-version"), QByteArray("1.0,1.1,1.2") });
    const QByteArray beats = QByteArray::number(qMax(0, m_config.heartbeatOutgoingMs)) + ','
        + QByteArray::number(qMax(0, m_config.heartbeatIncomingMs));
    headers.append({ "heart-beat", beats });
    transmit({ "CONNECT", headers, {} });
}

void StompClient::onSocketGone()
{
    WebSocketLink* socket = std::exchange(m_socket, nullptr);
    if (!socket)
        return;
    socket->disconnect(this);
    socket->deleteLater();
    m_connectionTimer.stop();
    m_heartbeatOut.stop();
    m_heartbeatWatch.stop();
    m_silenceLimitMs = 0;
    m_subscriptions.clear();
    m_connected = false;
    m_socketOpen = false;
    m_disconnectReceipt.clear();
    Q_EMIT webSocketClosed();
    if (m_active)
        m_reconnectTimer.start(qMax(0, m_config.reconnectDelayMs));
}

void StompClient::onBytes(const QByteArray& bytes)
{
    m_sinceData.start();
    QPointer<StompClient> self(this);
    WebSocketLink* socket = m_socket;
    m_decoder.append(bytes);
    // The frames are read into the room of the message before's (a message read while another is handled starts
    // without). The item is this call's own, so that a callback that ends the client leaves its frame whole.
    StompFrameDecoder::Item item;
    std::swap(item.frame, m_spareFrame);
    const auto lend = qScopeGuard([&] {
        if (self && item.frame.body.capacity() <= StompFrameDecoder::keptBodyRoom)
            std::swap(item.frame, m_spareFrame);
    });
    // A callback may have stopped the client or replaced the socket: what follows is not read then.
    while (self && socket == m_socket && m_decoder.next(&item)) {
        switch (item.kind) {
        case StompFrameDecoder::Item::Kind::HeartBeat:
            break;
        case StompFrameDecoder::Item::Kind::Malformed:
            Q_EMIT debugMessage(QStringLiteral("Malformed frame dropped: ") + item.error);
            break;
        case StompFrameDecoder::Item::Kind::Frame:
            onFrame(item.frame);
            break;
        }
    }
}

void StompClient::onFrame(const StompFrame& frame)
{
    if (frame.command == "CONNECTED") {
        onConnectedFrame(frame);
    } else if (frame.command == "MESSAGE") {
        const std::optional<quint64> number = subscriptionNumber(frame.header("subscription"));
        const auto it = number ? m_subscriptions.find(*number) : m_subscriptions.end();
        if (it == m_subscriptions.end()) {
            Q_EMIT unhandledMessage(frame);
            return;
        }
        if (it->once) {
            // Taken out before the call, which may subscribe anew.
            const quint64 id = it.key();
            const MessageCallback callback = std::move(it->callback);
            m_subscriptions.erase(it);
            deferUnsubscribe(id);
            callback(frame);
            return;
        }
        // A copy: the callback may end its own subscription.
        const MessageCallback callback = it->callback;
        callback(frame);
    } else if (frame.command == "RECEIPT") {
        if (!m_disconnectReceipt.isEmpty() && frame.header("receipt-id") == m_disconnectReceipt) {
            m_disconnectReceipt.clear();
            QPointer<WebSocketLink> socket(m_socket);
            Q_EMIT stompDisconnected(frame);
            if (socket && socket == m_socket)
                socket->close();
            return;
        }
        Q_EMIT unhandledReceipt(frame);
    } else if (frame.command == "ERROR") {
        Q_EMIT stompError(frame);
    } else {
        Q_EMIT unhandledFrame(frame);
    }
}

void StompClient::onConnectedFrame(const StompFrame& frame)
{
    if (m_connected) {
        Q_EMIT unhandledFrame(frame);
        return;
    }
    const QByteArray version = frame.header("version");
    m_escape = !version.isEmpty() && version != "1.0";
    m_decoder.setEscaping(m_escape);
    const HeartBeats beats = negotiateHeartBeats(m_config, frame.header("heart-beat"));
    if (beats.outgoingMs > 0)
        m_heartbeatOut.start(beats.outgoingMs);
    m_silenceLimitMs = beats.silenceLimitMs;
    m_sinceData.start();
    if (beats.silenceLimitMs > 0)
        m_heartbeatWatch.start(beats.silenceLimitMs);
    m_connected = true;
    Q_EMIT stompConnected(frame);
}

StompClient::HeartBeats StompClient::negotiateHeartBeats(const StompConfig& config, const QByteArray& serverHeader)
{
    qint64 serverOut = 0;
    qint64 serverIn = 0;
    const QList<QByteArray> figures = serverHeader.split(',');
    if (figures.size() == 2) {
        serverOut = beatFigure(figures.at(0));
        serverIn = beatFigure(figures.at(1));
    }
    HeartBeats beats;
    beats.outgoingMs = int(negotiate(config.heartbeatOutgoingMs, serverIn));
    // Twice the server's interval, so that one late beat is not taken for a dead connection.
    beats.silenceLimitMs = int(2 * negotiate(config.heartbeatIncomingMs, serverOut));
    return beats;
}

quint64 StompClient::addSubscription(MessageCallback callback, bool once)
{
    const quint64 id = ++m_counter;
    m_subscriptions.insert(id, { std::move(callback), once });
    return id;
}

void StompClient::writeSubscribe(
    QByteArray& out, QByteArrayView destination, const StompFrame::Headers& headers, quint64 id)
{
    char digits[24];
    StompFrameWriter frame(out, "SUBSCRIBE", m_escape);
    frame.headers(headers);
    frame.header("destination", destination);
    frame.header("id", subscriptionId(id, digits));
    frame.finish();
}

std::function<void()> StompClient::subscribe(
    const QString& destination, const StompFrame::Headers& headers, MessageCallback callback)
{
    if (!m_connected)
        return [] {};
    const quint64 id = addSubscription(std::move(callback), false);
    transmitWith([&](QByteArray& out) { writeSubscribe(out, destination.toUtf8(), headers, id); });
    return [self = QPointer<StompClient>(this), id] {
        if (self)
            self->unsubscribe(id);
    };
}

void StompClient::unsubscribe(quint64 id)
{
    if (m_subscriptions.remove(id) == 0)
        return;
    deferUnsubscribe(id);
}

void StompClient::deferUnsubscribe(quint64 id)
{
    if (!m_connected)
        return;
    char digits[24];
    StompFrameWriter frame(m_deferred, "UNSUBSCRIBE", m_escape);
    frame.header("id", subscriptionId(id, digits));
    frame.finish();
    // Left running when a message takes the deferred frames along: it then finds nothing to send.
    if (!m_deferredFlush.isActive())
        m_deferredFlush.start(deferredUnsubscribeMs);
}

void StompClient::send(const QString& destination, const QByteArray& body, const StompFrame::Headers& headers)
{
    if (!m_connected)
        return;
    transmitWith([&](QByteArray& out) {
        StompFrameWriter frame(out, "SEND", m_escape);
        frame.headers(headers);
        frame.header("destination", destination.toUtf8());
        frame.finish(body);
    });
}

void StompClient::request(const QString& destination, const QByteArray& body, const StompFrame::Headers& headers,
    const QByteArray& replyDestination, MessageCallback onReply)
{
    if (!m_connected)
        return;
    const quint64 id = addSubscription(std::move(onReply), true);
    transmitWith([&](QByteArray& out) {
        writeSubscribe(out, replyDestination, headers, id);
        StompFrameWriter frame(out, "SEND", m_escape);
        frame.headers(headers);
        frame.header("reply-address", replyDestination);
        frame.header("destination", destination.toUtf8());
        frame.finish(body);
    });
}

template <typename Write> void StompClient::transmitWith(Write write)
{
    if (!m_socket || !m_socketOpen)
        return;
    // The deferred frames go first, in the same message, written in the room of the message before, which has room
    // for a request at once.
    if (m_deferred.capacity() < m_deferred.size() + 640)
        m_deferred.reserve(m_deferred.size() + 640);
    write(m_deferred);
    sendOutgoing();
}

void StompClient::sendOutgoing()
{
    // Taken out before the socket is called, which may call back; its room is kept for the next message unless it
    // is large or a callback has begun another.
    QByteArray message = std::exchange(m_deferred, {});
    sendMessage(message);
    if (m_deferred.isEmpty() && message.capacity() <= keptMessageRoom) {
        message.resize(0);
        m_deferred = std::move(message);
    }
}

void StompClient::sendMessage(const QByteArray& message)
{
    m_socket->sendTextMessage(message);
    // Out at once: the socket would otherwise write when the event loop next comes round, after whatever work the
    // caller goes on with. A socket that fails here is gone like one that fails in the loop.
    if (m_socket)
        m_socket->flush();
}

void StompClient::transmit(const StompFrame& frame)
{
    transmitWith([&](QByteArray& out) { out += frame.encode(m_escape); });
}
