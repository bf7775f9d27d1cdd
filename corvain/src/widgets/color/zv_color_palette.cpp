/*
 * Paints the saturation/value square and lets the user pick from it. The same painter serves
 * twice: without a cursor for the off-screen pick image that the base class reads colours from,
 * and with one for each repaint on screen. Both paintings must stay alike, or the reported colour
 * would differ from the one shown.
 */
#include "widgets/color/zv_color_palette.h"

#include <pkg_colors/models/rgb.h>
#include <pkg_core_vantle/extensions/color_extension.h>

#include <QLinearGradient>

#include <cmath>

const QColor ZVColorPalettePainter::defaultBase = QColor(0xFFF44336);


ZVColorPalettePainter::ZVColorPalettePainter(std::optional<QString> hex, std::optional<QPointF> cursor)
    : m_hex(std::move(hex))
    , m_cursor(cursor)
{ }

void ZVColorPalettePainter::paint(QPainter& painter, const QSizeF& size) const
{
    const QRectF area(QPointF(0, 0), size);
    // The order counts: base, then white, then black on top. So the top right corner tends to the
    // base colour, the top left to white and the whole bottom edge to black.
    painter.fillRect(area, m_hex ? RgbExtension::toColor(RGB::fromString(*m_hex)) : defaultBase);
    QLinearGradient white(area.topLeft(), area.topRight());
    white.setColorAt(0, QColor(255, 255, 255, 255));
    white.setColorAt(1, QColor(255, 255, 255, 0));
    painter.fillRect(area, white);
    QLinearGradient black(area.bottomLeft(), area.topLeft());
    black.setColorAt(0, QColor(0, 0, 0, 255));
    black.setColorAt(1, QColor(0, 0, 0, 0));
    painter.fillRect(area, black);
    if (m_cursor) {
        painter.save();
        // Difference with a white pen inverts what lies below, so the lines show on light and
        // dark: 244, 67, 54 becomes 11, 188, 201.
        painter.setCompositionMode(QPainter::CompositionMode_Difference);
        painter.setPen(ZVColorPickerBase::cursorPen());
        painter.drawLine(QPointF(m_cursor->x(), 0), QPointF(m_cursor->x(), size.height()));
        painter.drawLine(QPointF(0, m_cursor->y()), QPointF(size.width(), m_cursor->y()));
        painter.restore();
    }
}

QFuture<QImage> ZVColorPalettePainter::drawImage(const QSizeF& size) const
{
    // The painting runs later, when this painter may be gone (the constructor below uses a
    // temporary), so the closure keeps a copy.
    const ZVColorPalettePainter copy = *this;
    return ZVColorPickerBase::renderLater(size, [copy](QPainter& painter, const QSizeF& s) { copy.paint(painter, s); });
}

ZVColorPalette::ZVColorPalette(
    const QString& baseHex, double width, Report onChanged, Report onChanging, QWidget* parent)
    : ZVColorPickerBase(width, pickerHeight, baseHex, false, std::move(onChanged), std::move(onChanging), parent)
    , m_baseHex(baseHex)
{
    preparePickImage(ZVColorPalettePainter(m_baseHex).drawImage(QSizeF(width, pickerHeight)));
}

void ZVColorPalette::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    std::optional<QPointF> at;
    if (cursor())
        at = QPointF(*cursor());
    ZVColorPalettePainter(m_baseHex, at).paint(painter, size());
}
