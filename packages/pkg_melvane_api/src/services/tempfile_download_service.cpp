/*
 * Builds the download address of a temporary file, with the wanted file name, cleared of four
 * special characters, as its last segment.
 */
#include "pkg_melvane_api/services/tempfile_download_service.h"

#include "pkg_melvane_api/services/service_urls.h"

QString TempfileDownloadService::request(
    const QString& tempfileId, const QString& extension, const QString& targetFilename)
{
    return ServiceUrls::appended(QStringLiteral("/tempfile/download/")
        + ServiceUrls::segments({ ServiceUrls::sessionId(), tempfileId, extension, safeFileName(targetFilename) }));
}

// "a/b:c.txt" becomes "a-b-c.txt". This runs before the encoding, which would otherwise turn the
// slash into "%2F".
QString TempfileDownloadService::safeFileName(const QString& name)
{
    QString safe = name;
    for (const QChar c : { u'/', u'\\', u'*', u':' })
        safe.replace(c, QLatin1Char('-'));
    return safe;
}
