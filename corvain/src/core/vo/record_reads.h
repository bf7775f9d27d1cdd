#pragma once

#include "core/vo/database_object.h"

#include <QLoggingCategory>
#include <QString>
#include <QStringList>

#include <optional>

Q_DECLARE_LOGGING_CATEGORY(lcRecordReads)

// Reads of a record's list fields for the screens that show a record as far as it can be read. The server may send a
// text, a list of numbers or a map where a list of texts belongs; such a field is reported once per session, record
// and field in the log, however often a screen reads it again, and the record is shown without it or left out of its
// list.
namespace RecordReads {

// The field as a list of texts (none when absent); nothing when it is no list of texts, which is told once.
[[nodiscard]] std::optional<QStringList> strings(const DatabaseObject& record, const QString& field);
// The field's texts; none when they cannot be read.
[[nodiscard]] QStringList texts(const DatabaseObject& record, const QString& field);
// The record a text holds (a JSON object); an empty record, told once, for a text that holds anything else ("12", a
// list).
[[nodiscard]] DatabaseObject fromText(const QString& text);
// The record's metadata definitions; none when they are no list of texts.
[[nodiscard]] QStringList metadataDefinitions(const DatabaseObject& record);
// The record's user groups; nothing when they are no list of texts (a record whose groups cannot be read is shown to
// nobody).
[[nodiscard]] std::optional<QStringList> userGroups(const DatabaseObject& record);
// Logs the message the first time in the session that it is told of that record and field.
void warnOnce(const DatabaseObject& record, const QString& field, const QString& message);

} // namespace RecordReads
