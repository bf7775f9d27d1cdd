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

    // A copy of the shown part at about the size it takes on the device, kept by the caller between paints, so
    // that a large picture is not scaled down anew for every frame.
    struct Scaled
    {
        qint64 imageKey = 0;
        QRectF source;
        QSize size;
        QImage image;
    };

    void paint(QPainter* painter, QSizeF size, Scaled* scaled = nullptr) const;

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
