#pragma once

#include <QObject>
#include <QPointer>

#include <memory>

class QFile;
class QTcpSocket;
class TestServer;
class UploadReceiver;
struct TestHttpResponse;

// Reads HTTP/1.1 requests from one TCP connection and writes the answers with their own status line; hands a
// WebSocket upgrade request on, untouched, to the WebSocket server.
class HttpConnection : public QObject
{
    Q_OBJECT

public:
    HttpConnection(TestServer* server, QTcpSocket* socket);
    // Reads what came while the server hung.
    void resume() { onReadyRead(); }

private:
    void onReadyRead();
    // Passes what arrived of an upload's body on; true once the whole body was read and answered.
    bool receiveUpload();
    // false once the connection is to end or an answer streams from a file.
    bool answer(const TestHttpResponse& response, bool close);
    // Tops the socket's buffer up from the file being answered.
    void streamBody();

    TestServer* m_server;
    QPointer<QTcpSocket> m_socket;
    UploadReceiver* m_upload = nullptr;
    qint64 m_uploadRemaining = 0;
    bool m_closeAfterUpload = false;
    bool m_waiting = false;
    bool m_continued = false; // "100 Continue" went out for the request being read
    std::unique_ptr<QFile> m_streamed;
    qint64 m_streamLeft = 0;
    bool m_closeAfterStream = false;
};
