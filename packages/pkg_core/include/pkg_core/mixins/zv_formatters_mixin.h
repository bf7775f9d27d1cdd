#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QVariant>

#include <optional>

// The fixed texts that lists and viewers show for stored times (milliseconds since the epoch, shown in the local
// time zone) and numbers, with "--" for empty values.
class ZVFormattersMixin
{
public:
    struct DateFormatter
    {
        QLocale locale;
        QString pattern;
        [[nodiscard]] QString format(const QDateTime& dateTime) const { return locale.toString(dateTime, pattern); }
    };

    struct NumberFormatter
    {
        QLocale locale;
        QString pattern;
        // Rounded half away from zero to a whole number, with the locale's thousands separator.
        [[nodiscard]] QString format(double number) const;
    };

    // "--" below 1 ms; else 2024-01-31.
    [[nodiscard]] static QString formatDate(qint64 ms);
    // "--" unless above 0; else the whole milliseconds as 2024-01-31 - 14:05:09.
    [[nodiscard]] static QString formatDateTime(double ms);
    // "--" unless above 0; else 14:05:09.
    [[nodiscard]] static QString formatTime(double ms);
    // "--" below 1 ms; else 2024-01-31 14:05:09.123.
    [[nodiscard]] static QString formatTimestamp(qint64 ms);
    // 1234567 gives 1.234.567.
    [[nodiscard]] static QString formatNumber(double number);
    // The value's text, or alt for a null value or an empty text.
    [[nodiscard]] static QString formatEmpty(const QVariant& value, const QString& alt = QStringLiteral("--"));
    // Null for the empty text and for the placeholder "--": the partner of formatEmpty.
    [[nodiscard]] static std::optional<QString> nullForEmpty(const QString& text);

    // Made anew on every call.
    [[nodiscard]] static DateFormatter shortDateFormatter();
    [[nodiscard]] static DateFormatter dateTimeFormatter();
    [[nodiscard]] static DateFormatter shortTimeFormatter();
    [[nodiscard]] static NumberFormatter numberFormatter();
};
