/*
 * Converts a locale code into a QLocale: "nl_NL" becomes Dutch in the Netherlands.
 */
#include "pkg_locale/model/zv_locale_info.h"

#include <pkg_core/extensions/string_extension.h>

QLocale ZVLocaleInfo::toLocale() const
{
    const QString language = StringExtension::beforeFirst(m_code, QStringLiteral("_"));
    // Taking the last part skips a script in the middle: "zh_Hans_CN" gives "CN".
    const QString country = StringExtension::afterLast(m_code, QStringLiteral("_"));
    return QLocale(QLocale::codeToLanguage(language), QLocale::codeToTerritory(country));
}
