/*
 * Saves bytes, texts and downloaded temporary files in the download folder without overwriting
 * what is there, and reports the outcome. Both ways of saving clean the name, reserve a free path,
 * write through QSaveFile, whose target appears only on commit, and then release the path.
 * m_reserved covers names still being written and m_saved remembers the finished files. A download
 * runs through callbacks that share the open file, a byte count and a failure text, which the
 * continuations turn into a result or a MessageException. Notifications and progress go out over
 * LocalEventBus when one is registered.
 */
#include "core/io/file_io.h"

#include "core/io/local_event_bus.h"
#include "l10n/melvane_text.h"
#include "pkg_core/exceptions/message_exception.h"
#include "pkg_core/extensions/core_functions.h"
#include "pkg_core/extensions/guarded_future.h"
#include "pkg_core/extensions/int_extension.h"
#include "pkg_core/filesystem/zv_paths.h"
#include "pkg_core_vantle/utils/service_registry.h"
#include "pkg_melvane_api/services/platform/http_client.h"
#include "pkg_melvane_api/services/tempfile_download_service.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <memory>

Q_LOGGING_CATEGORY(lcFileIo, "FileIo")

namespace {

const QString progressChannel = QStringLiteral("download-progress");

QString savedText(const MelvaneText* texts)
{
    // Without a text set the message is English.
    return texts && texts->isDutch() ? QStringLiteral("Bestand is opgeslagen") : QStringLiteral("File saved");
}

QString notSavedText(const MelvaneText* texts, const QString& name)
{
    return (texts && texts->isDutch() ? QStringLiteral("Kan bestand niet opslaan als ")
                                      : QStringLiteral("Could not save file as "))
        + name;
}

QString fileLink(const QString& path)
{
    return QStringLiteral("file:/") + path;
}

// Anything under the name counts, a symbolic link too, even one that points nowhere: a file saved under a link's
// name would land wherever the link points.
bool isTaken(const QString& path)
{
    // exists() follows a link and is false when its target is gone, so the second test is needed
    // for links that point nowhere.
    const QFileInfo entry(path);
    return entry.exists() || entry.isSymLink();
}

// Opens the writer of a reserved path; a link planted there since the path was reserved is refused. The reason
// when it fails.
std::optional<QString> openForSaving(QSaveFile& file)
{
    if (QFileInfo(file.fileName()).isSymLink())
        return QStringLiteral("%1 is a symbolic link").arg(file.fileName());
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    // An engaged result is the reason of a failure, so callers read nullopt as success.
    return std::nullopt;
}

} // namespace

DownloadProgress::DownloadProgress(qint64 size, std::function<void(const QString&)> show)
    : m_size(size)
    , m_show(std::move(show))
{ }

void DownloadProgress::operator()(qint64 received, qint64 total)
{
    // A total of -1 means the transfer does not know it, and the size given at construction is
    // used. If that is below 1 too, no percentage can be worked out and nothing is shown.
    if (total == -1)
        total = m_size;
    if (total < 1)
        return;
    // Truncated, so 1999 of 3000 bytes is 66 and 2000 of 3000 is 66 again: the second call shows
    // nothing. This keeps a message from going out for every chunk.
    const auto percent = qint64(std::trunc(double(received) / double(total) * 100.0));
    if (percent == m_lastPercent)
        return;
    m_lastPercent = percent;
    // A received count of -1 clears the message instead of showing a negative percentage.
    if (received == -1 || percent == -1)
        m_show(QString());
    else
        m_show(QStringLiteral("Download: ") + IntExtension::formatBytes(received) + QStringLiteral(", ")
            + QString::number(percent) + QLatin1Char('%'));
}

FileIo& FileIo::instance()
{
    // The object is never deleted, so the pointer that callbacks capture stays valid until the
    // process ends.
    static FileIo* instance = new FileIo();
    return *instance;
}

QString FileIo::downloadFolder()
{
    QString folder;
    try {
        folder = ZVPaths::instance().downloads();
    } catch (const MessageException& error) {
        qCWarning(lcFileIo).noquote() << error.message();
        return {};
    }
    // mkpath creates missing parent folders and also succeeds when the folder exists. An empty
    // result tells callers that there is no folder to write to.
    if (folder.isEmpty() || !QDir().mkpath(folder))
        return {};
    return folder;
}

QString FileIo::safeLocalName(const QString& name)
{
    QString safe = TempfileDownloadService::safeFileName(name);
    for (QChar& c : safe) {
        if (c.category() == QChar::Other_Control)
            c = QLatin1Char('-');
    }
    safe = safe.trimmed();
    // An empty name or "." would make the path the folder itself, and ".." its parent.
    if (safe.isEmpty() || safe == QLatin1String(".") || safe == QLatin1String(".."))
        return QStringLiteral("download");
    return safe;
}

