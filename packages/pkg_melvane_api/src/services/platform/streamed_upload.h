#pragma once

#include "pkg_melvane_api/services/responses/http_response.h"

#include <QAbstractSocket>
#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QUrl>

#include <memory>

class QIODevice;
class QTcpSocket;

// One HTTP/1.1 POST whose body is a head, the whole content of a device and a tail, written from the device
// straight into the socket on the thread the object lives on. QNetworkAccessManager hands an upload body from the
// caller's thread to its own network thread 16 KiB at a time, one exchange per piece; here the reading and the
// writing happen side by side in large pieces, so a file goes out at the speed of the connection.
//
// Emits progressed() as the body goes out (at most about a hundred times, always with the whole total at the
// end) and then exactly one of answered() or failed(). An answer that comes before the body is all sent (a server
// refusing the upload) ends the upload with that answer.
class StreamedUpload : public QObject
{
    Q_OBJECT

public:
    // The device is open for reading, has no parent and lives on this object's thread once start() runs.
    // An answer whose body announces or brings more than maxAnswerBytes fails the upload.
    StreamedUpload(QUrl url, QList<std::pair<QByteArray, QByteArray>> headers, QByteArray head,
        std::unique_ptr<QIODevice> device, qint64 length, QByteArray tail, qint64 maxAnswerBytes);
    ~StreamedUpload() override;

    // Connects and sends; call on the object's thread.
    void start();
    [[nodiscard]] qint64 total() const { return m_total; }

Q_SIGNALS:
    void progressed(qint64 sent, qint64 total);
    void answered(const HttpResponse& response);
    void failed(int networkError, const QString& errorString);

private:
    enum class Stage
    {
        Head,
        Body,
        Tail,
        Sent,
        Done,
    };

    void onConnected();
    void pump();
    void onReadyRead();
    void onDisconnected();
    void onSocketError(QAbstractSocket::SocketError error);
    void reportProgress(bool force);
    // Parses what arrived of the answer; true once it is complete.
    bool parseAnswer(bool connectionClosed);
    void finishWith(const HttpResponse& response);
    void failTooLarge();
    void failWith(int networkError, const QString& errorString);

    QUrl m_url;
    QList<std::pair<QByteArray, QByteArray>> m_headers;
    QByteArray m_head;
    std::unique_ptr<QIODevice> m_device;
    qint64 m_length;
    QByteArray m_tail;
    qint64 m_total;
    QTcpSocket* m_socket = nullptr;
    Stage m_stage = Stage::Head;
    qint64 m_bodyLeft = 0;
    qint64 m_written = 0; // bytes of the request body handed to the socket
    qint64 m_reported = -1;
    QByteArray m_chunk;

    // The answer as it arrives.
    QByteArray m_in;
    HttpResponse m_answer;
    bool m_headSeen = false;
    bool m_chunked = false;
    qint64 m_contentLength = -1;
    qint64 m_maxAnswerBytes;
};
