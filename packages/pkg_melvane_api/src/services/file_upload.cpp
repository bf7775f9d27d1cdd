#include "file_upload.h"

#include "pkg_core/exceptions/message_exception.h"
#include "pkg_melvane_api/l10n/pkg_melvane_api_text.h"

#include <QFile>
#include <QFileInfo>
#include <QPromise>
#include <QTimer>

#include <memory>

namespace {

// A failure before anything was sent still reaches the caller from the event loop, never inside the call.
QFuture<QString> failLater(const QString& message)
{
    auto promise = std::make_shared<QPromise<QString>>();
    promise->start();
    QTimer::singleShot(0, [promise, message] {
        promise->setException(std::make_exception_ptr(MessageException(message)));
        promise->finish();
    });
    return promise->future();
}

QString tooLargeText(const PkgMelvaneApiText& texts, qint64 maxSize)
{
    if (dynamic_cast<const PkgMelvaneApiTextNl*>(&texts))
        return QStringLiteral("Bestand is te groot. Maximale grootte is %1 bytes").arg(maxSize);
    return QStringLiteral("File too large. Maximum size is %1 bytes").arg(maxSize);
}

} // namespace

namespace FileUpload {

QString fileName(const QString& localPath)
{
    return QFileInfo(localPath).fileName();
}

QFuture<QString> send(const PkgMelvaneApiText& texts, const QString& localPath, qint64 maxSize,
    const std::function<QString(const QString& fileName)>& url, HttpClient::Progress onProgress)
{
    auto file = std::make_unique<QFile>(localPath);
    if (!file->open(QIODevice::ReadOnly))
        return failLater(file->errorString());
    const qint64 length = file->size();
    if (length > maxSize)
        return failLater(tooLargeText(texts, maxSize));

    const QString name = fileName(localPath);
    HttpClient::FilePart part { QStringLiteral("file"), name, "application/x-tar", file.release(), length };
    return HttpClient::postMultipart(HttpClient::rawUrl(url(name)), part, std::move(onProgress))
        .then([](const HttpResponse& answer) {
            if (answer.statusCode != 200)
                throw HttpStatusException(answer.statusCode);
            return answer.reasonPhrase;
        });
}

} // namespace FileUpload
