#pragma once

#include <QString>

// The URL of one page image of a record (the first page is 0); a new one on every call.
class PreviewsDownloadService
{
public:
    [[nodiscard]] static QString request(const QString& recordId, int page);
};
