#include "pkg_melvane_api/io/web_socket_link.h"

#include <QAbstractEventDispatcher>
#include <QCryptographicHash>
#include <QNetworkRequest>
#include <QRandomGenerator>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>
#include <QWebSocket>

#include <cstring>
#include <utility>

namespace {

constexpr int opContinuation = 0;
constexpr int opText = 1;
constexpr int opBinary = 2;
constexpr int opClose = 8;
constexpr int opPing = 9;
constexpr int opPong = 10;

constexpr quint16 closeNormal = 1000;
constexpr quint16 closeProtocolError = 1002;
constexpr quint16 closeBadData = 1007;
constexpr quint16 closeTooBig = 1009;

// How long a close waits for the server's answer.
constexpr int closeWaitMs = 5000;

// An answer to the upgrade longer than this is not a WebSocket server's.
constexpr qsizetype maxHandshakeBytes = 16 * 1024;

// What a read asks of the kernel first; one that fills it is followed by a read of all the kernel holds.
constexpr qsizetype readChunk = 16 * 1024;

// Room of the incoming and outgoing bytes kept for the next message; a larger one's is let go.
constexpr qsizetype keptRoom = 64 * 1024;

bool isValidUtf8(QByteArrayView bytes)
{
    const auto* p = reinterpret_cast<const uchar*>(bytes.data());
    const auto* end = p + bytes.size();
    while (p < end) {
        // Plain ASCII, the most of a message, is passed over eight bytes at a time.
        while (end - p >= 8) {
            quint64 word = 0;
            std::memcpy(&word, p, 8);
            if (word & 0x8080808080808080ULL)
                break;
            p += 8;
        }
        if (p == end)
            break;
        const uchar c = *p;
        if (c < 0x80) {
            ++p;
            continue;
        }
        int more = 0;
        uint code = 0;
        uint least = 0;
        if ((c & 0xe0) == 0xc0) {
            more = 1;
            code = c & 0x1f;
            least = 0x80;
        } else if ((c & 0xf0) == 0xe0) {
            more = 2;
            code = c & 0x0f;
            least = 0x800;
        } else if ((c & 0xf8) == 0xf0) {
            more = 3;
            code = c & 0x07;
            least = 0x10000;
        } else {
            return false;
        }
        if (end - p <= more)
            return false;
        for (int i = 1; i <= more; ++i) {
            if ((p[i] & 0xc0) != 0x80)
                return false;
            code = (code << 6) | (p[i] & 0x3f);
        }
        if (code < least || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff))
            return false;
        p += more + 1;
    }
    return true;
}

bool isHeaderSafe(QByteArrayView text)
{
    return !text.contains('\r') && !text.contains('\n') && !text.contains('\0');
}

QByteArray closePayload(quint16 code)
{
    const char bytes[2] = { char(code >> 8), char(code & 0xff) };
    return QByteArray(bytes, 2);
}

} // namespace

WebSocketLink::WebSocketLink(QObject* parent)
    : QObject(parent)
{ }

WebSocketLink::~WebSocketLink()
{
    if (m_tcp) {
        m_tcp->disconnect(this);
        m_tcp->abort();
    }
}

void WebSocketLink::setMaxIncomingMessageSize(qint64 bytes)
{
    m_maxMessage = qMax<qint64>(0, bytes);
}

