#pragma once

#include <QString>

// The URL of a temporary file that the server prepared, under the name it is to be saved as.
class TempfileDownloadService
{
public:
    // The id and extension go as the server gave them (no "#" removal); there is no cache breaker.
    [[nodiscard]] static QString request(
        const QString& tempfileId, const QString& extension, const QString& targetFilename);
    // Every "/", "\", "*" and ":" replaced by "-".
    [[nodiscard]] static QString safeFileName(const QString& name);
};
