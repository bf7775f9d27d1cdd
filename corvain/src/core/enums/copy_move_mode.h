#pragma once

#include <QString>

#include <optional>

// Whether the chosen files are copied or moved; unknown for a mode that is neither.
enum class CopyMoveMode
{
    copy,
    move,
    unknown,
};

[[nodiscard]] QString copyMoveModeName(CopyMoveMode value);
// "CopyMoveMode." followed by the name.
[[nodiscard]] QString toString(CopyMoveMode value);
[[nodiscard]] std::optional<CopyMoveMode> copyMoveModeFromName(
    const QString& name, Qt::CaseSensitivity cs = Qt::CaseSensitive);

namespace CopyMoveModeExtension {
// The mode whose name equals the text ignoring case; unknown for any other text.
[[nodiscard]] CopyMoveMode fromString(const QString& text);
} // namespace CopyMoveModeExtension
