#pragma once

#include "core/vo/database_object.h"

#include <QString>

// What the JSON property editors and viewers share: the reduction of a field's object to a list of keys, and the
// values that a list of paths picks out of an object.
namespace JsonPropertyRules {

// A text that looks like JSON written again indented by two blanks per level; any other text as it is.
[[nodiscard]] QString indentedIfJson(const QString& text);
// A settings entry as text; empty when it is missing or the settings cannot be read.
[[nodiscard]] QString settingText(DatabaseObject definition, const QString& key);
// The JSON text that the key list works on: an object's JSON, a text starting with "{" as it is, else "{}".
[[nodiscard]] QString _transformValue(const JsonValue& value);
// The field's object without the keys that "defaultValue" does not list (separated by "," or ";"), as compact JSON
// in the object's own key order; the empty text when nothing is listed.
[[nodiscard]] QString _itemValue(const DatabaseObject& record, DatabaseObject definition);
// A value as a table cell shows it: texts as they are, numbers and booleans as written in JSON, objects as compact
// JSON, lists as "[a, b]".
[[nodiscard]] QString resultText(const JsonValue& value);
// The results of the paths (separated by "," or ";") in their order, joined by ", "; paths without a result or with
// an empty one are skipped.
[[nodiscard]] QString queryValues(const JsonObjectV2& source, const QString& paths);

} // namespace JsonPropertyRules
