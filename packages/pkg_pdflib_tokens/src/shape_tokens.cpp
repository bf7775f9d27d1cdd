/*
 * Holds the tokens for drawn shapes. Coordinates, sizes and angles are stored and written as
 * given, with no reordering or range check, and the keys follow the order of the inserts. Shapes
 * that take children pass them to the Token base, which writes them after the shape's own fields.
 */
#include "pkg_pdflib_tokens/shape_tokens.h"

// The parameter order is not the key order: clip, comment and radius follow the children, while
// radius is written before clip. To give a radius, a caller must also pass the children, clip and
// comment.
Rectangle::Rectangle(double llx, double lly, double urx, double ury, QList<ITokenPtr> children, bool clip,
    std::optional<QString> comment, std::optional<double> radius)
    : Token(TokenType::Rectangle, std::move(children))
    , llx(llx)
    , lly(lly)
    , urx(urx)
    , ury(ury)
    , radius(radius)
    , clip(clip)
    , comment(std::move(comment))
{ }

void Rectangle::writeFields(JsonMap& json) const
{
    json.insert(QStringLiteral("llx"), llx);
    json.insert(QStringLiteral("lly"), lly);
    json.insert(QStringLiteral("urx"), urx);
    json.insert(QStringLiteral("ury"), ury);
    // A radius of 0.0 counts as present and writes "radius":0.0; only an absent one leaves the key
    // out.
    putOptional(json, QStringLiteral("radius"), radius);
    json.insert(QStringLiteral("clip"), clip);
    putOptional(json, QStringLiteral("comment"), comment);
}

// A line takes no children, yet its JSON still ends with "children":[] because the base writes
// that key for all tokens.
Line::Line(double llx, double lly, double urx, double ury)
    : Token(TokenType::Line)
    , llx(llx)
    , lly(lly)
    , urx(urx)
    , ury(ury)
{ }

void Line::writeFields(JsonMap& json) const
{
    json.insert(QStringLiteral("llx"), llx);
    json.insert(QStringLiteral("lly"), lly);
    json.insert(QStringLiteral("urx"), urx);
    json.insert(QStringLiteral("ury"), ury);
}

// Clip comes before the children here, but after them in Rectangle.
Ellipse::Ellipse(double x, double y, double radiusx, double radiusy, bool clip, QList<ITokenPtr> children)
    : Token(TokenType::Ellipse, std::move(children))
    , x(x)
    , y(y)
    , radiusx(radiusx)
    , radiusy(radiusy)
    , clip(clip)
{ }

void Ellipse::writeFields(JsonMap& json) const
{
    json.insert(QStringLiteral("x"), x);
    json.insert(QStringLiteral("y"), y);
    json.insert(QStringLiteral("radiusx"), radiusx);
    json.insert(QStringLiteral("radiusy"), radiusy);
    json.insert(QStringLiteral("clip"), clip);
}

Arc::Arc(double x, double y, double radius, double startAngle, double endAngle, bool closed,
    QList<ITokenPtr> children)
    : Token(TokenType::Arc, std::move(children))
    , x(x)
    , y(y)
    , radius(radius)
    , startAngle(startAngle)
    , endAngle(endAngle)
    , closed(closed)
{ }

void Arc::writeFields(JsonMap& json) const
{
    json.insert(QStringLiteral("x"), x);
    json.insert(QStringLiteral("y"), y);
    json.insert(QStringLiteral("radius"), radius);
    json.insert(QStringLiteral("startAngle"), startAngle);
    json.insert(QStringLiteral("endAngle"), endAngle);
    json.insert(QStringLiteral("closed"), closed);
}

// Only three of the six corner values are parameters; x2, y2 and y3 start at 0.0. Triangle(5.0,
// 10.0, 10.0) therefore has the corners (5, 10), (0, 0) and (10, 0).
Triangle::Triangle(double x, double y, double x3, QList<ITokenPtr> children)
    : Token(TokenType::Triangle, std::move(children))
    , x(x)
    , y(y)
    , x3(x3)
{ }

void Triangle::writeFields(JsonMap& json) const
{
    json.insert(QStringLiteral("x"), x);
    json.insert(QStringLiteral("y"), y);
    json.insert(QStringLiteral("x2"), x2);
    json.insert(QStringLiteral("y2"), y2);
    json.insert(QStringLiteral("x3"), x3);
    json.insert(QStringLiteral("y3"), y3);
}
