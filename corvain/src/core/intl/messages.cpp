/*
 * Builds the user messages in Dutch or English and remembers which locale names were registered.
 * The functions for single messages prepare one argument and go through message, which picks the
 * language from the locale name and leaves the wording to one switch. The set of registered names
 * has no part in this: it only answers isMessagesLocaleRegistered, and texts come out for
 * unregistered locales too.
 */
#include "core/intl/messages.h"

#include "core/enums/enum_names.h"

#include <QDebug>
#include <QSet>

namespace {

QSet<QString>& registeredLocales()
{
    // Built on the first call, so it exists whenever a caller reaches it, even during static
    // initialisation.
    static QSet<QString> locales;
    return locales;
}

bool isDutchLocale(const QString& localeName)
{
    // The names must match exactly: "nl_BE" and "nl-NL" get the English texts.
    return localeName == QLatin1String("nl") || localeName == QLatin1String("NL")
        || localeName == QLatin1String("nl_NL");
}

// The two arguments of the firewall text travel as one, the error and the address separated by a line feed.
QString text(Messages key, const QString& argument, bool dutch)
{
    switch (key) {
    case Messages::applicationNotFound:
        return dutch ? QStringLiteral("Applicatie '") + argument + QStringLiteral("' niet gevonden")
                     : QStringLiteral("Application '") + argument + QStringLiteral("' not found");
    case Messages::beforeUnloadMessage:
        return (dutch ? QStringLiteral("Beste ") : QStringLiteral("Dear ")) + argument;
    case Messages::firewallBlockedText: {
        // The first line is the error and everything after it the address, so the error has to be
        // a single line: "E\nF" joined with "A" would show "E" as the error and "F\nA" as the
        // address.
        const QString error = argument.section(u'\n', 0, 0);
        const QString address = argument.section(u'\n', 1);
        if (dutch)
            return QStringLiteral("Foutmelding: '") + error + QStringLiteral("'.\n\n") + address
                + QStringLiteral("\n\nWees er zeker van dat de verbinding naar het opgegeven adres niet is "
                                 "geblokkeerd \ndoor uw firewall software. Vraag uw systeembeheerder dit probleem "
                                 "op te lossen.\n\nVoor nu gebruikt dit programma een minder efficiente manier voor "
                                 "zijn data-verbinding,\nprobeer het inloggen opnieuw...");
        return QStringLiteral("Error: '") + error + QStringLiteral("'.\n\n") + address
            + QStringLiteral("\n\nPlease make sure that the connection to the given address is not blocked by any "
                             "firewall.\n\nAsk your system administrator to resolve this problem.\n\nFor now the "
                             "program uses a less efficient method for it's data connection, please try again...");
    }
    }
    // Each case returns, so only a value outside the enumerators gets here.
    return {};
}

} // namespace

QString messagesName(Messages key)
{
    return enumName(key);
}

void initializeMessages(const QString& localeName)
{
    registeredLocales().insert(localeName);
}

bool isMessagesLocaleRegistered(const QString& localeName)
{
    // Compares the exact name: registering "nl" leaves "nl_NL" unregistered, although both read
    // the Dutch texts.
    return registeredLocales().contains(localeName);
}

QString message(Messages key, const QString& argument, const QString& localeName)
{
    return text(key, argument, isDutchLocale(localeName));
}

QString applicationNotFound(const QString& name, const QString& localeName)
{
    return message(Messages::applicationNotFound, name, localeName);
}

QString beforeUnloadMessage(const QString& name, const QString& localeName)
{
    return message(Messages::beforeUnloadMessage, name, localeName);
}

QString firewallBlockedText(const QString& error, const QString& socketUrl, const QString& localeName)
{
    // Cuts off the query: "host/s?id=1" is shown as "host/s", and "a?b?c" as "a?b". Without a "?"
    // the index is -1 and the whole URL is shown.
    const qsizetype question = socketUrl.lastIndexOf(u'?');
    const QString address = question < 0 ? socketUrl : socketUrl.left(question);
    return message(Messages::firewallBlockedText, error + u'\n' + address, localeName);
}

QString catalogueTranslation(const QString& key, const QString& localeName)
{
    if (key.isEmpty())
        return {};
    // Every catalogue text takes an argument, so a lookup by name alone always ends here.
    qDebug().noquote() << "translate Cannot find a translation for" << key + u',' << localeName;
    return u'?' + key + u'?';
}
