#pragma once

#include <QDateTime>

// Operations that make new date-times from a given one. QDateTime counts milliseconds, so the microseconds the
// callers pass are accepted and dropped.
namespace Date {

// The same instant with the same UTC flag.
[[nodiscard]] QDateTime clone(const QDateTime& dateTime);
// A new local date-time on the year, month and day that dateTime reads (UTC for a UTC one), at the given time.
[[nodiscard]] QDateTime setHour(
    const QDateTime& dateTime, int hour, int minute, int second, int millisecond, int microsecond);
[[nodiscard]] QDateTime startOfDay(const QDateTime& dateTime);
// 23:59:59.999 local time of that day.
[[nodiscard]] QDateTime endOfDay(const QDateTime& dateTime);

} // namespace Date
