#include "pkg_melvane_api/services/file_content_download_service.h"

#include "pkg_melvane_api/services/service_urls.h"

QString FileContentDownloadService::request(const QString& fileId, const QString& version)
{
    return ServiceUrls::withSeparator(QStringLiteral("content/download/")
        + ServiceUrls::segments({ ServiceUrls::sessionId(), ServiceUrls::recordId(fileId),
            version.isEmpty() ? QStringLiteral("latest") : version, ServiceUrls::cacheBreaker() }));
}
