#pragma once

#include "pkg_melvane_api/services/platform/http_client.h"
#include "pkg_melvane_api/services/responses/tempfile_upload_response.h"

#include <QFuture>
#include <QString>

class PkgMelvaneApiText;

// Uploads a local file into a target record (a folder or a file) on the server.
class TempfileUploadServiceDesktop
{
public:
    // texts give the language of the size message. The future fails with MessageException (the size message, the
    // file system's error, or the status code of any answer but 200) or HttpTransportException; it never retries.
    [[nodiscard]] static QFuture<TempfileUploadResponse> doUpload(const PkgMelvaneApiText& texts,
        const QString& targetId, const QString& localPath, int sequence, qint64 maxSize,
        HttpClient::Progress onProgress = {});
    [[nodiscard]] static QString request(const QString& targetId, const QString& fileName, int sequence);
    // The answer text of the status line; a text that is not JSON becomes {"status": text, "statusCode": 200}.
    [[nodiscard]] static TempfileUploadResponse response(const QString& answer);
};
