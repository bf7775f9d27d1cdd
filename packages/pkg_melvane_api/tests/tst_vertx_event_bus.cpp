/*
 * Tests calls from Melvane::_vertxRequest down through the event bus and its STOMP or REST
 * transport to the loopback server and back into a future. Each test gets a new ClientFixture,
 * which holds the server, the bus, the configuration, hand-fired timers and a list of the events
 * the client announced. Most tests connect with connectBus(), start a request, let settle() run
 * until its future has ended, and then read the result or take the failure out with errorOf(). The
 * order of the entries in the event list is part of what is checked, so tests often clear it after
 * connecting.
 */
#include "client_fixture.h"

#include "pkg_melvane_api/api/generic_parameters.h"
#include "pkg_melvane_api/api/melvane.h"
#include "pkg_melvane_api/exceptions/websocket_frame_too_large_exception.h"
#include "pkg_melvane_api/io/unreached_reply.h"
#include "pkg_melvane_api/io/vertx_rest_exchange.h"
#include "pkg_vantle_flux/microtasks.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// A call's classes as every sub-API declares them.
class TestEchoParameters : public Parameters
{
    // The macros declare a setter for each parameter. The key form is for a JSON key that differs
    // from the method's name: withSource(false) writes "_withSource".
    MELVANE_PARAMETERS(TestEchoParameters)
    MELVANE_PARAMETER(customer)
    MELVANE_PARAMETER(rid)
    MELVANE_PARAMETER_KEY(withSource, "_withSource")
};

class TestEchoResult : public Result
{
    // Fields the reply does not hold read as empty values: an empty list for ids and 0 for count.
    MELVANE_RESULT(TestEchoResult)
    MELVANE_RESULT_TEXT(customer)
    MELVANE_RESULT_TEXTS(ids)
    MELVANE_RESULT_INTEGER(count)
};

GenericParameters parameters(const QString& jsonText)
{
    return GenericParameters(JsonObjectV2::fromJsonString(jsonText));
}

// Gives the error a future failed with, or nothing when it succeeded. It blocks the thread, and
// replies arrive through this thread's event loop, so the future has to be settled before this is
// called.
std::optional<ErrorResult> errorOf(QFuture<GenericResult>& future)
{
    try {
        // A failed future rethrows its stored exception here or in result(); exceptions of another
        // type pass through to the test.
        future.waitForFinished();
        (void)future.result();
    } catch (const ErrorResult& error) {
        return error;
    }
    return std::nullopt;
}

} // namespace