void WebSocketLink::open(const QNetworkRequest& request)
{
    const QUrl url = request.url();
    if (url.scheme().compare(QLatin1String("wss"), Qt::CaseInsensitive) == 0) {
        openSecure(request);
        return;
    }
    m_state = QAbstractSocket::ConnectingState;
    const bool plain = url.scheme().compare(QLatin1String("ws"), Qt::CaseInsensitive) == 0;
    QByteArray head;
    if (plain && !url.host().isEmpty()) {
        QByteArray target = url.path(QUrl::FullyEncoded).toLatin1();
        if (target.isEmpty())
            target = "/";
        if (url.hasQuery())
            target += '?' + url.query(QUrl::FullyEncoded).toLatin1();
        QByteArray nonce(16, Qt::Uninitialized);
        for (char& byte : nonce)
            byte = char(QRandomGenerator::global()->bounded(256));
        m_key = nonce.toBase64();
        head = "GET " + target
            + " HTTP/1.1\r\nHost: " + url.authority(QUrl::RemoveUserInfo | QUrl::FullyEncoded).toLatin1()
            + "\r\nUpgrade: websocket\r\nConnection: Upgrade\r\nSec-WebSocket-Key: " + m_key
            + "\r\nSec-WebSocket-Version: 13\r\n";
        for (const QByteArray& name : request.rawHeaderList()) {
            const QByteArray value = request.rawHeader(name);
            // A line break in a header would let its text write headers or a request of its own.
            if (!isHeaderSafe(name) || !isHeaderSafe(value) || name.contains(':')) {
                head.clear();
                break;
            }
            head += name + ": " + value + "\r\n";
        }
    }
    if (head.isEmpty()) {
        const QString reason = !plain ? QStringLiteral("Unsupported WebSocket scheme: %1").arg(url.scheme())
            : url.host().isEmpty()    ? QStringLiteral("The WebSocket address names no host")
                                      : QStringLiteral("A handshake header holds a line break");
        // Reported from the event loop, as every other failure is.
        QTimer::singleShot(0, this, [this, reason] {
            if (m_state != QAbstractSocket::ConnectingState)
                return;
            fail(closeNormal, reason, QAbstractSocket::UnsupportedSocketOperationError);
        });
        return;
    }
    m_requestHead = head + "\r\n";
    m_lossPosted = false;
    m_tcp = new QTcpSocket(this);
    connect(m_tcp, &QTcpSocket::connected, this, &WebSocketLink::onTcpConnected);
    connect(m_tcp, &QTcpSocket::stateChanged, this, &WebSocketLink::onTcpState);
    connect(m_tcp, &QTcpSocket::errorOccurred, this, &WebSocketLink::onTcpError);
    connect(m_tcp, &QTcpSocket::readyRead, this, &WebSocketLink::onReadable);
    // A nested event loop that a receiver runs can leave the socket's read notifier off (see onReadable).
    if (QAbstractEventDispatcher* loop = QAbstractEventDispatcher::instance(thread())) {
        connect(loop, &QAbstractEventDispatcher::aboutToBlock, this, [this] { ++m_loopTurns; });
        connect(loop, &QAbstractEventDispatcher::awake, this, [this] { ++m_loopTurns; });
    }
    // Unbuffered: a write goes to the kernel at once, without switching the write notifier on and off around it,
    // and a read comes straight from the kernel. Only what the kernel does not take is buffered and written later.
    m_tcp->connectToHost(url.host(), quint16(url.port(80)), QIODevice::ReadWrite | QIODevice::Unbuffered);
}

void WebSocketLink::openSecure(const QNetworkRequest& request)
{
    m_secure = new QWebSocket(QString(), QWebSocketProtocol::VersionLatest, this);
    if (m_maxMessage > 0) {
        m_secure->setMaxAllowedIncomingMessageSize(quint64(m_maxMessage));
        m_secure->setMaxAllowedIncomingFrameSize(quint64(m_maxMessage));
    }
    connect(m_secure, &QWebSocket::connected, this, &WebSocketLink::connected);
    connect(m_secure, &QWebSocket::disconnected, this, &WebSocketLink::disconnected);
    connect(m_secure, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error), this, &WebSocketLink::errorOccurred);
    connect(m_secure, &QWebSocket::textMessageReceived, this,
        [this](const QString& message) { Q_EMIT messageReceived(message.toUtf8()); });
    connect(m_secure, &QWebSocket::binaryMessageReceived, this, &WebSocketLink::messageReceived);
    m_secure->open(request);
}

void WebSocketLink::sendTextMessage(const QByteArray& utf8)
{
    if (m_secure) {
        m_secure->sendTextMessage(QString::fromUtf8(utf8));
        return;
    }
    if (m_state == QAbstractSocket::ConnectedState && !m_closeSent)
        writeFrame(opText, utf8);
}

void WebSocketLink::close()
{
    if (m_secure) {
        m_secure->close();
        return;
    }
    if (!m_tcp)
        return;
    if (m_state != QAbstractSocket::ConnectedState) {
        m_tcp->abort();
        return;
    }
    if (m_closeSent)
        return;
    writeFrame(opClose, closePayload(closeNormal));
    m_closeSent = true;
    m_state = QAbstractSocket::ClosingState;
    // The server answers with its close frame and ends the TCP connection; one that does neither is cut off.
    QTimer::singleShot(closeWaitMs, m_tcp, [tcp = m_tcp] { tcp->abort(); });
}

