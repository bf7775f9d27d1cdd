/*
 * Declares a screen whose visible parts follow from its data: the uploaded files, the report text
 * and the download parameters. Small predicates read these fields and answer whether the viewer,
 * the report, the download button or the Process button has something to work on. The viewer and
 * the Process button both need an uploaded file, the report needs real text, and the download
 * button needs parameters. The widgets are held as pointers, two of which are documented as null
 * while their part is not shown.
 */
#pragma once

#include "base/applications/zv_scaffolded_application.h"

#include "pkg_core/vo/json_object_v2.h"
#include "pkg_melvane_api/services/responses/temporary_upload_response.h"

#include <QList>
#include <QLoggingCategory>
#include <QPointer>
#include <QStringList>

#include <memory>
#include <optional>

Q_DECLARE_LOGGING_CATEGORY(lcZVVisselBriefingMapperApp)

class QLabel;
class QScrollArea;
class QVBoxLayout;
class ZVBrowseFileAndUploadButton;
class ZVDragDropFileUpload;
class ZVIconButton;
class ZVOneShotTimer;
class ZVProcessButton;
class ZVReportView;
class ZVSpreadsheetViewer;
class ZVTempFileDownloadButton;
class ZVTimerSource;
class ZVWrappedReport;

// The Vissel edition's briefing mapper: a briefing spreadsheet is uploaded as a temporary file, the row where its
// data begins is picked in a sample of the sheet, and the server maps the file; its report is shown (and can be
// copied) and its result archive downloaded.
class ZVVisselBriefingMapperApp : public ZVScaffoldedApplication
{
    Q_OBJECT

public:
    static inline const QString tag = QStringLiteral("zv-vissel-briefing-mapper-app");
    // The pause between the click on Process and the request, ms; process-wide, so that tests can shorten it.
    static inline int startDelayMs = 3000;
    // The entries are in lower case and carry their dot, so a file name has to be brought into the
    // same form before it is compared with them.
    static inline const QStringList sheetExtensions = { QStringLiteral(".ods"), QStringLiteral(".xls"),
        QStringLiteral(".xlsx"), QStringLiteral(".xlsm"), QStringLiteral(".csv"), QStringLiteral(".tsv") };

    ZVVisselBriefingMapperApp(const QString& key, ZVTimerSource* timers = nullptr, QWidget* parent = nullptr);
    // Has to be defined where ZVOneShotTimer is a complete type: the unique_ptr member deletes the
    // timer there, and this header has just a forward declaration of it.
    ~ZVVisselBriefingMapperApp() override;

    [[nodiscard]] static ZVVisselBriefingMapperApp* create(
        const QString& key, const std::optional<JsonObjectV2>& parameters);
    [[nodiscard]] static ZVVisselBriefingMapperApp* fromMap(
        const QString& key, const std::optional<JsonObjectV2>& parameters);

    [[nodiscard]] std::function<QString()> caption(QWidget* context) const override;

    [[nodiscard]] bool isProcessing() const { return _isProcessing; }
    [[nodiscard]] const QString& report() const { return _report; }
    [[nodiscard]] qint64 maximumContentLength() const { return _maximumContentLength; }
    [[nodiscard]] int skipHeaderRows() const { return _skipHeaderRows; }
    [[nodiscard]] const QList<TemporaryUploadResponse>& fileInfo() const { return _fileInfo; }
    [[nodiscard]] const JsonObjectV2& downloadParameters() const { return _downloadParameters; }
    [[nodiscard]] bool _shouldRenderSpreadsheetViewer() const { return !_fileInfo.isEmpty(); }
    // Both an empty text and the initial "--" count as no report. A fresh screen therefore gives
    // false, while a report such as "2 rows mapped" gives true.
    [[nodiscard]] bool _shouldRenderResult() const { return !_report.isEmpty() && _report != QLatin1String("--"); }
    [[nodiscard]] bool _shouldRenderDownloadButton() const { return _downloadParameters.isNotEmpty(); }
    // An earlier report or archive plays no part here, so the same upload can be processed again
    // as soon as _isProcessing is false.
    [[nodiscard]] bool isProcessEnabled() const { return !_isProcessing && !_fileInfo.isEmpty(); }

    [[nodiscard]] QString sizeText() const;
    [[nodiscard]] QString filesLabel() const;
    [[nodiscard]] QString filesText() const;

    [[nodiscard]] ZVBrowseFileAndUploadButton* browseButton() const { return m_browse; }
    [[nodiscard]] ZVDragDropFileUpload* dropZone() const { return m_drop; }
    [[nodiscard]] ZVSpreadsheetViewer* spreadsheetViewer() const { return m_viewer; }
    [[nodiscard]] ZVProcessButton* processButton() const { return m_process; }
    // Null while no archive is offered.
    [[nodiscard]] ZVTempFileDownloadButton* downloadButton() const { return m_download; }
    // Null while no report is shown.
    [[nodiscard]] ZVIconButton* copyButton() const;
    [[nodiscard]] bool isProgressShown() const;

    void _ON_Filename(const QString& name);
    void _ON_Upload(const TemporaryUploadResponse& uploaded, const TempfileUploadResponse& stored);
    void _ON_BrowseStart();
    void _ON_BrowseReady();
    void _ON_Progress(int sent, int total);
    // The answer is fixed at false: an upload that asks here is not told to stop.
    [[nodiscard]] bool _shouldCancelUpload() const { return false; }
    void _ON_RowClick(int index);
    void _ON_ProcessClick();
    void _ON_CopyClick();
    void _KT_Error(const std::exception_ptr& error);
    void _KT_Ready();

signals:
    // A run has ended, with a report or with an error.
    void runEnded();

protected:
    [[nodiscard]] QWidget* renderBody() override;
    void changeEvent(QEvent* event) override;

private:
    void trace(const char* name) const;
    void refresh();
    void scrollToEnd();
    [[nodiscard]] bool isDutch() const;

    ZVTimerSource* m_timers;
    bool _isProcessing = false;
    // Starts as the placeholder that _shouldRenderResult() compares with; a change to this text
    // has to be made in both places.
    QString _report = QStringLiteral("--");
    qint64 _maximumContentLength = 0;
    int _skipHeaderRows = 3;
    QList<TemporaryUploadResponse> _fileInfo;
    JsonObjectV2 _downloadParameters;
    std::unique_ptr<ZVOneShotTimer> m_startTimer;

    // A QPointer turns null by itself when the scroll area is destroyed. The plain widget pointers
    // below do not, so they have to be reset by whatever deletes their widget.
    QPointer<QScrollArea> m_scroll;
    QLabel* m_size = nullptr;
    QWidget* m_filesRow = nullptr;
    ZVReportView* m_filesText = nullptr;
    ZVDragDropFileUpload* m_drop = nullptr;
    QVBoxLayout* m_viewerSlot = nullptr;
    ZVSpreadsheetViewer* m_viewer = nullptr;
    QString m_viewerFile;
    QWidget* m_progress = nullptr;
    QWidget* m_resultRow = nullptr;
    ZVWrappedReport* m_result = nullptr;
    ZVIconButton* m_copy = nullptr;
    ZVBrowseFileAndUploadButton* m_browse = nullptr;
    ZVProcessButton* m_process = nullptr;
    QVBoxLayout* m_downloadSlot = nullptr;
    ZVTempFileDownloadButton* m_download = nullptr;
};
