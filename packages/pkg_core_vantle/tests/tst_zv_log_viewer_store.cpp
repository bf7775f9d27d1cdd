/*
 * Tests the log store and the flux pieces it rests on, together with the view type names, two
 * notifying models and the post-frame callback. Actions queue their work as microtasks, so the
 * store tests call an action, drain the queue and then look at the store, its watchers or the
 * returned future. The throttling test drives time by a manual clock, which keeps it independent
 * of real delays.
 */
#include "pkg_core_vantle/enums/view_type.h"
#include "pkg_core_vantle/flux/zv_flux_store_trigger_extension.h"
#include "pkg_core_vantle/mixins/zv_post_frame_callback_mixin.h"
#include "pkg_core_vantle/models/zv_history_diff_model.h"
#include "pkg_core_vantle/models/zv_log_viewer_store.h"
#include "pkg_core_vantle/models/zv_validation_report_model.h"
#include "pkg_rate_limit/zv_timer_source.h"

#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include <cmath>
#include <stdexcept>

namespace {

// Meant for one-digit n, since the time text has a fixed leading zero: line(2) has id "2" and time
// "12:00:02".
ZVLogInfo line(int n)
{
    return ZVLogInfo { QString::number(n), QStringLiteral("line %1").arg(n), QStringLiteral("12:00:0%1").arg(n),
        ErrorSeverity::info };
}

class CountingStore : public ZVStore
{
public:
    int triggers = 0;
    void trigger() override
    {
        // Counted before the base class runs, so a trigger that throws is counted as well.
        ++triggers;
        ZVStore::trigger();
    }
};

// QWidget is the first base and therefore fully built when the mixin receives the pointer to it.
class FrameScreen : public QWidget, public ZVPostFrameCallbackMixin
{
public:
    FrameScreen()
        : ZVPostFrameCallbackMixin(this)
    { }
};

} // namespace

class TestZVLogViewerStore : public QObject
{
    Q_OBJECT

private slots:
    void viewTypes();
    void triggerOnActionRunsHandlerThenTrigger();
    void failingHandlerDoesNotTrigger();
    void addedLinesAndThrottledWatchers();
    void fetchAllLimits_data();
    void fetchAllLimits();
    void modelsNotifyOnEverySet();
    void postFrameCallback();
};

void TestZVLogViewerStore::viewTypes()
{
    // The order matters: the position in this list must equal the numeric value of the enumerator.
    const QStringList expected { "form", "list", "shop", "orderLine", "table", "tile", "grid" };
    const QList<ViewType> values = viewTypeValues();
    QCOMPARE(values.size(), expected.size());
    for (qsizetype i = 0; i < values.size(); ++i) {
        QCOMPARE(static_cast<int>(values[i]), i);
        QCOMPARE(toString(values[i]), u"ViewType." + expected[i]);
        QVERIFY(viewTypeFromName(expected[i]) == values[i]);
    }
    // Names are matched with their case; "table" is known, "Table" is not.
    QVERIFY(!viewTypeFromName(QStringLiteral("Table")));
}

void TestZVLogViewerStore::triggerOnActionRunsHandlerThenTrigger()
{
    CountingStore store;
    ZVAction<int> action;
    QStringList log;
    // The handler writes down how many triggers it has seen, and 0 in the log proves that it ran
    // ahead of the trigger.
    ZVFluxStoreTriggerExtension::triggerOnActionV2(&store, action,
        [&](const int& p) { log << QStringLiteral("handler %1 with %2 triggers").arg(p).arg(store.triggers); });
    store.listen([&](ZVStore*) { log << "delivered"; });
    action.call(1);
    // The call alone triggers nothing; that waits for the drain.
    QCOMPARE(store.triggers, 0);
    Microtasks::drain();
    QCOMPARE(store.triggers, 1);
    QCOMPARE(log, (QStringList { "handler 1 with 0 triggers", "delivered" }));
}

void TestZVLogViewerStore::failingHandlerDoesNotTrigger()
{
    CountingStore store;
    ZVAction<> action;
    ZVFluxStoreTriggerExtension::triggerOnActionV2(&store, action, [] { throw std::runtime_error("handler failed"); });
    // The future is kept because the handler's exception ends up there; neither the call nor the
    // drain throws it.
    QFuture<void> done = action.call();
    Microtasks::drain();
    QCOMPARE(store.triggers, 0);
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, done.waitForFinished());
    // A trigger after dispose fails the call as well and reaches nobody.
    ZVAction<> after;
    ZVFluxStoreTriggerExtension::triggerOnActionV2(&store, after, [] {});
    store.dispose();
    // The handler is empty and cannot fail, so the logic_error comes from triggering the disposed
    // store.
    QFuture<void> failed = after.call();
    Microtasks::drain();
    QVERIFY_THROWS_EXCEPTION(std::logic_error, failed.waitForFinished());
}

