#include "l10n/melvane_text.h"

#include <pkg_locale/l10n/locale_set_on.h>

#include <QHash>
#include <QPointer>
#include <QWidget>

QString MelvaneText::count(qint64 n, Counted what) const
{
    const CountWords words = countWords(what);
    return QString::number(n) + QString::fromUtf16(n == 1 ? words.singular : words.plural);
}

QString MelvaneText::fieldCount(qint64 n) const
{
    return count(n, Counted::field);
}
QString MelvaneText::dayCount(qint64 n) const
{
    return count(n, Counted::day);
}
QString MelvaneText::customerCount(qint64 n) const
{
    return count(n, Counted::customer);
}
QString MelvaneText::batchJobEntryCount(qint64 n) const
{
    return count(n, Counted::batchJobEntry);
}
QString MelvaneText::userSettingCount(qint64 n) const
{
    return count(n, Counted::userSetting);
}
QString MelvaneText::userGroupCount(qint64 n) const
{
    return count(n, Counted::userGroup);
}
QString MelvaneText::userCount(qint64 n) const
{
    return count(n, Counted::user);
}
QString MelvaneText::shopOrderCount(qint64 n) const
{
    return count(n, Counted::shopOrder);
}
QString MelvaneText::rowCount(qint64 n) const
{
    return count(n, Counted::row);
}
QString MelvaneText::metadataDefinitionCount(qint64 n) const
{
    return count(n, Counted::metadataDefinition);
}
QString MelvaneText::logEntryCount(qint64 n) const
{
    return count(n, Counted::logEntry);
}
QString MelvaneText::itemCount(qint64 n) const
{
    return count(n, Counted::item);
}
QString MelvaneText::importDefinitionCount(qint64 n) const
{
    return count(n, Counted::importDefinition);
}
QString MelvaneText::fileCount(qint64 n) const
{
    return count(n, Counted::file);
}
QString MelvaneText::folderCount(qint64 n) const
{
    return count(n, Counted::folder);
}

MelvaneText::CountWords MelvaneTextEn::countWords(Counted what) const
{
    switch (what) {
    case Counted::field:
        return { u" Field", u" Fields" };
    case Counted::day:
        return { u" Day", u" Days" };
    case Counted::customer:
        return { u" Customer", u" Customers" };
    case Counted::batchJobEntry:
        return { u" Batch job", u" Batch jobs" };
    case Counted::userSetting:
        return { u" User setting", u" User settings" };
    case Counted::userGroup:
        return { u" User-group", u" User-groups" };
    case Counted::user:
        return { u" User", u" Users" };
    case Counted::shopOrder:
        return { u" Shop order", u" Shop orders" };
    case Counted::row:
        return { u" Row", u" Rows" };
    case Counted::metadataDefinition:
        return { u" Metadata-definition", u" Metadata-definitions" };
    case Counted::logEntry:
        return { u" Log entry", u" Log entries" };
    case Counted::item:
        return { u" Item", u" Items" };
    case Counted::importDefinition:
        return { u" Import definition", u" Import definitions" };
    case Counted::file:
        return { u" File", u" Files" };
    case Counted::folder:
        return { u" Folder", u" Folders" };
    }
    return { u"", u"" };
}

MelvaneText::CountWords MelvaneTextNl::countWords(Counted what) const
{
    switch (what) {
    case Counted::field:
        return { u" Veld", u" Velden" };
    case Counted::day:
        return { u" Dag", u" Dagen" };
    case Counted::customer:
        return { u" Klant", u" Klanten" };
    case Counted::batchJobEntry:
        return { u" Batch opdracht", u" Batch opdrachten" };
    case Counted::userSetting:
        return { u" Gebruiker instelling", u" Gebruikers instellingen" };
    case Counted::userGroup:
        return { u" Gebruikersgroep", u" Gebruikersgroepen" };
    case Counted::user:
        return { u" Gebruiker", u" Gebruikers" };
    case Counted::shopOrder:
        return { u" Webwinkel order", u" Webwinkel orders" };
    case Counted::row:
        return { u" Rij", u" Rijen" };
    case Counted::metadataDefinition:
        return { u" Metadata-definitie", u" Metadata-definities" };
    case Counted::logEntry:
        return { u" Logboek vermelding", u" Logboek vermeldingen" };
    case Counted::item:
        return { u" Item", u" Items" };
    case Counted::importDefinition:
        return { u" Import definitie", u" Import definities" };
    case Counted::file:
        return { u" Bestand", u" Bestanden" };
    case Counted::folder:
        return { u" Map", u" Mappen" };
    }
    return { u"", u"" };
}

QString MelvaneTextEn::webSocketReconnectAttempt(qint64 attempt, qint64 seconds) const
{
    const QString start = QStringLiteral("Attempt #") + QString::number(attempt) + QStringLiteral(" to reconnect");
    if (seconds == 0)
        return start + QStringLiteral("...");
    return start + QStringLiteral(" in ") + QString::number(seconds)
        + (seconds == 1 ? QStringLiteral(" second...") : QStringLiteral(" seconds..."));
}

QString MelvaneTextNl::webSocketReconnectAttempt(qint64 attempt, qint64 seconds) const
{
    const QString start
        = QStringLiteral("Poging #") + QString::number(attempt) + QStringLiteral(" om de verbinding te herstellen");
    if (seconds == 0)
        return start + QStringLiteral("...");
    return start + QStringLiteral(" over ") + QString::number(seconds)
        + (seconds == 1 ? QStringLiteral(" seconde...") : QStringLiteral(" seconden..."));
}

const MelvaneText& appTextEN()
{
    static const MelvaneTextEn text;
    return text;
}

const MelvaneText& appTextNL()
{
    static const MelvaneTextNl text;
    return text;
}

const MelvaneText* findMelvaneText(const QString& localeName)
{
    // Only the language counts; withdrawn codes read as their successors.
    static const QHash<QString, QString> oldCodes { { QStringLiteral("in"), QStringLiteral("id") },
        { QStringLiteral("iw"), QStringLiteral("he") }, { QStringLiteral("ji"), QStringLiteral("yi") },
        { QStringLiteral("jw"), QStringLiteral("jv") }, { QStringLiteral("mo"), QStringLiteral("ro") } };
    QString language = localeName.section(u'_', 0, 0).section(u'-', 0, 0).toLower();
    language = oldCodes.value(language, language);
    if (language == QLatin1String("en"))
        return &appTextEN();
    if (language == QLatin1String("nl"))
        return &appTextNL();
    return nullptr;
}

const MelvaneText& lookupMelvaneText(const QString& localeName)
{
    if (const MelvaneText* found = findMelvaneText(localeName))
        return *found;
    throw UnsupportedLocaleError(
        QString(QStringLiteral("MelvaneText.delegate failed to load unsupported locale \"") + localeName + u'"')
            .toStdString());
}

const MelvaneText& lookupMelvaneText(const QLocale& locale)
{
    return lookupMelvaneText(locale.name());
}

std::function<QString()> MelvaneText::picked(const QWidget* widget, const QString& english, const QString& dutch)
{
    return [context = QPointer<const QWidget>(widget), english, dutch] {
        return context && of(context).isDutch() ? dutch : english;
    };
}

const MelvaneText& MelvaneText::of(const QWidget* widget)
{
    const QLocale locale = localeSetOn(widget);
    const MelvaneText* found = findMelvaneText(locale.name());
    return found ? *found : appTextEN();
}
