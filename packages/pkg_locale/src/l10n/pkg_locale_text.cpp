/*
 * Chooses the text catalogue through the shared template, passing the class name for its error
 * message.
 */
#include "pkg_locale/l10n/pkg_locale_text.h"

#include <pkg_locale/l10n/catalogue_of.h>

const PkgLocaleText& PkgLocaleText::of(const QLocale& locale)
{
    return catalogueOf<PkgLocaleText, PkgLocaleTextEn, PkgLocaleTextNl>(locale, "PkgLocaleText");
}
