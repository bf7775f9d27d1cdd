/*
 * Writes a date-time without colons or dots, so 14:07:09.123 becomes 14-07-09-123.
 */
#include "pkg_core/extensions/date_time_extension.h"

#include <QTimeZone>

namespace DateTimeExtension {

QString toPathSuitableString(const QDateTime& dateTime)
{
    // UTC input stays in UTC and is marked with a Z; any other zone is converted to local time and
    // gets no mark.
    const bool utc = dateTime.timeZone() == QTimeZone::utc();
    const QDateTime shown = utc ? dateTime : dateTime.toLocalTime();
    QString text = shown.toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz"));
    if (utc)
        text += QLatin1Char('Z');
    return text.replace(QLatin1Char('T'), QLatin1Char('_'))
        .replace(QLatin1Char(':'), QLatin1Char('-'))
        .replace(QLatin1Char('.'), QLatin1Char('-'));
}

} // namespace DateTimeExtension
