#pragma once

#include "pkg_vantle_flux/zv_action.h"
#include "pkg_vantle_flux/zv_store.h"

#include <QList>
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcDataPagingStore)

struct DataPagingActions
{
    ZVAction<qint64> setDataCount;
    ZVAction<qint64> setPageLength;
    ZVAction<qint64> setPageNumbersShown;
    ZVAction<> gotoFirstPage;
    ZVAction<> gotoLastPage;
    ZVAction<> gotoPreviousPage;
    ZVAction<> gotoNextPage;
    ZVAction<qint64> gotoPage;
    ZVAction<> clear;
};

// The paging state of one record list: record count, page length, the shown page (from 0) and the window of page
// numbers the pager offers. Every action notifies the watchers (through a 100 ms throttle), also when nothing
// changed.
class DataPagingStore : public ZVStore
{
    Q_OBJECT

public:
    explicit DataPagingStore(QObject* parent = nullptr);

    qint64 dataCount = 0;
    qint64 currentPage = 0;
    qint64 pageCount = 0;
    qint64 pageLength = 10;
    qint64 pageNumbersShown = 5;
    QList<qint64> pages;
    QList<qint64> pageWindow;
    DataPagingActions actions;

    void trigger() override;
    // Changes with the paging, and differs between store instances.
    [[nodiscard]] size_t hash() const;

private:
    void _setDataCount(const qint64& count);
    void _setPageLength(const qint64& length);
    void _setPageNumbersShown(const qint64& count);
    void _gotoFirstPage();
    void _gotoLastPage();
    void _gotoPreviousPage();
    void _gotoNextPage();
    void _gotoPage(const qint64& page);
    void _doClear();
    void _update();
    [[nodiscard]] QList<qint64> _pagingLimitNumbers(qint64 current, qint64 count) const;

    size_t m_instanceSeed;
};
