#pragma once

#include "pkg_plumetta/enums/plumetta_enums.h"

#include <QImage>
#include <QRectF>
#include <QSizeF>

class QPainter;

// Draws the crop of a decoded image into a box by box-fit mode, zoomed by the crop scale, with an opacity.
class ImagePainter
{
public:
    ImagePainter(const QImage& image, BoxFit fit, const QRectF& cropRect, double cropScale, double opacity)
        : m_image(image)
        , m_fit(fit)
        , m_crop(cropRect)
        , m_cropScale(cropScale)
        , m_opacity(opacity)
    { }

    void paint(QPainter* painter, QSizeF size) const;

    struct Placement
    {
        QRectF source; // in the image's pixels
        QRectF destination; // in the box
    };
    // What paint draws, where.
    [[nodiscard]] Placement place(QSizeF size) const;
    // The output size of fitting input into box by mode.
    [[nodiscard]] static QSizeF fittedSize(BoxFit fit, QSizeF input, QSizeF box);

private:
    const QImage& m_image;
    BoxFit m_fit;
    QRectF m_crop;
    double m_cropScale;
    double m_opacity;
};
