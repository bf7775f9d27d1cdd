#pragma once

#include "core/enums/enum_names.h"

// Whether the chosen files are copied or moved; unknown for a mode that is neither.
enum class CopyMoveMode
{
    copy,
    move,
    unknown,
};

template <> struct EnumNames<CopyMoveMode>
{
    static constexpr const char* enumName = "CopyMoveMode";
    static constexpr std::array<const char*, 3> names { "copy", "move", "unknown" };
};

namespace CopyMoveModeExtension {
// The mode whose name equals the text ignoring case; unknown for any other text.
[[nodiscard]] inline CopyMoveMode fromString(const QString& text)
{
    return enumFromName<CopyMoveMode>(text, Qt::CaseInsensitive).value_or(CopyMoveMode::unknown);
}
} // namespace CopyMoveModeExtension
