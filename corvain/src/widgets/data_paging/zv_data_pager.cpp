/*
 * Draws the pager bar from the store's paging values and sends clicks back as store actions. The
 * constructor subscribes to the store and builds the first bar; rebuild then replaces the whole
 * bar, reading current page, page count and window afresh. Because the buttons are replaced too,
 * keyboard focus is carried over by object name through keepKeys. Pages count from zero in the
 * store and from one on the buttons.
 */
#include "widgets/data_paging/zv_data_pager.h"

#include "core/flux/data_paging_store.h"
#include "l10n/melvane_text.h"
#include "widgets/buttons/zv_flat_button.h"
#include "widgets/zv_flipped_horizontal.h"

#include "pkg_widgets/buttons/zv_icon_button.h"
#include "pkg_widgets/misc/zv_keys_place.h"

#include <QHBoxLayout>
#include <QLoggingCategory>

#include <memory>

// The threshold is warning, so the info lines of the click handlers stay silent unless the
// category is enabled.
Q_LOGGING_CATEGORY(lcZVDataPager, "ZVDataPager", QtWarningMsg)

ZVDataPager::ZVDataPager(DataPagingStore* datastore, QWidget* parent)
    : QWidget(parent)
    , ZVStoreWatcherMixin(this)
    , m_datastore(datastore)
{
    setObjectName(QStringLiteral("dataPager"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (m_datastore)
        listenToStore(ZVStoreToken(m_datastore));
    rebuild();
}

ZVDataPager::~ZVDataPager()
{
    disposeStoreWatcher();
}

void ZVDataPager::rebuild()
{
    // Focus must be looked up while the old bar still stands, and it is carried over only if it
    // was inside that bar.
    const QWidget* keys = zvKeysHolder(this);
    const QString keysOn = m_bar && keys && m_bar->isAncestorOf(keys) ? keys->objectName() : QString();
    // The old bar goes once the new one has the keys: Qt would hand them to the next control of the window.
    std::unique_ptr<QWidget> old(m_bar);
    // These pointers belong to the old bar, which is deleted when this method returns.
    m_pages.clear();
    m_bar = new QWidget(this);
    auto* row = new QHBoxLayout(m_bar);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    const qint64 current = m_datastore ? m_datastore->currentPage : 0;
    const qint64 count = m_datastore ? m_datastore->pageCount : 0;
    const bool dutch = MelvaneText::of(this).isDutch();
    // The language is picked now and the text is copied into the closure, so a tooltip keeps its
    // language until the next rebuild.
    const auto tip = [dutch](const char16_t* en, const char16_t* nl) {
        return [text = dutch ? QString::fromUtf16(nl) : QString::fromUtf16(en)] { return text; };
    };
    const bool atStart = current == 0;
    // With no pages this compares 0 with -1 and is false; the count checks below are what disable
    // Next and Last then.
    const bool atEnd = current == count - 1;

    m_first = new ZVIconButton(ZVIcons::fastRewind, [this] { _ON_FirstClick(); },
        { .tooltip = tip(u"Go to first page", u"Eerste pagina"), .disabled = atStart || count < 2 });
    m_first->setObjectName(QStringLiteral("firstPage"));
    row->addWidget(m_first);
    // Previous needs three pages, where First needs two: with two pages both would lead to the
    // same place, so only First is enabled. Next and Last pair up in the same way.
    m_previous = new ZVIconButton(ZVIcons::play, [this] { _ON_PreviousClick(); },
        { .tooltip = tip(u"Go to previous page", u"Vorige pagina"), .disabled = atStart || count < 3 });
    m_previous->setObjectName(QStringLiteral("previousPage"));
    // The play icon is mirrored to point back. The member refers to the button itself, not to its
    // wrapper.
    row->addWidget(new ZVFlippedHorizontal(m_previous));
    for (const qint64 index : m_datastore ? m_datastore->pageWindow : QList<qint64>()) {
        auto* button = new ZVFlatButton([index] { return QString::number(index + 1); },
            [this, index] { _ON_PageButtonClick(index); }, { .disabled = index == current });
        // The name carries the zero-based index: the button showing 5 is page_4. keepKeys finds
        // buttons by these names, so they must stay the same from one bar to the next.
        button->setObjectName(QStringLiteral("page_") + QString::number(index));
        m_pages << button;
        row->addWidget(button);
    }
    m_next = new ZVIconButton(ZVIcons::play, [this] { _ON_NextClick(); },
        { .tooltip = tip(u"Go to next", u"Volgende pagina"), .disabled = atEnd || count < 3 });
    m_next->setObjectName(QStringLiteral("nextPage"));
    row->addWidget(m_next);
    m_last = new ZVIconButton(ZVIcons::fastForward, [this] { _ON_LastClick(); },
        { .tooltip = tip(u"Go to last page", u"Laatste pagina"), .disabled = atEnd || count < 2 });
    m_last->setObjectName(QStringLiteral("lastPage"));
    row->addWidget(m_last);
    layout()->addWidget(m_bar);
    // During construction the pager is not visible yet and this is skipped. Later, the layout
    // would show a new child only from the event loop, so the bar is shown here before it takes
    // focus.
    if (!keysOn.isEmpty() && isVisible()) {
        m_bar->show();
        keepKeys(keysOn);
    }
}

void ZVDataPager::keepKeys(const QString& button)
{
    // The button of that name, else the nearest one that takes keys, the next before the previous: the chosen page's
    // button is off now, as Next and Last are on the last page.
    QList<QAbstractButton*> buttons { m_first, m_previous };
    buttons.append(QList<QAbstractButton*>(m_pages.cbegin(), m_pages.cend()));
    buttons << m_next << m_last;
    qsizetype at = -1;
    for (qsizetype i = 0; i < buttons.size() && at < 0; ++i) {
        if (buttons.at(i)->objectName() == button)
            at = i;
    }
    // The name may be gone, for instance when the page window has moved on; focus is then not set
    // here.
    if (at < 0)
        return;
    // Searches outward from the named button, right before left at each distance. With three
    // pages, all in the window, the indexes run from First at 0 to Last at 6. After Next leads to
    // the third page, Next (5), Last (6) and page_2 (4) are disabled, 7 is out of range, and
    // page_1 (3) gets the keys.
    for (qsizetype distance = 0; distance < buttons.size(); ++distance) {
        for (const qsizetype i : { at + distance, at - distance }) {
            if (i >= 0 && i < buttons.size() && buttons.at(i)->isEnabled()) {
                buttons.at(i)->setFocus(Qt::OtherFocusReason);
                return;
            }
        }
    }
}

void ZVDataPager::_ON_FirstClick()
{
    qCInfo(lcZVDataPager) << "_ON_FirstClick";
    // The store is held by a QPointer, which turns null when the store is destroyed; a click after
    // that does nothing.
    if (m_datastore)
        m_datastore->actions.gotoFirstPage.call();
}

void ZVDataPager::_ON_PreviousClick()
{
    qCInfo(lcZVDataPager) << "_ON_PreviousClick";
    if (m_datastore)
        m_datastore->actions.gotoPreviousPage.call();
}

void ZVDataPager::_ON_NextClick()
{
    qCInfo(lcZVDataPager) << "_ON_NextClick";
    if (m_datastore)
        m_datastore->actions.gotoNextPage.call();
}

void ZVDataPager::_ON_LastClick()
{
    qCInfo(lcZVDataPager) << "_ON_LastClick";
    if (m_datastore)
        m_datastore->actions.gotoLastPage.call();
}

void ZVDataPager::_ON_PageButtonClick(qint64 index)
{
    qCInfo(lcZVDataPager) << "_ON_PageButtonClick" << index;
    // The current page's button is disabled, but this method is public, so a direct call for the
    // current page is ignored here as well.
    if (m_datastore && index != m_datastore->currentPage)
        m_datastore->actions.gotoPage.call(index);
}
