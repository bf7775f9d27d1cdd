#include "testserver/test_server.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QTest>
#include <QWebSocket>

// The test server's own HTTP layer and its strictness; the protocol itself is exercised through the client.
class TestTestServer : public QObject
{
    Q_OBJECT

private:
    // The whole answer to a GET sent as it stands, without a client that would normalise the path.
    QByteArray rawGet(const QByteArray& path)
    {
        QTcpSocket socket;
        QByteArray answer;
        connect(&socket, &QTcpSocket::readyRead, &socket, [&] { answer += socket.readAll(); });
        socket.connectToHost(QHostAddress::LocalHost, m_server->port());
        socket.write("GET " + path + " HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
        (void)QTest::qWaitFor([&] { return socket.state() == QAbstractSocket::UnconnectedState; }, 5000);
        return answer;
    }

private Q_SLOTS:
    void init()
    {
        m_server = std::make_unique<TestServer>();
        QVERIFY(m_server->listen());
    }

    void reasonPhraseIsTheHandlers()
    {
        m_server->addHttpRoute("POST", "/upload/", [](const TestHttpRequest& request) {
            TestHttpResponse response;
            response.status = 201;
            response.reason = "{\"status\":\"ok\",\"size\":" + QByteArray::number(request.body.size()) + "}";
            return response;
        });
        QNetworkAccessManager network;
        QNetworkRequest request(QUrl(m_server->restUrl() + QStringLiteral("/upload/x")));
        request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
        request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/octet-stream"));
        std::unique_ptr<QNetworkReply> reply(network.post(request, QByteArray("12345")));
        QSignalSpy finished(reply.get(), &QNetworkReply::finished);
        QVERIFY(finished.wait());
        QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 201);
        QCOMPARE(reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString(),
            QStringLiteral("{\"status\":\"ok\",\"size\":5}"));
    }

    void demoFixturesLoad()
    {
        QString error;
        QVERIFY2(m_server->loadFixtureDirectory(QStringLiteral(TESTSERVER_DEMO_FIXTURES), &error), qPrintable(error));
        QVERIFY(!m_server->openSession(QStringLiteral("demo")).isEmpty());
        QVERIFY(m_server->openSession(QStringLiteral("nobody")).isEmpty());
        QCOMPARE(rawGet("/configuration/user_groups/Default.json").left(15), QByteArray("HTTP/1.1 200 OK"));
        // Decoded segments never leave the configuration folder.
        QCOMPARE(rawGet("/configuration/%2E%2E/demo.json").left(12), QByteArray("HTTP/1.1 404"));
        QCOMPARE(rawGet("/configuration/..%2Fdemo.json").left(12), QByteArray("HTTP/1.1 404"));
    }

    void badFixtureIsRefused()
    {
        QTemporaryDir dir;
        QFile file(dir.filePath(QStringLiteral("bad.json")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("{\"users\": {}}");
        file.close();
        QString error;
        QVERIFY(!m_server->loadFixtureFile(file.fileName(), &error));
        QVERIFY(error.contains(QLatin1String("users must be a list")));
    }

    void malformedClientFrameEndsTheSession_data()
    {
        QTest::addColumn<QByteArray>("frame");
        // "|" stands for the NUL that ends a frame.
        const auto frames = [](QByteArray text) { return text.replace('|', '\0'); };
        QTest::newRow("undefined escape") << frames("CONNECT\naccept-version:1.2\n\n|SEND\ndestination:a\\t\n\n{}|");
        QTest::newRow("unknown command") << frames("CONNECT\naccept-version:1.2\n\n|HELLO\n\n|");
        QTest::newRow("content-length not at NUL")
            << frames("CONNECT\naccept-version:1.2\n\n|SEND\ndestination:a\ncontent-length:1\n\n{}|");
    }

    void malformedClientFrameEndsTheSession()
    {
        QFETCH(QByteArray, frame);
        QWebSocket socket;
        QSignalSpy connected(&socket, &QWebSocket::connected);
        QSignalSpy disconnected(&socket, &QWebSocket::disconnected);
        QStringList received;
        connect(&socket, &QWebSocket::textMessageReceived, this, [&](const QString& text) { received << text; });
        socket.open(QUrl(m_server->socketUrl()));
        QVERIFY(connected.wait());
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^testserver: protocol error")));
        socket.sendTextMessage(QString::fromUtf8(frame));
        QVERIFY(disconnected.wait());
        QCOMPARE(m_server->protocolErrors(), 1);
        QVERIFY(received.join(QString()).contains(QLatin1String("ERROR\n")));
    }

private:
    std::unique_ptr<TestServer> m_server;
};

QTEST_GUILESS_MAIN(TestTestServer)
#include "tst_test_server.moc"
