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
#include <QScrollBar>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <memory>

Q_LOGGING_CATEGORY(lcZVFileContentViewerPdfSlideout, "ZVFileContentViewerPdfSlideout")

namespace {

const bool registered = ZVWidgetFactory::registerCreator(
    ZVFileContentViewerSlideout::tagOf(ZVFileContentViewerPdfSlideout::type), &ZVFileContentViewerPdfSlideout::create);

constexpr qint64 maxPreviewBytes = 64 * 1024 * 1024;

QEasingCurve easeCurve()
{
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(0.25, 0.1), QPointF(0.25, 1.0), QPointF(1.0, 1.0));
    return curve;
}

} // namespace

// ---- gallery

ZVPageGallery::ZVPageGallery(int count, PageBuilder builder, QWidget* parent)
    : QScrollArea(parent)
    , m_builder(std::move(builder))
    , m_row(new QWidget)
{
    setObjectName(QStringLiteral("pageGallery"));
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setWidgetResizable(false);
    setFocusPolicy(Qt::StrongFocus);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(0xFFFAFAFA));
    setPalette(p);
    m_row->setAutoFillBackground(true);
    m_row->setPalette(p);
    for (int i = 0; i < count; ++i) {
        auto* slot = new QWidget(m_row);
        auto* layout = new QVBoxLayout(slot);
        layout->setContentsMargins(0, 0, 0, 0);
        m_pages << slot;
        m_built << false;
    }
    setWidget(m_row);
    m_animation.setDuration(animationMs);
    m_animation.setEasingCurve(easeCurve());
    connect(&m_animation, &QVariantAnimation::valueChanged, this,
        [this](const QVariant& value) { horizontalScrollBar()->setValue(value.toInt()); });
    connect(horizontalScrollBar(), &QScrollBar::sliderReleased, this, [this] { settle(); });
    ensureBuilt(0);
}

bool ZVPageGallery::isBuilt(int page) const
{
    return m_built.value(page, false);
}

QWidget* ZVPageGallery::page(int page) const
{
    return m_pages.value(page);
}

void ZVPageGallery::ensureBuilt(int page)
{
    if (page < 0 || page >= m_pages.size() || m_built.at(page))
        return;
    m_built[page] = true;
    if (QWidget* content = m_builder ? m_builder(page) : nullptr)
        m_pages.at(page)->layout()->addWidget(content);
}

void ZVPageGallery::layoutPages()
{
    const QSize size = viewport()->size();
    m_row->resize(size.width() * qMax<qsizetype>(1, m_pages.size()), size.height());
    for (qsizetype i = 0; i < m_pages.size(); ++i)
        m_pages.at(i)->setGeometry(int(i) * size.width(), 0, size.width(), size.height());
    if (m_animation.state() != QAbstractAnimation::Running)
        horizontalScrollBar()->setValue(m_current * size.width());
}

void ZVPageGallery::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
    layoutPages();
}

void ZVPageGallery::animateToPage(int page)
{
    if (page < 0 || page >= m_pages.size())
        return;
    ensureBuilt(page);
    const bool changed = page != m_current;
    m_current = page;
    m_animation.stop();
    m_animation.setStartValue(horizontalScrollBar()->value());
    m_animation.setEndValue(page * viewport()->width());
    m_animation.start();
    if (changed)
        emit pageChanged(page);
}

void ZVPageGallery::settle()
{
    const int width = qMax(1, viewport()->width());
    const int nearest = qBound(0, (horizontalScrollBar()->value() + width / 2) / width, int(m_pages.size()) - 1);
    animateToPage(nearest);
}

void ZVPageGallery::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Right || event->key() == Qt::Key_PageDown) {
        animateToPage(m_current + 1);
        return;
    }
    if (event->key() == Qt::Key_Left || event->key() == Qt::Key_PageUp) {
        animateToPage(m_current - 1);
        return;
    }
    QScrollArea::keyPressEvent(event);
}

void ZVPageGallery::wheelEvent(QWheelEvent* event)
{
    // A horizontal swipe turns the page; vertical wheel turns belong to the page's zoom.
    const QPoint delta = event->angleDelta();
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

    m_pager = new ZVDataPager(m_datapaging);
    m_pager->setObjectName(QStringLiteral("pdfPager"));
    m_pager->hide();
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
                const JsonValue count = answered.result().json()[QStringLiteral("count")];
                counted(record, count.isInteger() ? count.toInteger() : 0);
            } catch (...) {
                (void)ZVErrorHandlingMixin::doReportErrorResult(std::current_exception());
            }
        });
}

void ZVFileContentViewerPdfSlideout::counted(const DatabaseObject& record, qint64 count)
{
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
    const qint64 pages = qMax<qint64>(0, count);
    (void)m_datapaging->actions.setPageLength.call(1);
    (void)m_datapaging->actions.setPageNumbersShown.call(4);
    guarded(this, m_datapaging->actions.setDataCount.call(pages)).then([this, pages](QFuture<void>) {
        // The pager holds the count before the gallery is first drawn.
        QTimer::singleShot(0, this, [this, pages] {
            m_loading = false;
            m_pageCount = int(pages);
            showPages();
        });
    });
}

void ZVFileContentViewerPdfSlideout::showPages()
{
    m_gallery = new ZVPageGallery(m_pageCount, [this](int page) { return buildPage(page); });
    connect(m_gallery, &ZVPageGallery::pageChanged, this, &ZVFileContentViewerPdfSlideout::_ON_PageChanged);
    m_stack->addWidget(m_gallery);
    m_stack->setCurrentWidget(m_gallery);
    m_pager->setVisible(m_pageCount > 1);
}

QWidget* ZVFileContentViewerPdfSlideout::buildPage(int page)
{
    auto* view = new ZVZoomableView;
    view->setObjectName(QStringLiteral("pdfPage%1").arg(page));
    view->setToolTip(pageTag(page));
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
    auto bytes = std::make_shared<QByteArray>();
    QPointer<ZVZoomableView> target(view);
    guarded(view,
        HttpClient::getStreamed(
            HttpClient::rawUrl(url), [](const HttpResponse&) { return true; },
            [bytes](const QByteArray& chunk) {
                bytes->append(chunk);
                return bytes->size() <= maxPreviewBytes;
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
                    if (target)
                        loadPage(target, page);
                });
        });
}

void ZVFileContentViewerPdfSlideout::_ON_PageChanged(int page)
{
    trace("_ON_PageChanged");
    if (m_datapaging->currentPage != page)
        (void)m_datapaging->actions.gotoPage.call(page);
}

void ZVFileContentViewerPdfSlideout::_ON_DataPaging(DataPagingStore* store)
{
    trace("_ON_DataPaging");
    if (!isVisible() || !m_gallery)
        return;
    if (m_gallery->currentPage() != int(store->currentPage))
        m_gallery->animateToPage(int(store->currentPage));
}
