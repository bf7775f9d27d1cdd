#pragma once

#include <QFileInfo>
#include <QString>

// Operations on file paths. Each first makes sure the ZVPaths instance exists, so the first use in a process
// resolves (and logs) the well-known folders, and throws MessageException when that fails.
namespace FileExtension {

// The platform's path separator.
[[nodiscard]] QString pathSeparator(const QString& path);
// The separator the path itself uses: "\" or "/" where the path holds the one the platform does not use.
[[nodiscard]] QString getPathSeparator(const QString& path);
// The last part of the path split at getPathSeparator.
[[nodiscard]] QString getName(const QString& path);

[[nodiscard]] inline QString pathSeparator(const QFileInfo& file)
{
    return pathSeparator(file.filePath());
}
[[nodiscard]] inline QString getPathSeparator(const QFileInfo& file)
{
    return getPathSeparator(file.filePath());
}
[[nodiscard]] inline QString getName(const QFileInfo& file)
{
    return getName(file.filePath());
}

} // namespace FileExtension
