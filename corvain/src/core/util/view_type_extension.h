#pragma once

#include "pkg_core_vantle/enums/view_type.h"

#include <QString>

class MelvaneText;

namespace ViewTypeExtension {
// The display name of list, table, tile and grid in the text set's language; throws MessageException
// "Unhandled label for ViewType enum" for the others.
[[nodiscard]] QString label(ViewType type, const MelvaneText& text);
} // namespace ViewTypeExtension

// The view type named exactly so; throws std::invalid_argument for any other name.
[[nodiscard]] ViewType safeViewTypeFromName(const QString& name);
