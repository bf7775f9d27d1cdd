#pragma once

#include "pkg_pdflib_enums/line_cap.h"
#include "pkg_pdflib_enums/line_join.h"
#include "pkg_pdflib_tokens/token.h"

// Saves the graphics state, runs the children and restores it.
class Save : public Token
{
public:
    explicit Save(QList<ITokenPtr> children)
        : Token(TokenType::Save, std::move(children))
    { }
};

// Stroke and fill settings followed by the shapes they paint.
class Strokefillcontext : public Token
{
public:
    explicit Strokefillcontext(QList<ITokenPtr> children)
        : Token(TokenType::Strokefillcontext, std::move(children))
    { }
};

class Translate : public Token
{
public:
    Translate(double tx, double ty);

    const double tx;
    const double ty;

protected:
    void writeFields(JsonMap& json) const override;
};

// Degrees, counter-clockwise.
class Rotate : public Token
{
public:
    explicit Rotate(double angle);

    const double angle;

protected:
    void writeFields(JsonMap& json) const override;
};

class Scale : public Token
{
public:
    Scale(double sx, double sy);

    const double sx;
    const double sy;

protected:
    void writeFields(JsonMap& json) const override;
};

// The stroke of the following shapes; weight in points, alpha and tint 0..1, colour by name.
class Stroke : public Token
{
public:
    Stroke(QString color, double weight, double alpha = 1.0, LineCap linecap = LineCap::butt, double tint = 1.0);

    const double weight;
    const LineCap linecap;
    const LineJoin linejoin = LineJoin::miter;
    const double miterLimit = 4.0;
    const double alpha;
    const double tint;
    const QString color;
    const QString dashArray;

protected:
    void writeFields(JsonMap& json) const override;
};

class Fill : public Token
{
public:
    Fill(double alpha, double tint, QString color);

    const double alpha;
    const double tint;
    const QString color;

protected:
    void writeFields(JsonMap& json) const override;
};

// Applies the overprint state that the document declares.
class Graphicsstate : public Token
{
public:
    Graphicsstate()
        : Token(TokenType::Graphicsstate)
    { }

    const QString name = QStringLiteral("Overprint");

protected:
    void writeFields(JsonMap& json) const override;
};
