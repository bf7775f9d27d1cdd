/*
 * Drives a TestServer on the loopback address from both sides: over raw sockets,
 * QNetworkAccessManager and WebSockets as a client would, and directly through dispatch(), the
 * record store and the frame reader. init() puts a new, listening server into m_server before
 * every test function and data row, so users, routes, limits and sessions never carry over. A test
 * sets up what it needs on that server, opens a session where one is required, sends its request
 * and compares the answer with the state of the server. Socket traffic needs the event loop, which
 * is why tests wait with qWaitFor, QTRY macros or signal spies instead of blocking.
 */
#include "demo_server.h"
#include "testserver/server_frame.h"
#include "testserver/test_server.h"

#include <QDir>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QWebSocket>

#include <algorithm>
#include <memory>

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
        // An answer can arrive in several pieces, so they are appended as they come.
        connect(&socket, &QTcpSocket::readyRead, &socket, [&] { answer += socket.readAll(); });
        socket.connectToHost(QHostAddress::LocalHost, m_server->port());
        // The socket keeps what is written before the connection stands and sends it then. With
        // "Connection: close" the server's closing marks the end of the answer, so no length has
        // to be parsed.
        socket.write("GET " + path + " HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
        (void)QTest::qWaitFor([&] { return socket.state() == QAbstractSocket::UnconnectedState; }, 5000);
        // After a timeout this is whatever had arrived, possibly nothing; callers notice by
        // comparing the status line.
        return answer;
    }

