/*
 * Orders HSL colors and writes them as text. The first part that differs decides, and compareReals
 * puts -0.0 before 0.0 and NaN last.
 */
#include "pkg_colors/models/hsl.h"

#include "pkg_colors/models/color_conversions.h"
#include "pkg_core/vo/json_object_v2.h"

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
    // Alpha is not written, so colors that differ in it alone give the same text.
    return JsonObjectV2::realToText(hue) + QLatin1String(", ") + JsonObjectV2::realToText(saturation)
        + QLatin1String(", ") + JsonObjectV2::realToText(lightness);
}

QString HSL::toString() const
{
    return QLatin1String("HSL(") + toValues() + QLatin1Char(')');
}
