#pragma once

#include "base/applications/zv_scaffolded_application.h"
#include "core/vo/database_object.h"

#include "pkg_core/enums/error_severity.h"
#include "pkg_core/vo/data_object.h"
#include "pkg_core/vo/json_object_v2.h"
#include "pkg_melvane_api/io/vertx_event_bus.h"

#include <QFuture>
#include <QList>
#include <QLoggingCategory>
#include <QPointer>

#include <array>
#include <exception>
#include <memory>
#include <optional>

Q_DECLARE_LOGGING_CATEGORY(lcZVVisselSimpleOrderProcessorApp)

class IMetadataEditorComponent;
class IMetadataEditorState;
class MetadataDefinitionsStore;
class QLabel;
class QStackedWidget;
class QVBoxLayout;
class RecordStore;
class TempFileCreateFromFolderIdResult;
class VisselGetSimpleOrderProcessorImpositionTemplateNamesResult;
class VisselGetSimpleOrderProcessorImpositionTemplateSlotsResult;
class ZVCircularProgressIndicator;
class ZVClearButton;
class ZVFileDownloadButton;
class ZVLogViewer;
class ZVLogViewerStore;
class ZVMetadataContainer;
class ZVProcessButton;
class ZVSpreadsheetViewer;
class ZVTabbedPages;
struct WebSocketConnectedEvent;
struct WebSocketDisconnectedEvent;

// The Vissel edition's simple order processor: the order and emergency-package spreadsheets, the media folder and
// the imposition template with the spreadsheet's columns are chosen in three forms over one working record; the
// server runs the order, its print and alert messages fill the Output tab, and once the session's end-of-run push
// came the run's "output" folder below the media folder is offered as one ZIP download.
class ZVVisselSimpleOrderProcessorApp : public ZVScaffoldedApplication
{
    Q_OBJECT

public:
    static inline const QString tag = QStringLiteral("zv-vissel-simple-order-processor-app");
    static constexpr double panelWidth = 1000.0;
    static constexpr int processingLines = 100;
    static constexpr double firstLabelWidth = 340.0;

    [[nodiscard]] static ZVVisselSimpleOrderProcessorApp* create(
        const QString& key, const std::optional<JsonObjectV2>& parameters);
    ~ZVVisselSimpleOrderProcessorApp() override;

    [[nodiscard]] std::function<QString()> caption(QWidget* context) const override;

    // The screen's state.
    [[nodiscard]] DatabaseObject workingRecord() const { return m_record; }
    [[nodiscard]] const QList<DataObject>& columnOptions() const { return m_columnOptions; }
    [[nodiscard]] const QList<DataObject>& templateOptions() const { return m_templateOptions; }
    [[nodiscard]] const JsonObjectV2& templateSlots() const { return m_templateSlots; }
    [[nodiscard]] bool isProcessing() const { return m_processing; }
    [[nodiscard]] bool isInvalid() const { return m_invalid; }
    [[nodiscard]] bool isResultReady() const { return m_resultReady; }
    [[nodiscard]] const QString& outputFolderId() const { return m_outputFolderId; }
    [[nodiscard]] int tabIndex() const { return m_tabIndex; }
    [[nodiscard]] ZVLogViewerStore* logStore() const { return m_log.get(); }
    // The last failure of the template names request; none while it has not failed.

    // The screen's parts; null before the templates arrived.
    [[nodiscard]] ZVTabbedPages* tabbedPages() const { return m_tabs; }
    // Form 1, 2 or 3.
    [[nodiscard]] ZVMetadataContainer* form(int number) const;
    [[nodiscard]] ZVClearButton* clearButton() const { return m_clear; }
    [[nodiscard]] ZVProcessButton* processButton() const { return m_process; }
    [[nodiscard]] ZVFileDownloadButton* downloadButton() const { return m_download; }
    [[nodiscard]] ZVLogViewer* logViewer() const { return m_logViewer; }
    [[nodiscard]] ZVSpreadsheetViewer* spreadsheetViewer() const { return m_spreadsheetViewer; }
    [[nodiscard]] ZVSpreadsheetViewer* noodpakketViewer() const { return m_noodpakketViewer; }

    void doDisable();
    void doEnable();
    [[nodiscard]] bool isOneUpTemplate() const;
    void doConnectWebSocketHandlers();
    void doDisconnectWebSocketHandlers();