void WebSocketLink::abort()
{
    if (m_secure)
        m_secure->abort();
    else if (m_tcp)
        m_tcp->abort();
}

void WebSocketLink::flush()
{
    if (m_secure)
        m_secure->flush();
    else if (m_tcp)
        m_tcp->flush();
}

QAbstractSocket::SocketState WebSocketLink::state() const
{
    if (m_secure)
        return m_secure->state();
    return m_state;
}

QString WebSocketLink::errorString() const
{
    if (m_secure)
        return m_secure->errorString();
    if (!m_error.isEmpty() || !m_tcp)
        return m_error;
    return m_tcp->errorString();
}

void WebSocketLink::appendClientFrame(QByteArray& frame, int opcode, QByteArrayView payload, quint32 mask)
{
    const qsizetype size = payload.size();
    frame.reserve(frame.size() + size + 14);
    frame += char(0x80 | opcode);
    if (size < 126) {
        frame += char(0x80 | size);
    } else if (size <= 0xffff) {
        frame += char(0x80 | 126);
        frame += char(size >> 8);
        frame += char(size & 0xff);
    } else {
        frame += char(0x80 | 127);
        for (int shift = 56; shift >= 0; shift -= 8)
            frame += char((quint64(size) >> shift) & 0xff);
    }
    const char key[4] = { char(mask >> 24), char(mask >> 16), char(mask >> 8), char(mask) };
    frame.append(key, 4);
    const qsizetype start = frame.size();
    frame.resize(start + size);
    char* out = frame.data() + start;
    const char* in = payload.data();
    // Eight bytes at a time: the key repeats every four.
    char keys[8];
    std::memcpy(keys, key, 4);
    std::memcpy(keys + 4, key, 4);
    quint64 wideKey = 0;
    std::memcpy(&wideKey, keys, 8);
    qsizetype i = 0;
    for (; i + 8 <= size; i += 8) {
        quint64 word = 0;
        std::memcpy(&word, in + i, 8);
        word ^= wideKey;
        std::memcpy(out + i, &word, 8);
    }
    for (; i < size; ++i)
        out[i] = char(in[i] ^ key[i & 3]);
}

QByteArray WebSocketLink::acceptFor(const QByteArray& key)
{
    const QByteArray keyed = key + "258EAFA5-E914-47DA-95CA-C5AB0DC85B11";
    return QCryptographicHash::hash(keyed, QCryptographicHash::Sha1).toBase64();
}

void WebSocketLink::onTcpConnected()
{
    // Requests and replies are small and answered at once: none waits for the one before to be acknowledged.
    m_tcp->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    writeToSocket(m_requestHead);
}

void WebSocketLink::onTcpState(QAbstractSocket::SocketState tcpState)
{
    if (tcpState != QAbstractSocket::UnconnectedState || m_state == QAbstractSocket::UnconnectedState)
        return;
    m_state = QAbstractSocket::UnconnectedState;
    Q_EMIT disconnected();
}

void WebSocketLink::onTcpError(QAbstractSocket::SocketError error)
{
    // The peer's close after our close frame is the end we asked for.
    if (m_closeSent && error == QAbstractSocket::RemoteHostClosedError)
        return;
    Q_EMIT errorOccurred(error);
}

void WebSocketLink::onReadable()
{
    QPointer<WebSocketLink> self(this);
    bool again = true;
    while (again && m_tcp) {
        // The socket holds no bytes of its own: they are read here after what is left of the last read, as many
        // as the kernel has.
        qint64 want = readChunk;
        qint64 got = 0;
        for (;;) {
            const qsizetype held = m_in.size();
            m_in.resize(held + qsizetype(want));
            got = m_tcp->read(m_in.data() + held, want);
            m_in.resize(held + qsizetype(qMax<qint64>(0, got)));
            if (got != want)
                break;
            // A large message: the rest the kernel holds comes in one read, not in many of a chunk each.
            want = qMax<qint64>(readChunk, m_tcp->bytesAvailable());
        }
        const quint64 turns = m_loopTurns;
        const bool reading = (m_upgraded || readHandshake()) && readFrames();
        if (!self || !m_tcp)
            return;
        if (m_in.isEmpty() && m_in.capacity() > keptRoom)
            m_in = QByteArray();
        if (got < 0) {
            // An unbuffered socket that reads the end of its connection resets itself without a signal.
            onTcpLost();
            return;
        }
        // A receiver that ran an event loop may have left the socket's read notifier off: a notice of more bytes
        // found this signal still running, and the socket waits for a read before it notices again.
        again = reading && turns != m_loopTurns;
    }
}

