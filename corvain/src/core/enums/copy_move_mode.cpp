/*
 * Forwards the conversions between CopyMoveMode and text to one constant table, whose texts stand
 * in enumerator order.
 */
#include "core/enums/copy_move_mode.h"

#include "core/enums/enum_names.h"

namespace {
constexpr EnumNames<CopyMoveMode, 3> s_names { "CopyMoveMode", { "copy", "move", "unknown" } };
}

QString copyMoveModeName(CopyMoveMode value)
{
    return s_names.name(value);
}

QString toString(CopyMoveMode value)
{
    return s_names.toString(value);
}

std::optional<CopyMoveMode> copyMoveModeFromName(const QString& name, Qt::CaseSensitivity cs)
{
    return s_names.fromName(name, cs);
}

CopyMoveMode CopyMoveModeExtension::fromString(const QString& text)
{
    // A lookup without a result becomes unknown, so callers get a mode, not an optional.
    return copyMoveModeFromName(text, Qt::CaseInsensitive).value_or(CopyMoveMode::unknown);
}
