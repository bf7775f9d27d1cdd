/*
 * Uploads a local file that belongs to no target record, so the address holds just the session id
 * and the file name. The text answer goes through response, and the continuation then adds the
 * local path.
 */
#include "pkg_melvane_api/services/temporary_upload_service_desktop.h"

#include "file_upload.h"
#include "pkg_core/extensions/core_functions.h"
#include "pkg_melvane_api/services/service_urls.h"

QFuture<TemporaryUploadResponse> TemporaryUploadServiceDesktop::doUpload(
    const PkgMelvaneApiText& texts, const QString& localPath, qint64 maxSize, HttpClient::Progress onProgress)
{
    // request needs nothing but the file name, so it serves as the callback itself, without a
    // capturing lambda around it.
    return FileUpload::send(texts, localPath, maxSize, &request, std::move(onProgress))
        .then([localPath](const QString& answer) {
            TemporaryUploadResponse uploaded = response(answer);
            uploaded.put(QStringLiteral("path"), localPath);
            return uploaded;
        });
}

QString TemporaryUploadServiceDesktop::request(const QString& fileName)
{
    return ServiceUrls::appended(
        QStringLiteral("/temporary/upload/") + ServiceUrls::segments({ ServiceUrls::sessionId(), fileName }));
}

// For plain text the caller gets a default response, to which doUpload still adds "path".
TemporaryUploadResponse TemporaryUploadServiceDesktop::response(const QString& answer)
{
    // Text that does not parse would log as a fault; it is an ordinary answer here.
    if (!looksLikeJson(answer))
        return TemporaryUploadResponse();
    return TemporaryUploadResponse(JsonObjectV2::fromJsonString(answer));
}
