/*
 * Serves one TCP socket as an HTTP/1.1 connection, one request at a time and in order of arrival.
 * The reading loop peeks at a request head and then hands the socket to the WebSocket server,
 * feeds the body to an upload receiver, or collects the body and asks the server for an answer,
 * which may come at once or later. While an answer is pending or a file streams, the loop stands
 * still; whoever ends that state queues the loop again, because bytes already buffered bring no
 * new readyRead. Faults to simulate, such as hanging or cutting off, are read from the server's
 * members and the response.
 */
#include "http_connection.h"

#include "testserver/test_server.h"

#include "upload_receiver.h"

#include <QFile>
#include <QTcpSocket>

#include <algorithm>
#include <utility>

namespace {

constexpr qsizetype maxHeaderBytes = 64 * 1024;
// Bounds bodies that are gathered in memory; an upload is handed to its receiver before this limit
// is looked at.
constexpr qsizetype maxBodyBytes = 256 * 1024 * 1024;

// A line break in the reason would end the status line early and turn the rest into headers. The
// reason can be free text, as uploads answer in it.
QByteArray sanitizeReason(QByteArray reason)
{
    reason.replace('\r', ' ');
    reason.replace('\n', ' ');
    return reason;
}

QByteArray statusLine(int status, const QByteArray& reason)
{
    return "HTTP/1.1 " + QByteArray::number(status) + ' ' + sanitizeReason(reason) + "\r\n";
}

} // namespace

HttpConnection::HttpConnection(TestServer* server, QTcpSocket* socket)
    : QObject(server)
    , m_server(server)
    , m_socket(socket)
{
    connect(socket, &QTcpSocket::readyRead, this, &HttpConnection::onReadyRead);
    connect(socket, &QTcpSocket::bytesWritten, this, &HttpConnection::streamBody);
    // Also emitted from the socket's destructor, when it is no longer a QTcpSocket: only its QObject side is used.
    connect(socket, &QTcpSocket::disconnected, this, [this, object = static_cast<QObject*>(socket)] {
        // Both are deleted later, not at once, since the signal can arrive inside a method of this
        // object, for example from abort() in the reading loop.
        object->deleteLater();
        deleteLater();
    });
}

