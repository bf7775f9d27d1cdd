/*
 * Holds one application-wide toolkit theme, starting with Morvelt light, and emits changed on
 * every set, even for an equal theme.
 */
#include "pkg_themes/qt/zv_active_theme.h"

#include "pkg_themes/themes/edition_themes.h"

ZVActiveTheme& ZVActiveTheme::instance()
{
    static ZVActiveTheme active;
    return active;
}

ZVActiveTheme::ZVActiveTheme()
    : m_theme(ThemeMorvelt::instance().light())
{ }

void ZVActiveTheme::setTheme(const ZVToolkitTheme& theme)
{
    m_theme = theme;
    Q_EMIT changed();
}
