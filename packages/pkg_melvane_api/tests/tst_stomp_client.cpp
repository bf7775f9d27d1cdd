/*
 * Drives a StompClient over real loopback sockets and watches what it emits and what the server
 * received. Before each test a fresh TestServer listens and opens a session; the test then sets
 * the server's behaviour, connects the client, provokes a push, a drop or a silence, and checks
 * signal spies and server counters. Client and server normally share the test's thread, so nothing
 * moves unless the event loop runs, which is why checks wait with QTRY macros or QSignalSpy::wait.
 * The heart-beat negotiation is also checked as a plain function, without a connection.
 */
#include "pkg_melvane_api/io/stomp_client.h"

#include "testserver/test_server.h"

#include <QDeadlineTimer>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>
#include <QThread>

#include <atomic>
#include <functional>
#include <limits>

// The STOMP client against the loopback server.
class TestStompClient : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // No client is made here: settings such as the server's heart-beat or frame splitting have to
    // be in place before the client connects, so each test makes its own.
    void init()
    {
        m_server = std::make_unique<TestServer>();
        QVERIFY(m_server->listen());
        m_sessionId = openSession(*m_server);
    }

    void cleanup()
    {
        // The client goes first. With the server gone before it, a client that is still active
        // would see a lost socket and start to reopen it.
        m_client.reset();
        m_server.reset();
    }

    void connectsWithTheSessionOnHandshakeAndConnect()
    {
        // The configuration carries the session id in the URL query, in the headers of the upgrade
        // request and in those of the CONNECT frame; the server records the handshake and the
        // CONNECT separately.
        startClient();
        QCOMPARE(m_server->lastHandshakeSessionId(), m_sessionId);
        QCOMPARE(m_server->lastConnectSessionId(), m_sessionId);
    }

    void requestReplyAndPush_data()
    {
        QTest::addColumn<bool>("split");
        QTest::addColumn<bool>("binary");
        QTest::newRow("text messages") << false << false;
        QTest::newRow("frames split over two messages") << true << false;
        QTest::newRow("binary messages") << false << true;
    }

    void requestReplyAndPush()
    {
        QFETCH(bool, split);
        QFETCH(bool, binary);
        m_server->setSplitFrames(split);
        m_server->setBinaryMessages(binary);
        startClient();

        QList<StompFrame> replies;
        const auto unsubscribe = m_client->subscribe(
            QStringLiteral("/toStomp/r1"), headers(), [&](const StompFrame& frame) { replies << frame; });
        // A body with non-ASCII text and a colon in a header value, both of which must survive the codec.
        m_client->send(QStringLiteral("zv.test.echo"), QByteArray("{\"name\":\"caf\xC3\xA9\"}"),
            headers() + StompFrame::Headers { { "reply-address", "/toStomp/r1" } });
        // The server echoes the body inside a status and result envelope, so the body expected
        // below is longer than the one sent, with the two bytes of the accented letter unchanged.
        QTRY_COMPARE(replies.size(), 1);
        QCOMPARE(replies.first().body, QByteArray("{\"status\":\"ok\",\"result\":{\"name\":\"caf\xC3\xA9\"}}"));
        QCOMPARE(replies.first().header("destination"), QByteArray("/toStomp/r1"));

        unsubscribe();
        // Unsubscribing is a frame that has to cross the socket, so the server's count falls to 0
        // only after the event loop has run.
        QTRY_COMPARE(m_server->subscriptionCount(QStringLiteral("/toStomp/r1")), 0);
        QCOMPARE(m_server->protocolErrors(), 0);
    }

    void severalFramesInOneMessage()
    {
        startClient();
        QStringList bodies;
        m_client->subscribe(QStringLiteral("zv.a"), headers(),
            [&](const StompFrame& frame) { bodies << QString::fromUtf8(frame.body); });
        // A push reaches the subscriptions the server already holds, so the test waits for the
        // SUBSCRIBE to arrive before it pushes.
        QTRY_COMPARE(m_server->subscriptionCount(QStringLiteral("zv.a")), 1);
        m_server->pushBatch({ { QStringLiteral("zv.a"), "{\"n\":1}" }, { QStringLiteral("zv.a"), "{\"n\":2}" } });
        QTRY_COMPARE(bodies, QStringList({ QStringLiteral("{\"n\":1}"), QStringLiteral("{\"n\":2}") }));
    }

    // An ERROR frame must come out as stompError and a malformed frame as a trace line. The push
    // at the end shows that the decoder found the next frame and that the subscription outlived
    // both.
    void errorAndMalformedFramesKeepTheSession()
    {
        startClient();
        QSignalSpy errors(m_client.get(), &StompClient::stompError);
        QSignalSpy socketErrors(m_client.get(), &StompClient::webSocketError);
        QSignalSpy closed(m_client.get(), &StompClient::webSocketClosed);
        QSignalSpy traces(m_client.get(), &StompClient::debugMessage);
        QStringList bodies;
        m_client->subscribe(QStringLiteral("zv.a"), headers(),
            [&](const StompFrame& frame) { bodies << QString::fromUtf8(frame.body); });
        QTRY_COMPARE(m_server->subscriptionCount(QStringLiteral("zv.a")), 1);

        m_server->sendErrorFrame(QStringLiteral("something failed"));
        QTRY_COMPARE(errors.size(), 1);
        QCOMPARE(errors.first().first().value<StompFrame>().header("message"), QByteArray("something failed"));
        // The closing NUL is added on its own because a byte array made from a string literal ends
        // at the first NUL.
        m_server->sendRaw(QByteArray("MESSAGE\nthis line has no colon\n\n{}") + QByteArray(1, '\0'));
        QTRY_VERIFY(!traces.isEmpty());
        QVERIFY(traces.last().first().toString().startsWith(QLatin1String("Malformed frame dropped")));
        m_server->push(QStringLiteral("zv.a"), "{\"after\":true}");
        QTRY_COMPARE(bodies, QStringList { QStringLiteral("{\"after\":true}") });
        QVERIFY(socketErrors.isEmpty());
        QVERIFY(closed.isEmpty());
    }

    void missedHeartBeatsReopenTheSocket()
    {
        // Both sides offer 40 ms, which gives a silence limit of twice the slower interval, 80 ms,
        // by the rule the negotiation rows check.
        m_server->setHeartBeat(40);
        startClient(40);
        QTRY_VERIFY(m_server->heartBeatsReceived() > 0);
        QSignalSpy closed(m_client.get(), &StompClient::webSocketClosed);
        QSignalSpy connected(m_client.get(), &StompClient::stompConnected);
        m_server->setHeartBeatsPaused(true);
        QVERIFY(closed.wait());
        // The beats have to run again before the client is back, or the new session would fall
        // silent like the first and connectCount could pass 2.
        m_server->setHeartBeatsPaused(false);
        QVERIFY(connected.wait());
        QCOMPARE(m_server->connectCount(), 2);
    }

    // The watch looks at the time of the last data: beats that keep coming keep the socket open over many of its
    // limits.
    void steadyHeartBeatsKeepTheSocket()
    {
        m_server->setHeartBeat(150);
        startClient(150);
        QSignalSpy closed(m_client.get(), &StompClient::webSocketClosed);
        // With 150 ms on both sides the limit is 300 ms and the wait 1500 ms. A watch that
        // measured from the connect instead of from the last data would close the socket within
        // it.
        QTest::qWait(5 * m_client->silenceLimitMs());
        QVERIFY(m_server->heartBeatsReceived() > 0);
        QVERIFY(closed.isEmpty());
    }

    void oversizedMessageClosesTheSocket()
    {
        // startClient has no way to set the cap, so the client is built by hand here.
        StompConfig capped = config(15000);
        capped.maxIncomingMessageBytes = 64 * 1024;
        m_client = std::make_unique<StompClient>(capped);
        QSignalSpy connected(m_client.get(), &StompClient::stompConnected);
        m_client->activate();
        QVERIFY(connected.wait());
        QSignalSpy closed(m_client.get(), &StompClient::webSocketClosed);
        // One byte over the cap of 65536. The bytes are all line ends, which are valid
        // heart-beats, so the size is what makes the client close.
        m_server->sendRaw(QByteArray(64 * 1024 + 1, '\n'));
        QVERIFY(closed.wait());
        // The next connection is a good one again.
        QVERIFY(connected.wait());
    }

    void heartBeatNegotiation_data()
    {
        // "mine" is offered in both directions. "header" is the server's pair: the interval at
        // which it can send, then the one at which it wants to receive. A result of 0 means no
        // beats or no watch.
        QTest::addColumn<int>("mine");
        QTest::addColumn<QByteArray>("header");
        QTest::addColumn<int>("outgoing");
        QTest::addColumn<int>("silenceLimit");
        // Half of the int range, 1073741823, is the largest interval whose double still fits an
        // int. It is one less than 2^30, so the row with 2^30 is held down to it.
        const int longest = std::numeric_limits<int>::max() / 2;
        // Outgoing is max(15000, 10000) = 15000. The server's beats come every max(15000, 20000) =
        // 20000 ms, and the limit is twice that, 40000.
        QTest::newRow("the slower side wins") << 15000 << QByteArray("20000,10000") << 15000 << 40000;
        QTest::newRow("server sends none") << 15000 << QByteArray("0,15000") << 15000 << 0;
        QTest::newRow("we offer none") << 0 << QByteArray("15000,15000") << 0 << 0;
        QTest::newRow("no header") << 15000 << QByteArray() << 0 << 0;
        QTest::newRow("2^30 ms stays a working watch")
            << 15000 << QByteArray("1073741824,1073741824") << longest << 2 * longest;
        // The first number is too big for any integer type here and counts as the longest
        // interval, not as 0; the second still gives max(15000, 5) = 15000.
        QTest::newRow("past 64 bits") << 15000 << QByteArray("99999999999999999999999,5") << 15000 << 2 * longest;
        QTest::newRow("not a number") << 15000 << QByteArray("-5,abc") << 0 << 0;
    }

    void heartBeatNegotiation()
    {
        QFETCH(int, mine);
        QFETCH(QByteArray, header);
        QFETCH(int, outgoing);
        QFETCH(int, silenceLimit);
        StompConfig offer;
        offer.heartbeatIncomingMs = mine;
        offer.heartbeatOutgoingMs = mine;
        const StompClient::HeartBeats beats = StompClient::negotiateHeartBeats(offer, header);
        QCOMPARE(beats.outgoingMs, outgoing);
        QCOMPARE(beats.silenceLimitMs, silenceLimit);
    }

    void hugeServerHeartBeatKeepsTheWatch()
    {
        // Doubling 2^30 gives 2^31, one past the largest int. The limit has to stay positive,
        // since 0 would switch the watch off.
        m_server->setHeartBeat(1 << 30);
        startClient();
        QVERIFY(m_client->silenceLimitMs() > 0);
    }

    void droppedSocketIsReopened()
    {
        startClient();
        QSignalSpy closed(m_client.get(), &StompClient::webSocketClosed);
        QSignalSpy connected(m_client.get(), &StompClient::stompConnected);
        QSignalSpy socketErrors(m_client.get(), &StompClient::webSocketError);
        m_server->dropConnections();
        QVERIFY(closed.wait());
        QVERIFY(connected.wait());
        // A drop after a good connection is reported as a close, not as a webSocketError.
        QVERIFY(socketErrors.isEmpty());
    }

    void deactivateAwaitsTheReceipt()
    {
        startClient();
        QSignalSpy disconnected(m_client.get(), &StompClient::stompDisconnected);
        QSignalSpy closed(m_client.get(), &StompClient::webSocketClosed);
        m_client->deactivate();
        QVERIFY(disconnected.wait());
        // The close may come before or after stompDisconnected. Comparing the count works for
        // both, while wait() would miss a signal that has already been emitted.
        QTRY_COMPARE(closed.size(), 1);
        QVERIFY(m_server->receivedCommands().contains(QStringLiteral("DISCONNECT")));
        // No reconnect is scheduled: only an active client reopens its socket.
        QVERIFY(!m_client->isActive());
        QCoreApplication::sendPostedEvents();
        QCOMPARE(m_server->connectCount(), 1);
    }

    void refusedUpgradeIsAWebSocketError()
    {
        m_server->setRefuseWebSockets(true);
        // startClient waits for stompConnected, which cannot come here, so the client is made and
        // activated directly.
        m_client = std::make_unique<StompClient>(config(15000));
        QSignalSpy socketErrors(m_client.get(), &StompClient::webSocketError);
        // Deactivating from the signal itself stops the client before its 10 ms reconnect delay
        // leads to another attempt. The spy was connected earlier and so has recorded the error by
        // then.
        connect(m_client.get(), &StompClient::webSocketError, m_client.get(), &StompClient::deactivate);
        m_client->activate();
        QVERIFY(socketErrors.wait());
        QVERIFY(!m_client->isActive());
        // The text names the reason and the URL tried.
        const QString text = socketErrors.first().first().toString();
        QVERIFY2(text.contains(QLatin1String("403")), qPrintable(text));
        QVERIFY2(text.endsWith(QStringLiteral(" (") + config(15000).url + u')'), qPrintable(text));
    }

    void connectionTimeLimitIsAWebSocketError()
    {
        // A peer that takes the TCP connection and never answers the upgrade.
        QTcpServer silent;
        // The system completes the TCP connection for a listening socket even though nobody
        // accepts or reads it. No port is given, so a free one is chosen and read back for the
        // URL.
        QVERIFY(silent.listen(QHostAddress::LocalHost));
        StompConfig slow = config(15000);
        slow.url = QStringLiteral("ws://127.0.0.1:%1/stomp").arg(silent.serverPort());
        slow.connectionTimeoutMs = 50;
        m_client = std::make_unique<StompClient>(slow);
        QSignalSpy socketErrors(m_client.get(), &StompClient::webSocketError);
        m_client->activate();
        QVERIFY(socketErrors.wait());
        QCOMPARE(socketErrors.first().first().toString(),
            QStringLiteral("Connection time limit of 50 ms passed (") + slow.url + u')');
    }

    // A request leaves with the call, not when the event loop next comes round: the thread that asked may stay busy
    // long after it.
    void requestLeavesWithTheCall()
    {
        // The server needs a thread of its own here, since it has to receive the request while the
        // test's thread sleeps.
        QThread serverThread;
        serverThread.start();
        auto* server = new TestServer;
        server->moveToThread(&serverThread);
        // Runs the work on the server's thread and returns when it is done, so the work may fill
        // locals captured by reference. Calling it from the server's thread would deadlock.
        const auto onServer = [server](const std::function<void()>& work) {
            QMetaObject::invokeMethod(server, work, Qt::BlockingQueuedConnection);
        };
        // Runs on every way out, a failed QVERIFY included. The client ends while its server still
        // lives, the server is deleted on its own thread while that still takes events, and the
        // thread is stopped before its QThread object is destroyed.
        const auto stop = qScopeGuard([&] {
            m_client.reset();
            onServer([server] { delete server; });
            serverThread.quit();
            serverThread.wait();
        });
        // The results are carried out of the lambda and checked afterwards, because a QVERIFY
        // inside it would return from the lambda and not from the test.
        bool listening = false;
        QString sessionId;
        QString socketUrl;
        onServer([&] {
            listening = server->listen();
            sessionId = openSession(*server);
            socketUrl = server->socketUrl();
        });
        QVERIFY(listening);
        std::atomic<bool> arrived = false;
        // The direct connection sets the flag on the server's thread as the frame arrives; hence
        // the atomic.
        connect(
            server, &TestServer::frameReceived, server,
            [&arrived](const QString& command) {
                if (command == QLatin1String("SEND"))
                    arrived = true;
            },
            Qt::DirectConnection);

        m_client = std::make_unique<StompClient>(configFor(socketUrl, sessionId, 15000));
        QSignalSpy connected(m_client.get(), &StompClient::stompConnected);
        m_client->activate();
        QVERIFY(connected.wait());

        m_client->request(QStringLiteral("zv.test.echo"), QByteArray("{}"), headersFor(sessionId), "/toStomp/r2",
            [](const StompFrame&) {});
        // This thread keeps away from its event loop until the server has the request.
        const QDeadlineTimer deadline(5000);
        // Sleeping handles no events. If the request were merely queued for the event loop, the
        // flag would stay false until the 5 seconds are over.
        while (!arrived && !deadline.hasExpired())
            QThread::msleep(1);
        QVERIFY(arrived);
    }

