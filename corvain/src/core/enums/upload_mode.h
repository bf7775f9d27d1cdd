#pragma once

#include <QString>

#include <optional>

// Whether an upload becomes a stored file or a temporary upload.
enum class UploadMode
{
    persistent,
    volatile_,
};

[[nodiscard]] QString uploadModeName(UploadMode value);
// "UploadMode." followed by the name.
[[nodiscard]] QString toString(UploadMode value);
[[nodiscard]] std::optional<UploadMode> uploadModeFromName(
    const QString& name, Qt::CaseSensitivity cs = Qt::CaseSensitive);