QString FileIo::reservePath(const QString& folder, const QString& name)
{
    const QDir dir(folder);
    // The number goes before the last suffix: "a.tar.gz" becomes "a.tar (1).gz". A dot in first
    // place starts no suffix, so ".profile" becomes ".profile (1)".
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const QString stem = dot > 0 ? name.left(dot) : name;
    const QString suffix = dot > 0 ? name.mid(dot) : QString();
    QString path = dir.filePath(name);
    // m_reserved is checked as well because a file being written is not yet on disk under its
    // final name; two downloads of "a.pdf" would otherwise get the same path. Each caller has to
    // give the path back with releasePath.
    for (int n = 1; isTaken(path) || m_reserved.contains(path); ++n)
        path = dir.filePath(stem + QStringLiteral(" (%1)").arg(n) + suffix);
    m_reserved.insert(path);
    return path;
}

void FileIo::releasePath(const QString& path)
{
    m_reserved.remove(path);
}

QString FileIo::writeBytes(const QByteArray& bytes, const QString& name)
{
    const QString folder = downloadFolder();
    if (folder.isEmpty())
        return {};
    const QString path = reservePath(folder, safeLocalName(name));
    QSaveFile file(path);
    // The order matters: nothing is written unless the file opened, and commit runs only when all
    // bytes were taken. Without a commit the target does not appear.
    const bool written = !openForSaving(file) && file.write(bytes) == bytes.size() && file.commit();
    // Released after the commit, when the file on disk itself keeps the name taken; after a
    // failure the name is free again.
    releasePath(path);
    if (!written) {
        qCWarning(lcFileIo).noquote() << QStringLiteral("cannot write %1: %2").arg(path, file.errorString());
        return {};
    }
    m_saved.insert(path);
    return path;
}

bool FileIo::isSavedFile(const QString& path) const
{
    // True only for paths saved through this object that are still files, so one deleted since
    // gives false.
    return m_saved.contains(path) && QFileInfo(path).isFile();
}

QFuture<QString> FileIo::writeToDownloadFolder(const QByteArray& bytes, const QString& name)
{
    // The write has finished before the future is made. A failure travels as an empty path, not as
    // an exception.
    return isNotNull(std::optional<QString>(writeBytes(bytes, name)));
}

QFuture<QString> FileIo::writeStringToDownloadFolder(const QString& text, const QString& name)
{
    return writeToDownloadFolder(text.toUtf8(), name);
}

void FileIo::writeStringToDownloadFolderWithNotification(
    const QString& text, const QString& name, const MelvaneText* texts)
{
    const QString path = writeBytes(text.toUtf8(), name);
    if (path.isEmpty())
        notify(notSavedText(texts, name), QString(), NotificationSeverity::error);
    else
        notify(savedText(texts), fileLink(path), NotificationSeverity::info);
}

QString FileIo::savingFailureText(const QString& reason, const QString& folder, const MelvaneText* texts)
{
    const bool dutch = texts && texts->isDutch();
    const auto isOneOf = [&reason](std::initializer_list<int> codes) {
        // The reason arrives as text without its code, so it is compared with the text that the
        // system gives for each code.
        return std::any_of(codes.begin(), codes.end(), [&reason](int code) { return reason == qt_error_string(code); });
    };
    if (isOneOf({ EROFS, EACCES, EPERM })) {
        return (dutch ? QStringLiteral("In de map %1 mag niet geschreven worden")
                      : QStringLiteral("The folder %1 may not be written to"))
            .arg(QDir::toNativeSeparators(folder));
    }
    if (isOneOf({ ENOSPC, EDQUOT })) {
        return (dutch ? QStringLiteral("Er is geen ruimte meer op de schijf van de map %1")
                      : QStringLiteral("The disk of the folder %1 is full"))
            .arg(QDir::toNativeSeparators(folder));
    }
    // Other reasons, such as "HTTP 404 Not Found", are passed on unchanged.
    return reason;
}

QFuture<QString> FileIo::writeTempfileToDownloadFolder(const QString& statusId, const MelvaneText& texts,
    const QString& targetFilename, const QString& extension, const QString& tempfileId, qint64 size)
{
    const QString url = TempfileDownloadService::request(tempfileId, extension, targetFilename);
    QString folder = downloadFolder();
    // Unlike writeBytes, which gives up without a folder, a download falls back to the current
    // directory.
    if (folder.isEmpty())
        folder = QDir::currentPath();
    const QString name = safeLocalName(targetFilename);
    const QString path = reservePath(folder, name);

    // Shared because the transfer's progress callback and both continuations work on the same
    // state.
    auto progress = std::make_shared<DownloadProgress>(
        size, [this, statusId](const QString& message) { showStatus(statusId, message); });
    // The continuations keep only a pointer, so the caller's text set must live until the download
    // has ended.
    const MelvaneText* textSet = &texts;
    return guarded(this,
        _downloadFile(url, path, size, [progress](qint64 received, qint64 total) { (*progress)(received, total); }, {}))
        .then([this, statusId, path, textSet, progress](const QString& saved) {
            // By now the file has been committed, so the name stays taken on disk.
            releasePath(path);
            m_saved.insert(saved);
            if (progress->shown())
                showStatus(statusId, QString());
            notify(savedText(textSet), fileLink(saved), NotificationSeverity::info);
            return saved;
        })
        .onFailed([this, statusId, path, folder, name, textSet, progress](const MessageException& error) -> QString {
            releasePath(path);
            if (progress->shown())
                showStatus(statusId, QString());
            // The same wording goes into the notification and the exception, so whoever waits on
            // the future reads what the user was shown.
            const MessageException told(savingFailureText(error.message(), folder, textSet));
            notify(notSavedText(textSet, name), told.message(), NotificationSeverity::error);
            throw told;
        });
}

