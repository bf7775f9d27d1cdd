/*
 * Does the unit, rounding and fitting arithmetic for sizes and offsets; results are returned as
 * new values and the arguments stay untouched.
 */
#include "pkg_core_vantle/extensions/geometry_extension.h"

#include "pkg_core/extensions/double_extension.h"
#include "pkg_core/vo/json_object_v2.h"

#include <cmath>

QSizeF SizeExtension::mm2pt(const QSizeF& size)
{
    return QSizeF(size.width() * kMillimetresToPoints, size.height() * kMillimetresToPoints);
}

QSizeF SizeExtension::toPrecision(const QSizeF& size)
{
    return QSizeF(DoubleExtension::toPrecision(size.width()), DoubleExtension::toPrecision(size.height()));
}

QPointF SizeExtension::centerOffset(const QSizeF& size)
{
    return QPointF(size.width() / 2, size.height() / 2);
}

// Delta is the total taken off each dimension, not per side: 100 x 50 less 10 gives 90 x 40.
QSizeF SizeExtension::deflate(const QSizeF& size, double delta)
{
    return QSizeF(size.width() - delta, size.height() - delta);
}

QSizeF SizeExtension::inflate(const QSizeF& size, double delta)
{
    return QSizeF(size.width() + delta, size.height() + delta);
}

bool SizeExtension::isNotEmpty(const QSizeF& size)
{
    return !(size.width() <= 0 || size.height() <= 0);
}

// Scales other, keeping its proportions, to fit inside size, or to cover it when larger is set:
// 100 x 50 with other 20 x 20 has ratios 5 and 2.5, giving 50 x 50 or 100 x 100.
QSizeF SizeExtension::toRatio(const QSizeF& size, const QSizeF& other, bool larger)
{
    const double r1 = size.width() / other.width();
    const double r2 = size.height() / other.height();
    double factor = larger ? std::max(r1, r2) : std::min(r1, r2);
    // A 0/0 ratio is NaN, and what std::min and std::max return then depends on argument order, so
    // NaN is set explicitly.
    if (std::isnan(r1) || std::isnan(r2))
        factor = std::nan("");
    return QSizeF(other.width() * factor, other.height() * factor);
}

QPointF OffsetExtension::mm2pt(const QPointF& offset)
{
    return offset * kMillimetresToPoints;
}

QPointF OffsetExtension::toPrecision(const QPointF& offset)
{
    return QPointF(DoubleExtension::toPrecision(offset.x()), DoubleExtension::toPrecision(offset.y()));
}
