/*
 * Checks when a store's triggers reach its listeners, with and without a throttler. Deliveries
 * wait for Microtasks::drain(), so a test can read its counters before and after them. The
 * throttled test runs on a manual clock that moves with advance(), which makes the times in its
 * log exact.
 */
#include "pkg_rate_limit/zv_throttler.h"
#include "pkg_vantle_flux/zv_store.h"

#include <QTest>

// Q_OBJECT gives the class its own meta object, from which the token text takes the name
// "CounterStore".
class CounterStore : public ZVStore
{
    Q_OBJECT

public:
    using ZVStore::ZVStore;
};

class TestZVStore : public QObject
{
    Q_OBJECT

private slots:
    void eachTriggerAfterItReturns();
    void triggersKeptUntilFirstSubscriber();
    void connectedStreamDropsTriggersWithoutSubscriber();
    void disposeEndsSubscriptions();
    void throttledStoreSharesOneWindow();
    void tokens();
};

void TestZVStore::eachTriggerAfterItReturns()
{
    CounterStore store;
    int deliveries = 0;
    ZVStore* seen = nullptr;
    store.listen([&](ZVStore* s) {
        ++deliveries;
        seen = s;
    });
    store.trigger();
    store.trigger();
    store.trigger();
    // Nothing is delivered inside trigger(), and the three triggers are not merged: they arrive as
    // three deliveries in the drain.
    QCOMPARE(deliveries, 0);
    Microtasks::drain();
    QCOMPARE(deliveries, 3);
    QCOMPARE(seen, &store);
}

void TestZVStore::triggersKeptUntilFirstSubscriber()
{
    CounterStore store;
    store.trigger();
    store.trigger();
    Microtasks::drain();
    int first = 0;
    int second = 0;
    store.listen([&](ZVStore*) { ++first; });
    store.listen([&](ZVStore*) { ++second; });
    QCOMPARE(first, 0);
    Microtasks::drain();
    // Both subscribed before the kept triggers were delivered, so both receive them; a later one would not.
    QCOMPARE(first, 2);
    QCOMPARE(second, 2);
    int late = 0;
    store.listen([&](ZVStore*) { ++late; });
    Microtasks::drain();
    QCOMPARE(late, 0);
}

void TestZVStore::connectedStreamDropsTriggersWithoutSubscriber()
{
    CounterStore store;
    int first = 0;
    ZVStreamSubscription subscription = store.listen([&](ZVStore*) { ++first; });
    // A subscriber has been there once, so the stream no longer keeps triggers: the next one is
    // lost, not saved for the listener added after it.
    subscription.cancel();
    store.trigger();
    Microtasks::drain();
    int later = 0;
    store.listen([&](ZVStore*) { ++later; });
    Microtasks::drain();
    QCOMPARE(later, 0);
    store.trigger();
    Microtasks::drain();
    QCOMPARE(later, 1);
    QCOMPARE(first, 0);
}

void TestZVStore::disposeEndsSubscriptions()
{
    CounterStore store;
    int deliveries = 0;
    int done = 0;
    store.listen([&](ZVStore*) { ++deliveries; }, [&] { ++done; });
    store.trigger();
    store.dispose();
    QVERIFY_THROWS_EXCEPTION(std::logic_error, store.trigger());
    Microtasks::drain();
    QCOMPARE(deliveries, 1);
    QCOMPARE(done, 1);
    QVERIFY(store.isDisposed());
}

void TestZVStore::throttledStoreSharesOneWindow()
{
    ZVManualTimerSource clock;
    CounterStore store(std::make_unique<ZVThrottler<ZVStore*>>(&clock));
    QStringList log;
    store.listen([&](ZVStore*) { log << QStringLiteral("a@%1").arg(clock.now()); });
    store.listen([&](ZVStore*) { log << QStringLiteral("b@%1").arg(clock.now()); });
    // The five triggers at 0 give each listener one immediate delivery. The trigger at 60 falls in
    // the same window, so the next delivery comes at its end, 60 + 40 = 100.
    for (int i = 0; i < 5; ++i)
        store.trigger();
    QVERIFY(log.isEmpty());
    Microtasks::drain();
    QCOMPARE(log, (QStringList { "a@0", "b@0" }));
    clock.advance(60);
    store.trigger();
    Microtasks::drain();
    clock.advance(40);
    QCOMPARE(log, (QStringList { "a@0", "b@0", "a@100", "b@100" }));
    // The delivery at 100 leaves no window open, so the trigger at 150 is delivered at once.
    QCOMPARE(clock.activeTimerCount(), 0);
    // The end waits for the window: a trigger then dispose at 150 gives the leading delivery, then the end.
    int done = 0;
    store.listen([](ZVStore*) {}, [&] { ++done; });
    clock.advance(50);
    store.trigger();
    store.dispose();
    Microtasks::drain();
    QCOMPARE(done, 0);
    clock.advance(100);
    QCOMPARE(done, 1);
    // Four earlier entries plus one each from a and b at 150; the end of that window, at 250, adds
    // none.
    QCOMPARE(log.size(), 6);
}

void TestZVStore::tokens()
{
    CounterStore one;
    CounterStore other;
    QVERIFY(ZVStoreToken(&one) == ZVStoreToken(&one));
    QVERIFY(!(ZVStoreToken(&one) == ZVStoreToken(&other)));
    const QString text = ZVStoreToken(&one).toString();
    // The number in the middle is a hash of the store's address and differs between runs, so just
    // both ends are compared.
    QVERIFY2(text.startsWith(u"[CounterStore(") && text.endsWith(u")]"), qPrintable(text));
}

QTEST_GUILESS_MAIN(TestZVStore)
#include "tst_zv_store.moc"
