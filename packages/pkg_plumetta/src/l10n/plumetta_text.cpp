#include "pkg_plumetta/l10n/plumetta_text.h"

#include <QWidget>

namespace l10n {

bool isSupportedPlumettaLocale(const QLocale& locale)
{
    // QLocale reads withdrawn codes ("iw", "in", ...) as their current languages already.
    return locale.language() == QLocale::English || locale.language() == QLocale::Dutch;
}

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
    QLocale locale;
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        if (w->testAttribute(Qt::WA_SetLocale)) {
            locale = w->locale();
            break;
        }
    }
    return lookupPlumettaText(isSupportedPlumettaLocale(locale) ? locale : QLocale(QLocale::English));
}

} // namespace l10n
