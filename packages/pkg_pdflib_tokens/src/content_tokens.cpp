/*
 * Builds the tokens for text flows, raster images and PDF pages and writes their keys. A
 * constructor passes its type, and for a text flow its children, to Token and stores the rest in
 * const fields; writeFields later copies these into the JSON map. The insert calls follow the
 * fixed key order of the job, so a new key has to go in at its proper place.
 */
#include "pkg_pdflib_tokens/content_tokens.h"

// The first three arguments are lly, urx, ury; llx is not among them because it stays 0.0. Passing
// 100, 200, 50 gives a box from (0, 100) to (200, 50).
Textflow::Textflow(
    double lly, double urx, double ury, QString textoptions, QString options, QList<ITokenPtr> children)
    : Token(TokenType::Textflow, std::move(children))
    , lly(lly)
    , urx(urx)
    , ury(ury)
    , textoptions(std::move(textoptions))
    , options(std::move(options))
{ }

void Textflow::writeFields(JsonMap& json) const
{
    // No constructor argument sets name, so it stays empty, yet the key is still written.
    json.insert(QStringLiteral("name"), name);
    json.insert(QStringLiteral("llx"), llx);
    json.insert(QStringLiteral("lly"), lly);
    json.insert(QStringLiteral("urx"), urx);
    json.insert(QStringLiteral("ury"), ury);
    json.insert(QStringLiteral("rotate"), rotate);
    json.insert(QStringLiteral("flowtype"), flowtype);
    json.insert(QStringLiteral("textoptions"), textoptions);
    json.insert(QStringLiteral("options"), options);
}

Image::Image(QString filename, double x, double y, double width, double height, double alpha, double scale,
    QString options)
    : Token(TokenType::Image)
    , filename(std::move(filename))
    , x(x)
    , y(y)
    , width(width)
    , height(height)
    , alpha(alpha)
    , scale(scale)
    , options(std::move(options))
{ }

void Image::writeFields(JsonMap& json) const
{
    json.insert(QStringLiteral("name"), name);
    json.insert(QStringLiteral("filename"), filename);
    json.insert(QStringLiteral("x"), x);
    json.insert(QStringLiteral("y"), y);
    json.insert(QStringLiteral("width"), width);
    json.insert(QStringLiteral("height"), height);
    json.insert(QStringLiteral("alpha"), alpha);
    json.insert(QStringLiteral("scale"), scale);
    json.insert(QStringLiteral("options"), options);
    // Written as a word, not a number; imageFit is fixed, so this is "contain" for each image.
    json.insert(QStringLiteral("imageFit"), PdflibEnums::name(imageFit));
}

// Here options and pdiusebox come before alpha and scale, whereas Image takes alpha and scale
// first. Neighbouring doubles convert silently when swapped, so check the order at each call.
Pdf::Pdf(QString filename, qint64 page, double x, double y, double width, double height, QString options,
    QString pdiusebox, double alpha, double scale)
    : Token(TokenType::Pdf)
    , filename(std::move(filename))
    , page(page)
    , x(x)
    , y(y)
    , width(width)
    , height(height)
    , options(std::move(options))
    , pdiusebox(std::move(pdiusebox))
    , alpha(alpha)
    , scale(scale)
{ }

void Pdf::writeFields(JsonMap& json) const
{
    json.insert(QStringLiteral("filename"), filename);
    // A qint64, unlike the coordinates, which are reals and get ".0" when whole.
    json.insert(QStringLiteral("page"), page);
    json.insert(QStringLiteral("x"), x);
    json.insert(QStringLiteral("y"), y);
    json.insert(QStringLiteral("width"), width);
    json.insert(QStringLiteral("height"), height);
    json.insert(QStringLiteral("options"), options);
    json.insert(QStringLiteral("pdiusebox"), pdiusebox);
    json.insert(QStringLiteral("rotate"), rotate);
    json.insert(QStringLiteral("alpha"), alpha);
    json.insert(QStringLiteral("scale"), scale);
}
