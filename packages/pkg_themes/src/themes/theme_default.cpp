#include "pkg_themes/themes/theme_default.h"

const ThemeDefault& ThemeDefault::instance()
{
    static const ThemeDefault theme;
    return theme;
}

// Both variants carry the scheme generated for light brightness, as the toolkit's seed scheme is made; the dark
// one's surfaces come from that scheme too, so its ink reads on them.
ThemeDefault::ThemeDefault()
    : m_light(ZVToolkitTheme::fromScheme(ZVColorScheme::fromSeed(seed(), false), false))
    , m_dark(ZVToolkitTheme::fromScheme(ZVColorScheme::fromSeed(seed(), false), true))
{
}
