#pragma once

#include <QLocale>
#include <QString>

#include <functional>

class QWidget;

// The texts of the application's screens in one language. Screens test isDutch() for texts that are not members.
class MelvaneText
{
public:
    virtual ~MelvaneText() = default;

    // "en" or "nl".
    [[nodiscard]] const QString& localeName() const { return m_localeName; }
    [[nodiscard]] bool isDutch() const { return m_localeName == QLatin1String("nl"); }

    // The text set of a widget's context: the locale set on it or its nearest ancestor that has one, else the
    // program's default locale; English for a language without texts.
    [[nodiscard]] static const MelvaneText& of(const QWidget* widget);
    // A text read in the widget's language each time it is asked for, so that it follows a change of language;
    // English once the widget is gone.
    [[nodiscard]] static std::function<QString()> picked(
        const QWidget* widget, const QString& english, const QString& dutch);

    [[nodiscard]] virtual QString add() const = 0;
    [[nodiscard]] virtual QString addAll() const = 0;
    [[nodiscard]] virtual QString cancel() const = 0;
    [[nodiscard]] virtual QString clear() const = 0;
    [[nodiscard]] virtual QString length() const = 0;
    [[nodiscard]] virtual QString remove() const = 0;
    [[nodiscard]] virtual QString value() const = 0;
    // What a screen of a later version shows in its place.
    [[nodiscard]] virtual QString notAvailableYet() const = 0;

    [[nodiscard]] QString fieldCount(qint64 n) const;
    [[nodiscard]] QString dayCount(qint64 n) const;
    [[nodiscard]] QString customerCount(qint64 n) const;
    [[nodiscard]] QString batchJobEntryCount(qint64 n) const;
    [[nodiscard]] QString userSettingCount(qint64 n) const;
    [[nodiscard]] QString userGroupCount(qint64 n) const;
    [[nodiscard]] QString userCount(qint64 n) const;
    [[nodiscard]] QString shopOrderCount(qint64 n) const;
    [[nodiscard]] QString rowCount(qint64 n) const;
    [[nodiscard]] QString metadataDefinitionCount(qint64 n) const;
    [[nodiscard]] QString logEntryCount(qint64 n) const;
    [[nodiscard]] QString itemCount(qint64 n) const;
    [[nodiscard]] QString importDefinitionCount(qint64 n) const;
    [[nodiscard]] QString fileCount(qint64 n) const;
    [[nodiscard]] QString folderCount(qint64 n) const;

    [[nodiscard]] virtual QString webSocketReconnectAttempt(qint64 attempt, qint64 seconds) const = 0;

protected:
    // The words of a count, each with its leading blank.
    struct CountWords
    {
        const char16_t* singular;
        const char16_t* plural;
    };
    enum class Counted
    {
        field,
        day,
        customer,
        batchJobEntry,
        userSetting,
        userGroup,
        user,
        shopOrder,
        row,
        metadataDefinition,
        logEntry,
        item,
        importDefinition,
        file,
        folder,
    };

    explicit MelvaneText(QString localeName)
        : m_localeName(std::move(localeName))
    { }
    [[nodiscard]] virtual CountWords countWords(Counted what) const = 0;

private:
    [[nodiscard]] QString count(qint64 n, Counted what) const;

    QString m_localeName;
};

class MelvaneTextEn : public MelvaneText
{
public:
    MelvaneTextEn()
        : MelvaneText(QStringLiteral("en"))
    { }

    [[nodiscard]] QString add() const override { return QStringLiteral("Add"); }
    [[nodiscard]] QString addAll() const override { return QStringLiteral("Add all"); }
    [[nodiscard]] QString cancel() const override { return QStringLiteral("Cancel"); }
    [[nodiscard]] QString clear() const override { return QStringLiteral("Clear"); }
    [[nodiscard]] QString length() const override { return QStringLiteral("Length"); }
    [[nodiscard]] QString remove() const override { return QStringLiteral("Remove"); }
    [[nodiscard]] QString value() const override { return QStringLiteral("Value"); }
    [[nodiscard]] QString notAvailableYet() const override
    {
        return QStringLiteral("Not available yet: this part of the program comes with a later version.");
    }
    [[nodiscard]] QString webSocketReconnectAttempt(qint64 attempt, qint64 seconds) const override;

protected:
    [[nodiscard]] CountWords countWords(Counted what) const override;
};

class MelvaneTextNl : public MelvaneText
{
public:
    MelvaneTextNl()
        : MelvaneText(QStringLiteral("nl"))
    { }

    [[nodiscard]] QString add() const override { return QStringLiteral("Toevoegen"); }
    [[nodiscard]] QString addAll() const override { return QStringLiteral("Alles toevoegen"); }
    [[nodiscard]] QString cancel() const override { return QStringLiteral("Annuleren"); }
    [[nodiscard]] QString clear() const override { return QStringLiteral("Wissen"); }
    [[nodiscard]] QString length() const override { return QStringLiteral("Lengte"); }
    [[nodiscard]] QString remove() const override { return QStringLiteral("Verwijderen"); }
    [[nodiscard]] QString value() const override { return QStringLiteral("Waarde"); }
    [[nodiscard]] QString notAvailableYet() const override
    {
        return QStringLiteral("Nog niet beschikbaar: dit onderdeel van het programma komt in een latere versie.");
    }
    [[nodiscard]] QString webSocketReconnectAttempt(qint64 attempt, qint64 seconds) const override;

protected:
    [[nodiscard]] CountWords countWords(Counted what) const override;
};

// Thrown by lookupMelvaneText for a language without texts.
class UnsupportedLocaleError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The text set of the locale's language ("en" or "nl"; old language codes read as their current ones). Throws
// UnsupportedLocaleError for any other language.
[[nodiscard]] const MelvaneText& lookupMelvaneText(const QLocale& locale);
[[nodiscard]] const MelvaneText& lookupMelvaneText(const QString& localeName);
// The same set, or none for any other language.
[[nodiscard]] const MelvaneText* findMelvaneText(const QString& localeName);
// Both sets, for building labels in both languages at once.
[[nodiscard]] const MelvaneText& appTextEN();
[[nodiscard]] const MelvaneText& appTextNL();
