/*
 * Turns element properties into brushes, pens and boxes, and draws lines, rectangles, circles,
 * triangles and the baseline grid with them. The closed shapes draw the fill first and the stroke
 * over it, each in its own inset box, so the stroke stays inside the element's size. The
 * ShapePaint helpers also serve the page and selection painters.
 */
#include "pkg_plumetta/painters/shape_painters.h"

#include "pkg_core_vantle/extensions/color_extension.h"
#include "pkg_plumetta/models/canvas_model.h"
#include "pkg_plumetta/models/element_model.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace ShapePaint {

// Only the first fill colour counts. Without one, the rectangle, circle and triangle painters draw
// nothing, not even their stroke.
std::optional<QColor> fillColor(const ElementProperties& p)
{
    if (p.fillColors.isEmpty())
        return std::nullopt;
    return p.fillColors.first();
}

QBrush fillBrush(const ElementProperties& p)
{
    const std::optional<QColor> color = fillColor(p);
    if (!color)
        return Qt::NoBrush;
    // A missing tint counts as 255, which asks for a lightening of 0.
    const int tint = p.fillTints.value(0, 255);
    return QBrush(ColorExtension::lighten(*color, 255 - tint));
}

Qt::PenCapStyle capStyle(StrokeCap cap)
{
    switch (cap) {
    case StrokeCap::round:
        return Qt::RoundCap;
    case StrokeCap::square:
        return Qt::SquareCap;
    case StrokeCap::butt:
        break;
    }
    return Qt::FlatCap;
}

QPen strokePen(const ElementProperties& p)
{
    // A pen of width 0 still draws a one pixel line in Qt, so the absence of a stroke has to come
    // from a transparent colour.
    const QColor color = p.strokeWidth > 0 ? p.strokeColor : QColor(0, 0, 0, 0);
    QPen pen(ColorExtension::lighten(color, 255 - p.strokeTint), p.strokeWidth);
    pen.setCapStyle(capStyle(p.strokeCap));
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

// The box inside the stroke. For a stroke of 4 on a size of 100 the fill spans 4 to 96.
QRectF fillBox(const ElementProperties& p, QSizeF size)
{
    const double w = p.strokeWidth;
    return QRectF(QPointF(0, 0), size).adjusted(w, w, -w, -w);
}

// Qt centres a pen on its path, so the path is inset by half the stroke. A stroke of 4 on a size
// of 100 runs along 2 and covers 0 to 4, ending where fillBox begins.
QRectF strokeBox(const ElementProperties& p, QSizeF size)
{
    const double w = p.strokeWidth / 2;
    return QRectF(QPointF(0, 0), size).adjusted(w, w, -w, -w);
}

QPen aidPen(const QColor& color, double width)
{
    QPen pen(color, width);
    pen.setCapStyle(Qt::RoundCap);
    return pen;
}

void setAidPen(QPainter* painter, const QColor& color, double width)
{
    // The mask removes the alpha byte, so black leaves the blend mode alone at any opacity. The
    // mode is not put back here; callers wrap this in save and restore.
    if ((color.rgb() & 0xffffff) != 0)
        painter->setCompositionMode(QPainter::CompositionMode_Multiply);
    painter->setPen(aidPen(color, width));
}

void paintPlaceholderFigure(QPainter* painter, const QRectF& rect, const QColor& color, double width)
{
    painter->save();
    painter->setPen(QPen(color, width));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(rect);
    painter->drawLine(rect.topLeft(), rect.bottomRight());
    painter->drawLine(rect.topRight(), rect.bottomLeft());
    painter->restore();
}

// Separate lines instead of a drawRect, so the painter's current brush never fills the inside.
void drawEdges(QPainter* painter, const QRectF& r)
{
    painter->drawLine(r.topLeft(), r.topRight());
    painter->drawLine(r.topRight(), r.bottomRight());
    painter->drawLine(r.bottomRight(), r.bottomLeft());
    painter->drawLine(r.bottomLeft(), r.topLeft());
}

} // namespace ShapePaint

QLineF LinePainter::endPoints(LineMode mode, QSizeF size)
{
    const QRectF r(QPointF(0, 0), size);
    switch (mode) {
    case LineMode::north:
        return QLineF(QPointF(r.center().x(), r.top()), QPointF(r.center().x(), r.bottom()));
    // y grows downwards, so north-east rises from the bottom left corner to the top right one.
    case LineMode::north_east:
        return QLineF(r.bottomLeft(), r.topRight());
    case LineMode::south_east:
        return QLineF(r.topLeft(), r.bottomRight());
    case LineMode::east:
        break;
    }
    return QLineF(QPointF(r.left(), r.center().y()), QPointF(r.right(), r.center().y()));
}

void LinePainter::paint(QPainter* painter, QSizeF size) const
{
    QPen pen(m_p.strokeWidth > 0 ? m_p.strokeColor : QColor(0, 0, 0, 0), m_p.strokeWidth);
    pen.setCapStyle(ShapePaint::capStyle(m_p.strokeCap));
    painter->save();
    painter->setPen(pen);
    painter->drawLine(endPoints(m_p.lineMode, size));
    painter->restore();
}

