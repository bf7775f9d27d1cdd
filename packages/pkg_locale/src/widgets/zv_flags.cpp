/*
 * Draws country flags as vector shapes, either with a caller's painter or as a finished pixmap.
 * paint() picks the drawing by ISO code and keeps its painter changes between save() and
 * restore(); pixmap() runs it over a white ground and adds a faint border. A code other than NL
 * and US draws nothing, so pixmap() then gives a white box with a border.
 */
#include "pkg_locale/widgets/zv_flags.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <numbers>

namespace ZVFlags {
namespace {

void paintNetherlands(QPainter& painter, const QRectF& rect)
{
    const qreal third = rect.height() / 3;
    painter.fillRect(QRectF(rect.left(), rect.top(), rect.width(), third), QColor(0xAE, 0x1C, 0x28));
    painter.fillRect(QRectF(rect.left(), rect.top() + third, rect.width(), third), Qt::white);
    painter.fillRect(
        QRectF(rect.left(), rect.top() + 2 * third, rect.width(), rect.height() - 2 * third), QColor(0x21, 0x46, 0x8B));
}

QPainterPath star(const QPointF& centre, qreal radius)
{
    QPainterPath path;
    // Ten corners, 36 degrees apart from the top, alternate between the full radius and 0.4 of it:
    // even ones are tips, odd ones notches.
    for (int i = 0; i < 10; ++i) {
        const qreal r = i % 2 == 0 ? radius : radius * 0.4;
        const qreal angle = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
        const QPointF p(centre.x() + r * std::cos(angle), centre.y() + r * std::sin(angle));
        if (i == 0)
            path.moveTo(p);
        else
            path.lineTo(p);
    }
    path.closeSubpath();
    return path;
}

void paintUnitedStates(QPainter& painter, const QRectF& rect)
{
    const qreal stripe = rect.height() / 13;
    for (int i = 0; i < 13; ++i) {
        // The extra 0.5 overlaps the next stripe, so no antialiased seam shows; paint()'s clip
        // cuts off what the last stripe adds.
        painter.fillRect(QRectF(rect.left(), rect.top() + i * stripe, rect.width(), stripe + 0.5),
            i % 2 == 0 ? QColor(0xB2, 0x22, 0x34) : QColor(Qt::white));
    }
    const QRectF canton(rect.left(), rect.top(), rect.width() * 0.4, stripe * 7);
    painter.fillRect(canton, QColor(0x3C, 0x3B, 0x6E));
    // Nine rows of stars, six and five in turn.
    const qreal dx = canton.width() / 12;
    const qreal dy = canton.height() / 10;
    const qreal radius = std::min(dx, dy) * 0.8;
    QPainterPath stars;
    for (int row = 0; row < 9; ++row) {
        const int count = row % 2 == 0 ? 6 : 5;
        for (int i = 0; i < count; ++i) {
            // In steps of dx, even rows use columns 1, 3 to 11 and odd rows 2, 4 to 10, so the
            // rows interlock within 12 steps.
            const qreal x = canton.left() + dx * (row % 2 == 0 ? 1 + 2 * i : 2 + 2 * i);
            stars.addPath(star(QPointF(x, canton.top() + dy * (row + 1)), radius));
        }
    }
    painter.fillPath(stars, Qt::white);
}

} // namespace

void paint(QPainter& painter, const QRectF& rect, const QString& isoCode)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setClipRect(rect);
    if (isoCode == QLatin1String("NL"))
        paintNetherlands(painter, rect);
    else if (isoCode == QLatin1String("US"))
        paintUnitedStates(painter, rect);
    painter.restore();
}

QPixmap pixmap(const QString& isoCode, const QSize& size, qreal devicePixelRatio)
{
    // Size is in logical pixels: 24 x 16 at a ratio of 2 allocates 48 x 32, while the painter
    // still works in 24 x 16.
    QPixmap result(size * devicePixelRatio);
    result.setDevicePixelRatio(devicePixelRatio);
    result.fill(Qt::white);
    QPainter painter(&result);
    paint(painter, QRectF(QPointF(0, 0), QSizeF(size)), isoCode);
    painter.setPen(QPen(QColor(0, 0, 0, 40), 1));
    // The half-pixel inset centres the 1-wide pen on the outermost pixels, so the border stays
    // inside the pixmap.
    painter.drawRect(QRectF(0.5, 0.5, size.width() - 1, size.height() - 1));
    return result;
}

} // namespace ZVFlags