private Q_SLOTS:
    // QTest calls this before each test function and again before each data row, but after the
    // _data function. Data rows can therefore not contain a session id and use the placeholder
    // <session> instead.
    void init()
    {
        // The assignment destroys the server of the previous test before the new one starts to
        // listen.
        m_server = std::make_unique<TestServer>();
        QVERIFY(m_server->listen());
    }

    // The text a handler sets as reason must reach the client unchanged in the status line, even
    // when it is JSON with quotes and braces.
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
        // HTTP/2 has no reason phrase, so the request must stay on HTTP/1.1.
        request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
        request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/octet-stream"));
        // Declared after the manager, so the reply is deleted first; the manager would otherwise
        // delete it as its child.
        std::unique_ptr<QNetworkReply> reply(network.post(request, QByteArray("12345")));
        // The signal comes from the event loop, which runs only in wait(), so a spy set up after
        // post() does not miss it.
        QSignalSpy finished(reply.get(), &QNetworkReply::finished);
        QVERIFY(finished.wait());
        QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 201);
        // The handler counted the five bytes of "12345", so the body arrived in full as well.
        QCOMPARE(reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString(),
            QStringLiteral("{\"status\":\"ok\",\"size\":5}"));
    }

    void demoFixturesLoad()
    {
        QString error;
        QVERIFY2(m_server->loadFixtureDirectory(QStringLiteral(TESTSERVER_DEMO_FIXTURES), &error), qPrintable(error));
        QVERIFY(!m_server->openSession(QStringLiteral("demo")).isEmpty());
        // A name that is not among the users gets an empty id and no session.
        QVERIFY(m_server->openSession(QStringLiteral("nobody")).isEmpty());
        QCOMPARE(rawGet("/configuration/user_groups/Default.json").left(15), QByteArray("HTTP/1.1 200 OK"));
        // Decoded segments never leave the configuration folder.
        QCOMPARE(rawGet("/configuration/%2E%2E/demo.json").left(12), QByteArray("HTTP/1.1 404"));
        // Here the slash is encoded, so the path splits into one segment that becomes
        // "../demo.json" only on decoding. In the request before it the dots are encoded and the
        // slash is plain. Checking the path as it was sent would find neither.
        QCOMPARE(rawGet("/configuration/..%2Fdemo.json").left(12), QByteArray("HTTP/1.1 404"));
    }

    void badFixtureIsRefused()
    {
        QTemporaryDir dir;
        QFile file(dir.filePath(QStringLiteral("bad.json")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // This is valid JSON with an object where a list belongs, so it is the check of the shape
        // that must refuse it.
        file.write("{\"users\": {}}");
        // Closing writes out the buffered bytes; the server opens the file by its name and must
        // find them there.
        file.close();
        QString error;
        QVERIFY(!m_server->loadFixtureFile(file.fileName(), &error));
        QVERIFY(error.contains(QLatin1String("users must be a list")));
    }

    void frameReaderTakesHeaders_data()
    {
        QTest::addColumn<QByteArray>("frame");
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QByteArray>("value");
        QTest::newRow("plain") << QByteArray("SEND\ndestination:zv.a\nb:\n\n{}") << QByteArray("destination")
                               << QByteArray("zv.a");
        // An empty value is not a missing header; the test asks hasHeader() first to tell the two
        // apart.
        QTest::newRow("empty value") << QByteArray("SEND\nb:\n\n{}") << QByteArray("b") << QByteArray();
        // The value ends in an escaped \r followed by a real CR and LF. The escaped one belongs to
        // the value and stays, while the real CR is part of the line end and goes.
        QTest::newRow("escapes") << QByteArray("SEND\nd:a\\cb\\\\c\\nd\\r\r\n\n{}") << QByteArray("d")
                                 << QByteArray("a:b\\c\nd\r");
        // The second backslash stands right before the line end and completes an escape; it must
        // not be taken for the start of another.
        QTest::newRow("escaped backslash last")
            << QByteArray("SEND\nd:a\\\\\n\n{}") << QByteArray("d") << QByteArray("a\\");
        // Names are unescaped too, and the line has to be split at the real colon first: a\cb:1 is
        // the name "a:b" with the value "1".
        QTest::newRow("escaped name") << QByteArray("SEND\na\\cb:1\n\n{}") << QByteArray("a:b") << QByteArray("1");
        // STOMP leaves CONNECT headers unescaped for the sake of older clients, so the backslash
        // stays in the value.
        QTest::newRow("CONNECT is raw") << QByteArray("CONNECT\nd:a\\cb\n\n") << QByteArray("d") << QByteArray("a\\cb");
    }

    void frameReaderTakesHeaders()
    {
        QFETCH(QByteArray, frame);
        QFETCH(QByteArray, name);
        QFETCH(QByteArray, value);
        ServerFrameReader reader;
        // The NUL that ends a frame is added as a char, since a string literal would end at it.
        reader.append(frame + '\0');
        ServerFrame read;
        QString error;
        QCOMPARE(reader.next(&read, &error), ServerFrameReader::Result::Frame);
        QVERIFY(read.hasHeader(name));
        QCOMPARE(read.header(name), value);
        // The reader must have used up the terminating NUL as well; nothing may be left to start
        // the next frame with.
        QCOMPARE(reader.buffered(), 0);
        // Kept as the reference: the same frame is read a second time below, into an object that
        // held a larger one in between.
        const ServerFrame alone = read;

        // Read again into the room of a frame of more and longer headers and a larger body, a copy of which is
        // kept: the frame is the same as alone, and the copy is left as it was.
        reader.append("SEND\nd:1111111111111111\nb:22222222\nw:3\nv:4\n\n" + QByteArray(300, 'x') + '\0');
        QCOMPARE(reader.next(&read, &error), ServerFrameReader::Result::Frame);
        // A copy may share its data with read. If next() wrote into the shared room, the values
        // checked at the end would change.
        const ServerFrame before = read;
        reader.append(frame + '\0');
        QCOMPARE(reader.next(&read, &error), ServerFrameReader::Result::Frame);
        QCOMPARE(read.command, alone.command);
        // Compares all headers and not just the one of the row. The larger frame had four, and
        // none of them may linger.
        QCOMPARE(read.headers, alone.headers);
        QCOMPARE(read.body, alone.body);
        QCOMPARE(before.headers.size(), 4);
        QCOMPARE(before.header("d"), QByteArray("1111111111111111"));
        QCOMPARE(before.header("v"), QByteArray("4"));
        QCOMPARE(before.body, QByteArray(300, 'x'));
    }

    void echoAnswersWithItsBody_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("result");
        // The blank, the order of the keys, 5.0 and the non-ASCII letter would not all survive
        // parsing and writing again, so the body has to be passed on byte by byte.
        QTest::newRow("object, as it came") << QByteArray("{\"z\": 1, \"a\":[5.0,\"\u00e9\"]}")
                                            << QByteArray("{\"z\": 1, \"a\":[5.0,\"\u00e9\"]}");
        // The body breaks off in the middle. It is answered with "ok" and an empty object, not
        // with an error.
        QTest::newRow("not JSON, read as an empty object") << QByteArray("{\"a\":") << QByteArray("{}");
        QTest::newRow("list, read as an object") << QByteArray("[1,2]") << QByteArray("{}");
    }

    void echoAnswersWithItsBody()
    {
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, result);
        m_server->addUser({ QStringLiteral("ann"), QStringLiteral("pw"), {}, QStringLiteral("#5:1"),
            QStringLiteral("#3:1"), QStringLiteral("Morvelt") });
        TestRequest request;
        request.address = QStringLiteral("zv.test.echo");
        request.body = body;
        // The session is opened after the user was added, because an unknown user gets no session.
        request.sessionId = m_server->openSession(QStringLiteral("ann"));
        QByteArray reply;
        // There is no wait after this call: the echo must answer before dispatch() returns, or the
        // comparison sees an empty reply.
        m_server->dispatch(request, [&reply](const QByteArray& answer) { reply = answer; });
        QCOMPARE(reply, "{\"status\":\"ok\",\"result\":" + result + '}');
    }

    // In each row a good CONNECT comes first, so the session stands when the faulty second frame
    // is read.
    void malformedClientFrameEndsTheSession_data()
    {
        QTest::addColumn<QByteArray>("frame");
        // "|" stands for the NUL that ends a frame.
        const auto frames = [](QByteArray text) { return text.replace('|', '\0'); };
        // The frame contains a\t with a real backslash, and \t is not among the escapes of STOMP
        // 1.2.
        QTest::newRow("undefined escape") << frames("CONNECT\naccept-version:1.2\n\n|SEND\ndestination:a\\t\n\n{}|");
        // The backslash is the last character of the line, so the character that should complete
        // the escape is missing.
        QTest::newRow("escape cut off") << frames("CONNECT\naccept-version:1.2\n\n|SEND\ndestination:a\\\n\n{}|");
        QTest::newRow("unknown command") << frames("CONNECT\naccept-version:1.2\n\n|HELLO\n\n|");
        // A length of 1 covers only "{", and the byte after it is "}" where the NUL has to be.
        QTest::newRow("content-length not at NUL")
            << frames("CONNECT\naccept-version:1.2\n\n|SEND\ndestination:a\ncontent-length:1\n\n{}|");
    }

    void malformedClientFrameEndsTheSession()
    {
        QFETCH(QByteArray, frame);
        QWebSocket socket;
        // The spies and the connection for incoming text are set up before open(), so no event can
        // slip by.
        QSignalSpy connected(&socket, &QWebSocket::connected);
        QSignalSpy disconnected(&socket, &QWebSocket::disconnected);
        QStringList received;
        connect(&socket, &QWebSocket::textMessageReceived, this, [&](const QString& text) { received << text; });
        socket.open(QUrl(m_server->socketUrl()));
        QVERIFY(connected.wait());
        // The warning is expected: QTest keeps it out of the output and fails the test if it does
        // not come.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^testserver: protocol error")));
        // QString keeps embedded NULs, so both frames travel in one message.
        socket.sendTextMessage(QString::fromUtf8(frame));
        QVERIFY(disconnected.wait());
        // Exactly one error is counted for the one faulty frame.
        QCOMPARE(m_server->protocolErrors(), 1);
        // The client must be told before the connection ends. The messages are joined because
        // other frames may have come before the ERROR.
        QVERIFY(received.join(QString()).contains(QLatin1String("ERROR\n")));
    }

    void expectContinue_data()
    {
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<QByteArray>("expect");
        QTest::addColumn<QByteArray>("finalStatus"); // "": the body is refused before it is sent
        QTest::newRow("upload") << QByteArray("/temporary/upload/<session>/a.bin") << QByteArray("100-continue")
                                << QByteArray("200");
        // The different case is intended, as the expectation is compared without regard to case.
        QTest::newRow("request with a body")
            << QByteArray("/upload/x") << QByteArray("100-Continue") << QByteArray("201");
        QTest::newRow("unknown expectation") << QByteArray("/upload/x") << QByteArray("tea") << QByteArray();
    }

    // A client that asks first hears "100 Continue" before it sends the body, as from any HTTP/1.1 server.
    void expectContinue()
    {
        QFETCH(QByteArray, path);
        QFETCH(QByteArray, expect);
        QFETCH(QByteArray, finalStatus);
        m_server->addUser({ QStringLiteral("ann"), QStringLiteral("pw"), {}, QStringLiteral("#5:1"),
            QStringLiteral("#3:1"), QStringLiteral("Morvelt") });
        // The session exists only now that init() has run. Paths without the placeholder are left
        // as they are.
        path.replace("<session>", m_server->openSession(QStringLiteral("ann")).toUtf8());
        m_server->addHttpRoute("POST", "/upload/", [](const TestHttpRequest& request) {
            TestHttpResponse response;
            response.status = 201;
            // The size of the received body goes back in the reason phrase, where the test can
            // read it from the status line.
            response.reason = QByteArray::number(request.body.size());
            return response;
        });
        const QByteArray body = "--B\r\nContent-Disposition: form-data; name=\"file\"; filename=\"a.bin\"\r\n\r\n"
            + QByteArray(100000, 'q') + "\r\n--B--\r\n";
        QTcpSocket socket;
        QByteArray answer;
        connect(&socket, &QTcpSocket::readyRead, &socket, [&] { answer += socket.readAll(); });
        socket.connectToHost(QHostAddress::LocalHost, m_server->port());
        // Only the head is sent, with the full Content-Length. The body waits until the server has
        // spoken.
        socket.write("POST " + path + " HTTP/1.1\r\nHost: x\r\nContent-Type: multipart/form-data; boundary=B\r\n"
            + "Content-Length: " + QByteArray::number(body.size()) + "\r\nExpect: " + expect
            + "\r\nConnection: close\r\n\r\n");
        QVERIFY(QTest::qWaitFor([&] { return answer.contains("\r\n\r\n"); }, 5000));
        if (finalStatus.isEmpty()) {
            // 417 is the HTTP status for an expectation that cannot be met; the test ends here
            // without having sent the body.
            QVERIFY(answer.startsWith("HTTP/1.1 417 "));
            return;
        }
        // Compared as a whole, so that no final answer may follow the interim one before the body
        // has been sent.
        QCOMPARE(answer, QByteArray("HTTP/1.1 100 Continue\r\n\r\n"));
        socket.write(body);
        QVERIFY(QTest::qWaitFor([&] { return socket.state() == QAbstractSocket::UnconnectedState; }, 5000));
        // Cuts off the interim answer with its blank line, four bytes, so that the final one
        // stands at the front.
        answer.remove(0, answer.indexOf("\r\n\r\n") + 4);
        QVERIFY2(answer.startsWith(QByteArray("HTTP/1.1 " + finalStatus + ' ')), answer.left(40).constData());
        // The two routes count differently: the handler reports the whole body with its multipart
        // lines, while uploads() records the size of the file in it, 100000.
        if (finalStatus == "201")
            QVERIFY(answer.startsWith(QByteArray("HTTP/1.1 201 " + QByteArray::number(body.size()) + "\r\n")));
        else
            QCOMPARE(m_server->uploads().value(0).size, 100000);
    }

    // The limit the server announces holds: a file past it is refused and leaves neither a file in the upload folder
    // nor a record; one of just the limit goes in.
    void uploadsPastTheLimitAreRefused_data()
    {
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("status");
        // With the limit of 1000 set in the test, 1001 is the smallest size that must be refused.
        QTest::newRow("temporary, past the limit") << QByteArray("/temporary/upload/<session>/a.bin") << 1001 << 413;
        // The multipart lines make the request body larger than 1000 bytes, so the limit has to be
        // applied to the file and not to the Content-Length.
        QTest::newRow("temporary, at the limit") << QByteArray("/temporary/upload/<session>/a.bin") << 1000 << 200;
        QTest::newRow("into a folder, past the limit")
            << QByteArray("/tempfile/upload/<session>/30:1/a.bin/1") << 5000 << 413;
        QTest::newRow("into a folder, at the limit")
            << QByteArray("/tempfile/upload/<session>/30:1/a.bin/1") << 1000 << 200;
    }

    void uploadsPastTheLimitAreRefused()
    {
        QFETCH(QByteArray, path);
        QFETCH(int, size);
        QFETCH(int, status);
        QTemporaryDir uploads;
        // An empty folder of its own, so that counting its files below shows just what this upload
        // left behind.
        m_server->setUploadFolder(uploads.path());
        m_server->setUploadLimit(1000);
        QString error;
        // The folder that the /tempfile rows upload into; their path names it as 30:1, without the
        // "#". It belongs to customer #21:1, the same as Ann's below.
        const JsonObjectV2 folder = JsonObjectV2::fromJsonUtf8(
            QByteArray("{'r':[{'@rid':'#30:1','@class':'Folder','name':'In','customer':'#21:1'}]}").replace('\'', '"'));
        QVERIFY2(m_server->records().load(folder[QStringLiteral("r")], &error), qPrintable(error));
        m_server->addUser({ QStringLiteral("ann"), QStringLiteral("pw"), {}, QStringLiteral("#25:1"),
            QStringLiteral("#21:1"), QStringLiteral("Torvin") });
        const QString session = m_server->openSession(QStringLiteral("ann"));
        path.replace("<session>", session.toUtf8());
        // QCOMPARE inside the callback leaves only the callback. The flag makes sure that the
        // callback ran at all, and that it did so before dispatch() returned.
        bool answered = false;
        m_server->dispatch(
            { QStringLiteral("zv.file.persister.get.maximum.upload.content.length"), "{}", session, {}, false },
            [&](const QByteArray& reply) {
                answered = true;
                QCOMPARE(JsonObjectV2::fromJsonUtf8(reply)
                             .getJsonObject(QStringLiteral("result"))
                             .getInteger(QStringLiteral("numericValue")),
                    1000);
            });
        QVERIFY(answered);
        const QByteArray body = "--B\r\nContent-Disposition: form-data; name=\"file\"; filename=\"a.bin\"\r\n\r\n"
            + QByteArray(size, 'q') + "\r\n--B--\r\n";
        QTcpSocket socket;
        QByteArray answer;
        connect(&socket, &QTcpSocket::readyRead, &socket, [&] { answer += socket.readAll(); });
        socket.connectToHost(QHostAddress::LocalHost, m_server->port());
        // Head and body go out together without asking first, so the server has to refuse a file
        // whose bytes are already on their way.
        socket.write("POST " + path + " HTTP/1.1\r\nHost: x\r\nContent-Type: multipart/form-data; boundary=B\r\n"
            + "Content-Length: " + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
        QVERIFY(QTest::qWaitFor([&] { return socket.state() == QAbstractSocket::UnconnectedState; }, 5000));
        QVERIFY2(
            answer.startsWith(QByteArray("HTTP/1.1 " + QByteArray::number(status) + ' ')), answer.left(40).constData());
        // The three counts below look for traces in the list of uploads, on the disk and among the
        // records. A File record is expected only for an upload into a folder, so an accepted
        // /temporary upload still gives 0.
        const bool taken = status == 200;
        QCOMPARE(m_server->uploads().size(), taken ? 1 : 0);
        QCOMPARE(QDir(uploads.path()).entryList(QDir::Files).size(), taken ? 1 : 0);
        QCOMPARE(
            m_server->records().records(QStringLiteral("File")).size(), taken && path.startsWith("/tempfile") ? 1 : 0);
    }

    // The access log names the paths it served, never a login's credentials nor a session id.
    void accessLogKeepsSecretsOut()
    {
        QStringList lines;
        // Every line is collected as text and checked after the requests have been made.
        m_server->setAccessLog(true, [&lines](const QByteArray& line) { lines << QString::fromUtf8(line); });
        m_server->addUser({ QStringLiteral("ann"), QStringLiteral("geheim"), {}, QStringLiteral("#25:1"),
            QStringLiteral("#21:1"), QStringLiteral("Torvin") });
        // The login path carries each part percent-encoded first and then in Base64, which is also
        // the form in which it could turn up in the log.
        const auto encoded
            = [](const char* text) { return QUrl::toPercentEncoding(QString::fromLatin1(text)).toBase64(); };
        const QByteArray login = rawGet("/authentication/login/" + encoded("ann") + '/' + encoded("geheim"));
        QVERIFY2(login.startsWith("HTTP/1.1 200"), login.constData());
        // The body begins after the blank line that ends the headers, hence the 4.
        const QString session = JsonObjectV2::fromJsonUtf8(login.mid(login.indexOf("\r\n\r\n") + 4))
                                    .getJsonObject(QStringLiteral("result"))
                                    .getString(QStringLiteral("sessionId"));
        // An empty id must be ruled out here, because every string contains the empty string and
        // the check below would then fail for the wrong reason.
        QVERIFY(!session.isEmpty());
        (void)rawGet("/authentication/reset/" + encoded("ann") + '/' + encoded("ann@example.com") + "/nl_NL");
        (void)rawGet("/tempfile/download/" + session.toUtf8() + "/x/y.pdf");
        // Both the name and the password give way to one asterisk.
        QCOMPARE(lines.value(0), QStringLiteral("GET /authentication/login/*"));
        QCOMPARE(lines.value(1).left(26), QStringLiteral("GET /authentication/reset/"));
        // One line for each of the three requests, so the loop below has seen them all.
        QCOMPARE(lines.size(), 3);
        for (const QString& line : std::as_const(lines)) {
            // The password is looked for in its encoded form, as that is what stood in the path.
            QVERIFY2(
                !line.contains(QString::fromLatin1(encoded("geheim"))) && !line.contains(session), qPrintable(line));
            QVERIFY2(!line.contains(QString::fromLatin1(encoded("ann@example.com"))), qPrintable(line));
        }
    }

    // A user who logs in again ends his earlier session, which may have lost its connection without a logout: its
    // own connections hear the previous-session logout and its locks go. Another user's session stays, and hears
    // nothing of it.
    void aLoginEndsTheUsersEarlierSessions()
    {
        m_server->addUser({ QStringLiteral("ann"), QStringLiteral("geheim"), {}, QStringLiteral("#25:1"),
            QStringLiteral("#21:1"), QStringLiteral("Torvin") });
        m_server->addUser({ QStringLiteral("bob"), QStringLiteral("geheim"), {}, QStringLiteral("#25:2"),
            QStringLiteral("#21:1"), QStringLiteral("Torvin") });
        // Logs in over HTTP, as a client does, and gives the session id from the answer, or an
        // empty text if there is none.
        const auto logIn = [this](const char* user) {
            const auto encoded
                = [](const char* text) { return QUrl::toPercentEncoding(QString::fromLatin1(text)).toBase64(); };
            const QByteArray login = rawGet("/authentication/login/" + encoded(user) + '/' + encoded("geheim"));
            return JsonObjectV2::fromJsonUtf8(login.mid(login.indexOf("\r\n\r\n") + 4))
                .getJsonObject(QStringLiteral("result"))
                .getString(QStringLiteral("sessionId"));
        };
        // Tells whether the lock was taken.
        const auto lock = [this](const QString& rid, const QString& user, const QString& session) {
            return m_server->records()
                .lock({ rid, QStringLiteral("File"), QStringLiteral("#21:1"), user, session })
                .taken;
        };
        const QString first = logIn("ann");
        const QString bob = logIn("bob");
        QVERIFY(!first.isEmpty() && !bob.isEmpty());
        const QStringList heard { QStringLiteral("zv.authentication.logout.previous.session") };
        StompPeer firstPeer(m_server->socketUrl(), first, heard);
        StompPeer bobPeer(m_server->socketUrl(), bob, heard);
        QVERIFY(firstPeer.waitConnected() && bobPeer.waitConnected());
        // Being connected does not mean being subscribed yet. Without this wait the logout could
        // be sent before a peer listens and be lost.
        QTRY_COMPARE(m_server->subscriptionCount(heard.first()), 2);
        QVERIFY(lock(QStringLiteral("#31:1"), QStringLiteral("#25:1"), first));
        // Bob's lock is there to show that only the locks of the ended session go.
        QVERIFY(lock(QStringLiteral("#31:2"), QStringLiteral("#25:2"), bob));

        const QString second = logIn("ann");
        QVERIFY(!second.isEmpty() && second != first);
        // No waiting here: when the login has been answered, the earlier session must already be
        // gone, and its lock with it.
        QVERIFY(!m_server->isSession(first));
        QVERIFY(m_server->isSession(second) && m_server->isSession(bob));
        QVERIFY(!m_server->records().lockOf(QStringLiteral("#31:1")));
        QCOMPARE(m_server->records().lockOf(QStringLiteral("#31:2"))->sessionId, bob);
        // The lock is not just hidden from lockOf(); the new session can really take it.
        QVERIFY(lock(QStringLiteral("#31:1"), QStringLiteral("#25:1"), second));
        // The message travels over a socket, so it is waited for. The whole list is compared: it
        // must come once, with the id of the ended session and not that of the new one.
        QTRY_COMPARE(firstPeer.messages,
            QStringList { heard.first() + QStringLiteral(" {\"sessionId\":\"") + first + QStringLiteral("\"}") });
        // Bob subscribed to the same address, so his empty list shows that the message went to the
        // ended session's connection alone.
        QVERIFY(bobPeer.messages.isEmpty());
    }

    // A client that went without a logout, killed or cut off, leaves its session behind; once that has had no
    // connection for the session timeout (in REST mode: no request) it ends, its lock goes and the others hear it go.
    // A client back in time keeps both; one back too late hears that its session ended. Carl, whose client goes just
    // after and never comes back, tells when the time is up.
    void aSessionWithoutConnectionEndsAfterTheTimeout_data()
    {
        QTest::addColumn<QString>("leaving");
        QTest::addColumn<QString>("back");
        // "abort" and "close" choose how the connection ends, by drop() or leave(); "rest" gives
        // the connection up and then sends one request.
        QTest::newRow("killed") << QStringLiteral("abort") << QStringLiteral("never");
        QTest::newRow("closed without logout") << QStringLiteral("close") << QStringLiteral("never");
        QTest::newRow("killed, back in time") << QStringLiteral("abort") << QStringLiteral("in time");
        QTest::newRow("killed, back too late") << QStringLiteral("abort") << QStringLiteral("too late");
        QTest::newRow("REST client gone quiet") << QStringLiteral("rest") << QStringLiteral("never");
    }

    void aSessionWithoutConnectionEndsAfterTheTimeout()
    {
        QFETCH(QString, leaving);
        QFETCH(QString, back);
        // Decides every expectation below: only a client that is back in time keeps its session
        // and its lock.
        const bool kept = back == QLatin1String("in time");
        m_server->setSessionTimeout(3000);
        for (const char* name : { "ann", "bob", "carl" })
            m_server->addUser({ QString::fromLatin1(name), QStringLiteral("geheim"), {},
                QStringLiteral("#25:") + QString::fromLatin1(name), QStringLiteral("#21:1"),
                QStringLiteral("Torvin") });
        const QString ann = m_server->openSession(QStringLiteral("ann"));
        const QString bob = m_server->openSession(QStringLiteral("bob"));
        const QString carl = m_server->openSession(QStringLiteral("carl"));
        const QString unlocked = QStringLiteral("zv.entity.locks.unlocked");
        const QString inactive = QStringLiteral("zv.authentication.logout.inactive.session");
        // Bob hears both addresses: the unlock that he should get and the inactive logout that he
        // should not.
        StompPeer bobPeer(m_server->socketUrl(), bob, { unlocked, inactive });
        // Held by pointer, since it is destroyed in the REST case and replaced when Ann comes
        // back.
        auto annPeer = std::make_unique<StompPeer>(m_server->socketUrl(), ann, QStringList());
        StompPeer carlPeer(m_server->socketUrl(), carl, {});
        QVERIFY(bobPeer.waitConnected() && annPeer->waitConnected() && carlPeer.waitConnected());
        // The unlock must not be sent before Bob listens for it.
        QTRY_COMPARE(m_server->subscriptionCount(unlocked), 1);
        QVERIFY(m_server->records()
                    .lock({ QStringLiteral("#31:1"), QStringLiteral("File"), QStringLiteral("#21:1"),
                        QStringLiteral("#25:ann"), ann })
                    .taken);

        if (leaving == QLatin1String("rest")) {
            annPeer.reset();
            // The request has to follow the end of the connection, so that it, and not the
            // connection, is the session's last sign of life.
            QTRY_VERIFY(!m_server->connectedSessionIds().contains(ann));
            QNetworkAccessManager network;
            QNetworkRequest request(QUrl(m_server->restUrl() + QStringLiteral("/rest/") + ann));
            request.setHeader(
                QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
            const QByteArray data = "{\"sessionId\":\"" + ann.toUtf8() + "\"}";
            // Base64 can contain "+", "/" and "=". In a form body a "+" reads as a blank, so the
            // value is percent-encoded.
            std::unique_ptr<QNetworkReply> reply(network.post(request,
                "address=zv.authentication.keep.alive&data="
                    + QUrl::toPercentEncoding(QString::fromLatin1("base64:" + data.toBase64()))));
            QTRY_VERIFY(reply->isFinished());
            QVERIFY(reply->readAll().contains("\"ok\""));
        } else {
            if (leaving == QLatin1String("abort"))
                annPeer->drop();
            else
                annPeer->leave();
            // Wait until the server has noticed the loss; otherwise Carl could be seen to go first
            // and his time would no longer run out after Ann's.
            QTRY_VERIFY(!m_server->connectedSessionIds().contains(ann));
        }
        // The new connection uses the old session id, without another login.
        if (kept) {
            annPeer = std::make_unique<StompPeer>(m_server->socketUrl(), ann, QStringList());
            QVERIFY(annPeer->waitConnected());
        }
        // Carl goes last, so when his session has ended, Ann's time is up as well. This replaces a
        // fixed pause, which would be either too short or wasteful.
        carlPeer.drop();
        QTRY_VERIFY_WITH_TIMEOUT(!m_server->isSession(carl), 10000);

        QCOMPARE(m_server->isSession(ann), kept);
        QCOMPARE(m_server->records().lockOf(QStringLiteral("#31:1")).has_value(), kept);
        // Bob stayed connected throughout and so must not time out.
        QVERIFY(m_server->isSession(bob));
        const auto heardUnlock = [&] {
            return std::any_of(bobPeer.messages.cbegin(), bobPeer.messages.cend(), [&](const QString& message) {
                return message.startsWith(unlocked) && message.contains(QLatin1String("#31:1"));
            });
        };
        // When the session is kept there is nothing to wait for, and the list is checked as it
        // stands. Otherwise the message may still be on its way.
        if (kept)
            QVERIFY(!heardUnlock());
        else
            QTRY_VERIFY(heardUnlock());
        // The ended session id can still connect, and the first thing it hears is that the session
        // is over.
        if (back == QLatin1String("too late")) {
            StompPeer late(m_server->socketUrl(), ann, { inactive });
            QVERIFY(late.waitConnected());
            QTRY_COMPARE(late.messages,
                QStringList { inactive + QStringLiteral(" {\"sessionId\":\"") + ann + QStringLiteral("\"}") });
        }
        // Bob subscribed to this address too, but the notice concerns only the session that ended.
        QVERIFY(std::none_of(bobPeer.messages.cbegin(), bobPeer.messages.cend(),
            [&](const QString& message) { return message.startsWith(inactive); }));
    }

    // File answers stream from disk; requests that arrive meanwhile on the same connection wait their turn.
    void fileAnswersKeepTheirOrder()
    {
        QTemporaryDir dir;
        QFile file(dir.filePath(QStringLiteral("big.bin")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Three MiB and five bytes, so the file does not end on a round block size. The array is
        // not initialised, because the loop fills every byte.
        QByteArray content(3 * 1024 * 1024 + 5, Qt::Uninitialized);
        // The low byte of i * 7 runs through all 256 values before it repeats, so lost or shifted
        // data shows up in the comparison.
        for (qsizetype i = 0; i < content.size(); ++i)
            content[i] = char(i * 7);
        file.write(content);
        file.close();
        m_server->setConfigurationFolder(dir.path());
        QTcpSocket socket;
        QByteArray answer;
        connect(&socket, &QTcpSocket::readyRead, &socket, [&] { answer += socket.readAll(); });
        socket.connectToHost(QHostAddress::LocalHost, m_server->port());
        // All three requests go out in one write, so the second and third are there while the
        // first file is still being sent. Only the last asks to close, which ends the wait below.
        socket.write("GET /configuration/big.bin HTTP/1.1\r\nHost: x\r\n\r\n"
                     "GET /configuration/missing HTTP/1.1\r\nHost: x\r\n\r\n"
                     "GET /configuration/big.bin HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
        QVERIFY(QTest::qWaitFor([&] { return socket.state() == QAbstractSocket::UnconnectedState; }, 10000));
        QList<QByteArray> statuses;
        QList<QByteArray> bodies;
        // Takes one answer after the other off the front, by head and Content-Length. If a length
        // did not match its body, the next round would not begin at a status line.
        while (!answer.isEmpty()) {
            const qsizetype headEnd = answer.indexOf("\r\n\r\n");
            QVERIFY(headEnd > 0);
            const QByteArray head = answer.left(headEnd);
            // 16 is the length of "Content-Length: " with its blank.
            const qsizetype at = head.indexOf("Content-Length: ") + 16;
            const qint64 length = head.mid(at, head.indexOf("\r\n", at) - at).toLongLong();
            statuses << head.left(12);
            bodies << answer.mid(headEnd + 4, length);
            answer.remove(0, headEnd + 4 + length);
        }
        // The 404 needs no file and could be ready first. Its place in the middle shows that it
        // waited for the first file.
        QCOMPARE(statuses, QList<QByteArray>({ "HTTP/1.1 200", "HTTP/1.1 404", "HTTP/1.1 200" }));
        QVERIFY(bodies.at(0) == content);
        QVERIFY(bodies.at(2) == content);
    }

private:
    // Replaced by init() for every test, so no reference into the server may be kept from one test
    // to the next.
    std::unique_ptr<TestServer> m_server;
};

// Runs the tests with a QCoreApplication: sockets need the event loop but no GUI.
QTEST_GUILESS_MAIN(TestTestServer)
#include "tst_test_server.moc"
