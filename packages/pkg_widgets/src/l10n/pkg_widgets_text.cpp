/*
 * Builds the messages of a number input in English and Dutch. A caller gets a catalogue through
 * of(), by locale or by widget, and the widget form first narrows the locale to one of the two
 * languages. The limits arrive as finished text, so formatting them is the caller's part.
 */
#include "pkg_widgets/l10n/pkg_widgets_text.h"

#include <pkg_locale/l10n/catalogue_of.h>
#include <pkg_locale/l10n/locale_set_on.h>

#include <QWidget>

const PkgWidgetsText& PkgWidgetsText::of(const QLocale& locale)
{
    return catalogueOf<PkgWidgetsText, PkgWidgetsTextEn, PkgWidgetsTextNl>(locale, "PkgWidgetsText");
}

const PkgWidgetsText& PkgWidgetsText::of(const QWidget* widget)
{
    const QLocale locale = localeSetOn(widget);
    // Any language but Dutch becomes English, so a French widget gets English texts. The territory
    // is dropped as well: Belgian Dutch is looked up as plain Dutch.
    return of(QLocale(locale.language() == QLocale::Dutch ? QLocale::Dutch : QLocale::English));
}

QString PkgWidgetsTextEn::invalidNumber(const QString& text) const
{
    // Joined with + and not filled in through arg(), so a %1 in the typed text is shown as it
    // stands.
    return u'\'' + text + QStringLiteral("' is not a valid number");
}

QString PkgWidgetsTextEn::tooSmall(const QString& min) const
{
    return QStringLiteral("Enter a number larger than ") + min;
}

QString PkgWidgetsTextEn::tooLarge(const QString& max) const
{
    return QStringLiteral("Enter a number smaller than ") + max;
}

// The lower limit comes first: 1 and 10 give "Enter a number between 1 and 10".
QString PkgWidgetsTextEn::outOfRange(const QString& min, const QString& max) const
{
    return QStringLiteral("Enter a number between ") + min + QStringLiteral(" and ") + max;
}

QString PkgWidgetsTextEn::emptyUnbounded() const
{
    return QStringLiteral("Enter a number");
}

QString PkgWidgetsTextEn::atMost(const QString& max) const
{
    return QStringLiteral("At most ") + max;
}

QString PkgWidgetsTextEn::atLeast(const QString& min) const
{
    return QStringLiteral("At least ") + min;
}

QString PkgWidgetsTextNl::invalidNumber(const QString& text) const
{
    return u'\'' + text + QStringLiteral("' is een ongeldige waarde");
}

QString PkgWidgetsTextNl::tooSmall(const QString& min) const
{
    return QStringLiteral("Voer een waarde in groter dan ") + min;
}

QString PkgWidgetsTextNl::tooLarge(const QString& max) const
{
    return QStringLiteral("Voer een waarde in kleiner dan ") + max;
}

QString PkgWidgetsTextNl::outOfRange(const QString& min, const QString& max) const
{
    return QStringLiteral("Voer een waarde in tussen ") + min + QStringLiteral(" en ") + max;
}

QString PkgWidgetsTextNl::emptyUnbounded() const
{
    return QStringLiteral("Voer een waarde in");
}

QString PkgWidgetsTextNl::atMost(const QString& max) const
{
    return QStringLiteral("Maximaal ") + max;
}

QString PkgWidgetsTextNl::atLeast(const QString& min) const
{
    return QStringLiteral("Minimaal ") + min;
}
