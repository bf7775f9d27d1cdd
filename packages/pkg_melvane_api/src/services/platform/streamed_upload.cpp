#include "streamed_upload.h"

#include <QIODevice>
#include <QNetworkReply>
#include <QSslSocket>
#include <QTcpSocket>

#include <algorithm>

namespace {

// Large pieces keep the system calls few; the socket's own buffer is topped up to a few of them, so memory stays
// at a few megabytes whatever the file's size.
constexpr qint64 PieceBytes = 512 * 1024;
constexpr qint64 SocketBufferBytes = 2 * 1024 * 1024;
constexpr qsizetype MaxAnswerHeadBytes = 64 * 1024;
constexpr int ProgressSteps = 100;

QNetworkReply::NetworkError networkError(QAbstractSocket::SocketError error)
{
    switch (error) {
    case QAbstractSocket::ConnectionRefusedError:
        return QNetworkReply::ConnectionRefusedError;
    case QAbstractSocket::RemoteHostClosedError:
        return QNetworkReply::RemoteHostClosedError;
    case QAbstractSocket::HostNotFoundError:
        return QNetworkReply::HostNotFoundError;
    case QAbstractSocket::SocketTimeoutError:
        return QNetworkReply::TimeoutError;
    case QAbstractSocket::SslHandshakeFailedError:
    case QAbstractSocket::SslInternalError:
    case QAbstractSocket::SslInvalidUserDataError:
        return QNetworkReply::SslHandshakeFailedError;
    case QAbstractSocket::ProxyConnectionRefusedError:
        return QNetworkReply::ProxyConnectionRefusedError;
    case QAbstractSocket::ProxyConnectionClosedError:
        return QNetworkReply::ProxyConnectionClosedError;
    case QAbstractSocket::ProxyNotFoundError:
        return QNetworkReply::ProxyNotFoundError;
    case QAbstractSocket::ProxyAuthenticationRequiredError:
        return QNetworkReply::ProxyAuthenticationRequiredError;
    case QAbstractSocket::ProxyConnectionTimeoutError:
        return QNetworkReply::ProxyTimeoutError;
    default:
        return QNetworkReply::UnknownNetworkError;
    }
}

QByteArray hostHeader(const QUrl& url, bool encrypted)
{
    QByteArray host = url.host(QUrl::FullyEncoded).toLatin1();
    if (host.contains(':'))
        host = '[' + host + ']';
    const int port = url.port();
    if (port >= 0 && port != (encrypted ? 443 : 80))
        host += ':' + QByteArray::number(port);
    return host;
}

} // namespace

StreamedUpload::StreamedUpload(QUrl url, QList<std::pair<QByteArray, QByteArray>> headers, QByteArray head,
    std::unique_ptr<QIODevice> device, qint64 length, QByteArray tail, qint64 maxAnswerBytes)
    : m_url(std::move(url))
    , m_headers(std::move(headers))
    , m_head(std::move(head))
    , m_device(std::move(device))
    , m_length(length)
    , m_tail(std::move(tail))
    , m_total(m_head.size() + length + m_tail.size())
    , m_bodyLeft(length)
    , m_maxAnswerBytes(maxAnswerBytes)
{ }

StreamedUpload::~StreamedUpload() = default;

void StreamedUpload::start()
{
    const bool encrypted = m_url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
    if (!encrypted && m_url.scheme().compare(QLatin1String("http"), Qt::CaseInsensitive) != 0) {
        failWith(QNetworkReply::ProtocolUnknownError,
            QStringLiteral("Protocol \"%1\" is unknown").arg(m_url.scheme()));
        return;
    }
    if (encrypted) {
        auto* socket = new QSslSocket(this);
        m_socket = socket;
        connect(socket, &QSslSocket::encrypted, this, &StreamedUpload::onConnected);
        socket->connectToHostEncrypted(m_url.host(), quint16(m_url.port(443)));
    } else {
        m_socket = new QTcpSocket(this);
        connect(m_socket, &QTcpSocket::connected, this, &StreamedUpload::onConnected);
        m_socket->connectToHost(m_url.host(), quint16(m_url.port(80)));
    }
    connect(m_socket, &QTcpSocket::bytesWritten, this, [this] {
        reportProgress(false);
        pump();
    });
    connect(m_socket, &QTcpSocket::readyRead, this, &StreamedUpload::onReadyRead);
    connect(m_socket, &QTcpSocket::disconnected, this, &StreamedUpload::onDisconnected);
    connect(m_socket, &QTcpSocket::errorOccurred, this, &StreamedUpload::onSocketError);
}

