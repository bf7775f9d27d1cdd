#pragma once

#include "pkg_plumetta/vo/element_properties.h"

#include <QBrush>
#include <QPen>
#include <QPointer>
#include <QRectF>
#include <QSizeF>

#include <optional>

class CanvasModel;
class ElementModel;
class QPainter;

// What the shape painters share: the fill and stroke paints and boxes of one element's properties, in mm.
namespace ShapePaint {

// The first fill colour; none when the list is empty.
[[nodiscard]] std::optional<QColor> fillColor(const ElementProperties& p);
// The first fill colour lightened by 255 - the first tint (255 when there is none).
[[nodiscard]] QBrush fillBrush(const ElementProperties& p);
// The outline: transparent unless the stroke width is above 0, lightened by 255 - the stroke tint.
[[nodiscard]] QPen strokePen(const ElementProperties& p);
[[nodiscard]] Qt::PenCapStyle capStyle(StrokeCap cap);
// The box shrunk by the stroke width, where the fill starts.
[[nodiscard]] QRectF fillBox(const ElementProperties& p, QSizeF size);
// The box shrunk by half the stroke width, on which the outline is centred.
[[nodiscard]] QRectF strokeBox(const ElementProperties& p, QSizeF size);
// A pen of the editing aids, with round caps.
[[nodiscard]] QPen aidPen(const QColor& color, double width);
// Sets the aid pen with its multiply blend. Multiplying by black darkens exactly as covering with black does, and the
// raster engine draws plain lines many times faster, so black lines keep the plain mode.
void setAidPen(QPainter* painter, const QColor& color, double width);
// The rectangle crossed by both diagonals, as placeholders and loading images show it.
void paintPlaceholderFigure(QPainter* painter, const QRectF& rect, const QColor& color, double width = 0.5);
// The four sides of the rectangle, each a line of the painter's pen.
void drawEdges(QPainter* painter, const QRectF& r);

} // namespace ShapePaint

// One straight line across the element's box, by line mode; no tint.
class LinePainter
{
public:
    explicit LinePainter(const ElementProperties& properties)
        : m_p(properties)
    { }
    void paint(QPainter* painter, QSizeF size) const;
    // The end points in the box (0, 0, size).
    [[nodiscard]] static QLineF endPoints(LineMode mode, QSizeF size);

private:
    const ElementProperties& m_p;
};

// Fill and outline of a rectangle, with round corners for a radius above 0.
class RectanglePainter
{
public:
    explicit RectanglePainter(const ElementProperties& properties)
        : m_p(properties)
    { }
    void paint(QPainter* painter, QSizeF size) const;

private:
    const ElementProperties& m_p;
};

// Ovals, full or as a sector from startAngle to endAngle, degrees clockwise from 3 o'clock.
class CirclePainter
{
public:
    explicit CirclePainter(const ElementProperties& properties)
        : m_p(properties)
    { }
    void paint(QPainter* painter, QSizeF size) const;

private:
    const ElementProperties& m_p;
};

// A triangle standing on its base; the boxes come from the element's size.
class TrianglePainter
{
public:
    explicit TrianglePainter(const ElementProperties& properties)
        : m_p(properties)
    { }
    void paint(QPainter* painter, QSizeF size) const;

private:
    const ElementProperties& m_p;
};

// The grid's horizontal lines and edges, clearer while an element of its page is selected.
class GridPainter
{
public:
    GridPainter(const CanvasModel* canvasModel, const ElementModel* model)
        : m_canvas(canvasModel)
        , m_model(model)
    { }
    void paint(QPainter* painter, QSizeF size) const;
    // 100 while an element (not a page) of the grid's page is selected, else 10.
    [[nodiscard]] int lineAlpha() const;

private:
    const CanvasModel* m_canvas;
    const ElementModel* m_model;
};
