#include "base/desktop/body/zv_edition_desktop_background.h"

#include <pkg_widgets/decorations/zv_border_decoration.h>

#include <QPainter>

ZVEditionDesktopBackground::ZVEditionDesktopBackground(const QString& assetPath, QWidget* parent)
    : QWidget(parent)
    , m_assetPath(assetPath)
    , m_image(assetPath)
{
    setObjectName(QStringLiteral("desktopBackground"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void ZVEditionDesktopBackground::paintEvent(QPaintEvent*)
{
    if (m_image.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Centred at its own size; a smaller area shows the middle of it.
    QRectF box(QPointF(0, 0), QSizeF(m_image.size()));
    box.moveCenter(QRectF(rect()).center());
    ZVBorderDecoration::shadow().paint(painter, box);
    painter.drawImage(box, m_image);
}
