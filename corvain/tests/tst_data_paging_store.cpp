/*
 * Feeds named paging actions to a store one at a time and compares the resulting page count,
 * current page, page length and window of page numbers. The table rows pin the rounding, the
 * limits on the page and the placing of the window. Each action is awaited before the next, so a
 * row describes a strict sequence. Two further tests cover what clear leaves behind and how
 * listeners and the hash respond.
 */
#include "core/flux/data_paging_store.h"

#include "pkg_vantle_flux/microtasks.h"

#include <QSignalSpy>
#include <QTest>

using Steps = QList<QPair<QString, qint64>>;
using Pages = QList<qint64>;

// Runs a sequence of paging actions and reads the state after each has finished.
class TstDataPagingStore : public QObject
{
    Q_OBJECT

private:
    // Turns a step's name into the action call, so the table rows can be plain data. The value is
    // ignored by first, last, previous, next and clear, and a name outside this chain runs
    // nothing.
    static void run(DataPagingStore& store, const QString& action, qint64 value)
    {
        DataPagingActions& a = store.actions;
        QFuture<void> done;
        if (action == QLatin1String("count"))
            done = a.setDataCount.call(value);
        else if (action == QLatin1String("length"))
            done = a.setPageLength.call(value);
        else if (action == QLatin1String("shown"))
            done = a.setPageNumbersShown.call(value);
        else if (action == QLatin1String("goto"))
            done = a.gotoPage.call(value);
        else if (action == QLatin1String("first"))
            done = a.gotoFirstPage.call();
        else if (action == QLatin1String("last"))
            done = a.gotoLastPage.call();
        else if (action == QLatin1String("previous"))
            done = a.gotoPreviousPage.call();
        else if (action == QLatin1String("next"))
            done = a.gotoNextPage.call();
        else if (action == QLatin1String("clear"))
            done = a.clear.call();
        // The action's name is the failure message, which tells which step of a sequence did not
        // finish within two seconds.
        QVERIFY2(QTest::qWaitFor([&] { return done.isFinished(); }, 2000), qPrintable(action));
    }

private slots:
    void paging_data()
    {
        QTest::addColumn<Steps>("steps");
        QTest::addColumn<qint64>("pageCount");
        QTest::addColumn<qint64>("currentPage");
        QTest::addColumn<qint64>("pageLength");
        QTest::addColumn<Pages>("window");

        // The value defaults to 0 for steps that take none.
        auto s = [](const char* action, qint64 value = 0) { return qMakePair(QString::fromLatin1(action), value); };
        QTest::newRow("no records: one page")
            << Steps { s("count", 0) } << qint64(1) << qint64(0) << qint64(10) << Pages { 0 };
        QTest::newRow("95 records, page 0")
            << Steps { s("count", 95) } << qint64(10) << qint64(0) << qint64(10) << Pages { 0, 1, 2, 3, 4 };
        // 95 records at ten a page round up to 10 pages. Five numbers centred on page 7 start at 7
        // - 2 = 5 and end at 9.
        QTest::newRow("95 records, page 7") << Steps { s("count", 95), s("goto", 7) } << qint64(10) << qint64(7)
                                            << qint64(10) << Pages { 5, 6, 7, 8, 9 };
        // Centring on page 9 would run to 11, so the window slides back to end at the last page
        // and keeps its five numbers.
        QTest::newRow("95 records, last page")
            << Steps { s("count", 95), s("last") } << qint64(10) << qint64(9) << qint64(10) << Pages { 5, 6, 7, 8, 9 };
        // An even window has one more number before the current page than after it: 5 - 4 / 2 = 3,
        // giving 3 to 6.
        QTest::newRow("4 shown around page 5") << Steps { s("count", 100), s("shown", 4), s("goto", 5) } << qint64(10)
                                               << qint64(5) << qint64(10) << Pages { 3, 4, 5, 6 };
        // A length of at least 1 keeps the division defined; three records then make three pages.
        QTest::newRow("page length 0 becomes 1")
            << Steps { s("count", 3), s("length", 0) } << qint64(3) << qint64(0) << qint64(1) << Pages { 0, 1, 2 };
        QTest::newRow("next on last page")
            << Steps { s("count", 20), s("last"), s("next") } << qint64(2) << qint64(1) << qint64(10) << Pages { 0, 1 };
        QTest::newRow("previous on first page")
            << Steps { s("count", 20), s("previous") } << qint64(2) << qint64(0) << qint64(10) << Pages { 0, 1 };
        // Pages 0 and 1 exist, so neither 2 nor -1 can become the current page.
        QTest::newRow("goto outside the pages") << Steps { s("count", 20), s("goto", 2), s("goto", -1) } << qint64(2)
                                                << qint64(0) << qint64(10) << Pages { 0, 1 };
        // 31 records make 4 pages. Page 8 no longer exists, so the current page becomes the last
        // one, 3, and the window holds just the four pages there are.
        QTest::newRow("fewer records move the page back")
            << Steps { s("count", 95), s("goto", 8), s("count", 31) } << qint64(4) << qint64(3) << qint64(10)
            << Pages { 0, 1, 2, 3 };
        QTest::newRow("longer pages move the page back") << Steps { s("count", 95), s("goto", 9), s("length", 50) }
                                                         << qint64(2) << qint64(1) << qint64(50) << Pages { 0, 1 };
        // Clear leaves no pages at all, unlike a count of 0, which gives one. A page action after
        // it must not bring any back.
        QTest::newRow("clear then a page action") << Steps { s("count", 95), s("goto", 3), s("clear"), s("next") }
                                                  << qint64(0) << qint64(0) << qint64(10) << Pages {};
    }

