// The pager bar's button states over a paging store, and the page-size select's per-user setting, saved and loaded
// through the application of a session logged in as demo on the loopback server.

#include "metadata_session.h"

#include "core/flux/data_paging_store.h"
#include "widgets/buttons/zv_flat_button.h"
#include "widgets/data_paging/zv_data_pager.h"
#include "widgets/data_paging/zv_data_pager_limit_select.h"

#include "pkg_core/interfaces/i_application.h"
#include "pkg_core_vantle/utils/service_registry.h"
#include "pkg_widgets/buttons/zv_icon_button.h"
#include "pkg_widgets/display/zv_focus_ring.h"

#include <QTest>

class TstDataPager : public QObject
{
    Q_OBJECT

private:
    // Created once in initTestCase and kept for the whole run, because the page-size test stores
    // its setting through the logged-in application.
    std::unique_ptr<MetadataSession> m_session;

    // Sets the count first, since a page can only be reached once it exists: page 2 needs the 25
    // records that give three pages of ten. Each step is awaited, so the caller starts from a
    // settled store.
    static void setCount(DataPagingStore& store, qint64 count, qint64 page)
    {
        store.actions.setDataCount.call(count);
        QTRY_COMPARE(store.dataCount, count);
        store.actions.gotoPage.call(page);
        QTRY_COMPARE(store.currentPage, page);
    }

private slots:
    void initTestCase()
    {
        m_session = std::make_unique<MetadataSession>();
        QVERIFY(m_session->logIn(QStringLiteral("demo"), QStringLiteral("demo")));
    }

    void buttonStates_data()
    {
        QTest::addColumn<qint64>("count");
        QTest::addColumn<qint64>("page");
        // first, previous, next, last enabled
        QTest::addColumn<QList<bool>>("enabled");
        QTest::addColumn<int>("pageButtons");
        // Without records there is still one page, so one page button is shown, with nowhere to
        // go.
        QTest::newRow("no records") << qint64(0) << qint64(0) << QList<bool> { false, false, false, false } << 1;
        QTest::newRow("25 on page 0") << qint64(25) << qint64(0) << QList<bool> { false, false, true, true } << 3;
        QTest::newRow("25 on page 1") << qint64(25) << qint64(1) << QList<bool> { true, true, true, true } << 3;
        QTest::newRow("25 on page 2") << qint64(25) << qint64(2) << QList<bool> { true, true, false, false } << 3;
        // With two pages the neighbour is also the last page, so only last is enabled and next
        // stays off. Going back from the second page, first takes that part and previous stays
        // off.
        QTest::newRow("two pages, first") << qint64(20) << qint64(0) << QList<bool> { false, false, false, true } << 2;
        QTest::newRow("two pages, last") << qint64(20) << qint64(1) << QList<bool> { true, false, false, false } << 2;
        // 200 records make twenty pages, but only five get a button.
        QTest::newRow("window of five") << qint64(200) << qint64(10) << QList<bool> { true, true, true, true } << 5;
    }

    void buttonStates()
    {
        QFETCH(qint64, count);
        QFETCH(qint64, page);
        QFETCH(QList<bool>, enabled);
        QFETCH(int, pageButtons);
        DataPagingStore store;
        // Declared after the store it points to, so it is destroyed before it.
        ZVDataPager pager(&store);
        setCount(store, count, page);
        // The bar follows the store through the event loop, so the first two checks wait; the
        // remaining buttons are read once those have settled.
        QTRY_COMPARE(pager.pageButtons().size(), pageButtons);
        QTRY_COMPARE(!pager.firstButton()->isDisabledState(), enabled.at(0));
        QCOMPARE(!pager.previousButton()->isDisabledState(), enabled.at(1));
        QCOMPARE(!pager.nextButton()->isDisabledState(), enabled.at(2));
        QCOMPARE(!pager.lastButton()->isDisabledState(), enabled.at(3));
        for (ZVFlatButton* button : pager.pageButtons())
            QCOMPARE(button->isDisabledState(), button->objectName() == QStringLiteral("page_") + QString::number(page));
    }

    void clicksMoveThePage()
    {
        DataPagingStore store;
        ZVDataPager pager(&store);
        setCount(store, 25, 0);
        QTRY_COMPARE(pager.pageButtons().size(), 3);
        pager.pageButtons().at(2)->click();
        QTRY_COMPARE(store.currentPage, 2);
        // The current page's button does nothing; first goes back.
        QTRY_VERIFY(pager.pageButtons().at(2)->isDisabledState());
        // Calls the handler directly, because click() on a disabled button has no effect. The page
        // must still be 2 afterwards, which the enabled first button confirms.
        pager._ON_PageButtonClick(2);
        QTRY_VERIFY(!pager.firstButton()->isDisabledState());
        pager.firstButton()->click();
        QTRY_COMPARE(store.currentPage, 0);
        pager._ON_LastClick();
        QTRY_COMPARE(store.currentPage, 2);
    }

