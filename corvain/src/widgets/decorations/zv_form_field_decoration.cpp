/*
 * Draws the lines and markers of a form row straight onto a painter. The container painter copies
 * the colours and flags out of a decoration when it is built, then runs its three part painters
 * over one rectangle. Dividers come first, so the markers at the right edge cover the divider ends
 * they meet.
 */
#include "widgets/decorations/zv_form_field_decoration.h"

#include <QPainter>
#include <QRectF>

const QColor ZVFormFieldDividerLinesPainter::lineColor = QColor(0xFFCFD8DC);

namespace {

// Flat caps end the line exactly at its end points; save and restore keep the caller's pen as it
// was.
void stroke(QPainter& painter, const QColor& color, double width, QPointF from, QPointF to)
{
    painter.save();
    QPen pen(color, width);
    pen.setCapStyle(Qt::FlatCap);
    painter.setPen(pen);
    painter.drawLine(from, to);
    painter.restore();
}

} // namespace

void ZVFormFieldDividerLinesPainter::paint(QPainter& painter, const QRectF& rect) const
{
    // none and noneWithPadding match neither test, so they paint nothing.
    const bool top
        = m_dividerLines == ZVFormFieldDividerLines::both || m_dividerLines == ZVFormFieldDividerLines::topOnly;
    const bool bottom
        = m_dividerLines == ZVFormFieldDividerLines::both || m_dividerLines == ZVFormFieldDividerLines::bottomOnly;
    if (top)
        stroke(painter, lineColor, 1, rect.topLeft(), rect.topRight());
    if (bottom)
        stroke(painter, lineColor, 1, rect.bottomLeft(), rect.bottomRight());
}

void ZVFormFieldFormulaPainter::paint(QPainter& painter, const QRectF& rect) const
{
    if (m_isFormulaSource) {
        // Offsets are half the pen width, which keeps the line inside the row: with a right edge
        // of 200 this one covers 199 to 200, and the target's bar 197 to 200.
        const double x = rect.right() - 0.5;
        stroke(painter, m_color, 1, { x, rect.top() }, { x, rect.bottom() });
    }
    if (m_isFormulaTarget) {
        const double x = rect.right() - 1.5;
        stroke(painter, m_color, 3, { x, rect.top() }, { x, rect.bottom() });
        const double middle = rect.center().y();
        // A plus sign outside the row, from 5 to 15 to the right of its edge; it shows only if the
        // painter's clip leaves that room.
        stroke(painter, m_color, 1, { rect.right() + 5, middle }, { rect.right() + 15, middle });
        stroke(painter, m_color, 1, { rect.right() + 10, middle - 5 }, { rect.right() + 10, middle + 5 });
    }
}

void ZVFormFieldVisibilityPainter::paint(QPainter& painter, const QRectF& rect) const
{
    if (m_isVisibilitySource) {
        const double x = rect.right() - 7.5;
        stroke(painter, m_color, 3, { x, rect.top() + 5 }, { x, rect.bottom() });
    }
    if (m_isVisibilityTarget) {
        const double x = rect.right() - 6.5;
        stroke(painter, m_color, 1, { x, rect.top() }, { x, rect.bottom() });
    }
}

ZVMetadataContainerDecorationPainter::ZVMetadataContainerDecorationPainter(const ZVFormFieldDecoration& decoration)
    : _dividerLinesPainter(decoration.dividerLines)
    , _formulaPainter(decoration.formulaColor, decoration.isFormulaSource, decoration.isFormulaTarget)
    , _visibilityPainter(decoration.visibilityColor, decoration.isVisibilitySource, decoration.isVisibilityTarget)
{ }

void ZVMetadataContainerDecorationPainter::paint(
    QPainter& painter, QPointF offset, const std::optional<QSizeF>& size) const
{
    if (!size)
        return;
    const QRectF rect(offset, *size);
    _dividerLinesPainter.paint(painter, rect);
    _formulaPainter.paint(painter, rect);
    _visibilityPainter.paint(painter, rect);
}
