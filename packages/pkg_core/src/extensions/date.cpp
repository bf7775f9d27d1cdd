/*
 * Sets the time of day on a date-time's own calendar date. The result is in local time whatever
 * the zone of the input, whose date is taken over unconverted.
 */
#include "pkg_core/extensions/date.h"

namespace Date {

QDateTime clone(const QDateTime& dateTime)
{
    return dateTime;
}

QDateTime setHour(const QDateTime& dateTime, int hour, int minute, int second, int millisecond, int microsecond)
{
    // QTime resolves milliseconds at best, so endOfDay() yields 23:59:59.999.
    Q_UNUSED(microsecond)
    return QDateTime(dateTime.date(), QTime(hour, minute, second, millisecond), Qt::LocalTime);
}

QDateTime startOfDay(const QDateTime& dateTime)
{
    return setHour(clone(dateTime), 0, 0, 0, 0, 0);
}

QDateTime endOfDay(const QDateTime& dateTime)
{
    return setHour(clone(dateTime), 23, 59, 59, 999, 999);
}

} // namespace Date
