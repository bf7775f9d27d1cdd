/*
 * Shows a PDF as a row of page pictures that the server makes and that are fetched page by page.
 * Start-up runs from _init through askCount and counted: when the count is zero, the previews are
 * asked for once and the count is asked again, after which showPages replaces the loading display
 * with the gallery. The gallery calls back into buildPage for pages near the view, and loadPage
 * fills them. Gallery and pager stay on the same page through the paging store; both directions
 * compare page numbers before acting, which is what ends the exchange.
 */
#include "base/slideouts/zv_file_content_viewer_pdf_slideout.h"

#include "core/factories/zv_widget_factory.h"
#include "core/flux/data_paging_store.h"
#include "core/mixins/zv_error_handling_mixin.h"
#include "l10n/melvane_text.h"
#include "widgets/data_paging/zv_data_pager.h"

#include "pkg_core/extensions/guarded_future.h"
#include "pkg_melvane_api/api/file_persister.h"
#include "pkg_melvane_api/api/melvane.h"
#include "pkg_melvane_api/services/platform/http_client.h"
#include "pkg_melvane_api/services/previews_download_service.h"
#include "pkg_widgets/animations/zv_circular_progress_indicator.h"

#include <QEasingCurve>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QScrollBar>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <limits>
#include <memory>

Q_LOGGING_CATEGORY(lcZVFileContentViewerPdfSlideout, "ZVFileContentViewerPdfSlideout")

namespace {

// The initialiser runs while the program's statics are set up, so the factory can make this panel
// from its tag without other code naming the class. The tag is built from type, an inline static
// that the header defines earlier, so it is already filled here.
const bool zvFileContentViewerPdfSlideoutRegistered = ZVWidgetFactory::registerCreator(
    ZVFileContentViewerSlideout::tagOf(ZVFileContentViewerPdfSlideout::type), &ZVFileContentViewerPdfSlideout::create);

// This limit of 67,108,864 bytes holds for the picture of one page, not for the whole document.
// loadPage tests it after appending, so a buffer can exceed it by one chunk.
constexpr qint64 maxPdfBytes = 64 * 1024 * 1024;

// The two control points are those of the CSS "ease" timing: a quick start with a long, soft end.
// The last point must be (1, 1) for the curve to end at the full value.
QEasingCurve easeCurve()
{
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(0.25, 0.1), QPointF(0.25, 1.0), QPointF(1.0, 1.0));
    return curve;
}

} // namespace

// ---- gallery

ZVPageGallery::ZVPageGallery(int count, PageBuilder builder, QWidget* parent)
    : QAbstractScrollArea(parent)
    , m_builder(std::move(builder))
    , m_count(std::clamp(count, 0, maxPages))
{
    setObjectName(QStringLiteral("pageGallery"));
    setFrameShape(QFrame::NoFrame);
    // Pages are placed exactly as high as the viewport, so there is nothing to scroll vertically.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Without a focus policy the arrow and page keys would not reach keyPressEvent after a click
    // or Tab.
    setFocusPolicy(Qt::StrongFocus);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(0xFFFAFAFA));
    setPalette(p);
    viewport()->setAutoFillBackground(true);
    viewport()->setPalette(p);
    m_animation.setDuration(animationMs);
    m_animation.setEasingCurve(easeCurve());
    // The animation moves the scroll bar and not the pages: the changed value leads to
    // scrollContentsBy, which places the pages. Dragging and animating therefore share one path.
    connect(&m_animation, &QVariantAnimation::valueChanged, this,
        [this](const QVariant& value) { horizontalScrollBar()->setValue(value.toInt()); });
    connect(horizontalScrollBar(), &QScrollBar::sliderReleased, this, [this] { settle(); });
    // The range is set before placing, as placePages reads the bar's value. At value 0 this
    // already builds pages 0 and 1, so the builder is called before the constructor returns.
    updateRange();
    placePages();
}

bool ZVPageGallery::isBuilt(int page) const
{
    return m_pages.contains(page);
}

QWidget* ZVPageGallery::page(int page) const
{
    const auto found = m_pages.find(page);
    return found == m_pages.end() ? nullptr : found->second;
}

