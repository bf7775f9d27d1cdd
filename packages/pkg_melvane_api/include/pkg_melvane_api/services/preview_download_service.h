#pragma once

#include <QString>

// The URL of a record's preview image; a new one on every call.
class PreviewDownloadService
{
public:
    [[nodiscard]] static QString request(const QString& recordId);
};
