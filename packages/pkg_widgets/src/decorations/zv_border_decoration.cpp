/*
 * Builds and paints box decorations: a fill, an optional shadow, and a border with its own width
 * per side and radius per corner. The functions in the namespace each describe one look as
 * arguments for all(), which turns them into the widths, radii and shadow that paint() reads.
 * paint() works in layers, shadow first, then the fill, then the border, because each later layer
 * covers part of the one before it.
 */
#include "pkg_widgets/decorations/zv_border_decoration.h"

#include <QPainter>
#include <QPainterPath>

namespace {

// Walks the outline clockwise from just right of the top-left corner. Qt measures arc angles
// counter-clockwise from three o'clock, so a start of 90 with a sweep of -90 runs from the top of
// the corner circle to its right side.
QPainterPath roundedPath(const QRectF& r, const ZVBoxDecoration& d)
{
    QPainterPath path;
    path.moveTo(r.left() + d.topLeftRadius, r.top());
    path.lineTo(r.right() - d.topRightRadius, r.top());
    // A corner of radius 0 needs no arc: the two straight edges already meet in its point.
    if (d.topRightRadius > 0)
        path.arcTo(
            QRectF(r.right() - 2 * d.topRightRadius, r.top(), 2 * d.topRightRadius, 2 * d.topRightRadius), 90, -90);
    path.lineTo(r.right(), r.bottom() - d.bottomRightRadius);
    if (d.bottomRightRadius > 0)
        path.arcTo(QRectF(r.right() - 2 * d.bottomRightRadius, r.bottom() - 2 * d.bottomRightRadius,
                       2 * d.bottomRightRadius, 2 * d.bottomRightRadius),
            0, -90);
    path.lineTo(r.left() + d.bottomLeftRadius, r.bottom());
    if (d.bottomLeftRadius > 0)
        path.arcTo(
            QRectF(r.left(), r.bottom() - 2 * d.bottomLeftRadius, 2 * d.bottomLeftRadius, 2 * d.bottomLeftRadius), -90,
            -90);
    path.lineTo(r.left(), r.top() + d.topLeftRadius);
    if (d.topLeftRadius > 0)
        path.arcTo(QRectF(r.left(), r.top(), 2 * d.topLeftRadius, 2 * d.topLeftRadius), 180, -90);
    path.closeSubpath();
    return path;
}

} // namespace

void ZVBoxDecoration::paint(QPainter& painter, const QRectF& rect) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    if (shadow) {
        // A soft shadow approximated by rings of falling opacity.
        const QRectF base = rect.translated(shadow->offset)
                                .adjusted(-shadow->spread, -shadow->spread, shadow->spread, shadow->spread);
        const int steps = 6;
        // Drawn from the largest ring inwards. With a blur of 12 the rings grow by 6, 5, 4, 3, 2
        // and 1, so they overlap near the box and the shadow gets denser there.
        for (int i = steps; i > 0; --i) {
            const double grow = shadow->blur * i / steps / 2;
            QColor c = shadow->color;
            // Each ring is faint because the rings add up: a shadow colour of opacity 0.7 gives
            // 0.7 / 7 * 0.5 = 0.05 per ring.
            c.setAlphaF(shadow->color.alphaF() / (steps + 1) * 0.5);
            painter.setPen(Qt::NoPen);
            painter.setBrush(c);
            painter.drawRoundedRect(
                base.adjusted(-grow, -grow, grow, grow), topLeftRadius + grow, topLeftRadius + grow);
        }
    }
    const QPainterPath path = roundedPath(rect, *this);
    painter.fillPath(path, backgroundColor);
    // Only four equal sides can be stroked as one outline that follows the rounded corners.
    // Unequal sides, and four sides of width 0, go to the branch that fills a straight strip for
    // each side wider than 0.
    const bool uniform = topWidth == rightWidth && topWidth == bottomWidth && topWidth == leftWidth;
    if (uniform && topWidth > 0) {
        // A pen is centred on its path, so the path moves inwards by half the width to keep the
        // stroke inside the rectangle. With width 2 and radius 10 the path lies 1 inside with
        // radius 9, and the outer edge of the stroke gets radius 10 again. Square corners stay at
        // 0 instead of going negative.
        const double half = topWidth / 2;
        ZVBoxDecoration inner = *this;
        for (double* radius :
            { &inner.topLeftRadius, &inner.topRightRadius, &inner.bottomLeftRadius, &inner.bottomRightRadius })
            *radius = std::max(0.0, *radius - half);
        painter.setPen(QPen(borderColor, topWidth));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(roundedPath(rect.adjusted(half, half, -half, -half), inner));
    } else {
        painter.setPen(Qt::NoPen);
        if (topWidth > 0)
            painter.fillRect(QRectF(rect.left(), rect.top(), rect.width(), topWidth), borderColor);
        if (bottomWidth > 0)
            painter.fillRect(QRectF(rect.left(), rect.bottom() - bottomWidth, rect.width(), bottomWidth), borderColor);
        if (leftWidth > 0)
            painter.fillRect(QRectF(rect.left(), rect.top(), leftWidth, rect.height()), borderColor);
        if (rightWidth > 0)
            painter.fillRect(QRectF(rect.right() - rightWidth, rect.top(), rightWidth, rect.height()), borderColor);
    }
    painter.restore();
}