void ZVPageGallery::ensureBuilt(int page)
{
    // Callers may pass numbers outside the row; placePages asks for page -1 when page 0 is in
    // view. These are ignored, as are pages that already have a slot.
    if (page < 0 || page >= m_count || m_pages.contains(page))
        return;
    auto* slot = new QWidget(viewport());
    auto* layout = new QVBoxLayout(slot);
    layout->setContentsMargins(0, 0, 0, 0);
    // The slot is recorded even if the builder returns no content, so an empty page is not asked
    // for again at the next scroll step.
    m_pages.emplace(page, slot);
    if (QWidget* content = m_builder ? m_builder(page) : nullptr)
        layout->addWidget(content);
    // A child added to a parent that is already visible stays hidden until it is shown explicitly.
    slot->show();
}

void ZVPageGallery::updateRange()
{
    // A width of at least 1 keeps the steps positive and matches the divisor in placePages. With a
    // view of 800 pixels and 10 pages, the range becomes 0 to 7200, the page step 800 and the
    // single step 80.
    const int width = std::max(1, viewport()->width());
    QScrollBar* bar = horizontalScrollBar();
    bar->setPageStep(width);
    bar->setSingleStep(std::max(1, width / 10));
    // The count is bounded so that the last page's place fits the scroll bar's range.
    const qint64 last = qint64(std::max(0, m_count - 1)) * width;
    // The product is taken in 64 bits. At 100000 pages it still fits an int up to a view width of
    // 21475 pixels; beyond that the range is cut instead of overflowing.
    bar->setRange(0, int(std::min<qint64>(last, std::numeric_limits<int>::max())));
}

void ZVPageGallery::placePages()
{
    const QSize size = viewport()->size();
    const int width = std::max(1, size.width());
    const int at = horizontalScrollBar()->value();
    // These are the first and last page touched by the view. With a width of 800 and a value of
    // 1000 they are 1 and 2; at exactly 800 both are 1, because the last one is computed from the
    // view's final pixel (1599 / 800).
    const int first = at / width;
    const int last = (at + width - 1) / width;
    // One neighbour on either side is made ahead, so that its download starts before it scrolls
    // into view.
    for (int page = first - 1; page <= last + 1; ++page)
        ensureBuilt(page);
    for (auto it = m_pages.begin(); it != m_pages.end();) {
        const int page = it->first;
        // Pages are kept one step further than they are built. At rest on page 5, pages 4 to 6 are
        // made but 3 to 7 may stay, so a small move back and forth does not drop and reload a
        // page.
        if (page < first - keptAround || page > last + keptAround) {
            // Its downloads end with it.
            it->second->hide();
            // The slot lives until the event loop gets to it, which is why it is hidden first. It
            // leaves the map at once, so coming back to the page builds a new slot.
            it->second->deleteLater();
            it = m_pages.erase(it);
            continue;
        }
        // The product is 64-bit because a far page times the width can be large; after subtracting
        // the scroll value, the remaining slots lie near the view.
        it->second->setGeometry(int(qint64(page) * width - at), 0, width, size.height());
        ++it;
    }
}

void ZVPageGallery::scrollContentsBy(int, int)
{
    // The deltas are not needed: positions are computed afresh from the bar's value, so no error
    // can add up over many small steps.
    placePages();
}

void ZVPageGallery::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    // The range must grow before the value is set, as the bar cuts values to its range. With 5
    // pages going from 800 to 1000 pixels, page 4 needs value 4000, but the old maximum is 3200.
    updateRange();
    // The page number is what survives a resize, not the pixel offset. A running animation keeps
    // control of the bar and is not interrupted.
    if (m_animation.state() != QAbstractAnimation::Running)
        horizontalScrollBar()->setValue(
            int(std::min<qint64>(qint64(m_current) * viewport()->width(), horizontalScrollBar()->maximum())));
    // This call is needed even after setValue: on page 0 the value stays 0 and no scroll follows,
    // yet the slots need the new size.
    placePages();
}

