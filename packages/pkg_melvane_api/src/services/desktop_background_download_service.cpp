#include "pkg_melvane_api/services/desktop_background_download_service.h"

#include "pkg_melvane_api/services/file_content_download_service.h"

QString DesktopBackgroundDownloadService::request(const QString& fileId)
{
    return FileContentDownloadService::request(fileId, QString());
}
