/*
 * Builds the address of a file's thumbnail; the uuid at the end makes each request differ from the
 * one before.
 */
#include "pkg_melvane_api/services/thumbnail_download_service.h"

#include "pkg_melvane_api/services/service_urls.h"

QString ThumbnailDownloadService::request(const QString& fileId)
{
    return ServiceUrls::withSeparator(QStringLiteral("thumbnail/download/")
        + ServiceUrls::segments(
            { ServiceUrls::sessionId(), ServiceUrls::recordId(fileId), ServiceUrls::cacheBreaker() }));
}
