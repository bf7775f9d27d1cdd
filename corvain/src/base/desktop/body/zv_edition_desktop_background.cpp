#include "base/desktop/body/zv_edition_desktop_background.h"

#include <pkg_widgets/decorations/zv_border_decoration.h>

#include <QImageReader>
#include <QPainter>

namespace {

// Pixels read beyond what shows: the smoothing of a box at a half-pixel position reads the neighbours, and the
// decoder's own smoothing of its colour planes may differ in the last block of a part.
constexpr int partMargin = 16;

} // namespace

ZVEditionDesktopBackground::ZVEditionDesktopBackground(const QString& assetPath, QWidget* parent)
    : QWidget(parent)
    , m_assetPath(assetPath)
{
    setObjectName(QStringLiteral("desktopBackground"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    QImageReader reader(m_assetPath);
    if (reader.canRead())
        m_imageSize = reader.size();
}

QRectF ZVEditionDesktopBackground::imageBox() const
{
    QRectF box(QPointF(0, 0), QSizeF(m_imageSize));
    box.moveCenter(QRectF(rect()).center());
    return box;
}

QRect ZVEditionDesktopBackground::neededPart() const
{
    const QRectF shown = QRectF(rect()).translated(-imageBox().topLeft());
    return shown.toAlignedRect().adjusted(-partMargin, -partMargin, partMargin, partMargin)
        & QRect(QPoint(), m_imageSize);
}

void ZVEditionDesktopBackground::paintEvent(QPaintEvent*)
{
    if (!isLoaded())
        return;
    const QRect needed = neededPart();
    if (needed.isEmpty())
        return;
    if (!m_partRect.contains(needed)) {
        QImageReader reader(m_assetPath);
        if (needed != QRect(QPoint(), m_imageSize))
            reader.setClipRect(needed);
        m_part = reader.read();
        if (m_part.isNull()) {
            m_imageSize = QSize();
            m_partRect = QRect();
            return;
        }
        // An opaque picture paints the same from three bytes a pixel as from the decoder's four.
        if (!m_part.hasAlphaChannel() && m_part.depth() == 32)
            m_part.convertTo(QImage::Format_RGB888);
        m_partRect = needed;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Centred at its own size; a smaller area shows the middle of it.
    const QRectF box = imageBox();
    ZVBorderDecoration::shadow().paint(painter, box);
    painter.drawImage(QRectF(box.topLeft() + QPointF(m_partRect.topLeft()), QSizeF(m_partRect.size())), m_part);
}
