/*
 * Checks that a repeated request under one key replaces the earlier one and restarts its delay.
 * Most cases run on a manual clock, so the expected times are exact; the last one waits on the
 * event loop instead. Each test declares its clock before the debouncer, so the debouncer and its
 * timer handles go first.
 */
#include "pkg_rate_limit/zv_call_debouncer.h"

#include <QTest>

#include <memory>

class TestZVCallDebouncer : public QObject
{
    Q_OBJECT

private slots:
    void lastRequestWinsPerKey_data();
    void lastRequestWinsPerKey();
    void cancelAndGuard();
    void callMayRequestAgain();
    void realTimersDeliver();
};

void TestZVCallDebouncer::lastRequestWinsPerKey_data()
{
    // Requests as "<ms>:<key>:<value>"; calls as "<key>=<value>@<ms>".
    QTest::addColumn<QStringList>("requests");
    QTest::addColumn<QStringList>("calls");
    QTest::newRow("five keystrokes under 300 ms apart: one call 300 ms after the last")
        << QStringList { "0:a:1", "100:a:2", "250:a:3", "500:a:4", "790:a:5" } << QStringList { "a=5@1090" };
    // Advancing to 300 fires the first timer before the second request is made, so there is
    // nothing left to replace. The second then runs at 300 + 300 = 600.
    QTest::newRow("a pause of 300 ms lets the first through")
        << QStringList { "0:a:1", "300:a:2" } << QStringList { "a=1@300", "a=2@600" };
    QTest::newRow("two keys never supersede each other")
        << QStringList { "0:a:1", "100:b:2", "200:a:3" } << QStringList { "b=2@400", "a=3@500" };
}

void TestZVCallDebouncer::lastRequestWinsPerKey()
{
    QFETCH(QStringList, requests);
    QFETCH(QStringList, calls);
    ZVManualTimerSource clock;
    ZVCallDebouncer debouncer(&clock);
    QStringList made;
    for (const QString& request : requests) {
        const QStringList parts = request.split(QLatin1Char(':'));
        // Timers due up to this moment fire here, before the new request is placed.
        clock.advanceTo(parts[0].toLongLong());
        const QString key = parts[1];
        const QString value = parts[2];
        debouncer.debounce(key, 300, [&made, &clock, key, value] {
            made << key + QLatin1Char('=') + value + QLatin1Char('@') + QString::number(clock.now());
        });
    }
    // Runs out the timers still pending after the last request.
    clock.advance(10000);
    QCOMPARE(made, calls);
    QCOMPARE(debouncer.pendingCount(), 0);
    QCOMPARE(clock.activeTimerCount(), 0);
}

void TestZVCallDebouncer::cancelAndGuard()
{
    ZVManualTimerSource clock;
    ZVCallDebouncer debouncer(&clock);
    int calls = 0;
    debouncer.debounce(QStringLiteral("a"), 300, [&calls] { ++calls; });
    QVERIFY(debouncer.isPending(QStringLiteral("a")));
    debouncer.cancel(QStringLiteral("a"));
    QVERIFY(!debouncer.isPending(QStringLiteral("a")));
    clock.advance(1000);
    QCOMPARE(calls, 0);

    // A call whose guard went is dropped; an unguarded one under another key still happens.
    auto guard = std::make_unique<QObject>();
    debouncer.debounce(QStringLiteral("g"), 300, [&calls] { calls += 10; }, guard.get());
    debouncer.debounce(QStringLiteral("u"), 300, [&calls] { ++calls; });
    guard.reset();
    // Both timers come due. The guarded call would add 10, so a total of exactly 1 shows that only
    // the unguarded call ran.
    clock.advance(300);
    QCOMPARE(calls, 1);
}

void TestZVCallDebouncer::callMayRequestAgain()
{
    ZVManualTimerSource clock;
    ZVCallDebouncer debouncer(&clock);
    QList<qint64> times;
    // Captured by reference because the function passes itself on; debounce takes its own copy
    // each time.
    std::function<void()> call = [&] {
        times << clock.now();
        if (times.size() < 3)
            debouncer.debounce(QStringLiteral("a"), 100, call);
    };
    debouncer.debounce(QStringLiteral("a"), 100, call);
    clock.advance(1000);
    // Each delay counts from the run that asked for it, and the third run asks for no more.
    QCOMPARE(times, QList<qint64>({ 100, 200, 300 }));
}

void TestZVCallDebouncer::realTimersDeliver()
{
    ZVCallDebouncer debouncer;
    int value = 0;
    debouncer.debounce(QStringLiteral("a"), 10, [&value] { value = 1; });
    // Replaces the first request before the event loop has had a chance to run it.
    debouncer.debounce(QStringLiteral("a"), 10, [&value] { value = 2; });
    QTRY_COMPARE(value, 2);
}

QTEST_GUILESS_MAIN(TestZVCallDebouncer)
#include "tst_zv_call_debouncer.moc"