void StreamedUpload::onConnected()
{
    const bool encrypted = qobject_cast<QSslSocket*>(m_socket) != nullptr;
    QByteArray target = m_url.path(QUrl::FullyEncoded).toLatin1();
    if (target.isEmpty())
        target = "/";
    if (m_url.hasQuery())
        target += '?' + m_url.query(QUrl::FullyEncoded).toLatin1();
    QByteArray request = "POST " + target + " HTTP/1.1\r\nHost: " + hostHeader(m_url, encrypted) + "\r\n";
    for (const auto& [name, value] : std::as_const(m_headers))
        request += name + ": " + value + "\r\n";
    request += "Content-Length: " + QByteArray::number(m_total) + "\r\nConnection: close\r\n\r\n";
    m_socket->write(request + m_head);
    m_written = m_head.size();
    m_stage = Stage::Body;
    m_head.clear();
    pump();
}

void StreamedUpload::pump()
{
    while (m_stage == Stage::Body || m_stage == Stage::Tail) {
        const qint64 queued = m_socket->bytesToWrite()
            + (qobject_cast<QSslSocket*>(m_socket) ? static_cast<QSslSocket*>(m_socket)->encryptedBytesToWrite() : 0);
        if (queued >= SocketBufferBytes)
            return;
        if (m_stage == Stage::Tail) {
            m_socket->write(m_tail);
            m_written += m_tail.size();
            m_stage = Stage::Sent;
            m_device.reset();
            return;
        }
        if (m_bodyLeft == 0) {
            m_stage = Stage::Tail;
            continue;
        }
        m_chunk.resize(qsizetype(std::min(PieceBytes, m_bodyLeft)));
        const qint64 read = m_device->read(m_chunk.data(), m_chunk.size());
        if (read <= 0) {
            failWith(QNetworkReply::UnknownContentError,
                read < 0 ? m_device->errorString() : QStringLiteral("The file ended before its announced length"));
            return;
        }
        m_socket->write(m_chunk.constData(), read);
        m_written += read;
        m_bodyLeft -= read;
    }
}

void StreamedUpload::reportProgress(bool force)
{
    if (m_stage == Stage::Done)
        return;
    const qint64 sent = std::max<qint64>(0, m_written - m_socket->bytesToWrite());
    if (sent == m_reported)
        return;
    if (!force && sent < m_total && m_reported >= 0 && sent - m_reported < m_total / ProgressSteps)
        return;
    m_reported = sent;
    Q_EMIT progressed(sent, m_total);
}

void StreamedUpload::onReadyRead()
{
    if (m_stage == Stage::Done)
        return;
    m_in += m_socket->readAll();
    if (parseAnswer(false))
        finishWith(m_answer);
}

void StreamedUpload::onDisconnected()
{
    if (m_stage == Stage::Done)
        return;
    m_in += m_socket->readAll();
    if (parseAnswer(true)) {
        finishWith(m_answer);
        return;
    }
    failWith(QNetworkReply::RemoteHostClosedError, QStringLiteral("Connection closed"));
}

void StreamedUpload::onSocketError(QAbstractSocket::SocketError error)
{
    if (m_stage == Stage::Done)
        return;
    // The server's closing after a whole answer is its end, not a failure.
    if (error == QAbstractSocket::RemoteHostClosedError) {
        onDisconnected();
        return;
    }
    failWith(networkError(error), m_socket->errorString());
}

