/*
 * Adjusts a colour until it stands out enough from a background. Contrast is a ratio of relative
 * luminances; when it is too low, hue and chroma are held while the tone moves away from the
 * background until the ratio is met.
 */
#include "pkg_themes/theme/readable_color.h"

#include "pkg_themes/hct/hct.h"
#include "pkg_themes/hct/tonal_palette.h"

#include <algorithm>
#include <cmath>

namespace ReadableColor {

namespace {

double relativeLuminance(const QColor& color)
{
    const auto channel = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(color.redF()) + 0.7152 * channel(color.greenF()) + 0.0722 * channel(color.blueF());
}

} // namespace

double contrast(const QColor& a, const QColor& b)
{
    // The list form of minmax returns values; the two-argument one, references to these temporaries.
    const auto [dark, light] = std::minmax({ relativeLuminance(a), relativeLuminance(b) });
    // Runs from 1 for equal luminances to 21 for black on white, 1.05 / 0.05; the offset keeps the
    // divisor above zero.
    return (light + 0.05) / (dark + 0.05);
}

QColor on(const QColor& color, const QColor& background, double minimum)
{
    if (contrast(color, background) >= minimum)
        return color;
    const Hct hct = Hct::fromRgb(color.rgb());
    const TonalPalette palette(hct.hue(), hct.chroma());
    // Darker on a light background, lighter on a dark one.
    const bool darker = relativeLuminance(background) >= relativeLuminance(color);
    const double step = darker ? -1.0 : 1.0;
    for (double tone = std::round(hct.tone()) + step; tone >= 0.0 && tone <= 100.0; tone += step) {
        const QColor candidate = QColor::fromRgb(palette.tone(tone));
        if (contrast(candidate, background) >= minimum)
            return candidate;
    }
    // No tone reached the minimum: the end of the scale is returned whatever its contrast.
    return darker ? QColor(Qt::black) : QColor(Qt::white);
}

} // namespace ReadableColor
