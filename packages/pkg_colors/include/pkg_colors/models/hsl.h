#pragma once

#include <QString>

// Hue (degrees, 0 up to 360), saturation and lightness (0..1) with an alpha of 0..255.
struct HSL
{
    double hue = 0.0;
    double saturation = 0.0;
    double lightness = 0.0;
    int alpha = 255;

    [[nodiscard]] int compareTo(const HSL& other) const;
    [[nodiscard]] QString toValues() const;
    [[nodiscard]] QString toString() const;

    friend bool operator==(const HSL& a, const HSL& b)
    {
        return a.hue == b.hue && a.saturation == b.saturation && a.lightness == b.lightness && a.alpha == b.alpha;
    }
};