void HttpConnection::onReadyRead()
{
    // The bytes stay in the socket, and resume() picks them up.
    if (m_server->m_hung) {
        m_server->m_hungConnections.append(this);
        return;
    }
    // Requests that came while an answer is held back or streams wait for its end.
    while (m_socket && !m_waiting && !m_streamed) {
        if (m_upload && !receiveUpload())
            return;
        // Peek first: an upgrade request must reach the WebSocket server with its bytes still unread.
        const QByteArray head = m_socket->peek(maxHeaderBytes + 4);
        const qsizetype headEnd = head.indexOf("\r\n\r\n");
        if (headEnd < 0) {
            // A shorter head without its blank line is simply incomplete: nothing was consumed,
            // and the next readyRead looks at it again from the start.
            if (head.size() > maxHeaderBytes)
                m_socket->abort();
            return;
        }
        // Splitting at the line feed leaves a carriage return on each line, which trimmed() takes
        // off.
        const QList<QByteArray> lines = head.left(headEnd).split('\n');
        const QList<QByteArray> requestLine = lines.first().trimmed().split(' ');
        if (requestLine.size() != 3 || !requestLine.at(2).startsWith("HTTP/1.")) {
            m_socket->write(statusLine(400, "Bad Request") + "Content-Length: 0\r\nConnection: close\r\n\r\n");
            m_socket->disconnectFromHost();
            return;
        }
        TestHttpRequest request;
        request.method = requestLine.at(0);
        const QByteArray target = requestLine.at(1);
        // "/a?x=1" gives the path "/a" and the query "x=1", both still percent-encoded.
        const qsizetype queryStart = target.indexOf('?');
        request.path = queryStart < 0 ? target : target.left(queryStart);
        request.query = queryStart < 0 ? QByteArray() : target.mid(queryStart + 1);
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QByteArray line = lines.at(i).trimmed();
            const qsizetype colon = line.indexOf(':');
            // Names are stored in lower case, which the lookups below rely on. A line without a
            // colon, or with nothing before it, is skipped.
            if (colon > 0)
                request.headers.append({ line.left(colon).trimmed().toLower(), line.mid(colon + 1).trimmed() });
        }

        if (request.header("upgrade").toLower() == "websocket") {
            if (m_server->m_refuseWebSockets) {
                m_socket->read(headEnd + 4);
                m_socket->write(statusLine(403, "Forbidden") + "Content-Length: 0\r\nConnection: close\r\n\r\n");
                m_socket->disconnectFromHost();
                return;
            }
            QTcpSocket* socket = m_socket;
            m_socket = nullptr;
            // The socket is let go completely before the handover; otherwise its later disconnect
            // would still run the lambda of this object, and its data would still start the
            // reading loop.
            socket->disconnect(this);
            m_server->upgrade(socket);
            deleteLater();
            return;
        }

        // Only the one expectation HTTP/1.1 defines is met.
        const QByteArray expect = request.header("expect").toLower();
        if (!expect.isEmpty() && expect != "100-continue") {
            m_socket->write(statusLine(417, "Expectation Failed") + "Content-Length: 0\r\nConnection: close\r\n\r\n");
            m_socket->disconnectFromHost();
            return;
        }
        // An incomplete request is parsed again at each arrival, so the flag keeps the interim
        // answer from going out more than once.
        const auto sendContinue = [this, &expect] {
            if (!expect.isEmpty() && !m_continued) {
                m_socket->write(statusLine(100, "Continue") + "\r\n");
                m_continued = true;
            }
        };

        bool lengthOk = true;
        // A missing length means an empty body. Text that is not a number clears lengthOk and is
        // refused below.
        const qlonglong length
            = request.header("content-length").isEmpty() ? 0 : request.header("content-length").toLongLong(&lengthOk);
        if (lengthOk && length >= 0 && request.header("transfer-encoding").isEmpty()) {
            if (UploadReceiver* upload = m_server->beginUpload(request, this)) {
                m_socket->read(headEnd + 4);
                sendContinue();
                m_continued = false;
                m_upload = upload;
                m_uploadRemaining = length;
                m_closeAfterUpload = request.header("connection").toLower() == "close";
                // Back at the top of the loop the upload takes what is already buffered; one of
                // length 0 is finished there at once.
                continue;
            }
        }
        if (!lengthOk || length < 0 || length > maxBodyBytes || !request.header("transfer-encoding").isEmpty()) {
            m_socket->write(statusLine(400, "Bad Request") + "Content-Length: 0\r\nConnection: close\r\n\r\n");
            m_socket->disconnectFromHost();
            return;
        }
        // Until the whole body is there the head stays unread too. With headEnd 100 and a body of
        // 50 bytes, 154 bytes must be available.
        if (m_socket->bytesAvailable() < headEnd + 4 + length) {
            sendContinue();
            return;
        }
        m_continued = false;
        m_socket->read(headEnd + 4);
        request.body = m_socket->read(length);

        const TestHttpResponse response = m_server->serveHttp(request);
        if (response.withheld)
            return;
        if (response.deferred) {
            // Nothing more is read from the connection until this answer went out.
            m_waiting = true;
            const bool close = request.header("connection").toLower() == "close";
            // The answer may come after the connection is gone, hence the guarded pointer. If it
            // streams a file, answer() returns false and streamBody() queues the loop instead.
            response.deferred([self = QPointer<HttpConnection>(this), close](const TestHttpResponse& later) {
                if (!self || !self->m_socket)
                    return;
                self->m_waiting = false;
                if (self->answer(later, close))
                    QMetaObject::invokeMethod(self, &HttpConnection::onReadyRead, Qt::QueuedConnection);
            });
            return;
        }
        if (!answer(response, request.header("connection").toLower() == "close"))
            return;
    }
}

