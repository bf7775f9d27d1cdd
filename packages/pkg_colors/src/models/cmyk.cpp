/*
 * Compares CMYK colors and writes them as text. Equality rounds the components while ordering
 * takes them as they are, so 0.1234564 and 0.1234561 are equal by == but not by compareTo.
 */
#include "pkg_colors/models/cmyk.h"

#include "pkg_colors/models/color_conversions.h"
#include "pkg_core/vo/json_object_v2.h"

#include <cmath>

namespace {

bool sameComponent(const CmykComponent& a, const CmykComponent& b)
{
    // Rounds to six decimals, so 0.1234564 becomes 0.123456. An integral 1 equals a real 1.0, as
    // the kind itself is not compared.
    auto rounded = [](const CmykComponent& c) { return c.integral ? c.value : std::round(c.value * 1e6) / 1e6; };
    return rounded(a) == rounded(b);
}

} // namespace

QString CmykComponent::toString() const
{
    // The kind shows in the text: an integral 1 is written "1", a real one "1.0".
    return integral ? QString::number(qint64(value)) : JsonObjectV2::realToText(value);
}

int CMYK::compareTo(const CMYK& other) const
{
    if (const int c = compareReals(cyan.value, other.cyan.value))
        return c;
    if (const int c = compareReals(magenta.value, other.magenta.value))
        return c;
    if (const int c = compareReals(yellow.value, other.yellow.value))
        return c;
    if (const int c = compareReals(black.value, other.black.value))
        return c;
    // Alpha decides only when the four components tie.
    return alpha < other.alpha ? -1 : (alpha > other.alpha ? 1 : 0);
}

QString CMYK::toValues() const
{
    return cyan.toString() + QLatin1String(", ") + magenta.toString() + QLatin1String(", ") + yellow.toString()
        + QLatin1String(", ") + black.toString();
}

QString CMYK::toString() const
{
    return QLatin1String("CMYK(") + toValues() + QLatin1Char(')');
}

bool operator==(const CMYK& a, const CMYK& b)
{
    return sameComponent(a.cyan, b.cyan) && sameComponent(a.magenta, b.magenta) && sameComponent(a.yellow, b.yellow)
        && sameComponent(a.black, b.black) && a.alpha == b.alpha;
}