void ZVPageGallery::animateToPage(int page)
{
    // Keys, wheel and store may ask for a page past either end; the request is dropped and nothing
    // is emitted.
    if (page < 0 || page >= m_count)
        return;
    ensureBuilt(page);
    const bool changed = page != m_current;
    // The target becomes the current page before the movement starts. A second key press during
    // the animation thus counts on from the target, and listeners of pageChanged already read the
    // new number from currentPage().
    m_current = page;
    // Stopping first lets the new movement start from wherever the bar stands now, so a change of
    // direction halfway does not jump.
    m_animation.stop();
    m_animation.setStartValue(horizontalScrollBar()->value());
    m_animation.setEndValue(
        int(std::min<qint64>(qint64(page) * viewport()->width(), horizontalScrollBar()->maximum())));
    m_animation.start();
    placePages();
    if (changed)
        emit pageChanged(page);
}

void ZVPageGallery::settle()
{
    const int width = qMax(1, viewport()->width());
    // Adding half a width rounds to the nearest page: at width 800, value 1300 gives 1700 / 800 =
    // 2 and value 1100 gives 1500 / 800 = 1. For an empty row this yields 0, which animateToPage
    // refuses.
    const int nearest = qBound(0, (horizontalScrollBar()->value() + width / 2) / width, std::max(0, m_count - 1));
    animateToPage(nearest);
}

void ZVPageGallery::keyPressEvent(QKeyEvent* event)
{
    // The key is used up even at the end of the row, where animateToPage does nothing; other keys
    // get the scroll area's own handling.
    if (event->key() == Qt::Key_Right || event->key() == Qt::Key_PageDown) {
        animateToPage(m_current + 1);
        return;
    }
    if (event->key() == Qt::Key_Left || event->key() == Qt::Key_PageUp) {
        animateToPage(m_current - 1);
        return;
    }
    QAbstractScrollArea::keyPressEvent(event);
}

void ZVPageGallery::wheelEvent(QWheelEvent* event)
{
    // A horizontal swipe turns the page; vertical wheel turns belong to the page's zoom.
    const QPoint delta = event->angleDelta();
    // The larger of the two movements decides, and a tie counts as vertical. A negative horizontal
    // delta goes to the next page.
    if (qAbs(delta.x()) > qAbs(delta.y()) && delta.x() != 0) {
        animateToPage(m_current + (delta.x() < 0 ? 1 : -1));
        event->accept();
        return;
    }
    event->ignore();
}

// ---- panel

ZVFileContentViewerPdfSlideout::ZVFileContentViewerPdfSlideout(std::optional<JsonObjectV2> parameters, QWidget* parent)
    : ZVFileContentViewerSlideout(lcZVFileContentViewerPdfSlideout(), type, std::move(parameters), parent)
    , m_datapaging(new DataPagingStore(this))
{
    // The store can report before the gallery exists; _ON_DataPaging returns early in that case.
    // The callback holds this panel, so the destructor cancels the subscription.
    m_pagingSubscription = m_datapaging->listen([this](ZVStore*) { _ON_DataPaging(m_datapaging); });
    auto* body = new QWidget;
    m_stack = new QStackedLayout(body);
    m_loadingDisplay = new QWidget;
    m_loadingDisplay->setObjectName(QStringLiteral("pdfLoading"));
    auto* column = new QVBoxLayout(m_loadingDisplay);
    column->addStretch(1);
    auto* spinner = new ZVCircularProgressIndicator;
    spinner->setFixedSize(24, 24);
    column->addWidget(spinner, 0, Qt::AlignHCenter);
    column->addSpacing(20);
    auto* text = new QLabel(MelvaneText::of(this).isDutch() ? QStringLiteral("Een moment geduld...")
                                                            : QStringLiteral("Please wait..."));
    text->setObjectName(QStringLiteral("pdfLoadingText"));
    column->addWidget(text, 0, Qt::AlignHCenter);
    column->addStretch(1);
    m_stack->addWidget(m_loadingDisplay);

    // Shown over the gallery once the pages are there.
    m_notice = new QLabel(this);
    m_notice->setObjectName(QStringLiteral("pdfNotice"));
    m_notice->setTextFormat(Qt::PlainText);
    m_notice->setWordWrap(true);
    m_notice->hide();

    m_pager = new ZVDataPager(m_datapaging);
    m_pager->setObjectName(QStringLiteral("pdfPager"));
    m_pager->hide();
    // The scaffold adds no scrolling, since the gallery does its own. The pager is passed as the
    // middle part of the footer and stays hidden until showPages knows the count.
    build(body, false, true, { m_pager });
}

