#pragma once

#include "pkg_melvane_api/services/platform/http_client.h"
#include "pkg_melvane_api/services/responses/temporary_upload_response.h"

#include <QFuture>
#include <QString>

class PkgMelvaneApiText;

// Uploads a local file as a loose temporary file, for later processing by a server call.
class TemporaryUploadServiceDesktop
{
public:
    // As TempfileUploadServiceDesktop::doUpload.
    [[nodiscard]] static QFuture<TemporaryUploadResponse> doUpload(
        const PkgMelvaneApiText& texts, const QString& localPath, qint64 maxSize, HttpClient::Progress onProgress = {});
    [[nodiscard]] static QString request(const QString& fileName);
    // An answer text that is not JSON gives an empty response.
    [[nodiscard]] static TemporaryUploadResponse response(const QString& answer);
};
