#pragma once

#include <QString>

// The URL of the latest content of a desktop background or logo file; a new one on every call.
class DesktopBackgroundDownloadService
{
public:
    [[nodiscard]] static QString request(const QString& fileId);
};
