#include "pkg_rate_limit/zv_next_turn_call.h"

#include <QCoreApplication>
#include <QTest>

namespace {

// A context that counts the runs of its call.
struct Counting : QObject
{
    int runs = 0;
    ZVNextTurnCall call { this, [this] {
                             ++runs;
                             // A request from inside the run asks for one run more.
                             if (runs == 1 && again)
                                 call.request();
                         } };
    bool again = false;
};

} // namespace

class TestZVNextTurnCall : public QObject
{
    Q_OBJECT

private slots:
    // Requests in one turn run once, in the next; cancelled, they do not run; a request from the run runs again.
    void requestsInOneTurnRunOnce_data()
    {
        QTest::addColumn<int>("requests");
        QTest::addColumn<bool>("cancel");
        QTest::addColumn<bool>("again");
        QTest::addColumn<int>("runs");
        QTest::newRow("one") << 1 << false << false << 1;
        QTest::newRow("five in a row") << 5 << false << false << 1;
        QTest::newRow("cancelled: the caller did the work") << 3 << true << false << 0;
        QTest::newRow("asked again from inside the run") << 2 << false << true << 2;
    }

    void requestsInOneTurnRunOnce()
    {
        QFETCH(int, requests);
        QFETCH(bool, cancel);
        QFETCH(bool, again);
        QFETCH(int, runs);
        Counting context;
        context.again = again;
        for (int i = 0; i < requests; ++i)
            context.call.request();
        QCOMPARE(context.runs, 0);
        QVERIFY(context.call.isPending());
        if (cancel)
            context.call.cancel();
        for (int turn = 0; turn < 3; ++turn)
            QCoreApplication::processEvents();
        QCOMPARE(context.runs, runs);
        QVERIFY(!context.call.isPending());
    }

    // The context goes before the next turn: nothing runs, nothing is touched.
    void nothingRunsAfterTheContext()
    {
        int runs = 0;
        {
            QObject context;
            ZVNextTurnCall call(&context, [&runs] { ++runs; });
            call.request();
        }
        QCoreApplication::processEvents();
        QCOMPARE(runs, 0);
    }
};

QTEST_GUILESS_MAIN(TestZVNextTurnCall)
#include "tst_zv_next_turn_call.moc"
