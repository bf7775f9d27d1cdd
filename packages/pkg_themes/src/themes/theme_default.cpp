#include "pkg_themes/themes/theme_default.h"

const ThemeDefault& ThemeDefault::instance()
{
    static const ThemeDefault theme;
    return theme;
}

ThemeDefault::ThemeDefault()
    : m_light(ZVToolkitTheme::base(false))
    , m_dark(ZVToolkitTheme::base(true))
{
    // Both variants carry the scheme generated for light brightness, as the toolkit's seed scheme is made.
    const ZVColorScheme scheme = ZVColorScheme::fromSeed(seed(), false);
    m_light.colorScheme = scheme;
    m_dark.colorScheme = scheme;
}
