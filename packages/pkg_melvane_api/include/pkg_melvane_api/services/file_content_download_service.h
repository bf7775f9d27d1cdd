#pragma once

#include <QString>

// The URL of a file's content in one version ("latest" for an empty version); a new one on every call.
class FileContentDownloadService
{
public:
    [[nodiscard]] static QString request(const QString& fileId, const QString& version);
};
