#include "theme_colors.h"

#include <pkg_colors/models/color_conversions.h>
#include <pkg_colors/models/rgb.h>

#include <cmath>

namespace ThemeColors {
namespace {

RGB toRgb(const QColor& color)
{
    return RGB(color.red(), color.green(), color.blue());
}

QColor toColor(const RGB& rgb, int alpha)
{
    return QColor(rgb.red(), rgb.green(), rgb.blue(), alpha);
}

// The colour library reads its amount as lightness / 255; the themes give theirs as a share of 255 first.
int percent(int amount)
{
    return int(std::lround(amount * 100.0 / 255.0));
}

} // namespace

QColor contrast(const QColor& color)
{
    return toColor(toRgb(color).mostContrastingBlackOrWhite(), 255);
}

QColor mono(const QColor& color)
{
    return toColor(toRgb(color).monochrome(), color.alpha());
}

QColor darken(const QColor& color, int amount)
{
    return toColor(::darken(toRgb(color), percent(amount)), color.alpha());
}

QColor lighten(const QColor& color, int amount)
{
    return toColor(::lighten(toRgb(color), percent(amount)), color.alpha());
}

QColor withAlpha(const QColor& color, int alpha)
{
    QColor result = color;
    result.setAlpha(alpha);
    return result;
}

} // namespace ThemeColors
