#pragma once

#include <QObject>
#include <QPointer>

class QTcpSocket;
class TestServer;

// Reads HTTP/1.1 requests from one TCP connection and writes the answers with their own status line; hands a
// WebSocket upgrade request on, untouched, to the WebSocket server.
class HttpConnection : public QObject
{
    Q_OBJECT

public:
    HttpConnection(TestServer* server, QTcpSocket* socket);

private:
    void onReadyRead();

    TestServer* m_server;
    QPointer<QTcpSocket> m_socket;
};
