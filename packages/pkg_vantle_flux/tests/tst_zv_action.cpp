/*
 * Checks how an action runs its listeners: call() returns a future at once, the listeners run
 * later as microtasks, and the future finishes when their work is done. The tests use
 * Microtasks::drain() to run queued calls at a chosen point, or a QTRY_ macro where the event loop
 * has to turn. Listeners write to logs and lists, which are then compared for order and content.
 */
#include "pkg_vantle_flux/zv_action.h"

#include <QTest>
#include <QTimer>

#include <memory>
#include <stdexcept>

namespace {

class Counter
{
public:
    void onPayload(const int& payload) { seen << payload; }
    QList<int> seen;
};

// Writes to a list that it does not own, so a test can still read what arrived after the owner has
// been deleted.
class Owner : public QObject
{
public:
    explicit Owner(QList<int>* seen)
        : m_seen(seen)
    { }
    void onPayload(const int& payload) { *m_seen << payload; }

private:
    QList<int>* m_seen;
};

enum class Gone
{
    MemberOwner,
    Context,
    Action
};

// Returns the what() text of the exception held by the future, or an empty string if there is
// none. waitForFinished() rethrows that exception, and it blocks on an unfinished future, so
// callers drain the queue first.
QString failureOf(QFuture<void> future)
{
    try {
        future.waitForFinished();
    } catch (const std::exception& error) {
        return QString::fromUtf8(error.what());
    }
    return {};
}

} // namespace

class TestZVAction : public QObject
{
    Q_OBJECT

private slots:
    void callWithoutListenersFinishesAtOnce();
    void listenersRunAfterCallInOrderBeforeTimers();
    void failingListenerDoesNotStopLaterOnes();
    void sameMemberListenerTwice();
    void listenerSetIsTakenAtCall();
    void futureWaitsForAsyncListener();
    void queuedCallDroppedWhenOwnerIsGone_data();
    void queuedCallDroppedWhenOwnerIsGone();
};

void TestZVAction::callWithoutListenersFinishesAtOnce()
{
    ZVAction<> action;
    QVERIFY(action.call().isFinished());
}

void TestZVAction::listenersRunAfterCallInOrderBeforeTimers()
{
    ZVAction<QString> action;
    QStringList log;
    // Started before the call and due at once, yet expected last in the log: queued microtasks run
    // before a timer event is delivered.
    QTimer::singleShot(0, [&] { log << "timer"; });
    action.listen([&](const QString& p) { log << u"A:" + p; });
    action.listen([&](const QString& p) { log << u"B:" + p; });
    QFuture<void> done = action.call(QStringLiteral("x"));
    QVERIFY(log.isEmpty());
    QVERIFY(!done.isFinished());
    QTRY_COMPARE(log.size(), 3);
    QCOMPARE(log, (QStringList { "A:x", "B:x", "timer" }));
    QVERIFY(done.isFinished());
}

void TestZVAction::failingListenerDoesNotStopLaterOnes()
{
    ZVAction<int> action;
    QStringList log;
    action.listen([&](const int&) {
        log << "first";
        throw std::runtime_error("listener failed");
    });
    action.listen([&](const int&) {
        log << "second";
        throw std::runtime_error("later failure");
    });
    action.listen([&](const int&) { log << "third"; });
    QFuture<void> done = action.call(1);
    Microtasks::drain();
    QCOMPARE(log, (QStringList { "first", "second", "third" }));
    QVERIFY(done.isFinished());
    // Two listeners throw, but the future reports the first failure; the text of the second does
    // not replace it.
    QCOMPARE(failureOf(done), QStringLiteral("listener failed"));
}

void TestZVAction::sameMemberListenerTwice()
{
    ZVAction<int> action;
    Counter counter;
    ZVActionSubscription first = action.listen(&counter, &Counter::onPayload);
    action.listen(&counter, &Counter::onPayload);
    action.call(1);
    Microtasks::drain();
    QCOMPARE(counter.seen, (QList<int> { 1, 1 }));

    // Both entries hold the same object and method, so the number of deliveries shows how many are
    // left: payload 1 arrives twice, payload 2 once.
    first.cancel();
    action.call(2);
    Microtasks::drain();
    QCOMPARE(counter.seen, (QList<int> { 1, 1, 2 }));

    first.cancel(); // removes the other, equal entry
    first.cancel(); // nothing left: harmless
    QCOMPARE(action.listenerCount(), 0);
}

void TestZVAction::listenerSetIsTakenAtCall()
{
    ZVAction<int> action;
    QStringList log;
    ZVActionSubscription cancelledLater = action.listen([&](const int&) { log << "cancelled later"; });
    action.listen([&](const int&) {
        log << "adds";
        action.listen([&](const int&) { log << "added"; });
    });
    // This call fixes its set of listeners: the cancel that follows is too late for payload 1, and
    // the listener added during the run first hears payload 2. The second run adds one more
    // listener, which stays silent, so "added" is logged once.
    action.call(1);
    cancelledLater.cancel();
    Microtasks::drain();
    QCOMPARE(log, (QStringList { "cancelled later", "adds" }));
    action.call(2);
    Microtasks::drain();
    QCOMPARE(log, (QStringList { "cancelled later", "adds", "adds", "added" }));
}

void TestZVAction::futureWaitsForAsyncListener()
{
    ZVAction<int> action;
    QPromise<void> work;
    work.start();
    action.listenAsync([&](const int&) { return work.future(); });
    QFuture<void> done = action.call(1);
    Microtasks::drain();
    // The listener itself has returned by now, but the future it gave back is still open and holds
    // the call's future open.
    QVERIFY(!done.isFinished());
    work.finish();
    QTRY_VERIFY(done.isFinished());
}

void TestZVAction::queuedCallDroppedWhenOwnerIsGone_data()
{
    QTest::addColumn<Gone>("gone");
    QTest::newRow("member listener's owner") << Gone::MemberOwner;
    QTest::newRow("listener's context") << Gone::Context;
    QTest::newRow("the action") << Gone::Action;
}

// The dropped listener would write through a dangling owner; the one that stays must still run.
void TestZVAction::queuedCallDroppedWhenOwnerIsGone()
{
    QFETCH(Gone, gone);
    QList<int> dropped;
    QList<int> kept;
    auto action = std::make_unique<ZVAction<int>>();
    auto owner = std::make_unique<Owner>(&dropped);
    auto survivor = std::make_unique<Owner>(&kept);
    // The owner is tied to the listener either through its member function or as the context of a
    // lambda that never touches it. The action row also uses the lambda, with the owner left
    // alive.
    if (gone == Gone::MemberOwner)
        action->listen(owner.get(), &Owner::onPayload);
    else
        action->listen(owner.get(), [seen = &dropped](const int& payload) { *seen << payload; });
    action->listen(survivor.get(), &Owner::onPayload);

    // Queue first, delete second, drain last: the queued run is what has to notice that an object
    // is gone.
    QFuture<void> done = action->call(7);
    if (gone == Gone::Action)
        action.reset();
    else
        owner.reset();
    Microtasks::drain();

    QVERIFY(dropped.isEmpty());
    // Without the action neither listener runs; without the owner just its own listener is
    // dropped, and the survivor still gets 7.
    QCOMPARE(kept, gone == Gone::Action ? QList<int>() : QList<int> { 7 });
    // A dropped listener neither keeps the future open nor makes it fail.
    QVERIFY(done.isFinished());
    QCOMPARE(failureOf(done), QString());
}

QTEST_GUILESS_MAIN(TestZVAction)
#include "tst_zv_action.moc"
