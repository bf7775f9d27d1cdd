/*
 * Builds the address of one record's preview from session id, record id and a fresh uuid, each
 * encoded as its own path segment.
 */
#include "pkg_melvane_api/services/preview_download_service.h"

#include "pkg_melvane_api/services/service_urls.h"

QString PreviewDownloadService::request(const QString& recordId)
{
    return ServiceUrls::withSeparator(QStringLiteral("preview/download/")
        + ServiceUrls::segments(
            { ServiceUrls::sessionId(), ServiceUrls::recordId(recordId), ServiceUrls::cacheBreaker() }));
}
