#pragma once

#include "pkg_core/vo/json_value.h"
#include "pkg_plumetta/enums/element_type.h"

#include <QLoggingCategory>
#include <QStringList>

// Edits of canvas document maps: every element map there has its "children" list.
namespace DocumentMap {

// A copy through JSON text, sharing nothing with the map.
[[nodiscard]] JsonMapPtr deepCopy(const JsonMapPtr& map);
// The map as JSON indented by two spaces, at INFO, when that level is on.
void log(const QLoggingCategory& category, const JsonMapPtr& map);
[[nodiscard]] JsonListPtr children(const JsonMapPtr& map);
// Depth first, the map itself first.
[[nodiscard]] JsonMapPtr findById(const QString& id, const JsonMapPtr& map);
// The first direct child of that id, else the first hit below, taken out of its parent's children.
JsonMapPtr removeById(const QString& id, const JsonMapPtr& map);
// The ids of the direct children of that type, then those found in each child; the map itself not included.
[[nodiscard]] QStringList findAllIdsByType(ElementType type, const JsonMapPtr& map);

} // namespace DocumentMap
