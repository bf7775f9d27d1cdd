#pragma once

#include <QRectF>
#include <QString>

// Operations on rectangles of the PDF job.
namespace RectExtension {

inline constexpr double pointsPerMillimetre = 2.834645669291339;

// Left, top, width and height from millimetres into points.
[[nodiscard]] QRectF mm2pt(const QRectF& rect);
// "left top right bottom", each rounded to 6 decimals and written in its shortest form with ".0" for whole numbers.
[[nodiscard]] QString toPdflib(const QRectF& rect);

} // namespace RectExtension