ZVFileContentViewerPdfSlideout::~ZVFileContentViewerPdfSlideout()
{
    m_pagingSubscription.cancel();
}

QWidget* ZVFileContentViewerPdfSlideout::create(const QString&, const std::optional<JsonObjectV2>& parameters)
{
    return new ZVFileContentViewerPdfSlideout(parameters);
}

QString ZVFileContentViewerPdfSlideout::pageTag(int page) const
{
    return payload().name() + QStringLiteral(" [") + QString::number(page + 1) + u'/' + QString::number(m_pageCount)
        + u']';
}

void ZVFileContentViewerPdfSlideout::_init(const DatabaseObject& record, const QString&)
{
    // The previews are those of the file's current content, whatever version the payload names.
    askCount(record);
}

void ZVFileContentViewerPdfSlideout::askCount(const DatabaseObject& record)
{
    trace("_init");
    FilePersisterGetPreviewCountByIdParameters parameters;
    parameters.customer(record.getString(QStringLiteral("customer")));
    parameters.file(record.recordId());
    guarded(this, Melvane::_singleton().FilePersister().GetPreviewCountById(parameters))
        .then([this, record](QFuture<FilePersisterGetPreviewCountByIdResult> answered) {
            try {
                // A count that is not an integer is read as 0 and so takes the same way as a file
                // without previews.
                const JsonValue count = answered.result().json()[QStringLiteral("count")];
                counted(record, count.isInteger() ? count.toInteger() : 0);
            } catch (...) {
                (void)ZVErrorHandlingMixin::doReportErrorResult(std::current_exception());
            }
        });
}

void ZVFileContentViewerPdfSlideout::counted(const DatabaseObject& record, qint64 count)
{
    // The flag is set before the request and is not cleared, so a second count of 0 falls through
    // to an empty gallery instead of asking the server in a circle.
    if (count <= 0 && !m_previewsRequested) {
        m_previewsRequested = true;
        FilePersisterUpdateParameters update;
        update.file(record.recordId());
        update.withAllPreviews(true);
        update.withFingerprint(false);
        update.withThumbnail(true);
        guarded(this, Melvane::_singleton().FilePersister().Update(update))
            .then([this, record](QFuture<FilePersisterUpdateResult> answered) {
                try {
                    (void)answered.result();
                    askCount(record);
                } catch (...) {
                    (void)ZVErrorHandlingMixin::doReportErrorResult(std::current_exception());
                }
            });
        return;
    }
    // A count from the server makes no more pages than a gallery takes; the notice tells how many there are.
    const qint64 pages = std::clamp<qint64>(count, 0, ZVPageGallery::maxPages);
    if (count > pages) {
        const QLocale locale = MelvaneText::of(this).isDutch() ? QLocale(QLocale::Dutch) : QLocale(QLocale::English);
        // The text doubles as the sign that pages were cut: showPages shows the notice only if it
        // is not empty. A count of 250000 gives "The server counts 250,000 pages; the first
        // 100,000 can be viewed."
        m_notice->setText(MelvaneText::of(this).isDutch()
                ? QStringLiteral("De server telt %1 pagina's; de eerste %2 zijn te bekijken.")
                      .arg(locale.toString(count), locale.toString(pages))
                : QStringLiteral("The server counts %1 pages; the first %2 can be viewed.")
                      .arg(locale.toString(count), locale.toString(pages)));
    }
    (void)m_datapaging->actions.setPageLength.call(1);
    (void)m_datapaging->actions.setPageNumbersShown.call(4);
    // With a page length of 1, one store page stands for one PDF page, so the store's currentPage
    // can be compared directly with the gallery's page index.
    guarded(this, m_datapaging->actions.setDataCount.call(pages)).then([this, pages](QFuture<void>) {
        // The pager holds the count before the gallery is first drawn.
        QTimer::singleShot(0, this, [this, pages] {
            m_loading = false;
            // The count must be in place before showPages, because the gallery's size and the page
            // tags are taken from it.
            m_pageCount = int(pages);
            showPages();
        });
    });
}