    void _ON_TabPageChanged(int index);
    void _ON_Clear();
    void _ON_Process();
    void _ON_DownloadClick();
    void _ON_ValueChanged1(IMetadataEditorComponent* component, IMetadataEditorState* state);
    void _ON_ValueChanged2(IMetadataEditorComponent* component, IMetadataEditorState* state);
    void _ON_ValueChanged3(IMetadataEditorComponent* component, IMetadataEditorState* state);
    void _EB_WebSocketConnected(const WebSocketConnectedEvent& event);
    void _EB_WebSocketDisconnected(const WebSocketDisconnectedEvent& event);
    // The connection is lost: a run going on can no longer be followed.
    void runConnectionLost();
    void _KT_SimpleOrderProcessorImpositionTemplateNames(const VisselGetSimpleOrderProcessorImpositionTemplateNamesResult& result);
    void _KT_SimpleOrderProcessorImpositionTemplateSlots(const VisselGetSimpleOrderProcessorImpositionTemplateSlotsResult& result);
    void _KW_Print(const JsonObjectV2& payload);
    void _KW_Alert(const JsonObjectV2& payload);
    void _KW_SimpleOrderProcessorReady(const JsonObjectV2& payload);
    QFuture<QString> _KT_TempFileFromFolderIdCreated(const TempFileCreateFromFolderIdResult& result);
    void _KT_Error(const std::exception_ptr& error);
    void _KT_Ready();

protected:
    ZVVisselSimpleOrderProcessorApp(const QString& key, std::optional<JsonObjectV2> parameters);
    [[nodiscard]] QWidget* renderBody() override;

private:
    void initState();
    void _updateImpositionTemplateNames();
    void _updateImpositionTemplateSlots();
    void _validate();
    void _updateSpreadsheetColumns();
    void _updateNoodpakkettenColumns();
    void _updateColumns();
    void _updateOrdernummer();
    void _updateFormaat();
    void _updateMediaFolder();
    void _updateSpreadsheetFolderFromNoodpakketten();
    void _updateNoodpakkettenFolderFromSpreadsheet();
    [[nodiscard]] JsonObjectV2 _filteredTemplateDefinitions() const;
    // The chosen file's check: a spreadsheet becomes the record under entityKey, anything else a report at pointer.
    void checkSpreadsheet(const QString& fileKey, const QString& entityKey, bool readColumns);
    // The run's output folder: the media folder's path (from the spreadsheet's folder without one) and "output".
    void lookUpOutputFolder();
    void copyFormValues(int number);
    void printRecord();
    void addLogLine(const QString& message, ErrorSeverity severity);
    [[nodiscard]] std::optional<DatabaseObject> cachedFile(const QString& key) const;
    [[nodiscard]] std::optional<DatabaseObject> cachedFolder(const QString& id) const;
    [[nodiscard]] std::optional<DatabaseObject> parentFolderOf(const QString& fileKey) const;

    // Every change of the state goes through here: the screen follows at once, the forms once the handler that
    // asked has returned (an editor may not be remade inside its own report).
    void rebuild();
    void refreshScreen();
    void syncForms();
    [[nodiscard]] QWidget* renderPanel();
    [[nodiscard]] QWidget* renderParameters();
    [[nodiscard]] QWidget* renderSpreadsheet(ZVSpreadsheetViewer*& viewer, const QString& name);
    [[nodiscard]] QWidget* renderFooter();
    void renderLogViewer();
    [[nodiscard]] QString pick(const QString& english, const QString& dutch) const;

    std::unique_ptr<ZVLogViewerStore> m_log;
    DatabaseObject m_record;
    QList<DataObject> m_columnOptions;
    QList<DataObject> m_templateOptions;
    JsonObjectV2 m_templateSlots;
    bool m_processing = false;
    bool m_invalid = true;
    bool m_resultReady = false;
    QString m_outputFolderId;
    int m_tabIndex = 0;
    // Why the template names did not come; told in the language of the screen as it is drawn.
    std::exception_ptr m_templatesProblem;
    bool m_templatesAnswered = false;
    // This screen sent the run that the session's next end-of-run push ends.
    bool m_runStarted = false;

    VertxHandler m_print;
    VertxHandler m_alert;
    VertxHandler m_ready;
    QString m_readyAddress;

    std::unique_ptr<RecordStore> m_formRecords;
    std::array<std::unique_ptr<MetadataDefinitionsStore>, 3> m_formDefinitions;
    std::array<ZVMetadataContainer*, 3> m_forms {};
    std::array<QString, 3> m_formSignatures;
    bool m_syncPending = false;
    bool m_resetEditors = false;

    QStackedWidget* m_stack = nullptr;
    QLabel* m_message = nullptr;
    QWidget* m_panel = nullptr;
    ZVTabbedPages* m_tabs = nullptr;
    ZVClearButton* m_clear = nullptr;
    ZVCircularProgressIndicator* m_busy = nullptr;
    ZVProcessButton* m_process = nullptr;
    ZVFileDownloadButton* m_download = nullptr;
    QWidget* m_outputPage = nullptr;
    ZVLogViewer* m_logViewer = nullptr;
    bool m_logViewerLimited = false;
    ZVSpreadsheetViewer* m_spreadsheetViewer = nullptr;
    ZVSpreadsheetViewer* m_noodpakketViewer = nullptr;
};
