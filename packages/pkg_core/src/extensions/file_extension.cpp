/*
 * Takes the last component of a path, splitting at the platform's separator unless the path
 * contains the other one.
 */
#include "pkg_core/extensions/file_extension.h"

#include "pkg_core/filesystem/zv_paths.h"

#include <QDir>

namespace FileExtension {

QString pathSeparator(const QString& path)
{
    Q_UNUSED(path)
    (void)ZVPaths::instance();
    return QString(QDir::separator());
}

QString getPathSeparator(const QString& path)
{
    const QString platform = pathSeparator(path);
    const QString backslash = QStringLiteral("\\");
    const QString slash = QStringLiteral("/");
    // In a mixed path the foreign separator wins: on Linux, a/b\c is split at the backslash.
    if (path.contains(backslash) && platform != backslash)
        return backslash;
    if (path.contains(slash) && platform != slash)
        return slash;
    return platform;
}

QString getName(const QString& path)
{
    // A path that ends in the separator gives an empty name.
    return path.split(getPathSeparator(path)).last();
}

} // namespace FileExtension
