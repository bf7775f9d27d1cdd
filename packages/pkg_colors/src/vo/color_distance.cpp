#include "pkg_colors/vo/color_distance.h"

#include "pkg_colors/models/color_conversions.h"

QString ColorDistance::toString() const
{
    return realText(distance) + QLatin1String(",  ") + QString::number(index) + QLatin1String(", ") + hex;
}