QFuture<QString> FileIo::_downloadFile(
    const QString& url, const QString& path, qint64 size, Progress onProgress, std::function<void()> onDone)
{
    auto file = std::make_shared<QSaveFile>(path);
    // Opened before the request is sent, so a folder that cannot be written to costs no transfer.
    // The reason is thrown inside a continuation: the caller gets a failed future, not an
    // exception from this call.
    if (const std::optional<QString> why = openForSaving(*file)) {
        return isNotNull(std::optional<QString>(QString())).then([why = *why](const QString&) -> QString {
            throw MessageException(why);
        });
    }
    auto received = std::make_shared<qint64>(0);
    // Holds the reason left by a callback; empty means that none has failed. The callbacks return
    // only a bool, so the text has to travel here.
    auto failure = std::make_shared<QString>();

    const auto onHeaders = [failure](const HttpResponse& head) {
        if (head.statusCode >= 200 && head.statusCode < 300)
            return true;
        *failure = QStringLiteral("HTTP %1 %2").arg(head.statusCode).arg(head.reasonPhrase).trimmed();
        return false;
    };
    // The file is written and flushed on the transfer's thread: flushing a large file to disk takes long.
    const auto onChunk = [file, received, failure, size](const QByteArray& chunk) {
        // A server that sends more than it announced is not believed: the download fails.
        if (size > 0 && *received + chunk.size() > size) {
            *failure = QStringLiteral("The server sent more than the %1 bytes it announced").arg(size);
            // With a size of 100 and 90 bytes received, a chunk of 20 would make 110 and is
            // refused before any of it is written. A size of 0 or less sets no limit.
            return false;
        }
        if (file->write(chunk) != chunk.size()) {
            *failure = file->errorString();
            return false;
        }
        *received += chunk.size();
        return true;
    };
    const auto onEnd = [file, failure]() -> QString {
        // After a failure the commit is skipped, so a partial file never takes the target's name.
        if (failure->isEmpty() && !file->commit())
            *failure = file->errorString();
        return *failure;
    };
    HttpClient::Progress progress;
    if (onProgress) {
        // The transfer's own total is ignored and the size passed to this method is reported
        // instead.
        progress = [onProgress, size](qint64 received, qint64) { onProgress(received, size); };
    }
    return guarded(this, HttpClient::getStreamedOffThread(HttpClient::rawUrl(url), onHeaders, onChunk, onEnd, progress))
        .then([received, failure, size, path, onProgress, onDone](const HttpResponse&) {
            // The file counts as saved only when no callback left a reason.
            if (!failure->isEmpty())
                throw MessageException(*failure);
            // A last report with the full count of bytes, whatever the transfer reported before.
            if (onProgress)
                onProgress(*received, size);
            if (onDone)
                onDone();
            return path;
        })
        .onFailed([file, failure, path](const HttpTransportException& error) -> QString {
            // This handler has to come before the next one: it turns a transport error into a
            // MessageException, which the next handler catches to remove the temporary file.
            qCWarning(lcFileIo).noquote() << QStringLiteral("download to %1 failed: %2").arg(path, error.errorString());
            // A reason left by a callback takes precedence; the transport's text is used only when
            // there is none.
            throw MessageException(failure->isEmpty() ? error.errorString() : *failure);
        })
        .onFailed([file](const MessageException& error) -> QString {
            // Committing a cancelled save removes its temporary file: nothing is left behind.
            file->cancelWriting();
            (void)file->commit();
            // Thrown on so that the caller's future fails with the same reason after the clean-up.
            throw error;
        });
}

void FileIo::notify(const QString& message, const QString& detail, NotificationSeverity severity)
{
    // Logged first, so the message is on record even when no bus is registered to show it.
    qCInfo(lcFileIo).noquote() << message << detail;
    if (LocalEventBus* bus = ServiceRegistry::find<LocalEventBus>())
        bus->PopupNotificationEventHandling.FirePopupNotification(message, detail, severity);
}

void FileIo::showStatus(const QString& statusId, const QString& message)
{
    // Without a bus the progress message is dropped, and the download goes on.
    if (LocalEventBus* bus = ServiceRegistry::find<LocalEventBus>())
        bus->StatusMessageEventHandling.FireStatusMessage(statusId, progressChannel, message);
}
