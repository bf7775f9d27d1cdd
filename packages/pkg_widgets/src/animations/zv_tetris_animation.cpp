/*
 * Plays an animated image as a silhouette in one colour, cropped to its middle and scaled to fit
 * the widget. Each new frame of the movie asks for a repaint, which crops, recolours and centres
 * the current frame.
 */
#include "pkg_widgets/animations/zv_tetris_animation.h"

#include <QLoggingCategory>
#include <QPainter>

Q_LOGGING_CATEGORY(lcTetris, "ZVTetrisAnimation")

ZVTetrisAnimation::ZVTetrisAnimation(QWidget* parent)
    : QWidget(parent)
    , m_movie(QString::fromLatin1(assetPath))
{
    // A missing image is only logged: painting then finds no frame and draws nothing, and the size
    // hint falls back to 200 by 120.
    if (!m_movie.isValid())
        qCWarning(lcTetris) << "loading image missing:" << assetPath;
    connect(&m_movie, &QMovie::frameChanged, this, qOverload<>(&QWidget::update));
    m_movie.start();
}

QRect ZVTetrisAnimation::visiblePart(const QSize& frame)
{
    // A 200 by 100 frame keeps 174 by 61, starting at (13, 19).
    const int w = qRound(frame.width() * 0.87);
    const int h = qRound(frame.height() * 0.61);
    return QRect((frame.width() - w) / 2, (frame.height() - h) / 2, w, h);
}

QSize ZVTetrisAnimation::sizeHint() const
{
    const QImage frame = m_movie.currentImage();
    return frame.isNull() ? QSize(200, 120) : visiblePart(frame.size()).size();
}

void ZVTetrisAnimation::paintEvent(QPaintEvent*)
{
    const QImage frame = m_movie.currentImage();
    if (frame.isNull())
        return;
    const QRect part = visiblePart(frame.size());
    QImage silhouette = frame.copy(part).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    {
        QPainter tint(&silhouette);
        // SourceIn takes the fill's colour but keeps the frame's alpha, so transparent pixels stay
        // transparent.
        tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
        tint.fillRect(silhouette.rect(), silhouetteColor());
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QSize shown = part.size().scaled(size(), Qt::KeepAspectRatio);
    const QRect target(QPoint((width() - shown.width()) / 2, (height() - shown.height()) / 2), shown);
    painter.drawImage(target, silhouette);
}
