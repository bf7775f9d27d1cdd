/*
 * Uploads a local file for a target record and turns the server's text answer into a response
 * object. FileUpload::send gets a callback that builds the address from the file name, and a
 * continuation parses the answer and adds the local path.
 */
#include "pkg_melvane_api/services/tempfile_upload_service_desktop.h"

#include "file_upload.h"
#include "pkg_core/extensions/core_functions.h"
#include "pkg_melvane_api/services/service_urls.h"

QFuture<TempfileUploadResponse> TempfileUploadServiceDesktop::doUpload(const PkgMelvaneApiText& texts,
    const QString& targetId, const QString& localPath, int sequence, qint64 maxSize, HttpClient::Progress onProgress)
{
    // The address callback holds references to this call's parameters, so it may run only until
    // doUpload returns. The continuation runs later and therefore has its own copy of localPath.
    return FileUpload::send(
        texts, localPath, maxSize, [&](const QString& fileName) { return request(targetId, fileName, sequence); },
        std::move(onProgress))
        .then([localPath](const QString& answer) {
            TempfileUploadResponse uploaded = response(answer);
            uploaded.put(QStringLiteral("path"), localPath);
            return uploaded;
        });
}

QString TempfileUploadServiceDesktop::request(const QString& targetId, const QString& fileName, int sequence)
{
    return ServiceUrls::appended(QStringLiteral("/tempfile/upload/")
        + ServiceUrls::segments(
            { ServiceUrls::sessionId(), ServiceUrls::recordId(targetId), fileName, QString::number(sequence) }));
}

// Plain text is wrapped so that callers can read one shape: the answer "done" gives status "done"
// and statusCode 200.
TempfileUploadResponse TempfileUploadServiceDesktop::response(const QString& answer)
{
    if (looksLikeJson(answer))
        return TempfileUploadResponse(JsonObjectV2::fromJsonString(answer));
    JsonObjectV2 wrapped;
    wrapped.put(QStringLiteral("status"), answer);
    wrapped.put(QStringLiteral("statusCode"), 200);
    return TempfileUploadResponse(wrapped);
}
