#pragma once

#include "pkg_pdflib_enums/image_fit.h"
#include "pkg_pdflib_interfaces/i_token_with_border.h"
#include "pkg_pdflib_tokens/token.h"

// A text flow fitted into the box (0, lly) .. (urx, ury); one Cdata child a piece of textflow text.
class Textflow : public Token
{
public:
    Textflow(double lly, double urx, double ury, QString textoptions, QString options, QList<ITokenPtr> children);

    const QString name;
    const double llx = 0.0;
    const double lly;
    const double urx;
    const double ury;
    const double rotate = 0.0;
    const QString flowtype = QStringLiteral("text");
    const QString textoptions;
    const QString options;

protected:
    void writeFields(JsonMap& json) const override;
};

// A raster file placed in a box; alpha 0..1.
class Image : public Token, public ITokenWithBorder
{
public:
    Image(QString filename, double x, double y, double width, double height, double alpha, double scale,
        QString options);

    const QString name;
    const QString filename;
    const double x;
    const double y;
    const double width;
    const double height;
    const double alpha;
    const double scale;
    const QString options;
    const ImageFit imageFit = ImageFit::contain;

protected:
    void writeFields(JsonMap& json) const override;
};

// One page of a PDF file (page counted from 1) placed in a box; pdiusebox "trim" or empty for the default box.
class Pdf : public Token, public ITokenWithBorder
{
public:
    Pdf(QString filename, qint64 page, double x, double y, double width, double height, QString options,
        QString pdiusebox, double alpha, double scale);

    const QString filename;
    const qint64 page;
    const double x;
    const double y;
    const double width;
    const double height;
    const QString options;
    const QString pdiusebox;
    const double rotate = 0.0;
    const double alpha;
    const double scale;

protected:
    void writeFields(JsonMap& json) const override;
};
