#pragma once

#include <QString>

// The URL of a file's thumbnail image; a new one on every call.
class ThumbnailDownloadService
{
public:
    [[nodiscard]] static QString request(const QString& fileId);
};
