#pragma once

#include "pkg_core/extensions/rect_extension.h"

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

// Canvas and imposition geometry is in millimetres, PDF output in points (72 / 25.4 points per millimetre).
// The conversions of rectangles are pkg_core's RectExtension.
inline constexpr double kMillimetresToPoints = RectExtension::pointsPerMillimetre;

namespace SizeExtension {

[[nodiscard]] QSizeF mm2pt(const QSizeF& size);
// each side rounded to 6 decimals
[[nodiscard]] QSizeF toPrecision(const QSizeF& size);
[[nodiscard]] QPointF centerOffset(const QSizeF& size);
[[nodiscard]] QSizeF deflate(const QSizeF& size, double delta);
[[nodiscard]] QSizeF inflate(const QSizeF& size, double delta);
// false when a side is 0 or less; a NaN side counts as not empty
[[nodiscard]] bool isNotEmpty(const QSizeF& size);
// other scaled to fit inside size (larger false) or to cover it (larger true).
[[nodiscard]] QSizeF toRatio(const QSizeF& size, const QSizeF& other, bool larger);

} // namespace SizeExtension

// Offsets are the toolkit's QPointF used as a displacement (dx, dy).
namespace OffsetExtension {

[[nodiscard]] QPointF mm2pt(const QPointF& offset);
[[nodiscard]] QPointF toPrecision(const QPointF& offset);

} // namespace OffsetExtension
