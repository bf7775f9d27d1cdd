#pragma once

#include "core/vo/database_object.h"

#include <QList>
#include <QString>

#include <optional>

class MetadataDefinitionsStore;

// The names of the DNA folder and its shop fields, as the application's providers give them, and the region a
// logged-in user is bound to.
namespace DnaFields {

[[nodiscard]] QString folderName();
[[nodiscard]] QString regionField();
[[nodiscard]] QString branchNameField();
[[nodiscard]] QString addressField();

// "--" and "n_v_t" mean no region; any other text stays as it is.
[[nodiscard]] QString normalizedRegion(const QString& value);

// The region of the logged-in user's own record, when the user is not impersonating, the region definition and the
// user are cached and the user carries that definition; none otherwise or for an empty region.
[[nodiscard]] std::optional<QString> fixedRegionOfUser(const MetadataDefinitionsStore* definitions);

// The records whose region text equals the region exactly (no trimming, no case folding).
[[nodiscard]] QList<DatabaseObject> inRegion(const QList<DatabaseObject>& records, const QString& region);

} // namespace DnaFields
