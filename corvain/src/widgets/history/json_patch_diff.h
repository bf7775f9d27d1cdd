#pragma once

#include "pkg_core/vo/json_object_v2.h"

#include <QList>
#include <QString>

// The differences between two JSON values as JSON-patch operations (RFC 6902 "add", "remove" and "replace"),
// walking nested maps and lists. Every operation has "op", "path" and "value"; a replacement also has "previous",
// the value it replaces, and a removal carries the removed value as "value".
namespace JsonPatchDiff {

// From previous to current; empty when the two are equal.
[[nodiscard]] QList<JsonObjectV2> diff(const JsonValue& previous, const JsonValue& current);
// Deep equality: maps by keys and values (not key order), lists element by element, numbers by value.
[[nodiscard]] bool sameValue(const JsonValue& a, const JsonValue& b);
// A path segment with "~" as "~0" and "/" as "~1".
[[nodiscard]] QString escapeSegment(const QString& segment);
// The first segment of a path, unescaped: the record field a change belongs to.
[[nodiscard]] QString fieldOf(const QString& path);

} // namespace JsonPatchDiff
