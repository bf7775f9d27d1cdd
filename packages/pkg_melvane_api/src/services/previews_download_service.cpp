/*
 * Builds the preview address for one page of a record; the page goes in as a decimal segment
 * between the record id and the cache breaker.
 */
#include "pkg_melvane_api/services/previews_download_service.h"

#include "pkg_melvane_api/services/service_urls.h"

QString PreviewsDownloadService::request(const QString& recordId, int page)
{
    return ServiceUrls::withSeparator(QStringLiteral("previews/download/")
        + ServiceUrls::segments({ ServiceUrls::sessionId(), ServiceUrls::recordId(recordId), QString::number(page),
            ServiceUrls::cacheBreaker() }));
}
