/*
 * Declares a side panel whose state lives in a few plain fields, with widgets that only mirror
 * them. Widget callbacks and server messages enter through the public handlers, which change the
 * fields and let the private refresh() bring the widgets in line. The inline getters read the
 * fields, not the widgets, so they also tell the state while the panel is not on screen. The
 * widget pointers are filled once during construction.
 */
#pragma once

#include "core/vo/database_object.h"

#include "pkg_core/vo/json_object_v2.h"
#include "pkg_melvane_api/io/vertx_event_bus.h"
#include "pkg_melvane_api/services/responses/temporary_upload_response.h"

#include <QList>
#include <QLoggingCategory>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <memory>
#include <optional>

Q_DECLARE_LOGGING_CATEGORY(lcZVSpreadsheetImportSlideout)

class QLabel;
class QProgressBar;
class ZVBrowseFileAndUploadButton;
class ZVCheckBox;
class ZVCloseButton;
class ZVFolderPath;
class ZVIconButton;
class ZVImportButton;
class ZVImportDefinitionPicker;
class ZVOneShotTimer;
class ZVReportView;
class ZVSlideoutScaffold;
class ZVTimerSource;

// The side panel (tag "zv-spreadsheet-import-slideout") that imports spreadsheets into the folder of its payload (the
// folder's "@rid" as plain text): an import definition, a dry-run option, spreadsheets uploaded as temporary files,
// then one server import per file in upload order with the server's progress in the footer's status line, and a
// report to copy. The opener locked the folder; the panel unlocks it when it goes away.
class ZVSpreadsheetImportSlideout : public QWidget
{
    Q_OBJECT

public:
    // How long a server message waits for a newer one before it is shown, in milliseconds.
    static constexpr int statusDebounceMs = 30;
    // Updates and the final clear both use this name; if they differed, the last message would
    // stay in the footer after the panel has gone.
    static inline const QString statusChannel = QStringLiteral("spreadsheet-import-changes");

    // Without a timer source the default one is used. A source that is passed in has to live as
    // long as the panel, which uses it but never deletes it.
    explicit ZVSpreadsheetImportSlideout(
        const std::optional<JsonObjectV2>& parameters, ZVTimerSource* timers = nullptr, QWidget* parent = nullptr);
    ~ZVSpreadsheetImportSlideout() override;

    [[nodiscard]] static ZVSpreadsheetImportSlideout* fromMap(
        const QString& key, const std::optional<JsonObjectV2>& parameters);

    [[nodiscard]] QString id() const;
    [[nodiscard]] QString parentId() const;
    [[nodiscard]] QString caption() const;

    [[nodiscard]] const QString& targetId() const { return _targetId; }
    [[nodiscard]] const std::optional<DatabaseObject>& target() const { return _target; }
    [[nodiscard]] const QString& importDefinitionId() const { return _importdefinitionId; }
    [[nodiscard]] bool dryRun() const { return _dryRun; }
    [[nodiscard]] const QList<TemporaryUploadResponse>& files() const { return _files; }
    [[nodiscard]] QString log() const { return _log; }
    [[nodiscard]] bool isProcessing() const { return _isProcessing; }
    [[nodiscard]] const QString& talkBackAddress() const { return _talkBackAddress; }
    [[nodiscard]] qint64 maximumContentLength() const { return _maximumContentLength; }
    [[nodiscard]] bool isBrowseEnabled() const;
    [[nodiscard]] bool isImportEnabled() const;
    // A running upload or import keeps the panel open, as its answers are handled here.
    [[nodiscard]] bool isCloseEnabled() const { return !_isProcessing; }

    [[nodiscard]] ZVImportDefinitionPicker* picker() const { return m_picker; }
    [[nodiscard]] ZVCheckBox* dryRunBox() const { return m_dryRunBox; }
    [[nodiscard]] ZVBrowseFileAndUploadButton* browseButton() const { return m_browse; }
    [[nodiscard]] ZVImportButton* importButton() const { return m_import; }
    [[nodiscard]] ZVCloseButton* closeButton() const { return m_close; }
    // Null while the report is empty.
    [[nodiscard]] ZVIconButton* copyButton() const;
    [[nodiscard]] QString sizeText() const;
    [[nodiscard]] QString filesLabel() const;
    [[nodiscard]] QString filesText() const;
    [[nodiscard]] QString targetText() const;
    [[nodiscard]] bool isProgressShown() const;

    void _ON_ImportDefinitionSelected(const QString& id);
    void _ON_DryRunChanged(std::optional<bool> value);
    void _ON_BrowseStart();
    void _ON_Filename(const QString& path);
    void _ON_Progress(int number, int total);
    void _ON_Upload(const TemporaryUploadResponse& uploaded);
    void _ON_BrowseReady();
    void _ON_CopyClick();
    void _ON_Import();
    void _processNextFile();
    void _ON_CloseClick();
    void _KW_TalkBack(const JsonObjectV2& message);

protected:
    void changeEvent(QEvent* event) override;

private:
    void trace(const char* name) const;
    void build();
    void refresh();
    [[nodiscard]] bool isDutch() const;
    [[nodiscard]] QString customerId() const;

    // Optional as a whole. The keys read are "payload", "componentId", "parentId", "modal" and
    // "fullWidth"; without parameters the texts are empty and the flags false.
    std::optional<JsonObjectV2> m_parameters;
    ZVTimerSource* m_timers;
    QString _targetId;
    // Empty when the store does not hold the folder, even if _targetId has a value.
    std::optional<DatabaseObject> _target;
    QString _importdefinitionId;
    bool _dryRun = false;
    // A queue: the front element is the file being imported, and it is removed when its import has
    // succeeded.
    QList<TemporaryUploadResponse> _files;
    QString _log;
    // Raised by a browse and by an import alike. Each path that raises it has to lower it again,
    // otherwise the panel can no longer be closed by its button.
    bool _isProcessing = false;
    // A fresh UUID for each panel, so that the messages of two panels open together do not mix.
    QString _talkBackAddress;
    qint64 _maximumContentLength = 0;
    // Set only when the panel did subscribe; the destructor unregisters with this same handler and
    // address.
    VertxHandler m_talkBack;
    QString m_talkBackCustomer;
    // Holds the one waiting status message; assigning a new timer gives up the message before it.
    std::unique_ptr<ZVOneShotTimer> m_statusDebounce;

    // These pointers do not own: the widgets belong to Qt's parent tree, and the destructor does
    // not delete them.
    ZVSlideoutScaffold* m_frame = nullptr;
    QLabel* m_size = nullptr;
    ZVFolderPath* m_targetPath = nullptr;
    QLabel* m_noTarget = nullptr;
    ZVImportDefinitionPicker* m_picker = nullptr;
    ZVCheckBox* m_dryRunBox = nullptr;
    // Kept as a plain QWidget, so refresh() casts it back to ZVFormField before it reaches the
    // label.
    QWidget* m_filesRow = nullptr;
    ZVReportView* m_filesText = nullptr;
    QWidget* m_progress = nullptr;
    ZVReportView* m_result = nullptr;
    ZVIconButton* m_copy = nullptr;
    ZVBrowseFileAndUploadButton* m_browse = nullptr;
    ZVImportButton* m_import = nullptr;
    ZVCloseButton* m_close = nullptr;
};
