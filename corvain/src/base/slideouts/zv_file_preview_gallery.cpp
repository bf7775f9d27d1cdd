/*
 * Shows the previews of one record as a horizontal strip of pages, each fetched over HTTP when it
 * is first needed. Painting follows a fractional scroll position, while a separate whole page
 * number holds the destination. Keys and a finished drag both set that destination, start its
 * fetch and let an animation bring the position to it. A fetch ends with the page stored as either
 * an image or a failure, and a repaint then shows the result.
 */
#include "base/slideouts/zv_file_preview_gallery.h"

#include "core/util/image_decoding.h"
#include "l10n/melvane_text.h"

#include "pkg_core/extensions/guarded_future.h"
#include "pkg_melvane_api/services/platform/http_client.h"
#include "pkg_melvane_api/services/previews_download_service.h"
#include "pkg_widgets/animations/zv_circular_progress_indicator.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QWheelEvent>

#include <cmath>

// Out-of-range input is clamped: a count of 5 with initial page 9 opens page 4, and a negative
// count becomes 0 with page 0. m_page reads m_count and m_position reads m_page, so the members
// must be declared in that order.
ZVFilePreviewGallery::ZVFilePreviewGallery(QString recordId, QString name, qint64 count, qint64 initialPage,
    std::function<void(qint64)> onPageChanged, QWidget* parent)
    : QWidget(parent)
    , m_recordId(std::move(recordId))
    , m_name(std::move(name))
    , m_count(std::max<qint64>(0, count))
    , m_page(std::clamp<qint64>(initialPage, 0, std::max<qint64>(0, m_count - 1)))
    , m_position(double(m_page))
    , m_onPageChanged(std::move(onPageChanged))
{
    setObjectName(QStringLiteral("previewGallery"));
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_indicator = new ZVCircularProgressIndicator(QColor(0xFF4CAF50), std::nullopt, 24, 4, this);
    m_indicator->hide();
    m_animation.setDuration(animationMs);
    m_animation.setEasingCurve(QEasingCurve::InOutCubic);
    connect(&m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_position = value.toDouble();
        update();
    });
}

// Pages are numbered from 1 here: index 0 of 12 without a name gives "-- [1/12]".
QString ZVFilePreviewGallery::heroTag(qint64 index) const
{
    return (m_name.isEmpty() ? QStringLiteral("--") : m_name) + QStringLiteral(" [") + QString::number(index + 1)
        + u'/' + QString::number(m_count) + u']';
}

void ZVFilePreviewGallery::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Fetching waits until the widget is shown; showing it again is harmless because load() skips
    // a page it already knows.
    load(m_page);
    placeIndicator();
}

void ZVFilePreviewGallery::load(qint64 index)
{
    if (index < 0 || index >= m_count || m_images.contains(index) || m_loading.contains(index) || m_failed.contains(index))
        return;
    // Marked before the request starts, so that repeated calls during a drag don't fetch the page
    // twice.
    m_loading.insert(index);
    placeIndicator();
    QPointer<ZVFilePreviewGallery> self(this);
    try {
        guarded(this,
            HttpClient::get(HttpClient::rawUrl(PreviewsDownloadService::request(m_recordId, int(index))),
                ImageDecoding::maxPreviewBytes))
            .then([self, index](const HttpResponse& response) {
                QImage image;
                if (response.statusCode == 200)
                    image = ImageDecoding::decode(response.body).image;
                self->m_loading.remove(index);
                // A status other than 200 and a body that can't be decoded both leave the image
                // null, and a failed page is not requested again.
                if (image.isNull())
                    self->m_failed.insert(index);
                else
                    self->m_images.insert(index, image);
                self->placeIndicator();
                self->update();
            })
            .onFailed([self, index] {
                self->m_loading.remove(index);
                self->m_failed.insert(index);
                self->placeIndicator();
                self->update();
            });
    } catch (...) {
        m_loading.remove(index);
        m_failed.insert(index);
    }
}

void ZVFilePreviewGallery::placeIndicator()
{
    // Follows the destination page, so a neighbour loading during a drag shows no indicator.
    const bool loading = m_loading.contains(m_page);
    m_indicator->setVisible(loading);
    const QSize size = m_indicator->sizeHint();
    m_indicator->setGeometry(QRect(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size));
}

