#include "theme_colors.h"

#include <algorithm>
#include <cmath>

namespace ThemeColors {
namespace {

int luma(const QColor& color)
{
    return int(0.299 * color.red() + 0.587 * color.green() + 0.114 * color.blue());
}

// HSL lightness shifted by delta (0..1 scale) and clamped, each channel rounded back to the nearest whole number.
QColor shiftLightness(const QColor& color, double delta)
{
    const double r = color.red() / 255.0;
    const double g = color.green() / 255.0;
    const double b = color.blue() / 255.0;
    const double max = std::max({ r, g, b });
    const double min = std::min({ r, g, b });
    const double d = max - min;
    double h = 0;
    double s = 0;
    double l = (max + min) / 2;
    if (d > 0) {
        s = d / (1 - std::abs(2 * l - 1));
        if (max == r)
            h = 60 * std::fmod((g - b) / d + 6, 6.0);
        else if (max == g)
            h = 60 * ((b - r) / d + 2);
        else
            h = 60 * ((r - g) / d + 4);
    }
    l = std::clamp(l + delta, 0.0, 1.0);
    const double c = (1 - std::abs(2 * l - 1)) * s;
    const double hp = h / 60;
    const double x = c * (1 - std::abs(std::fmod(hp, 2.0) - 1));
    double r1 = 0, g1 = 0, b1 = 0;
    if (hp < 1)
        r1 = c, g1 = x;
    else if (hp < 2)
        r1 = x, g1 = c;
    else if (hp < 3)
        g1 = c, b1 = x;
    else if (hp < 4)
        g1 = x, b1 = c;
    else if (hp < 5)
        r1 = x, b1 = c;
    else
        r1 = c, b1 = x;
    const double m = l - c / 2;
    const auto channel = [m](double v) { return std::clamp(int(std::lround((v + m) * 255)), 0, 255); };
    return QColor(channel(r1), channel(g1), channel(b1), color.alpha());
}

int percent(int amount)
{
    return int(std::lround(amount * 100.0 / 255.0));
}

} // namespace

QColor contrast(const QColor& color)
{
    return luma(color) < 161 ? QColor(255, 255, 255) : QColor(0, 0, 0);
}

QColor mono(const QColor& color)
{
    const int grey = luma(color);
    return QColor(grey, grey, grey, color.alpha());
}

QColor darken(const QColor& color, int amount)
{
    return shiftLightness(color, -percent(amount) / 255.0);
}

QColor lighten(const QColor& color, int amount)
{
    return shiftLightness(color, percent(amount) / 255.0);
}

QColor withAlpha(const QColor& color, int alpha)
{
    QColor result = color;
    result.setAlpha(alpha);
    return result;
}

} // namespace ThemeColors
