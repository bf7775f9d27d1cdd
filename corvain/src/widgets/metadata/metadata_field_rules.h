#pragma once

#include "core/vo/database_object.h"

#include "pkg_core_vantle/enums/view_type.h"

#include <QString>

// The rules that every field editor and viewer shares: the field's name, what it shows first, when it is active,
// and how a typed text turns into a value.
namespace MetadataFieldRules {

// The definition's "name", "--" when it has none.
[[nodiscard]] QString fieldName(const DatabaseObject& definition);
// The record's "active" entry: a bool by itself, anything else as an integer above 0; false when unreadable.
[[nodiscard]] bool isActive(const DatabaseObject& record);
// The record's value under the field, else the settings' "defaultValue", else "--"; nulls skipped.
[[nodiscard]] JsonValue displayValue(const DatabaseObject& record, DatabaseObject definition);
// A value as a field shows it: texts as they are, every other kind in its JSON text form.
[[nodiscard]] QString valueText(const JsonValue& value);
// A settings flag counts only when it holds exactly true.
[[nodiscard]] bool settingsFlag(DatabaseObject definition, const QString& key);
// Trimmed; "--" is the empty text; with empty values allowed the empty text and "null" are null.
[[nodiscard]] JsonValue emptyMarkValue(const QString& text, bool emptyAllowed);
// In shop and order-line view a field named "name" loses a previewable file extension.
[[nodiscard]] QString nameWithoutExtension(const QString& value, const QString& fieldName, ViewType viewType);
// The empty text shows as "--".
[[nodiscard]] QString formatEmpty(const QString& text);

} // namespace MetadataFieldRules
