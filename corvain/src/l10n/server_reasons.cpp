#include "l10n/server_reasons.h"

#include <QList>
#include <QRegularExpression>

namespace {

// One reason the server gives, with its Dutch text; %1 stands for what the pattern's first group caught.
struct KnownReason
{
    QRegularExpression pattern;
    QString dutch;
};

const QList<KnownReason>& knownReasons()
{
    static const QList<KnownReason> reasons {
        { QRegularExpression(QStringLiteral("^Locked by another session$")),
            QStringLiteral("Vergrendeld door een andere sessie") },
        { QRegularExpression(QStringLiteral("^Locked by (.+)$")), QStringLiteral("Vergrendeld door %1") },
        { QRegularExpression(QStringLiteral("^The record \\S+ was changed meanwhile$")),
            QStringLiteral(
                "Het record is intussen door iemand anders gewijzigd: open het opnieuw om de wijzigingen te zien") },
        { QRegularExpression(QStringLiteral("Cannot index record.*found duplicated key.*previously assigned to the "
                                            "record"),
              QRegularExpression::DotMatchesEverythingOption),
            QStringLiteral("Een record met dezelfde naam bestaat al") },
        { QRegularExpression(QStringLiteral("^A folder (.+) exists already$")),
            QStringLiteral("Er bestaat al een map %1") },
        { QRegularExpression(QStringLiteral("^The folder already holds (.+)$")), QStringLiteral("De map bevat al %1") },
        { QRegularExpression(QStringLiteral("^The folder is not empty$")), QStringLiteral("De map is niet leeg") },
        { QRegularExpression(QStringLiteral("^A folder cannot move below itself$")),
            QStringLiteral("Een map kan niet in zichzelf worden verplaatst") },
        { QRegularExpression(QStringLiteral("^Image not found: (.+)$")),
            QStringLiteral("Afbeelding niet gevonden: %1") },
        { QRegularExpression(QStringLiteral("^Image (.+) cannot be read$")),
            QStringLiteral("Afbeelding %1 kan niet worden gelezen") },
        { QRegularExpression(QStringLiteral("^Font not found: (.+)$")),
            QStringLiteral("Lettertype niet gevonden: %1") },
        { QRegularExpression(QStringLiteral("^PDF (.+) cannot be read$")),
            QStringLiteral("PDF %1 kan niet worden gelezen") },
        { QRegularExpression(
              QStringLiteral("^Too many columns for xls: (\\d+); choose another format or the selected fields only$")),
            QStringLiteral("Te veel kolommen voor xls: %1; kies een ander formaat of alleen de geselecteerde velden") },
        { QRegularExpression(QStringLiteral("^The user has an open cart already$")),
            QStringLiteral("De gebruiker heeft al een open winkelwagen") },
        { QRegularExpression(QStringLiteral("^The cart has a line for that record already$")),
            QStringLiteral("De winkelwagen heeft al een regel voor dit record") },
        { QRegularExpression(QStringLiteral("^An order line needs a count of at least 1$")),
            QStringLiteral("Een orderregel heeft een aantal van minstens 1 nodig") },
        { QRegularExpression(QStringLiteral("^The workflow job ran already$")),
            QStringLiteral("De workflowtaak is al uitgevoerd") },
        { QRegularExpression(QStringLiteral("^No record \\S+$")), QStringLiteral("Het record bestaat niet meer") },
        { QRegularExpression(QStringLiteral("^No folder \\S+$")), QStringLiteral("De map bestaat niet meer") },
        { QRegularExpression(QStringLiteral("^No file \\S+$")), QStringLiteral("Het bestand bestaat niet meer") },
    };
    return reasons;
}

std::optional<QString> knownDutch(const QString& text)
{
    for (const KnownReason& reason : knownReasons()) {
        const QRegularExpressionMatch match = reason.pattern.match(text);
        if (match.hasMatch())
            return reason.pattern.captureCount() > 0 ? reason.dutch.arg(match.captured(1)) : reason.dutch;
    }
    return std::nullopt;
}

// What the user is told of a status whose reason is not known here.
QString dutchOfStatus(const QString& status)
{
    if (status == QLatin1String("denied"))
        return QStringLiteral("U hebt hiervoor niet de rechten.");
    if (status == QLatin1String("locked"))
        return QStringLiteral("Dit is vergrendeld door een ander.");
    if (status == QLatin1String("unavailable"))
        return QStringLiteral("Dit bestaat niet (meer) op de server.");
    return QStringLiteral("De server kon dit niet uitvoeren.");
}

} // namespace

QString ServerReason::withDetails() const
{
    return serverText ? message + QStringLiteral("\n\n") + *serverText : message;
}

ServerReason serverReason(const QString& status, const QString& text, bool dutch)
{
    // The server's own prefix of an exception says nothing to the user.
    static const QRegularExpression exceptionPrefix(
        QStringLiteral("^(\\s*java\\.lang\\.(Exception|AssertionError):)+"));
    const QString bare = QString(text).remove(exceptionPrefix).trimmed();
    if (!dutch || bare.isEmpty())
        return { text, std::nullopt };
    // A refusal of rights names what only others may do: that stays beside the general words.
    if (status != QLatin1String("denied")) {
        if (std::optional<QString> known = knownDutch(bare))
            return { *known, std::nullopt };
    }
    return { dutchOfStatus(status), bare };
}
