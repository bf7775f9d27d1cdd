/*
 * Holds the selected theme and looks up its light or dark variant on each call, notifying
 * listeners when the selection really changes.
 */
#include "pkg_themes/model/zv_theme_model.h"

#include "pkg_themes/theme/i_theme.h"

ZVThemeModel::ZVThemeModel(QObject* parent)
    : ZVChangeNotifier(parent)
{ }

void ZVThemeModel::setTheme(ZVTheme theme)
{
    if (theme == m_theme)
        return;
    m_theme = theme;
    notifyListeners();
}

const ZVToolkitTheme& ZVThemeModel::light() const
{
    return ZVThemeHelper::themeOf(m_theme).light();
}

const ZVToolkitTheme& ZVThemeModel::dark() const
{
    return ZVThemeHelper::themeOf(m_theme).dark();
}
