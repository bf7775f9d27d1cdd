#include "pkg_melvane_api/io/web_socket_link.h"

#include <QNetworkRequest>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QWebSocket>
#include <QWebSocketServer>

#include <functional>
#include <utility>

#ifdef Q_OS_UNIX
#include <sys/socket.h>
#endif

namespace {

// A server frame (never masked) of one opcode and payload, with its first byte's flags given whole.
QByteArray serverFrame(quint8 first, QByteArrayView payload)
{
    QByteArray frame(1, char(first));
    const qsizetype size = payload.size();
    if (size < 126) {
        frame += char(size);
    } else {
        frame += char(126);
        frame += char(size >> 8);
        frame += char(size & 0xff);
    }
    return frame + payload.toByteArray();
}

// The bytes of one text frame the peer got, unmasked; empty when the bytes are not one whole masked frame.
QByteArray unmaskedPayload(const QByteArray& frame)
{
    if (frame.size() < 6 || !(frame[1] & 0x80) || (frame[1] & 0x7f) >= 126)
        return {};
    const int size = frame[1] & 0x7f;
    if (frame.size() != 6 + size)
        return {};
    QByteArray payload = frame.mid(6);
    for (int i = 0; i < size; ++i)
        payload[i] = char(payload[i] ^ frame[2 + (i & 3)]);
    return payload;
}

// The unmasked payloads of the whole client frames in bytes, of any length encoding.
QList<QByteArray> clientPayloads(const QByteArray& bytes)
{
    QList<QByteArray> payloads;
    qsizetype at = 0;
    while (bytes.size() - at >= 6) {
        const auto* head = reinterpret_cast<const uchar*>(bytes.constData() + at);
        quint64 size = head[1] & 0x7f;
        qsizetype headSize = 2;
        if (size == 126) {
            headSize = 4;
            size = (quint64(head[2]) << 8) | head[3];
        } else if (size == 127) {
            headSize = 10;
            size = 0;
            for (int i = 2; i < 10; ++i)
                size = (size << 8) | head[i];
        }
        if (quint64(bytes.size() - at - headSize - 4) < size)
            break;
        const char* key = bytes.constData() + at + headSize;
        QByteArray payload = bytes.mid(at + headSize + 4, qsizetype(size));
        for (qsizetype i = 0; i < payload.size(); ++i)
            payload[i] = char(payload[i] ^ key[i & 3]);
        payloads.append(payload);
        at += headSize + 4 + qsizetype(size);
    }
    return payloads;
}

// Qt's own WebSocket server on loopback; peer is the connection of the last link that came in.
struct QtServer
{
    QtServer()
    {
        QObject::connect(&server, &QWebSocketServer::newConnection, &server, [this] {
            peer = server.nextPendingConnection();
            // The server hands its connections over unowned.
            peer->setParent(&server);
            if (onPeer)
                onPeer(peer);
        });
    }
    [[nodiscard]] QUrl url(const QString& path = QStringLiteral("/")) const
    {
        return QUrl(QStringLiteral("ws://127.0.0.1:%1").arg(server.serverPort()) + path);
    }

    QWebSocketServer server { QStringLiteral("test"), QWebSocketServer::NonSecureMode };
    QPointer<QWebSocket> peer;
    std::function<void(QWebSocket*)> onPeer;
};

// A TCP peer that reads the upgrade request and writes answer(key) back once, then hangs up if told to; what it
// hears after is in heard.
struct RawPeer
{
    explicit RawPeer(std::function<QByteArray(const QByteArray& key)> answerFor)
        : answer(std::move(answerFor))
    {
        QObject::connect(&server, &QTcpServer::newConnection, &server, [this] {
            QTcpSocket* peer = server.nextPendingConnection();
            socket = peer;
            QObject::connect(peer, &QTcpSocket::readyRead, peer, [this, peer] {
                heard += peer->readAll();
                const qsizetype end = heard.indexOf("\r\n\r\n");
                if (answered || end < 0)
                    return;
                answered = true;
                const qsizetype at = heard.indexOf("Sec-WebSocket-Key: ") + 19;
                const QByteArray key = heard.mid(at, heard.indexOf("\r\n", at) - at);
                heard.remove(0, end + 4);
                peer->write(answer(key));
                if (hangsUp)
                    peer->disconnectFromHost();
            });
        });
    }
    [[nodiscard]] QUrl url() const { return QUrl(QStringLiteral("ws://127.0.0.1:%1/").arg(server.serverPort())); }

