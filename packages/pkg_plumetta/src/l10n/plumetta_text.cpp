/*
 * Picks the text set for a widget from the locale set on it. Only the language counts, so any
 * regional form of Dutch gets the Dutch texts.
 */
#include "pkg_plumetta/l10n/plumetta_text.h"

#include <pkg_locale/l10n/locale_set_on.h>

#include <QWidget>

namespace l10n {

bool isSupportedPlumettaLocale(const QLocale& locale)
{
    // QLocale reads withdrawn codes ("iw", "in", ...) as their current languages already.
    return locale.language() == QLocale::English || locale.language() == QLocale::Dutch;
}

// Throws for other languages, so PlumettaText::of checks the locale first and falls back to
// English. The static instances keep the returned references valid.
const PlumettaText& lookupPlumettaText(const QLocale& locale)
{
    static const PlumettaTextEn english;
    static const PlumettaTextNl dutch;
    if (locale.language() == QLocale::English)
        return english;
    if (locale.language() == QLocale::Dutch)
        return dutch;
    throw UnsupportedPlumettaLocale("PlumettaText: unsupported locale \"" + locale.name().toStdString() + "\"");
}

const PlumettaText& PlumettaText::of(const QWidget* widget)
{
    const QLocale locale = localeSetOn(widget);
    return lookupPlumettaText(isSupportedPlumettaLocale(locale) ? locale : QLocale(QLocale::English));
}

} // namespace l10n