bool HttpConnection::receiveUpload()
{
    const qint64 closeAfter = m_server->m_closeUploadsAfter;
    while (m_uploadRemaining > 0 && m_socket->bytesAvailable() > 0) {
        qint64 wanted = std::min<qint64>(m_uploadRemaining, 256 * 1024);
        // With a limit of 300 KiB the reads are 256 KiB and 44 KiB, after which nothing is wanted
        // and the connection is aborted. A negative limit turns this off.
        if (closeAfter >= 0)
            wanted = std::min(wanted, std::max<qint64>(0, closeAfter - m_upload->received()));
        if (closeAfter >= 0 && wanted == 0) {
            // Gone in the middle of the upload, as a crashing or overloaded server would be.
            m_upload->deleteLater();
            m_upload = nullptr;
            m_socket->abort();
            return false;
        }
        const QByteArray chunk = m_socket->read(wanted);
        m_uploadRemaining -= chunk.size();
        m_upload->feed(chunk);
    }
    if (m_uploadRemaining > 0)
        return false;
    // Cleared first, so that the loop goes on with the next request head and not with this upload.
    UploadReceiver* upload = std::exchange(m_upload, nullptr);
    const TestHttpResponse response = m_server->finishUpload(upload);
    upload->deleteLater();
    if (m_server->m_holdUploads) {
        // Nothing more is read from the connection, and nothing is answered on it.
        m_waiting = true;
        ++m_server->m_heldUploads;
        return false;
    }
    return answer(response, m_closeAfterUpload);
}

bool HttpConnection::answer(const TestHttpResponse& response, bool close)
{
    std::unique_ptr<QFile> file;
    qint64 length = response.body.size();
    if (!response.bodyPath.isEmpty()) {
        file = std::make_unique<QFile>(response.bodyPath);
        if (!file->open(QIODevice::ReadOnly))
            return answer(TestHttpResponse::errorPage(404, "Not Found"), close);
        length = file->size();
    }
    QByteArray out = statusLine(response.status, response.reason);
    out += "Content-Type: " + response.contentType + "\r\n";
    // The chunks are written as they are, so they must already carry their chunk framing.
    if (response.chunks) {
        out += "Transfer-Encoding: chunked\r\nConnection: close\r\n\r\n" + *response.chunks;
        m_socket->write(out);
        m_socket->flush();
        m_socket->disconnectFromHost();
        return false;
    }
    out += "Content-Length: " + QByteArray::number(length) + "\r\n";
    // Content-Length still announces the full length: with 1000 bytes and a cut after 300 the
    // client is promised 1000 and gets 300. A cut at or beyond the end changes nothing.
    const bool cutOff = response.cutOffAfter >= 0 && response.cutOffAfter < length;
    out += close || cutOff ? "Connection: close\r\n\r\n" : "Connection: keep-alive\r\n\r\n";
    if (file) {
        m_socket->write(out);
        m_streamed = std::move(file);
        m_streamLeft = cutOff ? response.cutOffAfter : length;
        m_closeAfterStream = close || cutOff;
        // The stream members must be set before this call, which may already finish a small file.
        streamBody();
        return false;
    }
    out += cutOff ? response.body.left(response.cutOffAfter) : response.body;
    m_socket->write(out);
    if (cutOff) {
        // Everything written goes out before the connection drops.
        m_socket->flush();
        m_socket->disconnectFromHost();
        return false;
    }
    if (close) {
        m_socket->disconnectFromHost();
        return false;
    }
    return true;
}

void HttpConnection::streamBody()
{
    if (!m_socket || !m_streamed)
        return;
    constexpr qint64 piece = 512 * 1024;
    // Refills while less than 2 MiB is unsent, so a file of any size occupies under 2.5 MiB here.
    // Each bytesWritten signal calls this again.
    while (m_streamLeft > 0 && m_socket->bytesToWrite() < 4 * piece) {
        const QByteArray chunk = m_streamed->read(std::min(piece, m_streamLeft));
        if (chunk.isEmpty()) {
            // The file shrank under the answer: the connection ends short, as a broken server's would.
            m_streamLeft = 0;
            m_closeAfterStream = true;
            break;
        }
        m_socket->write(chunk);
        m_streamLeft -= chunk.size();
    }
    if (m_streamLeft > 0)
        return;
    // Dropping the file lets the reading loop run again and makes later bytesWritten signals do
    // nothing.
    m_streamed.reset();
    if (m_closeAfterStream) {
        m_socket->flush();
        m_socket->disconnectFromHost();
        return;
    }
    // The next request may be waiting already.
    QMetaObject::invokeMethod(this, &HttpConnection::onReadyRead, Qt::QueuedConnection);
}
