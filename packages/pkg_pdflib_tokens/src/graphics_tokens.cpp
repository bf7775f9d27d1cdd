/*
 * Holds the tokens for coordinate transforms, for stroke and fill settings and for a named
 * graphics state. They keep their values unchanged, and writeFields puts them into the map that
 * Token::toJson passes in.
 */
#include "pkg_pdflib_tokens/graphics_tokens.h"

Translate::Translate(double tx, double ty)
    : Token(TokenType::Translate)
    , tx(tx)
    , ty(ty)
{ }

void Translate::writeFields(JsonMap& json) const
{
    // A negative zero keeps its sign: Translate(1.0, -0.0) writes "ty":-0.0.
    json.insert(QStringLiteral("tx"), tx);
    json.insert(QStringLiteral("ty"), ty);
}

Rotate::Rotate(double angle)
    : Token(TokenType::Rotate)
    , angle(angle)
{ }

void Rotate::writeFields(JsonMap& json) const
{
    json.insert(QStringLiteral("angle"), angle);
}

Scale::Scale(double sx, double sy)
    : Token(TokenType::Scale)
    , sx(sx)
    , sy(sy)
{ }

void Scale::writeFields(JsonMap& json) const
{
    json.insert(QStringLiteral("sx"), sx);
    json.insert(QStringLiteral("sy"), sy);
}

Stroke::Stroke(QString color, double weight, double alpha, LineCap linecap, double tint)
    : Token(TokenType::Stroke)
    , weight(weight)
    , linecap(linecap)
    , alpha(alpha)
    , tint(tint)
    , color(std::move(color))
{ }

void Stroke::writeFields(JsonMap& json) const
{
    json.insert(QStringLiteral("weight"), weight);
    // Enum values go out as their names, so LineCap::round becomes "round".
    json.insert(QStringLiteral("linecap"), PdflibEnums::name(linecap));
    json.insert(QStringLiteral("linejoin"), PdflibEnums::name(linejoin));
    json.insert(QStringLiteral("miterLimit"), miterLimit);
    json.insert(QStringLiteral("alpha"), alpha);
    json.insert(QStringLiteral("tint"), tint);
    json.insert(QStringLiteral("color"), color);
    json.insert(QStringLiteral("dashArray"), dashArray);
}

// The colour comes last here but first in Stroke.
Fill::Fill(double alpha, double tint, QString color)
    : Token(TokenType::Fill)
    , alpha(alpha)
    , tint(tint)
    , color(std::move(color))
{ }

void Fill::writeFields(JsonMap& json) const
{
    json.insert(QStringLiteral("alpha"), alpha);
    json.insert(QStringLiteral("tint"), tint);
    json.insert(QStringLiteral("color"), color);
}

// A default token writes the name "Overprint".
void Graphicsstate::writeFields(JsonMap& json) const
{
    json.insert(QStringLiteral("name"), name);
}
