#pragma once

#include "core/enums/notification_severity.h"

#include <QByteArray>
#include <QFuture>
#include <QLoggingCategory>
#include <QObject>
#include <QSet>
#include <QString>

#include <functional>

class MelvaneText;

Q_DECLARE_LOGGING_CATEGORY(lcFileIo)

// The status text of one running download: "Download: ", the received size, ", ", the whole percentage and "%",
// told only when that percentage changes. A total of -1 is replaced by the size the server reported; with neither
// above 0 nothing is told. A received count of -1 clears the line.
class DownloadProgress
{
public:
    DownloadProgress(qint64 size, std::function<void(const QString& message)> show);

    void operator()(qint64 received, qint64 total);
    // Something was told since the start.
    [[nodiscard]] bool shown() const { return m_lastPercent != -1; }

private:
    qint64 m_size;
    std::function<void(const QString&)> m_show;
    qint64 m_lastPercent = -1;
};

// The program's only writer of local files: exports and server temporary files saved into the Downloads folder.
//
// A file appears under its name only when it is complete: it is written under a temporary name in the same folder
// and renamed at the end, and a failed write or download leaves nothing behind. Names are made safe first (they
// stay inside the folder) and an existing file is never replaced: "report.pdf" becomes "report (1).pdf".
class FileIo : public QObject
{
    Q_OBJECT

public:
    // Received and total bytes; -1 where not known.
    using Progress = std::function<void(qint64 received, qint64 total)>;

    [[nodiscard]] static FileIo& instance();

    // The path of the file written, empty when nothing was written (no Downloads folder, or the write failed).
    QFuture<QString> writeToDownloadFolder(const QByteArray& bytes, const QString& name);
    // The text as UTF-8.
    QFuture<QString> writeStringToDownloadFolder(const QString& text, const QString& name);
    // Writes the text and tells the user with a popup notification: "File saved" with a link, or that it failed.
    void writeStringToDownloadFolderWithNotification(
        const QString& text, const QString& name, const MelvaneText* texts = nullptr);
    // Downloads the server's temporary file and shows the progress in the status line "download-progress" of the
    // component statusId; size is the file's size as the server reported it. Completes with the saved path once
    // the whole file is there; fails with MessageException when the download failed or the server answered with
    // an error, after telling the user.
    QFuture<QString> writeTempfileToDownloadFolder(const QString& statusId, const MelvaneText& texts,
        const QString& targetFilename, const QString& extension, const QString& tempfileId, qint64 size);
    // Why a file could not be written into folder, in the language of texts where the system's reason is one the
    // user can act on (a folder that may not be written to, a full disk); any other reason as it came.
    [[nodiscard]] static QString savingFailureText(
        const QString& reason, const QString& folder, const MelvaneText* texts);
    // The streamed download into path (which must not exist yet): each chunk written as it arrives, progress as
    // (received, size) after each; onDone and the future's path once the file is complete under path. A transport
    // failure, an answer other than 2xx or a failing write fails the future, and nothing is left under path.
    QFuture<QString> _downloadFile(
        const QString& url, const QString& path, qint64 size, Progress onProgress, std::function<void()> onDone);

    // Whether path, exactly as written, names a file that this run saved and that is still a file. Links to local
    // files are opened only for these.
    [[nodiscard]] bool isSavedFile(const QString& path) const;

    // The Downloads folder, made when missing; empty when the system has none.
    [[nodiscard]] static QString downloadFolder();
    // A name that stays inside a folder: separators replaced, blanks trimmed, "", "." and ".." as "download".
    [[nodiscard]] static QString safeLocalName(const QString& name);
    // A path in folder for name that no file has and no running write has taken; the caller releases it.
    [[nodiscard]] QString reservePath(const QString& folder, const QString& name);
    void releasePath(const QString& path);

private:
    FileIo() = default;

    // One Downloads write of bytes under a reserved path; the path, or empty.
    QString writeBytes(const QByteArray& bytes, const QString& name);
    void notify(const QString& message, const QString& detail, NotificationSeverity severity);
    void showStatus(const QString& statusId, const QString& message);

    QSet<QString> m_reserved;
    QSet<QString> m_saved;
};
