#pragma once

#include <QDateTime>
#include <QString>

// Operations on date-times.
namespace DateTimeExtension {

// The ISO-8601 text with "T" replaced by "_" and every ":" and "." by "-", for file names: a local date-time gives
// 2024-01-31_12-30-00-000, a UTC one keeps its final "Z". Date-times with another zone or offset are written as local
// time.
[[nodiscard]] QString toPathSuitableString(const QDateTime& dateTime);

} // namespace DateTimeExtension
