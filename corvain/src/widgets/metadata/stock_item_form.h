#pragma once

#include "core/vo/database_object.h"
#include "widgets/metadata/zv_metadata_container.h"

#include <QList>
#include <QLoggingCategory>

// What the stock-item editor and viewer share: the stock item read from the record and the four definitions of the
// nested form that shows it.
namespace StockItemForm {

// {"active": 1} with every entry of the stored stock item, then "active" set to 1. The stored value may be JSON text
// or an already parsed object; JSON of anything but an object gives the empty item and a line at critical level in
// logger.
[[nodiscard]] DatabaseObject storedItem(const JsonValue& stored, const QLoggingCategory& logger);

// The nested form's fields in display order: "actual", "minimum" and "contents" as whole numbers, "packing" as a
// choice among the options of packingSettings (shared with the caller, not copied).
[[nodiscard]] QList<DatabaseObject> pseudoDefinitions(const JsonObjectV2& packingSettings);

// The nested form of a stock field: the stored item, the pseudo definitions over the field definition's settings,
// form view, inactive fields shown, the definitions of store (which holds none); everything else at its default.
[[nodiscard]] ZVMetadataContainerParameters nestedParameters(const JsonValue& stored, DatabaseObject definition,
    ZVMetadataContainerMode mode, MetadataDefinitionsStore* store, const QLoggingCategory& logger);

// Value and label column of the nested form: the surrounding label width, the surrounding data width less the
// label width and 20 pixels.
[[nodiscard]] double nestedDataWidth(double dataWidth, double labelWidth);

// "#rid" of a record, "(no id)" without one, and the definition's name: what log lines name instead of whole records.
[[nodiscard]] QString logName(const DatabaseObject& record);

} // namespace StockItemForm
