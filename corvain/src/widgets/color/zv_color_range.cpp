/*
 * Paints the hue bar and lets the user pick a hue from it. As in the square picker, one painter
 * makes both the pick image, without the cursor line, and the picture on screen, with it.
 */
#include "widgets/color/zv_color_range.h"

#include <QLinearGradient>

ZVColorRangePainter::ZVColorRangePainter(std::optional<int> cursor)
    : m_cursor(cursor)
{ }

void ZVColorRangePainter::paint(QPainter& painter, const QSizeF& size) const
{
    const QRectF area(QPointF(0, 0), size);
    QLinearGradient hues(area.topLeft(), area.topRight());
    // The stops lie at about every sixth of the width, and one or two channels are full at each.
    // Between two stops one channel changes: at 0.085, halfway from red to yellow, green is about
    // half.
    hues.setColorAt(0.0, QColor(255, 0, 0));
    hues.setColorAt(0.17, QColor(255, 255, 0));
    hues.setColorAt(0.33, QColor(0, 255, 0));
    hues.setColorAt(0.5, QColor(0, 255, 255));
    hues.setColorAt(0.67, QColor(0, 0, 255));
    hues.setColorAt(0.83, QColor(255, 0, 255));
    hues.setColorAt(1.0, QColor(255, 0, 0));
    painter.fillRect(area, hues);
    if (m_cursor) {
        painter.save();
        painter.setCompositionMode(QPainter::CompositionMode_Difference);
        painter.setPen(ZVColorPickerBase::cursorPen());
        painter.drawLine(QPointF(*m_cursor, 0), QPointF(*m_cursor, size.height()));
        painter.restore();
    }
}

QFuture<QImage> ZVColorRangePainter::drawImage(const QSizeF& size) const
{
    const ZVColorRangePainter copy = *this;
    return ZVColorPickerBase::renderLater(size, [copy](QPainter& painter, const QSizeF& s) { copy.paint(painter, s); });
}

// The true argument limits the search for the first cursor to the top row, which is enough because
// the colours vary only from left to right.
ZVColorRange::ZVColorRange(const QString& hex, double width, Report onChanged, Report onChanging, QWidget* parent)
    : ZVColorPickerBase(width, pickerHeight, hex, true, std::move(onChanged), std::move(onChanging), parent)
{
    preparePickImage(ZVColorRangePainter().drawImage(QSizeF(width, pickerHeight)));
}

void ZVColorRange::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    ZVColorRangePainter(cursor() ? std::optional<int>(cursor()->x()) : std::nullopt).paint(painter, size());
}
