#include "pkg_colors/models/hsl.h"

#include "pkg_colors/models/color_conversions.h"

int HSL::compareTo(const HSL& other) const
{
    if (const int c = compareReals(hue, other.hue))
        return c;
    if (const int c = compareReals(saturation, other.saturation))
        return c;
    if (const int c = compareReals(lightness, other.lightness))
        return c;
    return alpha < other.alpha ? -1 : (alpha > other.alpha ? 1 : 0);
}

QString HSL::toValues() const
{
    return realText(hue) + QLatin1String(", ") + realText(saturation) + QLatin1String(", ") + realText(lightness);
}

QString HSL::toString() const
{
    return QLatin1String("HSL(") + toValues() + QLatin1Char(')');
}
