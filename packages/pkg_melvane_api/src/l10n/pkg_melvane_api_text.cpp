#include "pkg_melvane_api/l10n/pkg_melvane_api_text.h"

#include "pkg_core/exceptions/message_exception.h"

namespace {

QString languageOf(const QLocale& locale)
{
    return locale.name().section(QLatin1Char('_'), 0, 0);
}

} // namespace

QString PkgMelvaneApiTextEn::firewallBlockedText(const QString& address) const
{
    return QStringLiteral("Error: '") + address
        + QStringLiteral("'.\n\nPlease make sure that the connection to the given address is not blocked by any "
                         "firewall.\n\nAsk your system administrator to resolve this problem.\n\nFor now the program "
                         "uses a less efficient method for it's data connection, please try again...");
}

QString PkgMelvaneApiTextNl::firewallBlockedText(const QString& address) const
{
    return QStringLiteral("Foutmelding: '") + address
        + QStringLiteral("'.\n\nWees er zeker van dat de verbinding naar het opgegeven adres niet is geblokkeerd\n"
                         "door uw firewall software. Vraag uw systeembeheerder dit probleem op te lossen.\n\n"
                         "Voor nu gebruikt dit programma een minder efficiente manier voor zijn data-verbinding,\n"
                         "probeer het inloggen opnieuw...");
}

// The server answers 403 to a session it no longer knows as well as to a user without the right.
QString PkgMelvaneApiTextEn::uploadRefusedText(int statusCode) const
{
    if (statusCode == 403)
        return QStringLiteral("you have no permission to upload here, or your session has ended");
    return QStringLiteral("the server refused the upload (status %1)").arg(statusCode);
}

QString PkgMelvaneApiTextEn::uploadConnectionClosedText() const
{
    return QStringLiteral("the connection to the server was closed");
}

QString PkgMelvaneApiTextEn::uploadServerUnreachableText() const
{
    return QStringLiteral("the server cannot be reached");
}

QString PkgMelvaneApiTextNl::uploadRefusedText(int statusCode) const
{
    if (statusCode == 403)
        return QStringLiteral("u heeft geen rechten om hier te uploaden, of uw sessie is beëindigd");
    return QStringLiteral("de server heeft de upload geweigerd (status %1)").arg(statusCode);
}

QString PkgMelvaneApiTextNl::uploadConnectionClosedText() const
{
    return QStringLiteral("de verbinding met de server is verbroken");
}

QString PkgMelvaneApiTextNl::uploadServerUnreachableText() const
{
    return QStringLiteral("de server is niet bereikbaar");
}

std::unique_ptr<PkgMelvaneApiText> lookupPkgMelvaneApiText(const QLocale& locale)
{
    const QString language = languageOf(locale);
    if (language == QLatin1String("en"))
        return std::make_unique<PkgMelvaneApiTextEn>();
    if (language == QLatin1String("nl"))
        return std::make_unique<PkgMelvaneApiTextNl>();
    throw MessageException(
        QStringLiteral("PkgMelvaneApiText.delegate failed to load unsupported locale \"%1\".").arg(locale.name()));
}

bool PkgMelvaneApiTextDelegate::isSupported(const QLocale& locale)
{
    const QString language = languageOf(locale);
    return language == QLatin1String("en") || language == QLatin1String("nl");
}

std::unique_ptr<PkgMelvaneApiText> PkgMelvaneApiTextDelegate::load(const QLocale& locale)
{
    return lookupPkgMelvaneApiText(locale);
}
