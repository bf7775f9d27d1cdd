#pragma once

#include "core/metadata/metadata_contract.h"

class ZVLabel;

// The label of a system field's viewer: the text, a tooltip, dimmed only by "disabled" (the record's and the
// definition's activity play no part), nothing drawn while "hidden".
[[nodiscard]] ZVLabel* systemFieldLabel(const IMetadataViewerComponent& viewer, const QString& text, QString tooltip);

// The title of a system field ("_persistTime" -> "Last modified"), as column titles and form labels show it.
[[nodiscard]] QString systemFieldTitle(const QString& name, bool dutch);