void ZVFileContentViewerPdfSlideout::showPages()
{
    auto* shown = new QWidget;
    auto* column = new QVBoxLayout(shown);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_notice);
    m_notice->setVisible(!m_notice->text().isEmpty());
    // The gallery builds its first pages inside its constructor, so buildPage runs while m_gallery
    // is still null and must not use it.
    m_gallery = new ZVPageGallery(m_pageCount, [this](int page) { return buildPage(page); });
    connect(m_gallery, &ZVPageGallery::pageChanged, this, &ZVFileContentViewerPdfSlideout::_ON_PageChanged);
    column->addWidget(m_gallery, 1);
    m_stack->addWidget(shown);
    m_stack->setCurrentWidget(shown);
    m_pager->setVisible(m_pageCount > 1);
}

QString ZVFileContentViewerPdfSlideout::notice() const
{
    // isHidden tells whether the notice itself was hidden. isVisible would also be false while
    // just the panel is off screen.
    return m_notice->isHidden() ? QString() : m_notice->text();
}

QWidget* ZVFileContentViewerPdfSlideout::buildPage(int page)
{
    auto* view = new ZVZoomableView;
    view->setObjectName(QStringLiteral("pdfPage%1").arg(page));
    view->setToolTip(pageTag(page));
    // There is no picture to fit yet; the call stores the factor, and the view applies it when the
    // image arrives. The page then fills about 80 percent of the available space.
    view->fit(0.8);
    loadPage(view, page);
    return view;
}

void ZVFileContentViewerPdfSlideout::loadPage(ZVZoomableView* view, int page)
{
    view->showLoading();
    // The record is resolved again for every page loaded: a fresh address each time.
    const QString url = PreviewsDownloadService::request(payload().recordId(), page);
    m_requestedPreviews << url;
    // The chunk callback and the continuation share this buffer, and it lives as long as either of
    // them still holds it.
    auto bytes = std::make_shared<QByteArray>();
    QPointer<ZVZoomableView> target(view);
    // The view is the guard here, not the panel, because a page can be dropped by the gallery
    // while the panel stays open.
    guarded(view,
        HttpClient::getStreamed(
            HttpClient::rawUrl(url), [](const HttpResponse&) { return true; },
            [bytes](const QByteArray& chunk) {
                bytes->append(chunk);
                return bytes->size() <= maxPdfBytes;
            },
            [target](qint64 done, qint64 total) {
                // The loaded share once the size is known; the spinner until then.
                if (target && total > 0)
                    target->showProgress(double(done) / double(total));
            }))
        .then([target, bytes, page, this](QFuture<HttpResponse> done) {
            if (!target)
                return;
            const bool nl = MelvaneText::of(this).isDutch();
            try {
                const HttpResponse response = done.result();
                QImage image;
                // The status is checked together with the decoding, so the body of an error answer
                // is not taken for a page. A failed status, an undecodable picture and an
                // exception all end at the retry message below.
                if (response.statusCode >= 200 && response.statusCode < 300 && image.loadFromData(*bytes)) {
                    target->showImage(image);
                    return;
                }
            } catch (...) {
            }
            // A page that did not come may come on a second try: the server may still be making it.
            target->showMessage(nl ? QStringLiteral("Deze pagina kon niet worden geladen")
                                   : QStringLiteral("This page could not be loaded"),
                [target, page, this] {
                    // The view is checked again because the button may be pressed much later. A
                    // retry starts with a new address and an empty buffer.
                    if (target)
                        loadPage(target, page);
                });
        });
}

void ZVFileContentViewerPdfSlideout::_ON_PageChanged(int page)
{
    trace("_ON_PageChanged");
    // When the store started the move, it already holds this page and the exchange stops here.
    if (m_datapaging->currentPage != page)
        (void)m_datapaging->actions.gotoPage.call(page);
}

void ZVFileContentViewerPdfSlideout::_ON_DataPaging(DataPagingStore* store)
{
    trace("_ON_DataPaging");
    if (!isVisible() || !m_gallery)
        return;
    // Example: the pager sets the store to 3 while the gallery is on 2. animateToPage makes 3
    // current and emits pageChanged(3); _ON_PageChanged finds the store at 3 and does nothing.
    if (m_gallery->currentPage() != int(store->currentPage))
        m_gallery->animateToPage(int(store->currentPage));
}
