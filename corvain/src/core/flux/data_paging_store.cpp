/*
 * Turns a record count, a page length and a wanted page into the numbers a pager shows. Each
 * action bound in the constructor ends in a private handler; the setters and accepted page moves
 * change one field and then run _update(), which derives the page count, the page list and the
 * window again. The clear handler sets the fields directly instead. Pages count from 0 throughout.
 */
#include "core/flux/data_paging_store.h"

#include "pkg_core/mixins/zv_tracer_mixin.h"
#include "pkg_core_vantle/flux/zv_flux_store_trigger_extension.h"
#include "pkg_rate_limit/zv_throttler.h"

#include <QHashFunctions>
#include <QRandomGenerator>
#include <QStringList>

#include <algorithm>
#include <cmath>

Q_LOGGING_CATEGORY(lcDataPagingStore, "DataPagingStore")

namespace {

QString listText(const QList<qint64>& values)
{
    QStringList parts;
    parts.reserve(values.size());
    for (const qint64 value : values)
        parts.append(QString::number(value));
    return QLatin1Char('[') + parts.join(QStringLiteral(", ")) + QLatin1Char(']');
}

} // namespace

DataPagingStore::DataPagingStore(QObject* parent)
    : ZVStore(std::make_unique<ZVThrottler<ZVStore*>>(), parent)
    , m_instanceSeed(QRandomGenerator::global()->generate64())
{
    using ZVFluxStoreTriggerExtension::triggerOnActionV2;
    // The handlers don't call trigger() themselves, so a new action needs this same binding to
    // reach the watchers.
    triggerOnActionV2(this, actions.setDataCount, [this](const qint64& n) { _setDataCount(n); });
    triggerOnActionV2(this, actions.setPageLength, [this](const qint64& n) { _setPageLength(n); });
    triggerOnActionV2(this, actions.setPageNumbersShown, [this](const qint64& n) { _setPageNumbersShown(n); });
    triggerOnActionV2(this, actions.gotoFirstPage, [this] { _gotoFirstPage(); });
    triggerOnActionV2(this, actions.gotoLastPage, [this] { _gotoLastPage(); });
    triggerOnActionV2(this, actions.gotoPreviousPage, [this] { _gotoPreviousPage(); });
    triggerOnActionV2(this, actions.gotoNextPage, [this] { _gotoNextPage(); });
    triggerOnActionV2(this, actions.gotoPage, [this](const qint64& page) { _gotoPage(page); });
    triggerOnActionV2(this, actions.clear, [this] { _doClear(); });
}

void DataPagingStore::trigger()
{
    ZVStore::trigger();
    // The watchers are notified before this check, whatever the log level. Returning here saves
    // building the texts, of which the page list grows with the page count.
    if (!lcDataPagingStore().isDebugEnabled())
        return;
    ZVTracerMixin::finest(lcDataPagingStore(), QStringLiteral("data count:    ") + QString::number(dataCount));
    ZVTracerMixin::finest(lcDataPagingStore(), QStringLiteral("current page:  ") + QString::number(currentPage));
    ZVTracerMixin::finest(lcDataPagingStore(), QStringLiteral("page count:    ") + QString::number(pageCount));
    ZVTracerMixin::finest(lcDataPagingStore(), QStringLiteral("page length:   ") + QString::number(pageLength));
    ZVTracerMixin::finest(lcDataPagingStore(), QStringLiteral("numbers shown: ") + QString::number(pageNumbersShown));
    ZVTracerMixin::finest(lcDataPagingStore(), QStringLiteral("pages:         ") + listText(pages));
    ZVTracerMixin::finest(lcDataPagingStore(), QStringLiteral("page window:   ") + listText(pageWindow));
}

size_t DataPagingStore::hash() const
{
    return qHashMulti(m_instanceSeed, dataCount, currentPage, pageCount, pageLength);
}

void DataPagingStore::_setDataCount(const qint64& count)
{
    ZVTracerMixin::trace(lcDataPagingStore());
    dataCount = count;
    _update();
}

void DataPagingStore::_setPageLength(const qint64& length)
{
    ZVTracerMixin::trace(lcDataPagingStore());
    // At least 1, because _update() divides by it.
    pageLength = std::max<qint64>(length, 1);
    _update();
}

void DataPagingStore::_setPageNumbersShown(const qint64& count)
{
    ZVTracerMixin::trace(lcDataPagingStore());
    pageNumbersShown = count;
    _update();
}

void DataPagingStore::_gotoFirstPage()
{
    ZVTracerMixin::trace(lcDataPagingStore());
    _gotoPage(0);
}

void DataPagingStore::_gotoLastPage()
{
    ZVTracerMixin::trace(lcDataPagingStore());
    // With no pages, as after a clear, this asks for -1, which _gotoPage() turns down.
    _gotoPage(pageCount - 1);
}

void DataPagingStore::_gotoPreviousPage()
{
    ZVTracerMixin::trace(lcDataPagingStore());
    _gotoPage(currentPage - 1);
}

void DataPagingStore::_gotoNextPage()
{
    ZVTracerMixin::trace(lcDataPagingStore());
    _gotoPage(currentPage + 1);
}

void DataPagingStore::_gotoPage(const qint64& page)
{
    ZVTracerMixin::trace(lcDataPagingStore());
    // The one range check for all page moves: previous on page 0 asks for -1 and next on the last
    // page asks for pageCount, and both leave the state as it is.
    if (page < 0 || page >= pageCount || page == currentPage)
        return;
    currentPage = page;
    _update();
}

void DataPagingStore::_doClear()
{
    ZVTracerMixin::trace(lcDataPagingStore());
    dataCount = 0;
    currentPage = 0;
    // Zero pages occur only before the first _update() or after a clear; until a setter runs,
    // _gotoPage() refuses every page.
    pageCount = 0;
    pageLength = 10;
    pageNumbersShown = 3;
    pages.clear();
    pageWindow.clear();
}

void DataPagingStore::_update()
{
    // 25 records at length 10 give 3 pages; no records still give one, so the clamp below never
    // yields -1.
    pageCount = std::max<qint64>(1, qint64(std::ceil(double(dataCount) / double(pageLength))));
    // When the list shrinks from 5 pages to 3, a reader on page 4 lands on page 2.
    currentPage = std::min(currentPage, pageCount - 1);
    pages.clear();
    for (qint64 page = 0; page < pageCount; ++page)
        pages.append(page);
    // Must come last, since it reads the new pageCount and may return pages itself.
    pageWindow = _pagingLimitNumbers(currentPage, pageNumbersShown);
}

QList<qint64> DataPagingStore::_pagingLimitNumbers(qint64 current, qint64 count) const
{
    // Past this point count is below pageCount, so the shift at the end cannot make start
    // negative.
    if (count >= pageCount)
        return pages;
    // count / 2 - 0.5, halves rounded away from zero
    const qint64 half = qint64(std::round(double(count) / 2.0 - 0.5));
    // With 10 pages and a count of 5, half is 2: page 5 gives 3 to 7, page 0 gives 0 to 4, and
    // page 9 would start at 7 but is moved back to 5.
    qint64 start = std::max<qint64>(current - half, 0);
    if (start + count > pageCount)
        start = pageCount - count;
    QList<qint64> window;
    for (qint64 page = start; page < start + count; ++page)
        window.append(page);
    return window;
}