    void pageSizeLoadedSavedAndReportedOnce()
    {
        auto* application = ServiceRegistry::find<IApplication>();
        QVERIFY(application);
        // The key is the select's own prefix, the host name passed to its constructor and
        // "-vantle". The value is a small JSON object with the size as a string.
        QFuture<void> stored = application->setCookie(
            QStringLiteral("zv-data-pager-limit-select-zv-file-system-app-Morvelt-vantle"), QStringLiteral("{\"value\":\"50\"}"));
        // The select loads its size when it is made, so the cookie has to be stored before that.
        QVERIFY(QTest::qWaitFor([&] { return stored.isFinished(); }, 5000));
        DataPagingStore store;
        QStringList reported;
        const auto tooltip = [] { return QStringLiteral("Number of items"); };
        auto select = std::make_unique<ZVDataPagerLimitSelect>(&store, QStringLiteral("10,15,20,25,50,100,250,500"),
            QStringLiteral("zv-file-system-app-Morvelt"), [&reported](const QString& v) { reported << v; }, tooltip);
        QTRY_COMPARE(reported, QStringList { QStringLiteral("50") });
        QCOMPARE(select->value(), QStringLiteral("50"));
        QCOMPARE(ZVDataPagerLimitSelect::pageLengthOf(select->value()), 50);
        // Text that is no number falls back to a page length of 10.
        QCOMPARE(ZVDataPagerLimitSelect::pageLengthOf(QStringLiteral("veel")), 10);

        select->_ON_Select(QStringLiteral("250"));
        // The save is not awaited by the select; the next one reads what it stored.
        const auto stored250 = [application] {
            // Each try starts a fresh read, because an earlier one may have been answered before
            // the save arrived. The result count is checked before result() is called, as a future
            // without a result has nothing to return.
            QFuture<QString> read = application->getCookie(
                QStringLiteral("zv-data-pager-limit-select-zv-file-system-app-Morvelt-vantle"));
            return QTest::qWaitFor([&] { return read.isFinished(); }, 1000) && read.resultCount() == 1
                && read.result().contains(u"250");
        };
        QTRY_VERIFY(stored250());
        // The size already shown is saved and reported again.
        select->_ON_Select(QStringLiteral("250"));
        // One report from loading and one for each selection. The list is compared without
        // waiting, so a selection has to report at once.
        QCOMPARE(reported, (QStringList { "50", "250", "250" }));
        reported.clear();
        // A second select with the same host name stands for a later visit: it must come up with
        // 250, not the 50 stored at the start.
        select = std::make_unique<ZVDataPagerLimitSelect>(&store, QStringLiteral("10,15,20,25,50,100,250,500"),
            QStringLiteral("zv-file-system-app-Morvelt"), [&reported](const QString& v) { reported << v; }, tooltip);
        QTRY_COMPARE(reported, QStringList { QStringLiteral("250") });

        // A host without a saved size gets the first choice.
        reported.clear();
        // Another host name gives another cookie key, so the 250 saved above does not reach this
        // select.
        ZVDataPagerLimitSelect fresh(&store, QStringLiteral("10,15,20,25,50,100,250,500"), QStringLiteral("nieuw"),
            [&reported](const QString& v) { reported << v; }, tooltip);
        QTRY_COMPARE(reported, QStringList { QStringLiteral("10") });
    }

    // The widest size shown whole, with air between it and the focus ring that runs inside the select's edge.
    void widestSizeKeepsClearOfTheFocusRing()
    {
        DataPagingStore store;
        ZVDataPagerLimitSelect select(&store, QStringLiteral("10,15,20,25,50,100,250,500"), QStringLiteral("widest"),
            {}, [] { return QStringLiteral("Number of items"); });
        // 500 is as wide as any choice in the list, so the other sizes fit if this one does.
        select._ON_Select(QStringLiteral("500"));
        select.show();
        QVERIFY(QTest::qWaitForWindowExposed(&select));
        // Room to the edge once laid out, or -1 while the select is still made anew.
        const auto room = [&select] {
            // Looked up again on each try, since the child widgets can be replaced while the
            // select is rebuilt. A label narrower than its text counts as not ready, because its
            // digits would be cut off.
            auto* dropdown = select.findChild<QWidget*>(QStringLiteral("limitDropdown"));
            auto* value = select.findChild<QWidget*>(QStringLiteral("value_500"));
            if (!dropdown || !value || !value->isVisible()
                || value->width() < value->fontMetrics().horizontalAdvance(QStringLiteral("500")))
                return -1;
            // Maps the label's right edge into the drop-down: an edge at 60 in a drop-down 75 wide
            // would leave 15.
            return dropdown->width() - value->mapTo(dropdown, QPoint(value->width(), 0)).x();
        };
        // The unfinished value of -1 fails this comparison too, so the macro keeps polling until
        // the layout is there.
        QTRY_VERIFY2(
            room() >= 2 * focusRingRoom, qPrintable(QString::number(room()) + QStringLiteral(" px to the edge")));
    }

    void disabledWhileEverythingFitsTheSmallestPage()
    {
        DataPagingStore store;
        ZVDataPagerLimitSelect select(&store, QStringLiteral("10,15,20"), QStringLiteral("count"), {}, {});
        // The smallest size is 10: nine records disable the select, ten enable it, and going back
        // to none disables it again.
        store.actions.setDataCount.call(9);
        QTRY_VERIFY(select.isDisabled());
        store.actions.setDataCount.call(10);
        QTRY_VERIFY(!select.isDisabled());
        store.actions.setDataCount.call(0);
        QTRY_VERIFY(select.isDisabled());
    }
};

QTEST_MAIN(TstDataPager)
#include "tst_data_pager.moc"