void ZVFilePreviewGallery::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeIndicator();
}

void ZVFilePreviewGallery::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.fillRect(rect(), QColor(0xFF303030));
    const int w = width();
    // Rounding down matters before the first page: -0.25 gives -1, so page 0 is still drawn as the
    // second of the pair. At position 1.25 and width 400, page 1 starts at x = -100 and page 2 at
    // 300.
    const qint64 first = qint64(std::floor(m_position));
    for (qint64 index = first; index <= first + 1; ++index) {
        if (index < 0 || index >= m_count)
            continue;
        const double x = (double(index) - m_position) * w;
        const QRectF area(x, 0, w, height());
        if (const auto found = m_images.constFind(index); found != m_images.cend()) {
            const QSizeF fitted = QSizeF(found->size()).scaled(area.size(), Qt::KeepAspectRatio);
            const QSizeF shown = fitted * initialScale * m_zoom;
            const QRectF target(area.center().x() - shown.width() / 2, area.center().y() - shown.height() / 2,
                shown.width(), shown.height());
            painter.drawImage(target, *found);
        } else if (m_failed.contains(index)) {
            painter.setPen(QColor(0xFFBDBDBD));
            painter.drawText(area, Qt::AlignCenter,
                MelvaneText::of(this).isDutch() ? QStringLiteral("Voorbeeld niet beschikbaar")
                                                : QStringLiteral("Preview not available"));
        }
    }
}

void ZVFilePreviewGallery::animateToPage(qint64 index)
{
    if (m_count == 0)
        return;
    index = std::clamp<qint64>(index, 0, m_count - 1);
    // Set before the slide ends, so two quick steps from page 2 reach page 4.
    m_page = index;
    load(index);
    placeIndicator();
    m_animation.stop();
    // Starting from the current position keeps an interrupted slide from jumping.
    m_animation.setStartValue(m_position);
    m_animation.setEndValue(double(index));
    m_animation.start();
}

// Reports the clamped page, even when a step past the end leaves it unchanged; animateToPage()
// alone doesn't notify.
void ZVFilePreviewGallery::userMovedTo(qint64 index)
{
    animateToPage(index);
    if (m_onPageChanged)
        m_onPageChanged(m_page);
}

void ZVFilePreviewGallery::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Right || event->key() == Qt::Key_PageDown)
        userMovedTo(m_page + 1);
    else if (event->key() == Qt::Key_Left || event->key() == Qt::Key_PageUp)
        userMovedTo(m_page - 1);
    else
        QWidget::keyPressEvent(event);
}

void ZVFilePreviewGallery::mousePressEvent(QMouseEvent* event)
{
    m_dragStart = event->position().toPoint();
    m_dragPosition = m_position;
    // A running slide would otherwise keep overwriting the dragged position.
    m_animation.stop();
}

void ZVFilePreviewGallery::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_dragStart || width() == 0)
        return;
    const double moved = double(event->position().toPoint().x() - m_dragStart->x()) / width();
    // Dragging left by 100 of 400 pixels moves position 2 to 2.25. Either end gives way by a
    // quarter page, which still rounds to a valid page.
    m_position = std::clamp(m_dragPosition - moved, -0.25, double(std::max<qint64>(0, m_count - 1)) + 0.25);
    const qint64 near = qint64(std::llround(m_position));
    load(near);
    update();
}

void ZVFilePreviewGallery::mouseReleaseEvent(QMouseEvent*)
{
    if (!m_dragStart)
        return;
    m_dragStart.reset();
    // Settles on the nearest page: a drag of 150 of 400 pixels springs back, one of 250 turns the
    // page.
    userMovedTo(qint64(std::llround(m_position)));
}

void ZVFilePreviewGallery::wheelEvent(QWheelEvent* event)
{
    if (!(event->modifiers() & Qt::ControlModifier)) {
        QWidget::wheelEvent(event);
        return;
    }
    // The zoom is shared by all pages and survives page changes.
    m_zoom = std::clamp(m_zoom * (event->angleDelta().y() > 0 ? 1.1 : 1 / 1.1), 0.5, 5.0);
    update();
}