private:
    static QString openSession(TestServer& server)
    {
        server.addUser({ QStringLiteral("ann"), QStringLiteral("pw"), {}, QStringLiteral("#5:1"),
            QStringLiteral("#3:1"), QStringLiteral("Morvelt") });
        return server.openSession(QStringLiteral("ann"));
    }

    // Builds a configuration from plain values, so that the test with its own server can use it as
    // well as config(). The short reconnect delay of 10 ms keeps the tests that wait for a
    // reopened socket quick.
    static StompConfig configFor(const QString& socketUrl, const QString& sessionId, int heartBeatMs)
    {
        StompConfig config;
        config.url = socketUrl + QLatin1Char('?') + sessionId;
        config.connectHeaders = { { "sessionId", sessionId.toUtf8() } };
        config.handshakeHeaders = config.connectHeaders;
        config.reconnectDelayMs = 10;
        config.heartbeatIncomingMs = heartBeatMs;
        config.heartbeatOutgoingMs = heartBeatMs;
        return config;
    }

    StompConfig config(int heartBeatMs) const { return configFor(m_server->socketUrl(), m_sessionId, heartBeatMs); }

    static StompFrame::Headers headersFor(const QString& sessionId)
    {
        return { { "proto", "stomp" }, { "sessionId", sessionId.toUtf8() } };
    }

    StompFrame::Headers headers() const { return headersFor(m_sessionId); }

    // Returns once the STOMP session stands. Server settings that matter during the connect must
    // be made before this call, and spies made after it do not see the first stompConnected.
    void startClient(int heartBeatMs = 15000)
    {
        m_client = std::make_unique<StompClient>(config(heartBeatMs));
        QSignalSpy connected(m_client.get(), &StompClient::stompConnected);
        m_client->activate();
        QVERIFY(connected.wait());
    }

    // Declared before the client, so that member destruction too would end the client first.
    std::unique_ptr<TestServer> m_server;
    std::unique_ptr<StompClient> m_client;
    QString m_sessionId;
};

QTEST_GUILESS_MAIN(TestStompClient)
#include "tst_stomp_client.moc"