void WebSocketLink::onTcpLost()
{
    if (!m_tcp || m_state == QAbstractSocket::UnconnectedState)
        return;
    QPointer<WebSocketLink> self(this);
    onTcpError(m_tcp->error());
    if (!self || !m_tcp)
        return;
    // A socket that still counts itself connected reports its end through stateChanged; one that has reset itself
    // does not, and its end is reported here.
    m_tcp->abort();
    if (self)
        onTcpState(QAbstractSocket::UnconnectedState);
}

bool WebSocketLink::readHandshake()
{
    const qsizetype end = m_in.indexOf("\r\n\r\n");
    if (end < 0) {
        if (m_in.size() > maxHandshakeBytes)
            fail(closeNormal, QStringLiteral("The answer to the WebSocket upgrade is too long"),
                QAbstractSocket::ConnectionRefusedError);
        return false;
    }
    const QList<QByteArray> lines = m_in.left(end).split('\n');
    const QList<QByteArray> status = lines.first().trimmed().split(' ');
    const QByteArray code = status.size() > 1 ? status.at(1) : QByteArray();
    if (!status.first().startsWith("HTTP/1.") || code != "101") {
        const QByteArray reason = lines.first().trimmed().mid(status.first().size() + 1);
        fail(closeNormal,
            QStringLiteral("The server refused the WebSocket upgrade: HTTP %1").arg(QString::fromLatin1(reason)),
            QAbstractSocket::ConnectionRefusedError);
        return false;
    }
    QByteArray upgrade;
    QByteArray connection;
    QByteArray accept;
    bool unasked = false;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray& line = lines.at(i);
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0)
            continue;
        const QByteArray name = line.left(colon).trimmed().toLower();
        const QByteArray value = line.mid(colon + 1).trimmed();
        if (name == "upgrade")
            upgrade = value.toLower();
        else if (name == "connection")
            connection = value.toLower();
        else if (name == "sec-websocket-accept")
            accept = value;
        else if (name == "sec-websocket-extensions" || name == "sec-websocket-protocol")
            unasked = !value.isEmpty();
    }
    bool connectionUpgrade = false;
    for (const QByteArray& token : connection.split(','))
        connectionUpgrade = connectionUpgrade || token.trimmed() == "upgrade";
    if (upgrade != "websocket" || !connectionUpgrade || accept != acceptFor(m_key) || unasked) {
        fail(closeNormal, QStringLiteral("The server's answer to the WebSocket upgrade is not a WebSocket's"),
            QAbstractSocket::ConnectionRefusedError);
        return false;
    }
    m_in.remove(0, end + 4);
    m_upgraded = true;
    m_state = QAbstractSocket::ConnectedState;
    QPointer<WebSocketLink> self(this);
    Q_EMIT connected();
    return self && m_state == QAbstractSocket::ConnectedState;
}

