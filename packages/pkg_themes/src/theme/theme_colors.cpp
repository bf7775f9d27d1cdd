/*
 * Thin forwarding layer over the toolkit's colour extension, apart from the alpha change, which
 * works on a copy.
 */
#include "theme_colors.h"

#include <pkg_core_vantle/extensions/color_extension.h>

namespace ThemeColors {

QColor contrast(const QColor& color)
{
    // Rebuilt from its three channels, so the alpha of the input cannot affect the choice.
    return ColorExtension::mostContrastingBlackOrWhite(QColor(color.red(), color.green(), color.blue()));
}

QColor mono(const QColor& color)
{
    return ColorExtension::monochrome(color);
}

QColor darken(const QColor& color, int amount)
{
    return ColorExtension::darken(color, amount);
}

QColor lighten(const QColor& color, int amount)
{
    return ColorExtension::lighten(color, amount);
}

QColor withAlpha(const QColor& color, int alpha)
{
    QColor result = color;
    result.setAlpha(alpha);
    return result;
}

} // namespace ThemeColors