    QTcpServer server;
    std::function<QByteArray(const QByteArray&)> answer;
    QPointer<QTcpSocket> socket;
    QByteArray heard;
    bool answered = false;
    bool hangsUp = false;
};

QByteArray upgradeAnswer(const QByteArray& key)
{
    return "HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\nSec-WebSocket-Accept: "
        + WebSocketLink::acceptFor(key) + "\r\n\r\n";
}

} // namespace

// The WebSocket of a plain address, against Qt's own WebSocket server and against peers that break the protocol.
class TestWebSocketLink : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void messagesBothWaysWithQtsServer_data()
    {
        QTest::addColumn<int>("size");
        QTest::newRow("empty") << 0;
        QTest::newRow("largest one-byte length") << 125;
        QTest::newRow("smallest two-byte length") << 126;
        QTest::newRow("largest two-byte length") << 65535;
        QTest::newRow("eight-byte length") << 65536;
        // Qt's server sends this in several frames.
        QTest::newRow("fragmented") << 1300000;
    }

    void messagesBothWaysWithQtsServer()
    {
        QFETCH(int, size);
        QtServer server;
        QVERIFY(server.server.listen(QHostAddress::LocalHost));
        QByteArray handshakeHeader;
        server.onPeer = [&](QWebSocket* peer) {
            handshakeHeader = peer->request().rawHeader("X-Session");
            connect(peer, &QWebSocket::textMessageReceived, peer,
                [peer](const QString& text) { peer->sendTextMessage(text + QStringLiteral("!")); });
        };
        WebSocketLink link;
        QSignalSpy connected(&link, &WebSocketLink::connected);
        QSignalSpy received(&link, &WebSocketLink::messageReceived);
        QSignalSpy errors(&link, &WebSocketLink::errorOccurred);
        QNetworkRequest request(server.url(QStringLiteral("/stomp?x=1")));
        request.setRawHeader("X-Session", "s1");
        link.open(request);
        QVERIFY(connected.wait());
        QCOMPARE(handshakeHeader, QByteArray("s1"));
        QCOMPARE(server.peer->requestUrl().query(), QStringLiteral("x=1"));
        QCOMPARE(link.state(), QAbstractSocket::ConnectedState);

        QByteArray text(size, 'a');
        if (size > 2)
            text.replace(0, 2, "\xC3\xA9");
        link.sendTextMessage(text);
        QTRY_COMPARE(received.size(), 1);
        QCOMPARE(received.first().first().toByteArray(), text + "!");
        QCOMPARE(errors.size(), 0);
    }

    // Who closes first: the server, with its ping answered before, or we.
    void closingHandshake_data()
    {
        QTest::addColumn<bool>("serverCloses");
        QTest::newRow("server closes") << true;
        QTest::newRow("we close") << false;
    }

    void closingHandshake()
    {
        QFETCH(bool, serverCloses);
        QtServer server;
        QVERIFY(server.server.listen(QHostAddress::LocalHost));
        WebSocketLink link;
        QSignalSpy connected(&link, &WebSocketLink::connected);
        QSignalSpy disconnected(&link, &WebSocketLink::disconnected);
        QSignalSpy errors(&link, &WebSocketLink::errorOccurred);
        link.open(QNetworkRequest(server.url()));
        QVERIFY(connected.wait());
        QTRY_VERIFY(server.peer);
        QWebSocket* peer = server.peer;
        QSignalSpy peerGone(peer, &QWebSocket::disconnected);
        if (serverCloses) {
            QSignalSpy pongs(peer, &QWebSocket::pong);
            peer->ping("beat");
            QVERIFY(pongs.wait());
            QCOMPARE(pongs.first().at(1).toByteArray(), QByteArray("beat"));
            peer->close(QWebSocketProtocol::CloseCodeGoingAway);
        } else {
            link.close();
        }
        QTRY_COMPARE(disconnected.size(), 1);
        QTRY_COMPARE(peerGone.size(), 1);
        QCOMPARE(peer->closeCode(),
            serverCloses ? QWebSocketProtocol::CloseCodeGoingAway : QWebSocketProtocol::CloseCodeNormal);
        QCOMPARE(errors.size(), 0);
    }

    // What the peer answers to the upgrade and sends after it; each ends the connection with an error and delivers
    // nothing.
    void brokenPeersFailTheConnection_data()
    {
        QTest::addColumn<QByteArray>("status");
        QTest::addColumn<bool>("rightAccept");
        QTest::addColumn<QByteArray>("after");
        QTest::addColumn<qint64>("limit");
        QTest::addColumn<bool>("hangsUp");
        const QByteArray upgraded("HTTP/1.1 101 Switching Protocols");
        QTest::newRow("upgrade refused") << QByteArray("HTTP/1.1 404 Not Found") << true << QByteArray() << 0LL
                                         << false;
        QTest::newRow("wrong accept key") << upgraded << false << QByteArray() << 0LL << false;
        QTest::newRow("masked server frame") << upgraded << true << QByteArray("\x81\x82\0\0\0\0hi", 8) << 0LL << false;
        QTest::newRow("reserved bit") << upgraded << true << serverFrame(0xc1, "hi") << 0LL << false;
        QTest::newRow("fragmented ping") << upgraded << true << serverFrame(0x09, "hi") << 0LL << false;
        QTest::newRow("continuation first") << upgraded << true << serverFrame(0x80, "hi") << 0LL << false;
        QTest::newRow("text inside a text")
            << upgraded << true << QByteArray(serverFrame(0x01, "a") + serverFrame(0x81, "b")) << 0LL << false;
        QTest::newRow("unknown opcode") << upgraded << true << serverFrame(0x83, "hi") << 0LL << false;
        QTest::newRow("text not UTF-8") << upgraded << true << serverFrame(0x81, "\xC3\x28") << 0LL << false;
        QTest::newRow("surrogate in UTF-8") << upgraded << true << serverFrame(0x81, "\xED\xA0\x80") << 0LL << false;
        QTest::newRow("not UTF-8 after eight plain bytes")
            << upgraded << true << serverFrame(0x81, "abcdefgh\xFFijklmnop") << 0LL << false;
        QTest::newRow("UTF-8 cut off after plain text")
            << upgraded << true << serverFrame(0x81, "abcdefghijklmnopq\xC3") << 0LL << false;
        QTest::newRow("message over the limit, in two frames")
            << upgraded << true << QByteArray(serverFrame(0x01, "abcdef") + serverFrame(0x80, "ghij")) << 8LL << false;
        // The TCP connection ends without a close frame.
        QTest::newRow("hang-up in the upgrade") << QByteArray() << true << QByteArray() << 0LL << true;
        QTest::newRow("hang-up after the upgrade") << upgraded << true << QByteArray() << 0LL << true;
        QTest::newRow("hang-up inside a frame")
            << upgraded << true << serverFrame(0x81, "hello").first(4) << 0LL << true;
    }

    void brokenPeersFailTheConnection()
    {
        QFETCH(QByteArray, status);
        QFETCH(bool, rightAccept);
        QFETCH(QByteArray, after);
        QFETCH(qint64, limit);
        QFETCH(bool, hangsUp);
        RawPeer raw([&](const QByteArray& key) -> QByteArray {
            // No status: the answer breaks off in its first line.
            if (status.isEmpty())
                return "HTTP/1.1 101 Swi";
            return status + "\r\nUpgrade: websocket\r\nConnection: Upgrade\r\nSec-WebSocket-Accept: "
                + WebSocketLink::acceptFor(rightAccept ? key : QByteArray("x")) + "\r\n\r\n" + after;
        });
        raw.hangsUp = hangsUp;
        QVERIFY(raw.server.listen(QHostAddress::LocalHost));
        WebSocketLink link;
        link.setMaxIncomingMessageSize(limit);
        QSignalSpy received(&link, &WebSocketLink::messageReceived);
        QSignalSpy errors(&link, &WebSocketLink::errorOccurred);
        QSignalSpy disconnected(&link, &WebSocketLink::disconnected);
        link.open(QNetworkRequest(raw.url()));
        QVERIFY(errors.wait());
        QTRY_COMPARE(disconnected.size(), 1);
        QCOMPARE(errors.size(), 1);
        QCOMPARE(received.size(), 0);
        QCOMPARE(link.state(), QAbstractSocket::UnconnectedState);
        QVERIFY(!link.errorString().isEmpty());
        if (status.contains("404"))
            QVERIFY2(link.errorString().contains(QLatin1String("404")), qPrintable(link.errorString()));
    }

    void fragmentsAndControlFramesBetweenThem()
    {
        // A text in three frames with a ping among them, then a binary message, all in one write with the upgrade.
        RawPeer raw([](const QByteArray& key) -> QByteArray {
            return "HTTP/1.1 101 Switching Protocols\r\nupgrade: WebSocket\r\nconnection: keep-alive, Upgrade\r\n"
                   "sec-websocket-accept: "
                + WebSocketLink::acceptFor(key) + "\r\n\r\n" + serverFrame(0x01, "caf") + serverFrame(0x89, "p")
                + serverFrame(0x00, "\xC3") + serverFrame(0x80, "\xA9") + serverFrame(0x82, QByteArray(300, 'b'));
        });
        QVERIFY(raw.server.listen(QHostAddress::LocalHost));
        WebSocketLink link;
        QSignalSpy received(&link, &WebSocketLink::messageReceived);
        QSignalSpy errors(&link, &WebSocketLink::errorOccurred);
        link.open(QNetworkRequest(raw.url()));
        QTRY_COMPARE(received.size(), 2);
        QCOMPARE(received.at(0).first().toByteArray(), QByteArray("caf\xC3\xA9"));
        QCOMPARE(received.at(1).first().toByteArray(), QByteArray(300, 'b'));
        // The ping's answer: one masked pong of the same payload.
        QTRY_COMPARE(raw.heard.size(), 7);
        QCOMPARE(quint8(raw.heard.at(0)), quint8(0x8a));
        QCOMPARE(unmaskedPayload(raw.heard), QByteArray("p"));
        QCOMPARE(errors.size(), 0);
    }

    // The peer resets the connection before a message goes out: the failed write is reported once, from the event
    // loop, and the link ends.
    void writeToAPeerThatResetFails()
    {
#ifdef Q_OS_UNIX
        RawPeer raw(upgradeAnswer);
        QVERIFY(raw.server.listen(QHostAddress::LocalHost));
        WebSocketLink link;
        QSignalSpy connected(&link, &WebSocketLink::connected);
        QSignalSpy errors(&link, &WebSocketLink::errorOccurred);
        QSignalSpy disconnected(&link, &WebSocketLink::disconnected);
        link.open(QNetworkRequest(raw.url()));
        QVERIFY(connected.wait());
        QVERIFY(raw.socket);
        // Without lingering the close is a reset, which loopback has delivered when abort() returns.
        const linger reset { 1, 0 };
        QCOMPARE(::setsockopt(int(raw.socket->socketDescriptor()), SOL_SOCKET, SO_LINGER, &reset, sizeof reset), 0);
        raw.socket->abort();
        link.sendTextMessage("a");
        link.sendTextMessage("b");
        QCOMPARE(errors.size(), 0);
        QVERIFY(errors.wait());
        QTRY_COMPARE(disconnected.size(), 1);
        QCOMPARE(errors.size(), 1);
        QCOMPARE(link.state(), QAbstractSocket::UnconnectedState);
#else
        QSKIP("A reset is made with a POSIX socket option");
#endif
    }

    // A peer that stops reading: the kernel takes only part of a large message, and the rest and the message after
    // it go out in order once the peer reads again.
    void writeTheKernelTakesInPart()
    {
        RawPeer raw(upgradeAnswer);
        QVERIFY(raw.server.listen(QHostAddress::LocalHost));
        WebSocketLink link;
        QSignalSpy connected(&link, &WebSocketLink::connected);
        QSignalSpy errors(&link, &WebSocketLink::errorOccurred);
        link.open(QNetworkRequest(raw.url()));
        QVERIFY(connected.wait());
        raw.socket->setReadBufferSize(4096);
        QByteArray large(8 * 1024 * 1024, Qt::Uninitialized);
        for (qsizetype i = 0; i < large.size(); ++i)
            large[i] = char('a' + i % 23);
        link.sendTextMessage(large);
        link.sendTextMessage("after");
        raw.socket->setReadBufferSize(0);
        // Two frames of a masked eight-byte length and of a one-byte length.
        QTRY_COMPARE_WITH_TIMEOUT(raw.heard.size(), 14 + large.size() + 6 + 5, 20000);
        const QList<QByteArray> payloads = clientPayloads(raw.heard);
        QVERIFY(payloads.at(0) == large);
        QCOMPARE(payloads.at(1), QByteArray("after"));
        QCOMPARE(errors.size(), 0);
    }

    // A receiver that runs an event loop while the next message comes in: that message is read all the same.
    void receiverRunsAnEventLoop()
    {
        RawPeer raw([](const QByteArray& key) -> QByteArray { return upgradeAnswer(key) + serverFrame(0x81, "one"); });
        QVERIFY(raw.server.listen(QHostAddress::LocalHost));
        WebSocketLink link;
        QList<QByteArray> received;
        connect(&link, &WebSocketLink::messageReceived, &link, [&](const QByteArray& message) {
            received.append(message);
            if (received.size() != 1)
                return;
            raw.socket->write(serverFrame(0x81, "two"));
            while (raw.socket->bytesToWrite() > 0)
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            // The link's socket now has the bytes: each turn tells it so, while this receiver still runs.
            for (int turn = 0; turn < 3; ++turn)
                QCoreApplication::processEvents();
        });
        link.open(QNetworkRequest(raw.url()));
        QTRY_COMPARE(received.size(), 2);
        QCOMPARE(received.at(1), QByteArray("two"));
    }

    void lineBreakInAHeaderOpensNothing()
    {
        QTcpServer raw;
        QVERIFY(raw.listen(QHostAddress::LocalHost));
        WebSocketLink link;
        QSignalSpy errors(&link, &WebSocketLink::errorOccurred);
        QSignalSpy disconnected(&link, &WebSocketLink::disconnected);
        QNetworkRequest request(QUrl(QStringLiteral("ws://127.0.0.1:%1/").arg(raw.serverPort())));
        request.setRawHeader("X-Session", "s1\r\nX-Admin: yes");
        link.open(request);
        QVERIFY(errors.wait());
        QCOMPARE(disconnected.size(), 1);
        QVERIFY(!raw.hasPendingConnections());
    }
};

QTEST_GUILESS_MAIN(TestWebSocketLink)
#include "tst_web_socket_link.moc"
