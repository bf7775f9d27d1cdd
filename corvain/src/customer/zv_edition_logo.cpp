/*
 * Draws an SVG logo in a widget whose size is fixed once, in the constructor, from the image's own
 * proportions.
 */
#include "customer/zv_edition_logo.h"

#include <QPainter>

ZVEditionLogo::ZVEditionLogo(const QString& assetPath, bool stretchSquare, QWidget* parent)
    : QWidget(parent)
    , m_renderer(assetPath)
    , m_stretch(stretchSquare)
{
    setObjectName(QStringLiteral("logo"));
    setFixedSize(sizeHint());
}

QSize ZVEditionLogo::sizeHint() const
{
    if (m_stretch || !m_renderer.isValid())
        return { logoHeight, logoHeight };
    const QSizeF natural = m_renderer.defaultSize();
    // Keeps the proportions at the fixed height: an image of 200 by 100 becomes 84 by 42. A height
    // of zero gives a square instead of a division by zero.
    const double width = natural.height() > 0 ? natural.width() * logoHeight / natural.height() : logoHeight;
    return { qRound(width), logoHeight };
}

void ZVEditionLogo::paintEvent(QPaintEvent*)
{
    if (!m_renderer.isValid())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    m_renderer.setAspectRatioMode(m_stretch ? Qt::IgnoreAspectRatio : Qt::KeepAspectRatio);
    m_renderer.render(&painter, QRectF(rect()));
}
