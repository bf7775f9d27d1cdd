#pragma once

#include "core/vo/database_object.h"
#include "widgets/platform/zv_file_upload_sequence.h"

#include <QFuture>
#include <QList>
#include <QLoggingCategory>
#include <QPromise>
#include <QWidget>

#include <memory>

Q_DECLARE_LOGGING_CATEGORY(lcZVUploadDialog)

class QKeyEvent;
class QLabel;
class QScrollArea;
class ZVBrowseFileAndUploadButton;
class ZVCancelButton;
class ZVCloseButton;
class ZVDialog;
class ZVDragDropFileUpload;
class ZVFolderPath;
class ZVLinearProgressIndicator;
struct UserLoggedOutEvent;

// The modal dialog that uploads local files into a target record: a drop zone and a browse button upload one file
// after another, while the dialog shows the server's maximum size per file, the target folder, the progress of
// the batch and the names of the files uploaded so far, and lets the user stop the batch. The server makes or
// updates the records; the dialog closes with true.
class ZVUploadDialog : public QWidget
{
    Q_OBJECT

public:
    static constexpr int width = 640;
    static constexpr int height = 600;
    // The list of uploaded files grows with its lines within these heights.
    static constexpr int filesMinHeight = 42;
    static constexpr int filesMaxHeight = 224;

    explicit ZVUploadDialog(QString targetId, QWidget* parent = nullptr);
    ~ZVUploadDialog() override;

    // Opened over the window of context; a click beside it does not close it.
    static ZVUploadDialog* open(QWidget* context, const QString& targetId);

    [[nodiscard]] QFuture<bool> result() const { return m_result->future(); }
    [[nodiscard]] const QString& targetId() const { return m_targetId; }
    [[nodiscard]] const DatabaseObject& target() const { return _target; }
    [[nodiscard]] const QList<TempfileUploadResponse>& fileInfo() const { return _fileInfo; }
    [[nodiscard]] bool isProcessing() const { return _isProcessing; }
    [[nodiscard]] bool isCancelled() const { return _cancel; }
    [[nodiscard]] qint64 maximumContentLength() const { return _maximumContentLength; }
    [[nodiscard]] ZVBrowseFileAndUploadButton* browseButton() const { return m_browse; }
    [[nodiscard]] ZVDragDropFileUpload* dropZone() const { return m_drop; }
    [[nodiscard]] QString sizeText() const;
    [[nodiscard]] QString progressText() const;
    [[nodiscard]] QString filesLabel() const;
    [[nodiscard]] QStringList fileLines() const;

    void _ON_BrowseStart();
    void _ON_Filename(const QString& name);
    void _ON_Progress(int current, int total);
    void _ON_Upload(const TemporaryUploadResponse& temporary, const TempfileUploadResponse& tempfile);
    [[nodiscard]] bool _shouldCancelUpload() const;
    void _ON_BrowseReady();
    // A refused file ends the batch without _ON_BrowseReady: the controls have shown the refusal already.
    void _ON_UploadFailed(const QString& message);
    void _ON_CancelClick();
    void _ON_CloseClick();
    // The session the uploads would go under has ended: the dialog goes, answering false.
    void _EB_UserLoggedOut(const UserLoggedOutEvent& event);

signals:
    void closed(bool answer);

protected:
    // Escape closes the dialog as Close does; while a batch runs there is no Close, and the batch goes on.
    void keyPressEvent(QKeyEvent* event) override;

private:
    [[nodiscard]] ZVFileUploadConfig uploadConfig();
    void render();
    void fitFileList();
    [[nodiscard]] bool isDutch() const;

    QString m_targetId;
    DatabaseObject _target;
    QList<TempfileUploadResponse> _fileInfo;
    bool _cancel = false;
    bool _isProcessing = false;
    qint64 _maximumContentLength = 0;
    int m_current = 0;
    int m_batchSize = 0;
    std::shared_ptr<QPromise<bool>> m_result;
    ZVDialog* m_frame = nullptr;
    QLabel* m_size = nullptr;
    QWidget* m_targetBox = nullptr;
    // Kept across redraws, so the path asked once stays in view while the server does not answer.
    ZVFolderPath* m_targetPath = nullptr;
    QLabel* m_noTarget = nullptr;
    QLabel* m_progress = nullptr;
    ZVLinearProgressIndicator* m_bar = nullptr;
    QWidget* m_barBox = nullptr;
    QLabel* m_filesCaption = nullptr;
    QLabel* m_files = nullptr;
    QScrollArea* m_filesScroll = nullptr;
    ZVDragDropFileUpload* m_drop = nullptr;
    ZVBrowseFileAndUploadButton* m_browse = nullptr;
    QWidget* m_spinner = nullptr;
    ZVCancelButton* m_cancel = nullptr;
    ZVCloseButton* m_close = nullptr;
};