bool StreamedUpload::parseAnswer(bool connectionClosed)
{
    while (!m_headSeen) {
        const qsizetype end = m_in.indexOf("\r\n\r\n");
        if (end < 0) {
            if (m_in.size() > MaxAnswerHeadBytes)
                failWith(QNetworkReply::ProtocolFailure, QStringLiteral("The answer's header is too large"));
            return false;
        }
        const QList<QByteArray> lines = m_in.left(end).split('\n');
        m_in.remove(0, end + 4);
        const QByteArray statusLine = lines.first().trimmed();
        const qsizetype firstSpace = statusLine.indexOf(' ');
        const qsizetype secondSpace = firstSpace < 0 ? -1 : statusLine.indexOf(' ', firstSpace + 1);
        bool ok = false;
        const int status
            = statusLine.mid(firstSpace + 1, secondSpace < 0 ? -1 : secondSpace - firstSpace - 1).toInt(&ok);
        if (!statusLine.startsWith("HTTP/1.") || firstSpace < 0 || !ok) {
            failWith(QNetworkReply::ProtocolFailure, QStringLiteral("The server's answer is not HTTP"));
            return false;
        }
        // An interim answer (100 Continue) is followed by the real one.
        if (status >= 100 && status < 200)
            continue;
        m_answer.statusCode = status;
        m_answer.reasonPhrase = secondSpace < 0 ? QString() : QString::fromLatin1(statusLine.mid(secondSpace + 1));
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QByteArray line = lines.at(i).trimmed();
            const qsizetype colon = line.indexOf(':');
            if (colon <= 0)
                continue;
            const QByteArray name = line.left(colon).trimmed();
            const QByteArray value = line.mid(colon + 1).trimmed();
            m_answer.headers.append({ name, value });
            if (name.compare("content-length", Qt::CaseInsensitive) == 0)
                m_contentLength = value.toLongLong();
            else if (name.compare("transfer-encoding", Qt::CaseInsensitive) == 0)
                m_chunked = value.toLower().contains("chunked");
        }
        m_headSeen = true;
    }
    // What is held of the body, chunk framing included, never grows far past the limit. Sizes are compared with
    // what is left under the limit, so that no size the server names can wrap a sum around.
    const qint64 held = m_answer.body.size() + m_in.size();
    if (m_contentLength > m_maxAnswerBytes
        || (held > m_maxAnswerBytes && held - m_maxAnswerBytes > MaxAnswerHeadBytes)) {
        failTooLarge();
        return false;
    }
    if (m_chunked) {
        while (true) {
            const qsizetype lineEnd = m_in.indexOf("\r\n");
            if (lineEnd < 0)
                return false;
            bool ok = false;
            const qint64 size = m_in.left(lineEnd).split(';').first().trimmed().toLongLong(&ok, 16);
            if (!ok || size < 0) {
                failWith(QNetworkReply::ProtocolFailure, QStringLiteral("The answer's chunks are malformed"));
                return false;
            }
            if (size == 0)
                return true; // trailers are not read
            if (size > m_maxAnswerBytes - m_answer.body.size()) {
                failTooLarge();
                return false;
            }
            // The chunk and the line end after it; the size is bounded by now, so adding to it cannot overflow.
            if (m_in.size() - (lineEnd + 2) < size + 2)
                return false;
            m_answer.body += m_in.mid(lineEnd + 2, size);
            m_in.remove(0, lineEnd + 2 + size + 2);
        }
    }
    if (m_contentLength >= 0) {
        if (m_in.size() < m_contentLength)
            return false;
        m_answer.body = m_in.left(m_contentLength);
        return true;
    }
    if (m_answer.statusCode == 204 || m_answer.statusCode == 304)
        return true;
    if (!connectionClosed)
        return false;
    if (m_in.size() > m_maxAnswerBytes) {
        failTooLarge();
        return false;
    }
    m_answer.body = m_in;
    return true;
}

void StreamedUpload::finishWith(const HttpResponse& response)
{
    if (m_stage == Stage::Done)
        return;
    if (m_stage == Stage::Sent)
        reportProgress(true);
    m_stage = Stage::Done;
    m_device.reset();
    m_socket->disconnect(this);
    m_socket->abort();
    Q_EMIT answered(response);
}

void StreamedUpload::failTooLarge()
{
    failWith(QNetworkReply::ProtocolFailure, QStringLiteral("The answer is larger than %1 bytes").arg(m_maxAnswerBytes));
}

void StreamedUpload::failWith(int networkError, const QString& errorString)
{
    if (m_stage == Stage::Done)
        return;
    m_stage = Stage::Done;
    m_device.reset();
    if (m_socket) {
        m_socket->disconnect(this);
        m_socket->abort();
    }
    Q_EMIT failed(networkError, errorString);
}
