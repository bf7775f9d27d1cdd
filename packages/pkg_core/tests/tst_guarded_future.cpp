/*
 * Checks the chains that guarded() builds from a future and a context object: which stages run, on
 * which thread, and what the last future holds after success, failure, cancellation or the loss of
 * the context. Most tests hang a chain on the future of a Source, then finish or fail it by hand
 * and wait with settled(). The lambdas note in locals, captured by reference, whether they ran, so
 * those locals have to outlive the chain.
 */
#include "pkg_core/exceptions/message_exception.h"
#include "pkg_core/extensions/guarded_future.h"

#include <QTest>

#include <memory>
#include <stdexcept>
#include <thread>

namespace {

// A promise that the test completes when it chooses, so it can act between building a chain and
// running it. The promise is started at once, which makes its future a running one from the
// beginning.
struct Source
{
    Source() { promise.start(); }
    QPromise<int> promise;
    QFuture<int> future() { return promise.future(); }
    void finish(int value)
    {
        promise.addResult(value);
        promise.finish();
    }
    // Storing the exception does not end the future; finish() does. The template keeps the
    // concrete type of the error, without which a handler for that type could not match.
    template <typename E> void fail(const E& error)
    {
        promise.setException(std::make_exception_ptr(error));
        promise.finish();
    }
};

// Keeps the event loop running while it waits, so stages queued for this thread get their turn; a
// blocking wait would hold them up. After 5 seconds it gives up, and the answer is false if the
// future is still not finished.
template <typename T> bool settled(const QFuture<T>& future)
{
    return QTest::qWaitFor([&] { return future.isFinished(); }, 5000);
}

} // namespace

class TestGuardedFuture : public QObject
{
    Q_OBJECT

private slots:
    void chainRunsWhileTheContextLives()
    {
        QObject context;
        Source source;
        QStringList seen;
        // 21 is doubled to 42 and then turned into text. The second stage takes the future instead
        // of its value, and the failure handler passes the result on untouched.
        QFuture<QString> out = guarded(&context, source.future())
                                   .then([&](int value) {
                                       seen << QStringLiteral("then");
                                       return value * 2;
                                   })
                                   .then([&](QFuture<int> doubled) { return QString::number(doubled.result()); })
                                   .onFailed([&] {
                                       seen << QStringLiteral("failed");
                                       return QString();
                                   });
        source.finish(21);
        QVERIFY(settled(out));
        QCOMPARE(out.result(), QStringLiteral("42"));
        QCOMPARE(seen, QStringList { QStringLiteral("then") });
    }

    void failureReachesTheHandlerOfItsType_data()
    {
        QTest::addColumn<bool>("message");
        QTest::addColumn<QString>("expected");
        QTest::newRow("handled by its type") << true << "message: broken";
        QTest::newRow("other type passes to the catch-all") << false << "other";
    }

    void failureReachesTheHandlerOfItsType()
    {
        QFETCH(bool, message);
        QFETCH(QString, expected);
        QObject context;
        Source source;
        bool ranThen = false;
        QFuture<QString> out = guarded(&context, source.future())
                                   .then([&](int) {
                                       ranThen = true;
                                       return QString();
                                   })
                                   .onFailed([](const MessageException& error) -> QString {
                                       // The typed handler has to come before the catch-all, which
                                       // would otherwise take the MessageException first. A
                                       // std::runtime_error does not match here and goes on to the
                                       // next handler; once an error is handled, the later handler
                                       // sees a success.
                                       return QStringLiteral("message: ") + error.message();
                                   })
                                   .onFailed([] { return QStringLiteral("other"); });
        if (message)
            source.fail(MessageException(QStringLiteral("broken")));
        else
            source.fail(std::runtime_error("x"));
        QVERIFY(settled(out));
        QVERIFY(!ranThen);
        QCOMPARE(out.result(), expected);
    }

    void continuationThatThrowsFailsItsFuture()
    {
        QObject context;
        Source source;
        // The exception does not escape from finish(): it is stored in the future of the stage
        // that threw, and waitForFinished() throws it again.
        QFuture<void> out
            = guarded(&context, source.future()).then([](int) { throw MessageException(QStringLiteral("late")); });
        source.finish(1);
        QVERIFY(settled(out));
        QVERIFY_THROWS_EXCEPTION(MessageException, out.waitForFinished());
    }

    void goneContextDropsTheContinuation_data()
    {
        QTest::addColumn<bool>("fails");
        QTest::newRow("future succeeds after the context is gone") << false;
        QTest::newRow("future fails after the context is gone") << true;
    }

    void goneContextDropsTheContinuation()
    {
        QFETCH(bool, fails);
        auto context = std::make_unique<QObject>();
        Source source;
        bool ran = false;
        QFuture<void> out
            = guarded(context.get(), source.future()).then([&](int) { ran = true; }).onFailed([&] { ran = true; });
        // The context goes before the source has an outcome. Neither the continuation nor the
        // failure handler may run then, even for a failure, yet the last future must still finish,
        // as cancelled, so that nobody waits for it forever.
        context.reset();
        if (fails)
            source.fail(MessageException(QStringLiteral("x")));
        else
            source.finish(1);
        QVERIFY(settled(out));
        QVERIFY(!ran);
        QVERIFY(out.isCanceled());
    }

    void cancelledFuturePassesOn_data()
    {
        QTest::addColumn<QString>("chain");
        QTest::newRow("then taking the future") << "future";
        QTest::newRow("then taking the result") << "result";
        QTest::newRow("onFailed") << "failed";
        QTest::newRow("then, then and onFailed") << "chain";
    }

