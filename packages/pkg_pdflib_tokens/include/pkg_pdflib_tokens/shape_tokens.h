/*
 * Declares the shapes of a job as tokens whose geometry is set once, in the constructor. Each
 * shape overrides writeFields for its own keys, while type, children and the frame of the JSON
 * object come from Token. The fields are const, so a different shape means a new token.
 */
#pragma once

#include "pkg_pdflib_tokens/token.h"

// Corners in points; radius and comment are left out while absent.
class Rectangle : public Token
{
public:
    // The parameter order is not the field order: radius comes last, so a caller that wants one
    // has to pass children, clip and comment before it.
    Rectangle(double llx, double lly, double urx, double ury, QList<ITokenPtr> children = {}, bool clip = false,
        std::optional<QString> comment = std::nullopt, std::optional<double> radius = std::nullopt);

    const double llx;
    const double lly;
    const double urx;
    const double ury;
    const std::optional<double> radius;
    const bool clip;
    const std::optional<QString> comment;

protected:
    void writeFields(JsonMap& json) const override;
};

// The one shape here whose constructor takes no children.
class Line : public Token
{
public:
    Line(double llx, double lly, double urx, double ury);

    const double llx;
    const double lly;
    const double urx;
    const double ury;

protected:
    void writeFields(JsonMap& json) const override;
};

class Ellipse : public Token
{
public:
    // clip has no default here, unlike in Rectangle, so a caller states it even without children.
    Ellipse(double x, double y, double radiusx, double radiusy, bool clip, QList<ITokenPtr> children = {});

    const double x;
    const double y;
    const double radiusx;
    const double radiusy;
    const bool clip;

protected:
    void writeFields(JsonMap& json) const override;
};

// Angles in degrees; a closed arc is a pie slice.
class Arc : public Token
{
public:
    Arc(double x, double y, double radius, double startAngle, double endAngle, bool closed,
        QList<ITokenPtr> children = {});

    const double x;
    const double y;
    const double radius;
    const double startAngle;
    const double endAngle;
    const bool closed;

protected:
    void writeFields(JsonMap& json) const override;
};

// Corners (x, y), (0, 0) and (x3, 0).
class Triangle : public Token
{
public:
    // Only three numbers vary: x = 30, y = 40, x3 = 50 gives the corners (30, 40), (0, 0) and (50,
    // 0).
    Triangle(double x, double y, double x3, QList<ITokenPtr> children = {});

    const double x;
    const double y;
    const double x2 = 0.0;
    const double y2 = 0.0;
    const double x3;
    const double y3 = 0.0;

protected:
    void writeFields(JsonMap& json) const override;
};
