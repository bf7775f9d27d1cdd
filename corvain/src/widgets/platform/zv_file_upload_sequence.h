#pragma once

#include "core/enums/upload_mode.h"

#include "pkg_melvane_api/services/responses/temporary_upload_response.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <exception>
#include <functional>
#include <optional>

class ZVLostAnswerWatch;

// What the drop zone and the browse button are given; both hand it on unchanged to their desktop implementations.
struct ZVFileUploadConfig
{
    // Before each upload: the drop zone gives the file name, the button the path.
    std::function<void(const QString&)> onFilename {};
    // After each upload: the response of the service used, and an empty one of the other kind.
    std::function<void(const TemporaryUploadResponse&, const TempfileUploadResponse&)> onUpload {};
    std::function<void()> onBrowseStart {};
    // Once at the end of each batch; after a failed upload only for a host without onUploadFailed.
    std::function<void()> onBrowseReady {};
    // When given, a failed upload ends the batch: the files after it are dropped and this is called with the
    // message shown, in place of onBrowseReady.
    std::function<void(const QString&)> onUploadFailed {};
    // Before each file: its 1-based number and the batch size.
    std::function<void(int, int)> onProgress {};
    std::function<bool()> shouldCancelUpload {};
    bool disabled = false;
    bool allowMultiple = true;
    // With their dot (".xlsx"); empty for any file. Other files are dropped without a message.
    QStringList allowedExtensions {};
    qint64 maximumContentLength = 100 * 1024 * 1024;
    UploadMode uploadMode = UploadMode::volatile_;
    std::optional<QString> folderId {};
    std::optional<double> width {};
    double height = 56;
    double iconSize = 36;
    bool showLabel = false;
};

// One batch of local files uploaded one at a time, in order, with a pause before each: progress callbacks before
// each file, the cancel question between files and onBrowseReady when nothing is left. A failed upload is shown as
// an error message; the batch then ends for a host that hears of failures, and goes on with the next file for one
// that leaves its running state only on onBrowseReady. A file whose answer is still awaited once the connection to
// the server is seen lost fails in the same way, so that a server that stopped answering holds up no batch.
class ZVFileUploadSequence : public QObject
{
    Q_OBJECT

public:
    ZVFileUploadSequence(QWidget* owner, int delayMs, bool reportFileNames);

    // A drop replaces what is pending; a selection adds to it. Both restart the counters.
    void replace(const QStringList& paths);
    void append(const QStringList& paths);
    // Runs the pending files; targetId is the folder of persistent uploads.
    void run(const ZVFileUploadConfig& config, const QString& targetId, bool askCancel);

    [[nodiscard]] int batchIndex() const { return m_batchIndex; }
    [[nodiscard]] int batchCount() const { return m_batchCount; }
    [[nodiscard]] const QStringList& pendingPaths() const { return m_pendingPaths; }
    void setDelay(int delayMs) { m_delayMs = delayMs; }

    // A dropped or chosen item as a local path: a file URL becomes its local file, anything else stays as it is
    // (no percent-decoding, so "50%.pdf" stays itself).
    [[nodiscard]] static QString localPath(const QString& item);
    // The extension from the last "." in lower case with its dot; a path without "." whole, in lower case.
    [[nodiscard]] static QString extensionOf(const QString& path);
    // The paths whose extension is one of allowed (any case); all of them when allowed is empty.
    [[nodiscard]] static QStringList withExtensions(QStringList paths, const QStringList& allowed);

private:
    void next();
    void failed(const QString& path, const std::exception_ptr& error);
    void giveUpOnAnswer(const QString& path);
    // Whether the answer of that file is still awaited; it no longer is once taken.
    [[nodiscard]] bool answered(int sent);

    QPointer<QWidget> m_owner;
    int m_delayMs;
    bool m_reportFileNames;
    ZVFileUploadConfig m_config;
    QString m_targetId;
    bool m_askCancel = true;
    int m_batchIndex = 0;
    int m_batchCount = 0;
    QStringList m_pendingPaths;
    // Each file sent gets a number of its own, so that an answer given up on is not taken when it comes after all.
    int m_sent = 0;
    ZVLostAnswerWatch* m_watch;
};