bool WebSocketLink::readFrames()
{
    const qint64 limit = m_maxMessage > 0 ? m_maxMessage : qint64(QWebSocket::maxIncomingMessageSize());
    QPointer<WebSocketLink> self(this);
    const auto failMalformed = [this] {
        fail(closeProtocolError, QStringLiteral("The server sent a malformed WebSocket frame"),
            QAbstractSocket::UnknownSocketError);
    };
    // m_inAt is where the unread bytes begin; a receiver that runs an event loop may read on from there.
    while (m_in.size() - m_inAt >= 2) {
        const qsizetype at = m_inAt;
        const auto* head = reinterpret_cast<const uchar*>(m_in.constData() + at);
        const bool final = head[0] & 0x80;
        const int opcode = head[0] & 0x0f;
        const bool control = opcode >= 8;
        if (head[0] & 0x70 || head[1] & 0x80) {
            failMalformed();
            return false;
        }
        quint64 size = head[1] & 0x7f;
        qsizetype headSize = 2;
        if (size == 126) {
            headSize = 4;
            if (m_in.size() - at < headSize)
                break;
            size = (quint64(head[2]) << 8) | head[3];
        } else if (size == 127) {
            headSize = 10;
            if (m_in.size() - at < headSize)
                break;
            size = 0;
            for (int i = 2; i < 10; ++i)
                size = (size << 8) | head[i];
        }
        if ((control && (!final || size > 125)) || (size >> 62)) {
            failMalformed();
            return false;
        }
        if (!control && quint64(m_message.size()) + size > quint64(limit)) {
            fail(closeTooBig, QStringLiteral("The server sent a WebSocket message larger than %1 bytes").arg(limit),
                QAbstractSocket::DatagramTooLargeError);
            return false;
        }
        if (quint64(m_in.size() - at - headSize) < size)
            break;
        const QByteArrayView payload(m_in.constData() + at + headSize, qsizetype(size));
        m_inAt = at + headSize + qsizetype(size);
        if (opcode == opPing) {
            writeFrame(opPong, payload);
            continue;
        }
        if (opcode == opPong)
            continue;
        if (opcode == opClose) {
            if (size == 1) {
                failMalformed();
                return false;
            }
            // The answer to our close, or the server's own close, which is answered.
            if (!m_closeSent) {
                writeFrame(opClose, payload.first(qMin<qsizetype>(2, payload.size())));
                m_closeSent = true;
            }
            m_in.clear();
            m_inAt = 0;
            m_state = QAbstractSocket::ClosingState;
            m_tcp->disconnectFromHost();
            return false;
        }
        const bool starts = opcode == opText || opcode == opBinary;
        if ((opcode == opContinuation && m_messageOpcode == 0) || (starts && m_messageOpcode != 0)
            || (!starts && opcode != opContinuation)) {
            fail(closeProtocolError, QStringLiteral("The server sent a WebSocket frame out of order"),
                QAbstractSocket::UnknownSocketError);
            return false;
        }
        if (starts)
            m_messageOpcode = opcode;
        m_message.append(payload);
        if (!final)
            continue;
        if (m_messageOpcode == opText && !isValidUtf8(m_message)) {
            fail(closeBadData, QStringLiteral("The server sent a text message that is not UTF-8"),
                QAbstractSocket::UnknownSocketError);
            return false;
        }
        m_messageOpcode = 0;
        // A receiver may close, replace or delete the link: nothing more is read then.
        QByteArray message = std::exchange(m_message, {});
        Q_EMIT messageReceived(message);
        if (!self || m_state != QAbstractSocket::ConnectedState)
            return false;
        // Its room serves the next message unless a receiver keeps it or has begun another.
        if (m_message.isEmpty() && message.isDetached() && message.capacity() <= keptRoom) {
            message.resize(0);
            m_message = std::move(message);
        }
    }
    // What is left, a part of a frame, moves to the front; the room stays where it is.
    const qsizetype rest = m_in.size() - m_inAt;
    if (rest > 0 && m_inAt > 0)
        std::memmove(m_in.data(), m_in.constData() + m_inAt, size_t(rest));
    m_in.resize(rest);
    m_inAt = 0;
    return true;
}

void WebSocketLink::fail(quint16 code, const QString& reason, QAbstractSocket::SocketError error)
{
    m_error = reason;
    if (m_tcp && m_upgraded && !m_closeSent) {
        writeFrame(opClose, closePayload(code));
        m_closeSent = true;
        m_tcp->flush();
    }
    m_in.clear();
    m_inAt = 0;
    m_message.clear();
    QPointer<WebSocketLink> self(this);
    Q_EMIT errorOccurred(error);
    if (!self)
        return;
    if (m_tcp) {
        m_tcp->abort();
    } else if (m_state != QAbstractSocket::UnconnectedState) {
        m_state = QAbstractSocket::UnconnectedState;
        Q_EMIT disconnected();
    }
}

void WebSocketLink::writeFrame(int opcode, QByteArrayView payload)
{
    if (!m_tcp || m_lossPosted)
        return;
    // Built in the room of the frame before: the socket takes what it writes or keeps a copy of the rest.
    m_out.resize(0);
    appendClientFrame(m_out, opcode, payload, QRandomGenerator::global()->generate());
    writeToSocket(m_out);
    if (m_out.capacity() > keptRoom)
        m_out = QByteArray();
}

void WebSocketLink::writeToSocket(QByteArrayView bytes)
{
    if (!m_tcp || m_lossPosted)
        return;
    // An unbuffered socket whose write fails has closed itself without a signal; its end is reported from the
    // event loop, once.
    if (m_tcp->write(bytes.data(), bytes.size()) < 0) {
        m_lossPosted = true;
        QMetaObject::invokeMethod(this, &WebSocketLink::onTcpLost, Qt::QueuedConnection);
    }
}
