#include "pkg_locale/l10n/pkg_locale_text.h"

#include <stdexcept>

const PkgLocaleText& PkgLocaleText::of(const QLocale& locale)
{
    static const PkgLocaleTextEn english;
    static const PkgLocaleTextNl dutch;
    switch (locale.language()) {
    case QLocale::English:
        return english;
    case QLocale::Dutch:
        return dutch;
    default:
        throw std::invalid_argument("PkgLocaleText.of() called for unsupported locale \"" + locale.name().toStdString()
            + "\": only en and nl are offered");
    }
}
