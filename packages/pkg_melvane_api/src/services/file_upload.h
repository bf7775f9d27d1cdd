#pragma once

#include "pkg_melvane_api/services/platform/http_client.h"

#include <QFuture>
#include <QString>

#include <functional>

class PkgMelvaneApiText;

// The common part of both uploads: the size check, then one multipart POST of the file streamed from disk.
namespace FileUpload {

// The last component of the local path.
[[nodiscard]] QString fileName(const QString& localPath);

// Fails with MessageException: the size message in the language of texts when the file is larger than maxSize
// (nothing is sent), the file system's error when it cannot be read, the status code as decimal text for any
// answer but 200 (as HttpStatusException); with HttpTransportException when no whole answer came. Completes with the
// answer's reason phrase.
[[nodiscard]] QFuture<QString> send(const PkgMelvaneApiText& texts, const QString& localPath, qint64 maxSize,
    const std::function<QString(const QString& fileName)>& url, HttpClient::Progress onProgress);

} // namespace FileUpload
