#pragma once

#include "core/vo/database_object.h"

#include "pkg_core/vo/data_object.h"

#include <QList>

// The option lists of choice fields, read from a definition's "objects" setting. Options are read leniently, so
// that an option written by hand never stops a form: see read().
namespace MetadataOptions {

// Whether the settings hold an "objects" entry at all.
[[nodiscard]] bool hasObjects(DatabaseObject definition);
// Every option object of "objects", in stored order; entries that are not objects are left out.
[[nodiscard]] QList<DataObject> fromSettings(DatabaseObject definition);
// One option: "active" counts only as the boolean true; "key", "value" and "sortKey" are texts, other kinds their
// text form and missing ones empty; "selected" only the boolean true; the label as DataObject reads it, a label
// of another kind by its text form.
[[nodiscard]] DataObject read(const JsonValue& object);
// The label's text in the locale, falling back to Dutch, then English.
[[nodiscard]] QString labelText(const DataObject& option, const QString& locale);

} // namespace MetadataOptions
