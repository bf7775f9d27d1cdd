/*
 * Checks that a throttler passes the first event of a window at once and the latest of the rest
 * when the window ends. The table test turns text steps into calls on the bound input, moving a
 * manual clock before each, and compares the recorder's log with the expected lines. A second test
 * repeats the basic case on real timers.
 */
#include "pkg_rate_limit/zv_throttler.h"

#include <QTest>

#include <stdexcept>

namespace {

// Records what reaches it as "value@time", "error@time" and "done@time".
class Recorder : public ZVSink<int>
{
public:
    explicit Recorder(const ZVManualTimerSource& clock)
        : m_clock(clock)
    { }
    void add(const int& value) override { log << QStringLiteral("%1@%2").arg(value).arg(m_clock.now()); }
    void addError(const std::exception_ptr&) override { log << QStringLiteral("error@%1").arg(m_clock.now()); }
    void close() override { log << QStringLiteral("done@%1").arg(m_clock.now()); }
    QStringList log;

private:
    // Held by reference, so the clock must outlive the recorder.
    const ZVManualTimerSource& m_clock;
};

} // namespace

class TestZVThrottler : public QObject
{
    Q_OBJECT

private slots:
    void leadingAndTrailingPerWindow_data();
    void leadingAndTrailingPerWindow();
    void realTimerSourceDeliversTrailing();
};

void TestZVThrottler::leadingAndTrailingPerWindow_data()
{
    // Steps: "<ms>:<value>" an event, "<ms>:end" the end of the source, "<ms>:error" an error.
    // The value of an event is its time, so the expected lines read "event of t delivered at time".
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("single event is not repeated") << QStringList { "0:0" } << QStringList { "0@0" };
    // 0 opens a window that ends at 100; 30 and 60 are each replaced by a later value, and 90 goes
    // out at 100.
    QTest::newRow("burst collapses to first and last")
        << QStringList { "0:0", "30:30", "60:60", "90:90" } << QStringList { "0@0", "90@100" };
    // The trailing delivery at 100 opens no window of its own, or 101 would have to wait.
    QTest::newRow("event just after a window opens a new one at once")
        << QStringList { "0:0", "30:30", "90:90", "101:101" } << QStringList { "0@0", "90@100", "101@101" };
    // The second window starts with the event at 120, not at 100, so it ends at 220 and delivers
    // 210, the last value it received.
    QTest::newRow("windows do not slide") << QStringList { "0:0", "30:30", "60:60", "90:90", "120:120", "150:150",
        "180:180", "210:210" } << QStringList { "0@0", "90@100", "120@120", "210@220" };
    // The clock reaches 100 before the event is added, so the window closes and delivers 50 first.
    QTest::newRow("event at the window's end time opens the next window")
        << QStringList { "0:0", "50:50", "100:100" } << QStringList { "0@0", "50@100", "100@100" };
    QTest::newRow("end during a window waits for the trailing event")
        << QStringList { "0:0", "40:40", "50:end" } << QStringList { "0@0", "40@100", "done@100" };
    // Even with nothing to deliver, the end is held until the window is over.
    QTest::newRow("end during a window without pending value")
        << QStringList { "0:0", "50:end" } << QStringList { "0@0", "done@100" };
    QTest::newRow("end while idle ends at once")
        << QStringList { "0:0", "150:end" } << QStringList { "0@0", "done@150" };
    QTest::newRow("error passes at once and keeps the pending value")
        << QStringList { "0:0", "20:20", "30:error" } << QStringList { "0@0", "error@30", "20@100" };
}

void TestZVThrottler::leadingAndTrailingPerWindow()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, expected);
    ZVManualTimerSource clock;
    ZVThrottler<int> throttler(&clock);
    Recorder recorder(clock);
    // Declared after the recorder and the throttler, so the input is destroyed before both.
    const std::unique_ptr<ZVSink<int>> input = throttler.bind(recorder);
    for (const QString& step : std::as_const(steps)) {
        clock.advanceTo(step.section(u':', 0, 0).toInt());
        const QString what = step.section(u':', 1);
        if (what == u"end")
            input->close();
        else if (what == u"error")
            input->addError(std::make_exception_ptr(std::runtime_error("source failed")));
        else
            input->add(what.toInt());
    }
    // Goes well past the last window, so a trailing value or a held end has been logged before the
    // comparison.
    clock.advance(1000);
    QCOMPARE(recorder.log, expected);
    QCOMPARE(clock.activeTimerCount(), 0);
}

void TestZVThrottler::realTimerSourceDeliversTrailing()
{
    // The default source runs on QTimer: the trailing event arrives from the event loop.
    class Sink : public ZVSink<int>
    {
    public:
        void add(const int& value) override { values << value; }
        void addError(const std::exception_ptr&) override { }
        void close() override { }
        QList<int> values;
    } sink;
    ZVThrottler<int> throttler;
    const auto input = throttler.bind(sink);
    input->add(1);
    input->add(2);
    input->add(3);
    // The event loop has not run yet, so only the leading value can have arrived. Later 3 follows,
    // having replaced 2.
    QCOMPARE(sink.values, QList<int> { 1 });
    QTRY_COMPARE(sink.values, (QList<int> { 1, 3 }));
}

QTEST_GUILESS_MAIN(TestZVThrottler)
#include "tst_zv_throttler.moc"
