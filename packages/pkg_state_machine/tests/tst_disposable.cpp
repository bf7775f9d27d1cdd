/*
 * Exercises Disposable through small Thing objects that count their onDispose() runs, and through
 * real stream controllers. Disposal advances in microtasks, so the tests check the state right
 * after dispose(), then let QTRY_VERIFY run the event loop until it has finished, or call
 * Microtasks::drain() to flush what is queued. Together they cover a repeated dispose(), managing
 * calls before, during and after disposal, items that end on their own, and streams.
 */
#include "pkg_state_machine/common/disposable.h"

#include "pkg_vantle_flux/microtasks.h"

#include <QTest>

namespace {

class Thing : public Disposable
{
public:
    int hookRuns = 0;
    using Disposable::isDisposedOrDisposing;

protected:
    QString className() const override { return QStringLiteral("Thing"); }
    QFuture<void> onDispose() override
    {
        ++hookRuns;
        return QtFuture::makeReadyFuture();
    }
};

// The text of the StateError that call throws, or a null string when it throws nothing; other
// exceptions pass through.
QString errorOf(const std::function<void()>& call)
{
    try {
        call();
    } catch (const StateError& error) {
        return QString::fromUtf8(error.what());
    }
    return {};
}

} // namespace

class TestDisposable : public QObject
{
    Q_OBJECT

private slots:
    void stateText();
    void disposeTwiceIsOneDisposal();
    void managingCallsByState();
    void childDisposedOnItsOwnIsForgotten();
    void unlistenedControllerIsClosed();
    void managedSubscriptionLifecycle();
};

void TestDisposable::stateText()
{
    QCOMPARE(toString(DisposableState::disposing), QStringLiteral("DisposableState.disposing"));
    QCOMPARE(toString(DisposableState::awaitingDisposal), QStringLiteral("DisposableState.awaitingDisposal"));
}

void TestDisposable::disposeTwiceIsOneDisposal()
{
    Thing owner;
    Thing child;
    owner.manageDisposable(&child);
    owner.manageDisposable(&child); // held once
    QCOMPARE(owner.managedCount(), 1);
    QFuture<void> first = owner.dispose();
    QCOMPARE(toString(owner.disposableState()), toString(DisposableState::awaitingDisposal));
    QFuture<void> second = owner.dispose();
    // Both futures belong to one Completion, still open because the scheduled microtask has not
    // run.
    QVERIFY(!first.isFinished() && !second.isFinished());
    QTRY_VERIFY(first.isFinished() && second.isFinished());
    QCOMPARE(toString(owner.disposableState()), toString(DisposableState::disposed));
    QCOMPARE(child.hookRuns, 1);
    QCOMPARE(owner.hookRuns, 1);
    QVERIFY(owner.dispose().isFinished());
    // Would run a second disposal, had the last dispose() queued one; the counter below shows it
    // did not.
    Microtasks::drain();
    QCOMPARE(owner.hookRuns, 1);
}

void TestDisposable::managingCallsByState()
{
    Thing owner;
    Thing early;
    Thing late;
    Thing afterwards;
    ZVStreamController<int> slow; // its close needs a microtask, so the disposal stays in `disposing` a while
    owner.manageStreamController(slow);
    owner.dispose();
    owner.manageDisposable(&early); // awaitingDisposal still allows it
    QString whileDisposing;
    // Queued after the owner's own microtask, so it runs once the owner has moved to disposing.
    Microtasks::schedule([&] {
        QCOMPARE(toString(owner.disposableState()), toString(DisposableState::disposing));
        whileDisposing = errorOf([&] { owner.manageDisposable(&late); });
    });
    QTRY_VERIFY(owner.isDisposed());
    QCOMPARE(whileDisposing, QStringLiteral("Thing.manageDisposable not allowed, object is disposing"));
    QCOMPARE(errorOf([&] { owner.manageDisposable(&afterwards); }),
        QStringLiteral("Thing.manageDisposable not allowed, object is already disposed"));
    QCOMPARE(early.hookRuns, 1);
    QCOMPARE(late.hookRuns, 0);
}

void TestDisposable::childDisposedOnItsOwnIsForgotten()
{
    Thing owner;
    Thing child;
    owner.manageDisposable(&child);
    child.dispose();
    QTRY_VERIFY(child.isDisposed());
    QCOMPARE(owner.managedCount(), 0);
    owner.dispose();
    QTRY_VERIFY(owner.isDisposed());
    QCOMPARE(child.hookRuns, 1);
}

void TestDisposable::unlistenedControllerIsClosed()
{
    Thing owner;
    ZVStreamController<int> controller;
    controller.add(1);
    // Nobody listens and a value is waiting; disposal attaches a listener that ignores it, which
    // lets the close finish.
    owner.manageStreamController(controller);
    owner.dispose();
    QTRY_VERIFY(owner.isDisposed());
    QVERIFY(controller.isClosed());
    QVERIFY(controller.isDone());
}

void TestDisposable::managedSubscriptionLifecycle()
{
    Thing owner;
    ZVStreamController<int> ending;
    QList<int> seen;
    auto endsOnItsOwn = owner.listenToStream<int>(ending, [&](const int& v) { seen << v; });
    ending.add(4);
    ending.close();
    // close() alone does not drop the entry; that waits until the end of the stream is delivered.
    QCOMPARE(owner.managedCount(), 1);
    QTRY_VERIFY(endsOnItsOwn->didComplete().isFinished());
    QCOMPARE(seen, QList<int> { 4 });
    // complete() finishes the future and then runs the callback that drops the entry, in one call,
    // so the count is already 0 here.
    QCOMPARE(owner.managedCount(), 0);

    ZVStreamController<int> open;
    auto cancelledByOwner = owner.listenToStream<int>(open, [&](const int& v) { seen << v; });
    QVERIFY(!cancelledByOwner->didComplete().isFinished());
    // Added before dispose(), whose work starts only in a later microtask, so 5 still arrives; 6
    // comes after the cancel.
    open.add(5);
    owner.dispose();
    QTRY_VERIFY(owner.isDisposed());
    QVERIFY(cancelledByOwner->didComplete().isFinished());
    open.add(6); // after the owner's disposal nothing reaches the handler
    Microtasks::drain();
    QCOMPARE(seen, (QList<int> { 4, 5 }));
}

QTEST_GUILESS_MAIN(TestDisposable)
#include "tst_disposable.moc"