    void paging()
    {
        QFETCH(Steps, steps);
        DataPagingStore store;
        for (const auto& [action, value] : steps)
            run(store, action, value);
        QFETCH(qint64, pageCount);
        QFETCH(qint64, currentPage);
        QFETCH(qint64, pageLength);
        QFETCH(Pages, window);
        QCOMPARE(store.pageCount, pageCount);
        QCOMPARE(store.currentPage, currentPage);
        QCOMPARE(store.pageLength, pageLength);
        QCOMPARE(store.pageWindow, window);
        // Built from the page count, so the full list must be 0 up to one less than it, and empty
        // after clear.
        Pages all;
        for (qint64 page = 0; page < store.pageCount; ++page)
            all.append(page);
        QCOMPARE(store.pages, all);
    }

    void clearShowsThreeNumbersAfterwards()
    {
        DataPagingStore store;
        run(store, QStringLiteral("count"), 200);
        run(store, QStringLiteral("clear"), 0);
        // Clear does not restore the five numbers a new store shows but sets three, and 200
        // records afterwards give the window 0, 1, 2.
        QCOMPARE(store.pageNumbersShown, qint64(3));
        QVERIFY(store.pages.isEmpty());
        run(store, QStringLiteral("count"), 200);
        QCOMPARE(store.pageWindow, (Pages { 0, 1, 2 }));
    }

    void everyActionNotifiesEvenWithoutChange()
    {
        DataPagingStore store;
        int notified = 0;
        auto subscription = store.listen([&](ZVStore*) { ++notified; });
        // Already on page 0, so nothing changes, yet listeners are told.
        run(store, QStringLiteral("previous"), 0);
        QTRY_COMPARE(notified, 1);
        // The hash follows the paging and differs between instances.
        DataPagingStore other;
        const size_t before = store.hash();
        QVERIFY(before != other.hash());
        // A new count alters the hash of the same store, so a hash kept from before tells that the
        // paging has moved on.
        run(store, QStringLiteral("count"), 42);
        QVERIFY(store.hash() != before);
        QTRY_COMPARE(notified, 2);
    }
};

// The store needs an event loop for its futures but no widgets, so a main without a GUI is enough.
QTEST_GUILESS_MAIN(TstDataPagingStore)
#include "tst_data_paging_store.moc"