namespace ZVBorderDecoration {

// The side flags count twice: a side that is off gets width 0, and one side off is enough to leave
// the radii unset, even when the border width is 0.
ZVBoxDecoration all(const ZVBorderArgs& a)
{
    ZVBoxDecoration d;
    d.backgroundColor = a.backgroundColor;
    if (a.shadow) {
        // The shadow drops by 3 only if all four corner flags are set; otherwise it lies evenly
        // around the box. The flags decide this, not the radius.
        const bool allCorners = a.topLeft && a.topRight && a.bottomLeft && a.bottomRight;
        QColor grey(0x9E, 0x9E, 0x9E);
        grey.setAlphaF(0.8);
        d.shadow = ZVBoxShadow { grey, 5, 13, allCorners ? QPointF(0, 3) : QPointF(0, 0) };
    }
    // Rounding needs all four sides drawn.
    if (a.borderRadius != 0 && a.top && a.right && a.bottom && a.left) {
        d.topLeftRadius = a.topLeft ? a.borderRadius : 0;
        d.topRightRadius = a.topRight ? a.borderRadius : 0;
        d.bottomLeftRadius = a.bottomLeft ? a.borderRadius : 0;
        d.bottomRightRadius = a.bottomRight ? a.borderRadius : 0;
    }
    d.borderColor = a.borderColor;
    d.topWidth = a.top ? a.borderWidth : 0;
    d.rightWidth = a.right ? a.borderWidth : 0;
    d.bottomWidth = a.bottom ? a.borderWidth : 0;
    d.leftWidth = a.left ? a.borderWidth : 0;
    return d;
}

ZVBoxDecoration top()
{
    // Names just the sides to switch off; what is left out keeps the defaults of ZVBorderArgs.
    return all({ .right = false, .bottom = false, .left = false });
}

ZVBoxDecoration bottom(const QColor& backgroundColor, const QColor& borderColor)
{
    return all({ .backgroundColor = backgroundColor,
        .borderColor = borderColor,
        .top = false,
        .right = false,
        .left = false });
}

ZVBoxDecoration left()
{
    return all({ .backgroundColor = QColor(0xEA, 0xEA, 0xEA),
        .borderColor = QColor(0x7F, 0x7F, 0x7F),
        .top = false,
        .right = false,
        .bottom = false });
}

ZVBoxDecoration topBottom()
{
    return all({ .right = false, .left = false });
}

ZVBoxDecoration shadow()
{
    // A border width of 0 makes paint() skip the border, so only the fill and the shadow are
    // drawn.
    return all({ .borderColor = Qt::transparent, .borderWidth = 0, .shadow = true });
}

ZVBoxDecoration shadowTop(const QColor& color)
{
    // With a border width of 0 the side flags draw nothing. Switching three of them off here only
    // makes all() skip the rounding.
    return all({ .backgroundColor = color,
        .borderColor = Qt::transparent,
        .borderWidth = 0,
        .right = false,
        .bottom = false,
        .left = false,
        .shadow = true });
}

ZVBoxDecoration shadowLeft(const QColor& color)
{
    return all({ .backgroundColor = color,
        .borderColor = Qt::transparent,
        .borderWidth = 0,
        .top = false,
        .right = false,
        .bottom = false,
        .shadow = true });
}

ZVBoxDecoration shadowRound(const QColor& color, double borderRadius)
{
    // A radius of 0 must clear the corner flags too, because all() places the shadow by them:
    // radius 0 gives the offset (0, 0), another radius gives (0, 3).
    const bool round = borderRadius != 0;
    return all({ .backgroundColor = color,
        .borderColor = Qt::transparent,
        .borderWidth = 0,
        .borderRadius = borderRadius,
        .topLeft = round,
        .topRight = round,
        .bottomLeft = round,
        .bottomRight = round,
        .shadow = true });
}

ZVBoxDecoration allRound(const QColor& color, double radius)
{
    return all({ .backgroundColor = color,
        .borderColor = Qt::black,
        .borderWidth = 2,
        .borderRadius = radius,
        .topLeft = true,
        .topRight = true,
        .bottomLeft = true,
        .bottomRight = true });
}

ZVBoxDecoration topRound(const QColor& color)
{
    return all({ .backgroundColor = color,
        .borderColor = Qt::transparent,
        .borderWidth = 0,
        .borderRadius = 10,
        .topLeft = true,
        .topRight = true });
}

ZVBoxDecoration bottomRound(const QColor& color, double radius)
{
    return all({ .backgroundColor = color,
        .borderColor = Qt::transparent,
        .borderWidth = 0,
        .borderRadius = radius,
        .bottomLeft = true,
        .bottomRight = true });
}

} // namespace ZVBorderDecoration