// The event-bus client, its STOMP and REST transports and the request routine, against the loopback server.
class TestVertxEventBus : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The debug and info lines of all categories are off. The test that reads the transport's
    // trace switches one category on and sets this filter again afterwards.
    void initTestCase() { QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.info=false")); }

    void init()
    {
        m = std::make_unique<ClientFixture>();
        // Logging in gives the session id but does not open the bus, since some tests need it
        // closed.
        m->logIn();
    }

    void cleanup() { m.reset(); }

    void connectAnnouncesTheSession()
    {
        connectBus();
        // A connect first announces a disconnected state, then the connected one.
        QCOMPARE(m->events, QStringList({ QStringLiteral("disconnected"), QStringLiteral("connected") }));
        QVERIFY(m->eventBus->isOpen());
        QCOMPARE(m->server.lastHandshakeSessionId(), m->sessionId);
        QCOMPARE(m->server.lastConnectSessionId(), m->sessionId);
    }

    void requestReply()
    {
        connectBus();
        // Drops the events of the connect, so that the comparison below sees those of the two
        // requests alone.
        m->events.clear();
        // Key order and the kind of 5 against 5.0 survive the round trip.
        auto echo = Melvane::_vertxRequest(QStringLiteral("zv.test.echo"),
            parameters(QStringLiteral("{\"z\":1,\"a\":5.0,\"m\":[5,\"é\"]}")), GenericResult());
        auto second
            = Melvane::_vertxRequest(QStringLiteral("zv.test.echo"), parameters(QStringLiteral("{}")), GenericResult());
        QVERIFY(settle(echo));
        QVERIFY(settle(second));
        QCOMPARE(echo.result().json().toString(), QStringLiteral("{\"z\":1,\"a\":5.0,\"m\":[5,\"é\"]}"));
        // Two requests overlap but give one "waiting" and one "idle": the busy state begins with
        // the first one out and ends with the last reply.
        QTRY_COMPARE(m->events, QStringList({ QStringLiteral("waiting"), QStringLiteral("idle") }));
        // The request went as SUBSCRIBE to the reply address, then SEND, then the reply ended the subscription.
        // Each request went as SUBSCRIBE to its reply address and SEND; each reply ended its subscription.
        const QStringList expected { QStringLiteral("SUBSCRIBE"), QStringLiteral("SEND"), QStringLiteral("SUBSCRIBE"),
            QStringLiteral("SEND"), QStringLiteral("UNSUBSCRIBE"), QStringLiteral("UNSUBSCRIBE") };
        // Takes the last six commands, which leaves out the CONNECT and whatever else came before
        // the requests.
        QTRY_COMPARE(m->server.receivedCommands().mid(m->server.receivedCommands().size() - 6), expected);
        QCOMPARE(m->server.protocolErrors(), 0);
    }

    // A server that keeps no records (the stand-alone one, a benchmark's) answers as before and holds nothing of
    // what it saw.
    void serverKeepingNoRecordsStillAnswers()
    {
        // Set before the connect, so that the CONNECT is not recorded either and the lists below
        // can be empty.
        m->server.setKeepsRecords(false);
        connectBus();
        auto echo = Melvane::_vertxRequest(
            QStringLiteral("zv.test.echo"), parameters(QStringLiteral("{\"a\":1}")), GenericResult());
        QVERIFY(settle(echo));
        QCOMPARE(echo.result().json().toString(), QStringLiteral("{\"a\":1}"));
        QVERIFY(m->server.receivedCommands().isEmpty());
        QVERIFY(m->server.receivedSends().isEmpty());
        QVERIFY(m->server.receivedRequests().isEmpty());
        QCOMPARE(m->server.protocolErrors(), 0);
    }

    void declaredClassesRoundTrip()
    {
        connectBus();
        TestEchoParameters request;
        // A setter returns the value it was given.
        QCOMPARE(request.customer(QStringLiteral("#3:1")), QStringLiteral("#3:1"));
        // A null is sent as JSON null and not left out, as the echoed text below shows.
        request.rid(nullptr);
        request.withSource(false);
        // The text names the class and shows none of the values.
        QCOMPARE(request.toString(), QStringLiteral("Instance of 'TestEchoParameters'"));
        auto future = Melvane::_vertxRequest(QStringLiteral("zv.test.echo"), request, TestEchoResult());
        QVERIFY(settle(future));
        const TestEchoResult result = future.result();
        QCOMPARE(
            result.json().toString(), QStringLiteral("{\"customer\":\"#3:1\",\"rid\":null,\"_withSource\":false}"));
        QCOMPARE(result.customer(), QStringLiteral("#3:1"));
        QCOMPARE(result.ids(), QStringList());
        QCOMPARE(result.count(), 0);
    }

    void failedReplies_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("unavailable");
        QTest::newRow("unavailable") << QByteArray("{\"status\":\"unavailable\",\"result\":\"no such file\"}")
                                     << QStringLiteral("unavailable") << true;
        QTest::newRow("error") << QByteArray("{\"status\":\"error\",\"result\":\"broken\"}") << QStringLiteral("error")
                               << false;
        // A reply without a status is a failure too, with an empty status text.
        QTest::newRow("no status") << QByteArray("{\"result\":{}}") << QString() << false;
    }

    void failedReplies()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QString, status);
        QFETCH(bool, unavailable);
        m->server.setFixedReply(QStringLiteral("zv.test.fail"), reply);
        connectBus();
        auto future
            = Melvane::_vertxRequest(QStringLiteral("zv.test.fail"), parameters(QStringLiteral("{}")), GenericResult());
        QVERIFY(settle(future));
        const auto error = errorOf(future);
        QVERIFY(error);
        QCOMPARE(error->status(), status);
        QCOMPARE(error->isUnavailable(), unavailable);
        // The error keeps the whole reply, not just its result. Both sides go through the JSON
        // class, so they are compared in the same notation.
        QCOMPARE(error->json().toString(), JsonObjectV2::fromJsonUtf8(reply).toString());
    }

    void requestWhileClosedFails()
    {
        auto future
            = Melvane::_vertxRequest(QStringLiteral("zv.test.echo"), parameters(QStringLiteral("{}")), GenericResult());
        // The failure must not be there when the call returns; the caller gets an unfinished
        // future first and the error through the event loop.
        QVERIFY(!future.isFinished());
        QVERIFY(settle(future));
        const auto error = errorOf(future);
        QVERIFY(error);
        QCOMPARE(error->status(), QStringLiteral("error"));
        // The request was given up on the client's side, so the server saw no SEND.
        QCOMPARE(m->server.receivedSends().size(), 0);
    }

    void tooLargeEnvelopeThrowsBeforeTheFuture_data()
    {
        QTest::addColumn<bool>("beyondAscii");
        QTest::newRow("ASCII") << false;
        // Every fortieth letter takes two bytes in UTF-8 and one unit of the envelope's length; the echo of it still
        // fits what the client takes in.
        QTest::newRow("beyond ASCII") << true;
    }

    void tooLargeEnvelopeThrowsBeforeTheFuture()
    {
        QFETCH(bool, beyondAscii);
        const auto text = [beyondAscii](qsizetype length) {
            QString text(length, QLatin1Char('a'));
            // With beyondAscii false the loop ends before its first round. Otherwise positions 0,
            // 40, 80 and so on get the two-byte letter, which changes the number of bytes but not
            // the length in units that the limit is held against.
            for (qsizetype i = 0; beyondAscii && i < length; i += 40)
                text[i] = QChar(u'\u00e9');
            return text;
        };
        connectBus();
        // The envelope of a body {"x": text}: its text is this long beside the text itself.
        const QString uuid = QStringLiteral("00000000-0000-4000-8000-000000000000");
        // This text has to match the envelope the bus builds, character for character in length.
        // Of the reply address only the length matters, the 36 characters of a UUID.
        const QString frame
            = QStringLiteral("{\"type\":\"send\",\"address\":\"zv.test.echo\",\"body\":{\"x\":\"\"},\"sessionId\":\"")
            + m->sessionId + QStringLiteral("\",\"replyAddress\":\"") + uuid + QStringLiteral("\"}");
        // With this many letters the envelope is exactly 524288 units long and still goes; one
        // letter more makes the 524289 named in the exception's text.
        const qsizetype room = VertxEventBus::maxEnvelopeLength - frame.size();

        auto fits = Melvane::_vertxRequest(QStringLiteral("zv.test.echo"),
            parameters(QStringLiteral("{\"x\":\"%1\"}").arg(text(room))), GenericResult());
        QVERIFY(settle(fits));
        QCOMPARE(fits.result().json().getString(QStringLiteral("x")).size(), room);

        // The exception comes out of the call itself and not through the future, so the call
        // stands inside the try block.
        try {
            (void)Melvane::_vertxRequest(QStringLiteral("zv.test.echo"),
                parameters(QStringLiteral("{\"x\":\"%1\"}").arg(text(room + 1))), GenericResult());
            QFAIL("no exception");
        } catch (const WebsocketFrameTooLargeException& exception) {
            QCOMPARE(exception.toString(),
                QStringLiteral("WebsocketFrameTooLargeException: message=Message is 524289 bytes. Max length is "
                               "524288."));
        }
        // Nothing of the refused request stays behind to hold the busy state.
        QCOMPARE(m->eventBus->pendingReplyCount(), 0);
    }

    void pushesAndUnsubscribe()
    {
        connectBus();
        QStringList received;
        const auto handler = makeVertxHandler([&](const VertxPayload& payload, const VertxReply&) {
            // The cast relies on the payload objects for this address being GenericResult; a
            // payload without one is a null pointer and is written as "no payload".
            const auto* pojo = static_cast<const GenericResult*>(payload.pojo.get());
            received << (pojo ? pojo->json().toString() : QStringLiteral("no payload"));
        });
        auto& generic = Melvane::_singleton().GenericSendPublish();
        // The same handler is registered twice. The server must still count one subscription, and
        // each push must arrive once in the list below.
        generic.OnMessage(QStringLiteral("zv.server.time.time"), handler);
        generic.OnMessage(QStringLiteral("zv.server.time.time"), handler);
        QTRY_COMPARE(m->server.subscriptionCount(QStringLiteral("zv.server.time.time")), 1);

        // A body with a "status" or a "result" is wrapped and hands the factory its "result" (nothing, when it has
        // only a status); any other body is handed over whole.
        QCOMPARE(m->server.push(QStringLiteral("zv.server.time.time"), "{\"status\":\"ok\",\"result\":{\"t\":1}}"), 1);
        m->server.push(QStringLiteral("zv.server.time.time"), "{\"t\":2}");
        // The status alone makes this body a wrapped one, so its "t" is not handed over and the
        // result is the empty object "{}".
        m->server.push(QStringLiteral("zv.server.time.time"), "{\"status\":\"ok\",\"t\":3}");
        m->server.push(QStringLiteral("zv.server.time.time"), "{\"result\":{\"t\":4}}");
        // Nulls do not count as a status or a result, so this body is taken as unwrapped and
        // arrives whole, nulls included.
        m->server.push(QStringLiteral("zv.server.time.time"), "{\"status\":null,\"result\":null,\"t\":5}");
        QTRY_COMPARE(received,
            QStringList({ QStringLiteral("{\"t\":1}"), QStringLiteral("{\"t\":2}"), QStringLiteral("{}"),
                QStringLiteral("{\"t\":4}"), QStringLiteral("{\"status\":null,\"result\":null,\"t\":5}") }));

        // One call is enough to end the subscription, though the handler was registered twice.
        generic.Unregister(QStringLiteral("zv.server.time.time"), handler);
        QTRY_COMPARE(m->server.subscriptionCount(QStringLiteral("zv.server.time.time")), 0);
    }

    void factoryServesOneDeeperAddress()
    {
        connectBus();
        QStringList received;
        // The factory wraps its input in "made", so the received text tells whether it ran. It is
        // registered for the address ending in "#3:1" and must serve "#3:1.file", one part deeper,
        // but not "#3:1.file.x".
        m->eventBus->registerPojoFactory(QStringLiteral("zv.entity.created.#3:1"), [](const JsonValue& value) {
            JsonObjectV2 json;
            json.put(QStringLiteral("made"), JsonValue(JsonObjectV2(value)));
            return std::make_shared<const GenericResult>(json);
        });
        // Without a factory the payload has no object, and the handler falls back to the plain
        // body.
        const auto handler = makeVertxHandler([&](const VertxPayload& payload, const VertxReply&) {
            received << (payload.pojo ? payload.pojo->json().toString()
                                      : QStringLiteral("body ") + payload.body.toString());
        });
        m->eventBus->registerHandler(QStringLiteral("zv.entity.created.#3:1.file"), handler);
        m->eventBus->registerHandler(QStringLiteral("zv.entity.created.#3:1.file.x"), handler);
        // This subscription was asked for last on the same socket, so once the server has it, the
        // one before is there as well.
        QTRY_COMPARE(m->server.subscriptionCount(QStringLiteral("zv.entity.created.#3:1.file.x")), 1);
        m->server.push(QStringLiteral("zv.entity.created.#3:1.file"), "{\"status\":\"ok\",\"result\":{\"a\":1}}");
        m->server.push(QStringLiteral("zv.entity.created.#3:1.file.x"), "{\"a\":2}");
        QTRY_COMPARE(
            received, QStringList({ QStringLiteral("{\"made\":{\"a\":1}}"), QStringLiteral("body {\"a\":2}") }));
    }

    void publishWaitsForNothing()
    {
        connectBus();
        m->events.clear();
        auto future
            = Melvane::_singleton().GenericSendPublish().Publish(parameters(QStringLiteral("{\"host\":\"h1\"}")));
        // The future ends although the server sends no reply; a publish is finished once it has
        // been sent.
        QVERIFY(settle(future));
        QVERIFY(!errorOf(future));
        QTRY_COMPARE(m->server.receivedSends().size(), 1);
        QCOMPARE(m->server.receivedSends().first(), QByteArray("{\"host\":\"h1\"}"));
        QCOMPARE(m->eventBus->pendingReplyCount(), 0);
        // Runs everything still queued, so that a late "waiting" or "idle" would be in the list
        // before it is checked for being empty.
        QCoreApplication::sendPostedEvents();
        Microtasks::drain();
        QVERIFY(m->events.isEmpty());
    }

    void disconnectOfABusNeverOpened()
    {
        Melvane::_singleton().disconnect();
        // There was no connection to lose, so "loggedOut" comes without a "disconnected", and no
        // frame reaches the server.
        QTRY_COMPARE(m->events, QStringList { QStringLiteral("loggedOut") });
        QVERIFY(m->server.receivedCommands().isEmpty());
        // Not kept disconnected: a later connect still works.
        connectBus();
    }

    void handlerExceptionBecomesAFatalError()
    {
        connectBus();
        const auto handler = makeVertxHandler(
            [](const VertxPayload&, const VertxReply&) { throw std::runtime_error("handler <failed>"); });
        m->eventBus->registerHandler(QStringLiteral("zv.a"), handler);
        QTRY_COMPARE(m->server.subscriptionCount(QStringLiteral("zv.a")), 1);
        // The failing handler makes the client log the message body as critical. The expectation
        // has to be set before the push, and the test fails if the line does not come.
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("^\\[BODY\\] ")));
        m->server.push(QStringLiteral("zv.a"), "{\"password\":\"hunter2\",\"n\":1}");
        // The angle brackets of the exception's text arrive as « and » in the announced error.
        QTRY_VERIFY(m->events.contains(QStringLiteral("fatal: handler «failed»")));
    }

    // Clearing or disconnecting the bus on purpose cancels what is still out: the caller learns that no answer
    // comes, and can tell it from a failure worth reporting.
    void purposefulEndsCancelPendingRequests_data()
    {
        QTest::addColumn<bool>("disconnect");
        QTest::newRow("clear (customer switch)") << false;
        QTest::newRow("disconnect (logout)") << true;
    }

    void purposefulEndsCancelPendingRequests()
    {
        QFETCH(bool, disconnect);
        connectBus();
        // The server takes requests but holds its replies back, so the request is sure to be still
        // out when the bus is cleared or disconnected.
        m->server.setStallReplies(true);
        auto pending
            = Melvane::_vertxRequest(QStringLiteral("zv.test.echo"), parameters(QStringLiteral("{}")), GenericResult());
        // Waits until the request has reached the server; ending the bus earlier would test a
        // request that was never sent.
        QTRY_COMPARE(m->server.receivedSends().size(), 1);
        if (disconnect)
            m->eventBus->disconnect();
        else
            m->eventBus->doClear();
        QVERIFY(settle(pending));
        const auto error = errorOf(pending);
        QVERIFY(error);
        QVERIFY(error->isCancelled());
        QCOMPARE(m->eventBus->pendingReplyCount(), 0);
        // The cancelling state must have ended with the call, or later failures would be taken for
        // cancellations too.
        QVERIFY(!m->eventBus->isCancellingReplies());
        // The server cannot make a reply look cancelled.
        m->server.setStallReplies(false);
        // The "cancelled" key in this reply comes from the wire and must not make isCancelled()
        // true; that mark is the client's own.
        m->server.setFixedReply(QStringLiteral("zv.test.echo"),
            QByteArrayLiteral("{\"status\":\"error\",\"result\":\"x\",\"cancelled\":true}"));
        // Clearing leaves the bus open, while a disconnect needs a new connect. The events are
        // emptied first, because connectBus() looks for "connected" in the list and an old entry
        // would satisfy it at once.
        if (disconnect) {
            m->events.clear();
            connectBus();
        }
        auto answered
            = Melvane::_vertxRequest(QStringLiteral("zv.test.echo"), parameters(QStringLiteral("{}")), GenericResult());
        QVERIFY(settle(answered));
        const auto failed = errorOf(answered);
        QVERIFY(failed);
        QVERIFY(!failed->isCancelled());
    }

    void serverDropReconnectsAndEndsPendingRequests()
    {
        connectBus();
        m->server.setStallReplies(true);
        auto pending
            = Melvane::_vertxRequest(QStringLiteral("zv.test.echo"), parameters(QStringLiteral("{}")), GenericResult());
        QTRY_COMPARE(m->server.receivedSends().size(), 1);
        m->events.clear();
        m->server.dropConnections();
        QVERIFY(settle(pending));
        const auto lost = errorOf(pending);
        QVERIFY(lost);
        // A lost connection is a failure the caller reports, not a cancellation.
        QVERIFY(!lost->isCancelled());
        // "idle" comes first: the pending request is ended, and the busy state with it, before the
        // loss is announced and the STOMP client is back.
        QTRY_COMPARE(m->events,
            QStringList({ QStringLiteral("idle"), QStringLiteral("disconnected"), QStringLiteral("connected") }));
        // A drop after a working connection is no reason to go over to REST.
        QVERIFY(!m->configuration->useRestForSocket());
        m->server.setStallReplies(false);
        auto after = Melvane::_vertxRequest(
            QStringLiteral("zv.test.echo"), parameters(QStringLiteral("{\"k\":1}")), GenericResult());
        QVERIFY(settle(after));
        QCOMPARE(after.result().json().getInteger(QStringLiteral("k")), 1);
    }

    // The session after a lost one is told apart from the first one after a connect, as a login makes it: the
    // pushes of the gap are missing only then.
    void resumedSessionFollowsALostOne()
    {
        connectBus();
        QVERIFY(!Melvane::isResumedSession());
        m->events.clear();
        m->server.dropConnections();
        QTRY_COMPARE(m->events, QStringList({ QStringLiteral("disconnected"), QStringLiteral("connected") }));
        QVERIFY(Melvane::isResumedSession());
        // A disconnect on purpose ends the resumed state at once, and the connect after it counts
        // as a first session again.
        Melvane::_singleton().disconnect();
        QVERIFY(!Melvane::isResumedSession());
        m->events.clear();
        connectBus();
        QVERIFY(!Melvane::isResumedSession());
    }

    void reconnectScheduleGivesUp()
    {
        connectBus();
        m->events.clear();
        // The server answers no CONNECT from now on, so no attempt succeeds.
        m->server.setStallConnect(true);
        m->stomp()->stompClient()->deactivate(); // its receipt reports the completed disconnect
        // The fixture's timers wait until a test fires them, so the schedule of 5 + 10 + 20 + 40 =
        // 75 seconds runs without real waiting.
        QTRY_COMPARE(m->timers.pending(), QList<int>({ 5000 }));
        for (const int seconds : { 5, 10, 20, 40 }) {
            const int connects = m->server.connectCount();
            // Fires the timer by its delay, so an attempt scheduled with another delay than the
            // doubled one fails here.
            QVERIFY(m->timers.fire(seconds * 1000));
            QTRY_COMPARE(m->server.connectCount(), connects + 1);
            // The client of the attempt before has been stopped, not left to reconnect behind this one.
            QTRY_COMPARE(m->server.sessionCount(), 1);
            // Reports the attempt as closed, as the unanswered CONNECT would not do by itself
            // here. After the first three rounds this schedules the next attempt; after the fourth
            // the bus gives up.
            m->eventBus->_ON_Close();
        }
        // Each attempt is announced with its number and its delay in seconds. Giving up ends in a
        // logout, with no timer left.
        QTRY_COMPARE(m->events,
            QStringList({ QStringLiteral("attempt 1/5"), QStringLiteral("attempt 2/10"), QStringLiteral("attempt 3/20"),
                QStringLiteral("attempt 4/40"), QStringLiteral("disconnected"), QStringLiteral("failed"),
                QStringLiteral("loggedOut") }));
        QVERIFY(m->timers.pending().isEmpty());
    }

    void webSocketFailureSwitchesToRest()
    {
        m->server.setRefuseWebSockets(true);
        // The transport's trace lines, which name the socket URL that failed.
        QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.info=false\nVertxEventBusSTOMP.info=true"));
        s_traced.clear();
        // A message handler is a plain function pointer, so the lambda can capture nothing and
        // collects into a static list. Messages of other categories are swallowed while it is
        // installed.
        const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext& context,
                                                                     const QString& text) {
            if (QByteArrayView(context.category) == "VertxEventBusSTOMP")
                s_traced << text;
        });
        Melvane::_singleton().connect(m->sessionId);
        QTRY_COMPARE(m->events, QStringList({ QStringLiteral("loggedOut"), QStringLiteral("connected") }));
        qInstallMessageHandler(previous);
        QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.info=false"));
        // The switch to REST is kept in the configuration, and the bus has announced itself as
        // connected although no socket is open.
        QVERIFY(m->configuration->useRestForSocket());
        // The message to the user waits on a timer of 1000 ms, fired by hand here, and is the
        // third event.
        QVERIFY(m->timers.fire(1000));
        QTRY_COMPARE(m->events.size(), 3);
        // The error names the URL tried, whose query is the session id: that is masked in the user's text and in
        // the trace.
        const QString masked = QStringLiteral("/stomp?***");
        QVERIFY(m->events.last().startsWith(QLatin1String("firewall: Error: '")));
        QVERIFY2(m->events.last().contains(masked), qPrintable(m->events.last()));
        QVERIFY(!m->events.last().contains(m->sessionId));
        QVERIFY(s_traced.filter(masked).size() >= 1);
        QVERIFY2(s_traced.filter(m->sessionId).isEmpty(), qPrintable(s_traced.join(u'\n')));

        // Every call now goes by REST; one whose Base64 holds "+" must arrive intact.
        QString text = QStringLiteral(">");
        // A ">" as the third byte of a Base64 group gives the digit "+", so adding one at a time
        // soon reaches it. The form must carry it as "%2B", since a bare "+" in a form body is
        // read as a space.
        while (!VertxRestExchange::formBody(
            QStringLiteral("zv.test.echo"), parameters(QStringLiteral("{\"k\":\"%1\"}").arg(text)).json())
                    .contains("%2B"))
            text += QLatin1Char('>');
        auto echo = Melvane::_vertxRequest(QStringLiteral("zv.test.echo"),
            parameters(QStringLiteral("{\"k\":\"%1\",\"é\":true}").arg(text)), GenericResult());
        QVERIFY(settle(echo));
        QCOMPARE(echo.result().json().getString(QStringLiteral("k")), text);
        // The firewall error's report to the server's log, then the echo.
        QCOMPARE(m->server.clientExceptions().size(), 1);
        QCOMPARE(m->server.restRequests(), 2);
        // The upgrade was refused, so no CONNECT frame ever got to the server.
        QCOMPARE(m->server.connectCount(), 0);

        // A logout in REST mode logs out.
        m->events.clear();
        Melvane::_singleton().disconnect();
        QTRY_COMPARE(m->events,
            QStringList({ QStringLiteral("disconnected"), QStringLiteral("connected"), QStringLiteral("loggedOut") }));
    }

    void restReplyThatIsNotJson()
    {
        // The configuration alone sends the call by REST; the bus is not connected in this test.
        m->configuration->setUseRestForSocket(true);
        m->server.setFixedReply(QStringLiteral("zv.test.html"), "<html>oops</html>");
        // Two critical log lines are expected, whatever their text, and each needs an expectation
        // of its own.
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral(".*")));
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral(".*")));
        auto future
            = Melvane::_vertxRequest(QStringLiteral("zv.test.html"), parameters(QStringLiteral("{}")), GenericResult());
        QVERIFY(settle(future));
        const auto error = errorOf(future);
        QVERIFY(error);
        // There was no JSON to keep, so the error carries an empty object; the caller still gets
        // an ErrorResult like for any failed reply.
        QVERIFY(error->json().isEmpty());
    }

    void forcedRestWhileOnTheBus()
    {
        connectBus();
        // The last argument sends this one call by REST although the bus is open; the server's
        // REST counter below proves the way it took.
        auto future = Melvane::_vertxRequest(QStringLiteral("zv.system.routines.log.client.exception"),
            parameters(QStringLiteral("{\"details\":\"x\"}")), GenericResult(), true);
        QVERIFY(settle(future));
        QVERIFY(!errorOf(future));
        QCOMPARE(m->server.restRequests(), 1);
    }

    void errorFrameIsOnlyTraced()
    {
        connectBus();
        m->events.clear();
        // Sent ahead of the echo on the same socket, so the client has read the ERROR frame by the
        // time the reply arrives. No event may come from it.
        m->server.sendErrorFrame(QStringLiteral("bad things"));
        auto after = Melvane::_vertxRequest(
            QStringLiteral("zv.test.echo"), parameters(QStringLiteral("{\"k\":2}")), GenericResult());
        QVERIFY(settle(after));
        QCOMPARE(after.result().json().getInteger(QStringLiteral("k")), 2);
        QTRY_COMPARE(m->events, QStringList({ QStringLiteral("waiting"), QStringLiteral("idle") }));
    }

    void malformedAndSplitFramesKeepTheBus()
    {
        // Set before the connect, so that the server's first frames are split as well.
        m->server.setSplitFrames(true);
        connectBus();
        m->events.clear();
        // The third line has no colon, which makes the whole frame malformed. It is dropped, and
        // the bus neither closes nor goes over to REST.
        m->server.sendRaw(QByteArray("MESSAGE\ndestination:x\nno colon in this line\n\n{}") + QByteArray(1, '\0'));
        auto after = Melvane::_vertxRequest(
            QStringLiteral("zv.test.echo"), parameters(QStringLiteral("{\"k\":3}")), GenericResult());
        QVERIFY(settle(after));
        QCOMPARE(after.result().json().getInteger(QStringLiteral("k")), 3);
        QVERIFY(!m->configuration->useRestForSocket());
        QTRY_COMPARE(m->events, QStringList({ QStringLiteral("waiting"), QStringLiteral("idle") }));
    }

    void requestWhileTheSocketIsDownFailsAtOnce()
    {
        // The old fixture has to be gone before the new one is made. Assigning directly would
        // build the second while the first still lives, and both work with the one Melvane
        // singleton.
        m.reset();
        // These timings keep the STOMP client from reopening its socket before the request below
        // is made.
        m = std::make_unique<ClientFixture>(VertxEventBusSTOMP::Timings { 5000, 15000, 15000, 1000 });
        m->logIn();
        connectBus();
        m->server.dropConnections();
        QTRY_VERIFY(!m->stomp()->stompClient()->connected());
        QVERIFY(m->eventBus->isOpen()); // the STOMP client reopens by itself later
        auto future
            = Melvane::_vertxRequest(QStringLiteral("zv.test.echo"), parameters(QStringLiteral("{}")), GenericResult());
        // With no socket to write to, no reply could ever come; the request has to fail now
        // instead of staying pending.
        QVERIFY(settle(future));
        QVERIFY(errorOf(future));
        QCOMPARE(m->eventBus->pendingReplyCount(), 0);
    }

    void missedHeartBeatsReconnect()
    {
        m.reset();
        m = std::make_unique<ClientFixture>(VertxEventBusSTOMP::Timings { 10, 50, 15000, 1000 });
        m->logIn();
        // Has to be set before the connect, since the intervals are agreed on in CONNECT and
        // CONNECTED.
        m->server.setHeartBeat(50);
        connectBus();
        m->events.clear();
        QTRY_VERIFY(m->server.heartBeatsReceived() > 0);
        m->server.setHeartBeatsPaused(true);
        QTRY_COMPARE(m->events, QStringList({ QStringLiteral("disconnected"), QStringLiteral("connected") }));
        QVERIFY(!m->configuration->useRestForSocket());
    }

    // A server that hangs with a request out: the silence ends the socket, the STOMP client opens a new session,
    // and the request went with the old one. That is the lost connection the caller reports, not a cancellation.
    void requestOfAHungServerFailsAsUnreached()
    {
        m.reset();
        m = std::make_unique<ClientFixture>(VertxEventBusSTOMP::Timings { 10, 50, 15000, 1000 });
        m->logIn();
        m->server.setHeartBeat(50);
        connectBus();
        m->server.setStallReplies(true);
        auto pending
            = Melvane::_vertxRequest(QStringLiteral("zv.test.echo"), parameters(QStringLiteral("{}")), GenericResult());
        QTRY_COMPARE(m->server.receivedSends().size(), 1);
        m->events.clear();
        // No replies and no beats over an open socket: to the client the server looks hung, and
        // only the silence limit can end the wait.
        m->server.setHeartBeatsPaused(true);
        QVERIFY(settle(pending));
        const auto lost = errorOf(pending);
        QVERIFY(lost);
        QVERIFY(!lost->isCancelled());
        // The lost connection can be told from the error's JSON, so callers can recognise it
        // without looking at a text.
        QVERIFY(UnreachedReply::isLost(lost->json()));
        // Looks for the entry and not for an exact list, because the beats stay paused and the new
        // session may fall silent in its turn.
        QTRY_VERIFY(m->events.contains(QStringLiteral("connected")));
        QCOMPARE(m->eventBus->pendingReplyCount(), 0);
    }

    void strayMessageKeepsTheBusyState()
    {
        connectBus();
        m->events.clear();
        m->server.setStallReplies(true);
        auto pending
            = Melvane::_vertxRequest(QStringLiteral("zv.test.echo"), parameters(QStringLiteral("{}")), GenericResult());
        JsonObjectV2 stray;
        stray.put(QStringLiteral("address"), QStringLiteral("not-a-pending-reply"));
        stray.put(QStringLiteral("body"), JsonValue(JsonObjectV2()));
        // Handed straight to the bus, with an address that belongs to no pending request. It must
        // not be counted as the awaited reply, which would announce "idle" too early.
        m->eventBus->_ON_Message(stray);
        QTRY_COMPARE(m->server.receivedSends().size(), 1);
        QCOMPARE(m->events, QStringList({ QStringLiteral("waiting") }));
        // The real reply goes out now, and it is what ends the busy state.
        m->server.releaseStalledReplies();
        QVERIFY(settle(pending));
        QTRY_COMPARE(m->events, QStringList({ QStringLiteral("waiting"), QStringLiteral("idle") }));
    }

private:
    // Opens the bus and returns when it is open and has announced it. Server settings that matter
    // for the connect come before this call, and a list that already holds "connected" has to be
    // cleared first.
    void connectBus()
    {
        Melvane::_singleton().connect(m->sessionId);
        QTRY_VERIFY(m->eventBus->isOpen());
        QTRY_VERIFY(m->events.contains(QStringLiteral("connected")));
    }

    // Static, because the message handler that fills it has no access to the test object. It
    // outlives the single test, so it is cleared before use.
    static inline QStringList s_traced;
    // Made new for every test by init(). A test that needs other timings replaces it and has to
    // log in again.
    std::unique_ptr<ClientFixture> m;
};

QTEST_GUILESS_MAIN(TestVertxEventBus)
#include "tst_vertx_event_bus.moc"