    // Each stage ends cancelled with the future it follows, and nothing of the chain runs.
    void cancelledFuturePassesOn()
    {
        QFETCH(QString, chain);
        QObject context;
        Source source;
        bool ran = false;
        const GuardedFuture<int> start = guarded(&context, source.future());
        QFuture<int> out;
        if (chain == QLatin1String("future")) {
            out = start.then([&](QFuture<int> f) {
                ran = true;
                return f.result();
            });
        } else if (chain == QLatin1String("result")) {
            out = start.then([&](int value) {
                ran = true;
                return value;
            });
        } else if (chain == QLatin1String("failed")) {
            // Cancellation is not a failure, so a failure handler is passed over as well.
            out = start.onFailed([&] {
                ran = true;
                return 0;
            });
        } else {
            out = start.then([&](int value) { return value + 1; })
                      .then([&](int value) {
                          ran = true;
                          return value;
                      })
                      .onFailed([&] {
                          ran = true;
                          return 0;
                      });
        }
        // Futures of one promise share its state, so cancelling this temporary one reaches the
        // chain. A cancelled future still counts as running until the promise is finished.
        source.future().cancel();
        source.promise.finish();
        QVERIFY(settled(out));
        QVERIFY(!ran);
        QVERIFY(out.isCanceled());
    }

    // A stage runs when what it follows is finished, whether or not a future was made of it yet, and the future
    // made of it later, or of a copy, holds its result.
    void stagesRunAsSoonAsTheirInputIsThere_data()
    {
        QTest::addColumn<bool>("finishedFirst");
        QTest::newRow("future finished before the chain is made") << true;
        QTest::newRow("future finished after") << false;
    }

    void stagesRunAsSoonAsTheirInputIsThere()
    {
        QFETCH(bool, finishedFirst);
        QObject context;
        Source source;
        // Here the input is there before any stage is attached; in the other row the stages have
        // to wait for it.
        if (finishedFirst)
            source.finish(20);
        QStringList seen;
        auto doubled = guarded(&context, source.future()).then([&](int value) {
            seen << QStringLiteral("double");
            return value * 2;
        });
        // The stage is turned into a plain future and starts a second guarded chain, so one result
        // passes through both.
        auto plusOne = guarded(&context, QFuture<int>(doubled)).then([&](int value) {
            seen << QStringLiteral("plus one");
            return value + 1;
        });
        const GuardedFuture<int> copy = doubled;
        if (!finishedFirst) {
            QVERIFY(seen.isEmpty());
            source.finish(20);
        }
        // No event loop runs before this line. With the context on the current thread the stages
        // run directly, inside finish() or, when the source was finished earlier, while the chain
        // is built.
        QCOMPARE(seen, (QStringList { QStringLiteral("double"), QStringLiteral("plus one") }));
        // 20 is doubled to 40, and the second chain makes it 41; the copy of the first stage holds
        // the 40.
        QCOMPARE(QFuture<int>(plusOne).result(), 41);
        QCOMPARE(copy.future().result(), 40);
        // A stage taken from a named one.
        QCOMPARE(QFuture<QString>(doubled.then([](int value) { return QString::number(value); })).result(),
            QStringLiteral("40"));
    }

    // A future finished on another thread runs the stages on the context's thread; a context gone before the
    // queued stage ran cancels it.
    void stagesRunOnTheContextsThread_data()
    {
        QTest::addColumn<bool>("contextGoes");
        QTest::newRow("context lives") << false;
        QTest::newRow("context gone while the stage waits") << true;
    }

    void stagesRunOnTheContextsThread()
    {
        QFETCH(bool, contextGoes);
        auto context = std::make_unique<QObject>();
        Source source;
        QThread* ranOn = nullptr;
        QFuture<int> out = guarded(context.get(), source.future())
                               .then([&](int value) {
                                   ranOn = QThread::currentThread();
                                   return value + 1;
                               })
                               .onFailed([] { return -1; });
        // The join comes before the checks, so the source is certainly finished and no other
        // thread can touch ranOn any more.
        std::thread worker([&source] { source.finish(1); });
        worker.join();
        // The stage is queued for the context's thread, this one, which has not processed events
        // since. That leaves a gap in which the context can go.
        QVERIFY(!ranOn);
        if (contextGoes)
            context.reset();
        QVERIFY(settled(out));
        if (contextGoes) {
            QVERIFY(!ranOn);
            QVERIFY(out.isCanceled());
        } else {
            // The stage ran here although the worker finished the source, and 1 became 2.
            QCOMPARE(ranOn, QThread::currentThread());
            QCOMPARE(out.result(), 2);
        }
    }

    // A context that goes in one stage cancels the stages after it.
    void contextGoneBetweenStagesCancelsTheRest()
    {
        auto context = std::make_unique<QObject>();
        Source source;
        bool ranSecond = false;
        QFuture<int> out = guarded(context.get(), source.future())
                               .then([&](int value) {
                                   // The stage destroys its own context while it runs. It may
                                   // still complete and return its value, but the next stage finds
                                   // the context gone and is cancelled instead of receiving that
                                   // value.
                                   context.reset();
                                   return value;
                               })
                               .then([&](int value) {
                                   ranSecond = true;
                                   return value;
                               });
        source.finish(1);
        QVERIFY(settled(out));
        QVERIFY(!ranSecond);
        QVERIFY(out.isCanceled());
    }
};

QTEST_GUILESS_MAIN(TestGuardedFuture)
#include "tst_guarded_future.moc"
