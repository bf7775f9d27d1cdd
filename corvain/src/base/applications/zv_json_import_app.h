#pragma once

#include "base/applications/zv_json_import_app_payload.h"
#include "base/applications/zv_scaffolded_application.h"
#include "core/vo/database_object.h"

#include "pkg_melvane_api/io/vertx_event_bus.h"
#include "pkg_melvane_api/services/responses/temporary_upload_response.h"

#include <QList>
#include <QLoggingCategory>
#include <QPointer>
#include <QStringList>

#include <exception>
#include <memory>
#include <optional>

Q_DECLARE_LOGGING_CATEGORY(lcZVJsonImportApp)

class QLabel;
class ZVBrowseFileAndUploadButton;
class ZVCheckBox;
class ZVFolderPath;
class ZVIconButton;
class ZVImportButton;
class ZVOneShotTimer;
class ZVReportView;
class ZVTimerSource;

// Uploads JSON files as temporary files and has the server's JSON importer import them into a target folder, one
// file after the other: the next file goes out only when the result push of the one before has come. Each push adds
// the file's name and the server's report to the result log. Changed PDF templates of a cached target go to the
// batch PDF formatter afterwards.
class ZVJsonImportApp : public ZVScaffoldedApplication
{
    Q_OBJECT

public:
    static inline const QString tag = QStringLiteral("zv-json-import-app");
    // How long a run waits for the result push of one file before it ends with a message, ms. Process-wide, so that
    // tests (and slow servers) can set it.
    static inline int resultWaitMs = 60000;

    ZVJsonImportApp(const QString& key, std::optional<JsonObjectV2> parameters, ZVTimerSource* timers = nullptr,
        QWidget* parent = nullptr);
    ~ZVJsonImportApp() override;

    [[nodiscard]] static ZVJsonImportApp* create(const QString& key, const std::optional<JsonObjectV2>& parameters);

    [[nodiscard]] std::function<QString()> caption(QWidget* context) const override;

    [[nodiscard]] const DatabaseObject& target() const { return _target; }
    [[nodiscard]] QString targetId() const { return _payload ? _payload->context() : QString(); }
    [[nodiscard]] const QStringList& recordIds() const { return _recordIds; }
    [[nodiscard]] const QList<TemporaryUploadResponse>& fileInfo() const { return _fileInfo; }
    [[nodiscard]] const QString& log() const { return _log; }
    [[nodiscard]] bool isProcessing() const { return _isProcessing; }
    [[nodiscard]] bool signalChanges() const { return _signal; }
    [[nodiscard]] bool triggerWorkflows() const { return _trigger; }
    [[nodiscard]] qint64 maximumContentLength() const { return _maximumContentLength; }
    [[nodiscard]] const QString& replyAddress() const { return _replyAddress; }
    // Whether the result push handler is registered now.
    [[nodiscard]] bool isListening() const { return bool(m_resultHandler); }
    [[nodiscard]] bool isImportEnabled() const { return !_isProcessing && !_fileInfo.isEmpty(); }

    [[nodiscard]] QString sizeText() const;
    [[nodiscard]] QString targetText() const;
    [[nodiscard]] QString filesLabel() const;
    [[nodiscard]] QString filesText() const;

    [[nodiscard]] ZVBrowseFileAndUploadButton* browseButton() const { return m_browse; }
    [[nodiscard]] ZVImportButton* importButton() const { return m_import; }
    [[nodiscard]] ZVCheckBox* signalBox() const { return m_signalBox; }
    [[nodiscard]] ZVCheckBox* triggerBox() const { return m_triggerBox; }
    // Null while the log is empty or "--".
    [[nodiscard]] ZVIconButton* copyButton() const;
    [[nodiscard]] bool isBusyShown() const;

    void _ON_BrowseStart();
    void _ON_Filename(const QString& path);
    void _ON_Progress(int index, int total);
    void _ON_Upload(const TemporaryUploadResponse& uploaded, const TempfileUploadResponse& stored);
    void _ON_BrowseReady();
    void _ON_Import();
    void _ON_CopyClick();
    void importFile(const TemporaryUploadResponse& file);
    void _KW_ImportResultTalkback(const JsonObjectV2& payload);
    void _KT_Error(const QString& message);
    void _KT_Ready();

signals:
    // The run has ended, with or without failure.
    void runEnded();
    // The changed PDF templates were handed to the formatter (their ids).
    void templatesHandedOver(const QStringList& ids);

protected:
    [[nodiscard]] QWidget* renderBody() override;
    void changeEvent(QEvent* event) override;

private:
    void trace(const char* name) const;
    void refresh();
    void listen();
    void stopListening();
    void startResultWait();
    void _doAfterRun();
    [[nodiscard]] bool isDutch() const;
    [[nodiscard]] static QString fileNameOf(const TemporaryUploadResponse& file);

    ZVTimerSource* m_timers;
    DatabaseObject _target;
    QStringList _recordIds;
    QList<TemporaryUploadResponse> _fileInfo;
    std::optional<ZVJsonImportAppPayload> _payload;
    QString _log = QStringLiteral("--");
    bool _isProcessing = false;
    bool _signal = true;
    bool _trigger = false;
    qint64 _maximumContentLength = 0;
    QString _replyAddress;
    VertxHandler m_resultHandler;
    std::unique_ptr<ZVOneShotTimer> m_resultWait;

    QLabel* m_size = nullptr;
    ZVFolderPath* m_targetPath = nullptr;
    QLabel* m_noTarget = nullptr;
    QWidget* m_filesRow = nullptr;
    ZVReportView* m_filesText = nullptr;
    ZVCheckBox* m_signalBox = nullptr;
    ZVCheckBox* m_triggerBox = nullptr;
    QWidget* m_busy = nullptr;
    ZVReportView* m_result = nullptr;
    ZVIconButton* m_copy = nullptr;
    ZVBrowseFileAndUploadButton* m_browse = nullptr;
    ZVImportButton* m_import = nullptr;
};
