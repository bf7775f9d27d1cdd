/*
 * Exercises the static channel registry with a small in-process channel that answers by method
 * name. Tests register channels by address, invoke them by name through MessageChannels, and let
 * the event loop run until the returned future settles. Failures travel in that future, so the
 * invocation tests compare values and error texts in one form. The registry is shared by the whole
 * process and is emptied after each test.
 */
#include "pkg_core_vantle/channels/message_channel.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

class EchoChannel : public MessageChannel
{
public:
    explicit EchoChannel(const QString& name = QStringLiteral("test/echo"))
        : MessageChannel(name)
    { }

    // Runs inside the caller's invoke; the answer itself is handed over later through the future.
    QFuture<QVariant> invoke(const QString& method, const QVariantMap& arguments) override
    {
        // Counted before the method is looked at, so refused and unknown methods count as well.
        ++calls;
        // The lambda holds its own copy of the arguments: it can run after this call has returned,
        // when the reference would dangle.
        if (method == u"echo")
            return replyLater([arguments] { return arguments.value(QStringLiteral("text")); });
        if (method == u"refuse")
            return failLater(method, QStringLiteral("refused"));
        return unknownMethod(method);
    }

    int calls = 0;
};

// Waits for future and answers its value, or the failure text of a MessageChannelError.
QString outcome(QFuture<QVariant> future)
{
    // Keeps the event loop turning while it waits. Calling result() straight away would block the
    // thread that has to deliver the reply.
    if (!QTest::qWaitFor([&] { return future.isFinished(); }, 5000))
        return QStringLiteral("timeout");
    // result() rethrows the exception a failed future carries, which turns a refusal into a text
    // such as "error test/echo.refuse: refused".
    try {
        return future.result().toString();
    } catch (const MessageChannelError& error) {
        return u"error " + error.toString();
    }
}

} // namespace

class TestMessageChannel : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { MessageChannels::reset(); }
    void invokeByName_data();
    void invokeByName();
    void replyNeverInsideTheCall();
    void destroyedChannelDropsOut();
    void namesInRegistrationOrder();
};

void TestMessageChannel::invokeByName_data()
{
    QTest::addColumn<QString>("channel");
    QTest::addColumn<QString>("method");
    QTest::addColumn<QString>("expected");
    QTest::newRow("reply") << "test/echo"
                           << "echo"
                           << "hello";
    QTest::newRow("host failure") << "test/echo"
                                  << "refuse"
                                  << "error test/echo.refuse: refused";
    QTest::newRow("unknown method") << "test/echo"
                                    << "other"
                                    << "error test/echo.other: unknown method";
    // With just test/echo registered, the registry has to produce this failure itself, in the same
    // "channel.method: reason" form as a channel's own errors.
    QTest::newRow("no channel") << "test/none"
                                << "echo"
                                << "error test/none.echo: no channel registered";
}

void TestMessageChannel::invokeByName()
{
    QFETCH(QString, channel);
    QFETCH(QString, method);
    QFETCH(QString, expected);
    // Lives until the function ends, so it outlasts the wait inside outcome().
    EchoChannel echo;
    MessageChannels::registerChannel(&echo);
    QCOMPARE(outcome(MessageChannels::invoke(channel, method, { { "text", "hello" } })), expected);
}

void TestMessageChannel::replyNeverInsideTheCall()
{
    EchoChannel echo;
    MessageChannels::registerChannel(&echo);
    QFuture<QVariant> future = MessageChannels::invoke(QStringLiteral("test/echo"), QStringLiteral("echo"));
    // The channel has already been called at this point; what is postponed is the answer, not the
    // call.
    QCOMPARE(echo.calls, 1);
    QVERIFY(!future.isFinished());
    // A missing channel keeps the same promise, so callers can attach to the future before it
    // settles in either case.
    QFuture<QVariant> missing = MessageChannels::invoke(QStringLiteral("test/none"), QStringLiteral("echo"));
    QVERIFY(!missing.isFinished());
    QTRY_VERIFY(future.isFinished() && missing.isFinished());
}

void TestMessageChannel::destroyedChannelDropsOut()
{
    auto echo = std::make_unique<EchoChannel>();
    MessageChannels::registerChannel(echo.get());
    QCOMPARE(MessageChannels::channel(QStringLiteral("test/echo")), echo.get());
    // Nothing unregisters the channel here; destroying it must be enough for the look-up to answer
    // null.
    echo.reset();
    QVERIFY(!MessageChannels::channel(QStringLiteral("test/echo")));
}

// A replacement takes the place of the latest registration; destroyed and unregistered channels drop out.
void TestMessageChannel::namesInRegistrationOrder()
{
    EchoChannel first(QStringLiteral("a"));
    auto second = std::make_unique<EchoChannel>(QStringLiteral("b"));
    EchoChannel third(QStringLiteral("c"));
    EchoChannel replacement(QStringLiteral("a"));
    MessageChannels::registerChannel(&first);
    MessageChannels::registerChannel(second.get());
    MessageChannels::registerChannel(&third);
    QCOMPARE(MessageChannels::names(), QStringList({ "a", "b", "c" }));
    // The second "a" does not take over the first one's position: a, b, c becomes b, c, a.
    MessageChannels::registerChannel(&replacement);
    QCOMPARE(MessageChannels::names(), QStringList({ "b", "c", "a" }));
    QCOMPARE(MessageChannels::channel(QStringLiteral("a")), &replacement);
    second.reset();
    MessageChannels::unregisterChannel(QStringLiteral("c"));
    QCOMPARE(MessageChannels::names(), QStringList({ "a" }));
}

QTEST_GUILESS_MAIN(TestMessageChannel)
#include "tst_message_channel.moc"