void TestZVLogViewerStore::addedLinesAndThrottledWatchers()
{
    // Declared before the store, which is given its address, so that it is destroyed after it.
    ZVManualTimerSource clock;
    ZVLogViewerStore store(&clock);
    QList<qsizetype> seenSizes;
    store.listen([&](ZVStore*) { seenSizes << store.fetchAll().size(); });
    store.actions().add.call(line(1));
    store.actions().add.call(line(2));
    store.actions().add.call(line(3));
    // Added lines are not visible until the queue has been drained.
    QVERIFY(store.isEmpty());
    Microtasks::drain();
    // All three lines are in before any watcher is told; told once at once and once at the window's end.
    QCOMPARE(seenSizes, QList<qsizetype> { 3 });
    QCOMPARE(store.fetchAll()[1].toString(), QStringLiteral("12:00:02  line 2"));
    // Ends the throttle window. The triggers held back since the first one are merged into a
    // single notice, hence one more 3 and not two.
    clock.advance(100);
    QCOMPARE(seenSizes, (QList<qsizetype> { 3, 3 }));
    store.actions().clear.call();
    Microtasks::drain();
    QVERIFY(store.isEmpty());
    // The clear is reported without moving the clock again, as the earlier window is over.
    QCOMPARE(seenSizes, (QList<qsizetype> { 3, 3, 0 }));
}

// A limit keeps the newest lines in their old order: 2 of 5 gives "4", "5". Fractions are cut off,
// and infinity or NaN means no limit.
void TestZVLogViewerStore::fetchAllLimits_data()
{
    QTest::addColumn<double>("limit");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("two") << 2.0 << QStringList { "4", "5" };
    QTest::newRow("fraction truncated") << 2.9 << QStringList { "4", "5" };
    QTest::newRow("more than held") << 10.0 << QStringList { "1", "2", "3", "4", "5" };
    QTest::newRow("zero") << 0.0 << QStringList {};
    QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << QStringList { "1", "2", "3", "4", "5" };
    QTest::newRow("not a number") << std::nan("") << QStringList { "1", "2", "3", "4", "5" };
}

void TestZVLogViewerStore::fetchAllLimits()
{
    QFETCH(double, limit);
    QFETCH(QStringList, expected);
    ZVLogViewerStore store;
    for (int i = 1; i <= 5; ++i)
        store.actions().add.call(line(i));
    Microtasks::drain();
    QStringList ids;
    for (const ZVLogInfo& info : store.fetchAll(limit))
        ids << info.id;
    QCOMPARE(ids, expected);
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, (void)store.fetchAll(-1.0));
    // Finite but far beyond any integer type, so it is rejected, whereas infinity is accepted
    // above.
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, (void)store.fetchAll(1e300));
}

void TestZVLogViewerStore::modelsNotifyOnEverySet()
{
    ZVValidationReportModel report;
    QSignalSpy reportSpy(&report, &ZVChangeNotifier::changed);
    const JsonObjectV2 same = JsonObjectV2::fromJsonString(QStringLiteral(R"({"name":{"valid":false}})"));
    report.setReport(same);
    // Setting an equal value still notifies; there is no comparison with the old one.
    report.setReport(same);
    QCOMPARE(reportSpy.count(), 2);
    report.dispose();
    // After dispose the value is still replaced, as the null check below shows, but no signal is
    // sent.
    report.setReport(std::nullopt);
    QCOMPARE(reportSpy.count(), 2);
    QVERIFY(!report.report());

    ZVHistoryDiffModel history;
    QSignalSpy historySpy(&history, &ZVChangeNotifier::changed);
    history.setDiff(QList<JsonObjectV2> { same });
    QCOMPARE(historySpy.count(), 1);
    QCOMPARE(history.diff()->size(), 1);
}

void TestZVLogViewerStore::postFrameCallback()
{
    FrameScreen screen;
    bool ran = false;
    screen.postFrameCallback([&] { ran = true; });
    // The callback never runs inside the call; it needs a turn of the event loop, though the
    // widget is not shown.
    QVERIFY(!ran);
    QTRY_VERIFY(ran);
    auto gone = std::make_unique<FrameScreen>();
    bool ranOnGone = false;
    gone->postFrameCallback([&] { ranOnGone = true; });
    // Destroyed with the callback still pending. The following turn of the event loop would run it
    // if it were not dropped with its screen.
    gone.reset();
    QCoreApplication::processEvents();
    QVERIFY(!ranOnGone);
}

QTEST_MAIN(TestZVLogViewerStore)
#include "tst_zv_log_viewer_store.moc"
