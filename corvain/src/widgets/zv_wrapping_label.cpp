/*
 * Measures and paints a plain-text label with one shared routine, layOut(), so that the height
 * promised to a layout matches the lines drawn. The size functions use it for the natural size and
 * for the height at a given width; paintEvent() lays the text out again for the actual box and
 * draws it.
 */
#include "widgets/zv_wrapping_label.h"

#include <QPainter>
#include <QStyle>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace {

// Wider than any text, within what a text layout measures.
constexpr qreal unbounded = 1e7;

} // namespace

ZVWrappingLabel::ZVWrappingLabel(const QString& text, QWidget* parent)
    : QLabel(text, parent)
{
    setTextFormat(Qt::PlainText);
    // For a text label this also turns on height-for-width in the size policy, without which a
    // layout would not ask heightForWidth().
    setWordWrap(true);
}

QRect ZVWrappingLabel::textRect() const
{
    const int space = margin();
    return contentsRect().adjusted(space, space, -space, -space);
}

// Fills the caller's layout and returns the widest line and the total height. A negative width
// means unbounded: only the text's own line breaks then end a line.
QSizeF ZVWrappingLabel::layOut(QTextLayout& layout, qreal width) const
{
    QString text = this->text();
    // A line break of the text is one of the layout's.
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    layout.setText(text);
    layout.setFont(font());
    // In a right-to-left layout left and right are swapped here, as QTextOption is given the
    // visual side.
    QTextOption option(QStyle::visualAlignment(layoutDirection(), alignment()) & Qt::AlignHorizontal_Mask);
    const bool wraps = wordWrap() && width >= 0;
    // A word longer than the width is broken inside rather than running out of the box.
    option.setWrapMode(wraps ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::ManualWrap);
    layout.setTextOption(option);
    qreal height = 0;
    qreal widest = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // A line is laid out when it is given its width; an unbounded one goes to its line break.
        line.setLineWidth(width >= 0 ? std::max<qreal>(width, 1) : unbounded);
        line.setPosition(QPointF(0, height));
        height += line.height();
        widest = std::max(widest, line.naturalTextWidth());
    }
    layout.endLayout();
    return { widest, height };
}

QSize ZVWrappingLabel::sizeHint() const
{
    // As wide as its longest line unwrapped; a layout narrows it through the height for a width.
    QTextLayout layout;
    const QSizeF size = layOut(layout, -1);
    const QMargins around = contentsMargins() + QMargins(margin(), margin(), margin(), margin());
    // Rounded up, since 100.3 cut to 100 would be too narrow for the text.
    return QSize(int(std::ceil(size.width())), int(std::ceil(size.height()))).grownBy(around);
}

QSize ZVWrappingLabel::minimumSizeHint() const
{
    // Unwrapped text cannot get narrower; wrapped text may shrink to about one character by one
    // line.
    if (!wordWrap())
        return sizeHint();
    const QMargins around = contentsMargins() + QMargins(margin(), margin(), margin(), margin());
    return QSize(fontMetrics().averageCharWidth(), fontMetrics().height()).grownBy(around);
}

int ZVWrappingLabel::heightForWidth(int width) const
{
    if (!wordWrap())
        return sizeHint().height();
    const QMargins around = contentsMargins() + QMargins(margin(), margin(), margin(), margin());
    QTextLayout layout;
    // With margins of 4 and a width of 200 the text gets 192; three lines of 16 then give 48 + 8 =
    // 56.
    const QSizeF size = layOut(layout, width - around.left() - around.right());
    return int(std::ceil(size.height())) + around.top() + around.bottom();
}

void ZVWrappingLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    drawFrame(&painter);
    const QRect box = textRect();
    QTextLayout layout;
    const QSizeF size = layOut(layout, box.width());
    // For a box 100 high and text 40 high the offset is 30 when centred, 60 at the bottom and 0
    // otherwise.
    qreal y = box.top();
    if (alignment() & Qt::AlignVCenter)
        y += (box.height() - size.height()) / 2;
    else if (alignment() & Qt::AlignBottom)
        y += box.height() - size.height();
    painter.setPen(palette().color(foregroundRole()));
    // Text taller than the box gets a negative offset when centred or at the bottom; the clip
    // keeps it off the frame.
    painter.setClipRect(box);
    layout.draw(&painter, QPointF(box.left(), y));
}