void RectanglePainter::paint(QPainter* painter, QSizeF size) const
{
    if (!ShapePaint::fillColor(m_p))
        return;
    painter->save();
    if (m_p.radius == 0) {
        painter->fillRect(ShapePaint::fillBox(m_p, size), ShapePaint::fillBrush(m_p));
        painter->setPen(ShapePaint::strokePen(m_p));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(ShapePaint::strokeBox(m_p, size));
    } else {
        // Rounded corners use one box for both steps: the fill reaches the middle of the stroke,
        // and both follow the same curve.
        const QRectF box = ShapePaint::strokeBox(m_p, size);
        painter->setPen(Qt::NoPen);
        painter->setBrush(ShapePaint::fillBrush(m_p));
        painter->drawRoundedRect(box, m_p.radius, m_p.radius);
        painter->setPen(ShapePaint::strokePen(m_p));
        painter->setBrush(Qt::NoBrush);
        painter->drawRoundedRect(box, m_p.radius, m_p.radius);
    }
    painter->restore();
}

void CirclePainter::paint(QPainter* painter, QSizeF size) const
{
    if (!ShapePaint::fillColor(m_p))
        return;
    painter->save();
    const QRectF fill = ShapePaint::fillBox(m_p, size);
    const QRectF stroke = ShapePaint::strokeBox(m_p, size);
    // Only exactly 0 to 360 is drawn as a closed ellipse; other angles take the pie branch.
    if (m_p.startAngle == 0 && m_p.endAngle == 360) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(ShapePaint::fillBrush(m_p));
        painter->drawEllipse(fill);
        painter->setPen(ShapePaint::strokePen(m_p));
        painter->setBrush(Qt::NoBrush);
        painter->drawEllipse(stroke);
    } else {
        // The document's angles run clockwise from 3 o'clock; Qt's run counter-clockwise in sixteenths.
        const int start = int(std::lround(-m_p.startAngle * 16));
        // From 90 to 180 degrees, start and span both become -1440: a quarter turn clockwise from
        // 6 o'clock to 9 o'clock.
        const int span = int(std::lround(-(m_p.endAngle - m_p.startAngle) * 16));
        painter->setPen(Qt::NoPen);
        painter->setBrush(ShapePaint::fillBrush(m_p));
        painter->drawPie(fill, start, span);
        painter->setPen(ShapePaint::strokePen(m_p));
        painter->setBrush(Qt::NoBrush);
        // An arc, not a pie, so the two straight sides of the sector get no stroke.
        painter->drawArc(stroke, start, span);
    }
    painter->restore();
}

// Takes its dimensions from the properties and ignores the size passed in.
void TrianglePainter::paint(QPainter* painter, QSizeF) const
{
    if (!ShapePaint::fillColor(m_p))
        return;
    const auto path = [](const QRectF& box) {
        QPainterPath p;
        p.moveTo(box.center().x(), box.top());
        p.lineTo(box.bottomLeft());
        p.lineTo(box.bottomRight());
        p.closeSubpath();
        return p;
    };
    QPen pen = ShapePaint::strokePen(m_p);
    pen.setJoinStyle(Qt::MiterJoin);
    // Qt bevels a mitre that exceeds the limit; a high limit keeps the tip of a narrow triangle
    // pointed.
    pen.setMiterLimit(1000);
    painter->save();
    painter->fillPath(path(ShapePaint::fillBox(m_p, m_p.size)), ShapePaint::fillBrush(m_p));
    painter->strokePath(path(ShapePaint::strokeBox(m_p, m_p.size)), pen);
    painter->restore();
}

// The grid stands out, at 100 instead of 10, only while the selection lies on this model's page. A
// selected page element keeps it faint, and with several elements the page of the first one
// decides.
int GridPainter::lineAlpha() const
{
    if (!m_canvas || !m_model)
        return 10;
    const QList<ElementModel*>& selected = m_canvas->selected();
    if (selected.isEmpty())
        return 10;
    for (const ElementModel* model : selected) {
        if (model->type() == ElementType::page)
            return 10;
    }
    const ElementModel* page = selected.first()->getPage();
    return page && page == m_model->getPage() ? 100 : 10;
}

void GridPainter::paint(QPainter* painter, QSizeF size) const
{
    if (!m_canvas || !m_model)
        return;
    const double scale = m_canvas->scale() > 0 ? m_canvas->scale() : 1;
    painter->save();
    ShapePaint::setAidPen(painter, QColor(0, 0, 0, lineAlpha()), 0.5 / scale);
    const double w = size.width();
    const double h = size.height();
    const double s = m_model->properties()->spacing;
    // Written as a negation so that NaN is caught along with zero and negative spacings.
    if (!(s > 0) || !std::isfinite(s) || !std::isfinite(h)) {
        // Without a spacing there are no rows: the box alone.
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(QRectF(0, 0, w, h));
        painter->restore();
        return;
    }
    // Counting rows instead of adding up reals keeps the last row where the spacing puts it.
    const auto rows = static_cast<long long>(std::floor(h / s + 1e-9));
    // Both ends are included: height 100 with spacing 30 gives 3 rows and four lines, at 0, 30, 60
    // and 90.
    for (long long i = 0; i <= rows; ++i)
        painter->drawLine(QLineF(0, double(i) * s, w, double(i) * s));
    // The sides stop at the last row instead of the box's edge: for 100 and 30 the remainder is
    // 10, so they end at 90.
    const double bottom = h - std::fmod(h, s);
    painter->drawLine(QLineF(0, 0, 0, bottom));
    painter->drawLine(QLineF(w, 0, w, bottom));
    painter->restore();
}
