#include "pkg_melvane_api/services/font_download.h"

#include "pkg_melvane_api/services/service_urls.h"

QString FontDownload::request(const QString& fontId, const QString& fileName)
{
    return ServiceUrls::appended(
        QStringLiteral("/font/download/") + ServiceUrls::segments({ ServiceUrls::recordId(fontId), fileName }));
}
