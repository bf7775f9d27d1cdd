/*
 * Maps theme values to their names and theme objects, and customer names back to theme values. The
 * name returned by name() is also the key for the customer lookup, so renaming a theme there
 * changes which customers get it.
 */
#include "pkg_themes/model/zv_theme.h"

#include "pkg_themes/themes/edition_themes.h"
#include "pkg_themes/themes/theme_default.h"

namespace ZVThemeHelper {

QString name(ZVTheme theme)
{
    switch (theme) {
    case ZVTheme::Default:
        return QStringLiteral("Default");
    case ZVTheme::Torvin:
        return QStringLiteral("Torvin");
    case ZVTheme::KT:
        return QStringLiteral("KT");
    case ZVTheme::Vissel:
        return QStringLiteral("Vissel");
    case ZVTheme::Morvelt:
        return QStringLiteral("Morvelt");
    case ZVTheme::Pellmark:
        return QStringLiteral("Pellmark");
    case ZVTheme::Grennel:
        return QStringLiteral("Grennel");
    case ZVTheme::Drumm:
        return QStringLiteral("Drumm");
    }
    // Reached for a value outside the listed cases; the result is a null string, and toString then
    // yields just its prefix.
    return {};
}

QString toString(ZVTheme theme)
{
    return QStringLiteral("ZVTheme.") + name(theme);
}

ZVTheme forCustomer(const QString& customerName)
{
    // Case is ignored but spaces are not: "kt" finds KT, while "KT " falls through to Default, as
    // does a name that matches nothing.
    const QString wanted = customerName.toLower();
    for (const ZVTheme theme : values) {
        if (name(theme).toLower() == wanted)
            return theme;
    }
    return ZVTheme::Default;
}

const ITheme& themeOf(ZVTheme theme)
{
    switch (theme) {
    case ZVTheme::Default:
        return ThemeDefault::instance();
    case ZVTheme::Torvin:
        return ThemeTorvin::instance();
    case ZVTheme::KT:
        return ThemeKT::instance();
    case ZVTheme::Vissel:
        return ThemeVissel::instance();
    case ZVTheme::Morvelt:
        return ThemeMorvelt::instance();
    case ZVTheme::Pellmark:
        return ThemePellmark::instance();
    case ZVTheme::Grennel:
        return ThemeGrennel::instance();
    case ZVTheme::Drumm:
        return ThemeDrumm::instance();
    }
    return ThemeDefault::instance();
}

} // namespace ZVThemeHelper
