#pragma once

#include "pkg_colors/models/rgb.h"

#include <QColor>
#include <QString>

// Hex texts, 32-bit values, lighter, darker, grey and contrast colors of the toolkit's color. Component values are
// read as 8-bit (round(x * 255), low 8 bits). The transparent color is the one whose four components are all 0.
namespace ColorExtension {

// "transparent", or red, green and blue as six upper-case hex digits without "#".
[[nodiscard]] QString toHtmlHex(const QColor& color);
// "transparent", or alpha, red, green and blue as eight upper-case hex digits.
[[nodiscard]] QString toHex(const QColor& color);
// "transparent", "#0" and "0" give the transparent color; six digits (with or without "#") an opaque color; eight
// digits keep their alpha. Throws std::invalid_argument for text that does not read as hexadecimal.
[[nodiscard]] QColor fromHex(const QString& text);
// alpha << 24 | red << 16 | green << 8 | blue
[[nodiscard]] quint32 valueInt8(const QColor& color);
[[nodiscard]] RGB toRGB(const QColor& color);
// The amount (0..255) is scaled to round(amount / 255 * 100) before the color library moves the lightness by it
// on its own 0..255 scale, so 255 moves it by 100/255. The color's alpha is kept.
[[nodiscard]] QColor lighten(const QColor& color, int amount);
[[nodiscard]] QColor darken(const QColor& color, int amount);
[[nodiscard]] QColor monochrome(const QColor& color);
[[nodiscard]] QColor mostContrastingBlackOrWhite(const QColor& color);
// "cmyk(c,m,y,k)" for PDF option lists, such as cmyk(0.8824,0.4353,0.0,0.0); "cmyk(0,0,0,0)" when transparent.
[[nodiscard]] QString toCmyk(const QColor& color);
// The color, or the fallback where the color was never set.
[[nodiscard]] inline QColor orElse(const QColor& color, const QColor& fallback)
{
    return color.isValid() ? color : fallback;
}

} // namespace ColorExtension

namespace RgbExtension {

// alpha from the low 8 bits of the RGB's alpha, channels read clamped.
[[nodiscard]] QColor toColor(const RGB& color);

} // namespace RgbExtension
