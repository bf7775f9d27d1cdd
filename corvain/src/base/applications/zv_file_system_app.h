#pragma once

#include "application/zv_application_events.h"
#include "application/zv_application_info.h"
#include "core/mixins/zv_cookie_settings_mixin.h"
#include "core/mixins/zv_list_filtering_mixin.h"
#include "core/vo/database_object.h"
#include "core/vo/list_filter_object.h"

#include "pkg_core/vo/json_object_v2.h"
#include "pkg_core_vantle/enums/view_type.h"
#include "pkg_melvane_api/io/vertx_event_bus.h"
#include "pkg_vantle_flux/zv_stream.h"
#include "pkg_widgets/drawer/zv_drawer_menu.h"

#include <QFuture>
#include <QHash>
#include <QList>
#include <QLoggingCategory>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <optional>

Q_DECLARE_LOGGING_CATEGORY(lcZVFileSystemApp)

// The trace line of one of the application's handlers, "ZVFileSystemApp." and its name.
inline void traceFileSystemApp(const char* name)
{
    qCInfo(lcZVFileSystemApp).noquote() << QStringLiteral("ZVFileSystemApp.") + QString::fromLatin1(name);
}

class ZVShopDuplicatesReportDialog;
class DataPagingStore;
class FilesStore;
class FoldersStore;
class MetadataDefinitionsStore;
class QStackedWidget;
class QVBoxLayout;
class TempFileCreateFromFileIdResult;
class TempFileCreateFromFolderIdResult;
class UsersStore;
class ZVApplicationScaffold;
class ZVFieldSelectDialog;
class ZVFileSystemApp;
class ZVFolderPath;
class ZVListFilterEditSheet;
class ZVListFilterSimple;
class ZVOneShotTimer;
class ZVParentFolderNavigator;
class ZVRecordList;
class ZVSplitController;
class ZVTimerSource;

// The pane the user works in; operations on the selection take that pane's selection.
enum class ZVFileSystemAppFocusMode
{
    FOLDERS,
    FILES,
};

// The three filter slots of the file list, in the order the list applies them.
enum class ZVFileSystemFilterType
{
    sheet,
    simple,
    regio,
};

// The launch payload of the application: {"readOnly", "label", "path", "viewtype", "fields"}.
struct ZVFileSystemAppPayload
{
    bool readOnly = false;
    QString label = QStringLiteral("--");
    QString path;
    QString viewtype;
    QStringList fields;

    // An empty or unreadable text gives the defaults.
    [[nodiscard]] static ZVFileSystemAppPayload parse(const QString& text);
    // The view type a payload or stored settings name; the former grid name "datagrid" reads as grid, an unknown
    // or empty name as table.
    [[nodiscard]] static ViewType viewTypeOf(const QString& name);
};

// The state of one files-and-folders application: both panes' folders and selections, the focus, the view settings
// kept per user, the filter slots and the locking of the selection. The application's widget draws it; handlers
// change it and ask for a redraw, which runs once per burst on the event loop.
class ZVFileSystemAppState : public QObject, public ZVCookieSettingsMixin
{
    Q_OBJECT

public:
    using RecordFilter = ZVListFilteringMixin::RecordFilter;
    using Rows = QList<ListFilterObject>;

    ZVFileSystemAppState(ZVFileSystemApp* app, ZVTimerSource* timers = nullptr);
    ~ZVFileSystemAppState() override;

    // The start-up: first values, payload, the stores, the top level (and the fixed folder), the fixed region, the
    // bus subscriptions and the first load of the settings.
    void initState();
    void dispose();

    // State (read by the widget and the tests; changed through the handlers below).
    bool _readOnly = false;
    bool _fixedFolder = false;
    ZVFileSystemAppFocusMode _focus = ZVFileSystemAppFocusMode::FOLDERS;
    DatabaseObject _folderForFolders;
    DatabaseObject _folderForFiles;
    QString _rootFolder;
    QStringList _selectedFolderRecordIds;
    QStringList _selectedFileRecordIds;
    QPointer<FoldersStore> _foldersStore;
    QPointer<FilesStore> _filesStore;
    DataPagingStore* _datapaging = nullptr;
    ViewType _viewtype = ViewType::table;
    QStringList _fields { QStringLiteral("name") };
    Rows _filters;
    bool _multipleSelect = true;
    bool _showInactive = false;
    bool _settingsPerRootFolder = true;
    double _splitterWeight = 0.3;
    QString _dnaRegio;
    bool _fixedRegio = false;
    bool _isBusy = false;
    bool _slideoutOpen = false;
    QString _cookieSettingsName;
    std::unique_ptr<ZVSplitController> _splitController;

    // Derived values.
    [[nodiscard]] bool _isFocusOnFolders() const { return _focus == ZVFileSystemAppFocusMode::FOLDERS; }
    [[nodiscard]] QStringList _selectedRecordIds() const;
    [[nodiscard]] bool _isFolderForFilesDNA() const;
    [[nodiscard]] bool _isLockedByApproval() const;
    [[nodiscard]] bool _isNotLockedByApproval() const { return !_isLockedByApproval(); }
    [[nodiscard]] bool _isLockedByApprovalAndNotTheOriginator() const;
    [[nodiscard]] bool _shouldRenderMenuIconEnabled() const;
    [[nodiscard]] std::optional<QString> _getSelectedFolderName() const;
    // The key prefix of the list settings for the current folders.
    [[nodiscard]] QString settingsPrefix() const;
    [[nodiscard]] const ZVFileSystemAppPayload& payload() const { return m_payload; }
    [[nodiscard]] RecordFilter filterSlot(ZVFileSystemFilterType type) const;
    // Changes with every change of a filter slot.
    [[nodiscard]] quint64 filterVersion() const { return m_filterVersion; }
    // The folder path the app bar shows: the top-level entry, then the folders down to the folder pane's folder.
    [[nodiscard]] QList<DatabaseObject> folderPathEntries() const;
    [[nodiscard]] QString customerId() const;

    // Navigation.
    void _doUpdateFocus(ZVFileSystemAppFocusMode mode);
    QFuture<void> _doUpdateFolders(
        const DatabaseObject& forFiles, const DatabaseObject& forFolders, std::function<void()> fn = {});
    void _doFetchFolders();
    void _doFetchFiles();
    void _ON_FolderListTap();
    void _ON_FolderSelectionChanged(const QStringList& ids);
    void _ON_ChildFolderClick(const QString& id);
    void _ON_ParentNavigatorClick(const DatabaseObject& folder);
    void _ON_FolderItemInfo(const QString& id);
    void _ON_FolderPathClick(const DatabaseObject& folder);

    // File pane.
    void _ON_FileSelectionChanged(const QStringList& ids);
    void _ON_FileListTap();
    void _ON_FileDataTableSelectAll(bool checked);
    void _ON_FileItemInfo(const QString& id);
    // Finishes once the viewer is launched or the user told why not.
    QFuture<void> _ON_FileItemContent(const QString& id, const QString& name, const QString& contentType);
    void _ON_LimitSelectChanged(const QString& value);
    void _ON_ViewTypeChanged(ViewType viewtype);
    void _ON_FieldSelectClick();
    void _ON_FilterEditClick();
    void _ON_ListFilter(const RecordFilter& filter);
    void _ON_ListFilterSimple(const RecordFilter& filter);
    void _ON_SelectAllClick();
    void _ON_SelectNoneClick();
    void _ON_ToggleSelectionClick();
    // The options menu's switches, by their settings key.
    void _ON_OptionChanged(const QString& option, bool value);
    void _doUpdateFileListFilters(ZVFileSystemFilterType type, RecordFilter filter);
    [[nodiscard]] bool isSheetFilterActive() const;

    // Settings.
    void _doSaveCookieSettings();
    QFuture<void> _doLoadCookieSettings();
    void _ON_CookieSettings(const JsonObjectV2& settings);
    void _ON_SplitterChanged(const QList<double>& weights);

    // DNA region.
    [[nodiscard]] static QString _getNormalizedDnaRegio(const QString& value);
    void _doNormalizeDnaRegio(const QString& value);
    void _doInitDnaRegioListFilter();
    void _doClearDnaRegioListFilter();
    void _ON_DnaRegioChanged(const JsonValue& value);
    [[nodiscard]] RecordFilter dnaRegioFilter() const;
    [[nodiscard]] std::optional<DatabaseObject> regioDefinition() const;

    // Editing and locking.
    void _ON_EditClick();
    [[nodiscard]] bool _checkSelectionNotEmpty();
    [[nodiscard]] bool _checkSelectionNotLocked();
    [[nodiscard]] QFuture<QString> _doLockEntity(const QString& id);
    // Locks the focused selection; then() gets the locked ids in selection order once all are granted. A refusal
    // releases the locks that were granted, and only those.
    void _doLockAllEntities(std::function<void(const QStringList&)> then);
    void _doUnlockEntity(const QString& id);
    void _doUnlockAllEntities();
    [[nodiscard]] DatabaseObject _doTransformRecord(const DatabaseObject& record) const;
    [[nodiscard]] QString _getFolderDependentComponent(const QString& choice) const;
    // The editor component tag for one file record, by its file type.
    [[nodiscard]] static QString editorTagOf(const QString& baseTag, const QString& fileType, bool asApplication);

    // Opens a component by tag through the launcher: a slide-out of this application (asSlideout) or an application
    // of its own. A tag that no component is registered for opens the stand-in panel; the locks of lockedIds are
    // then released when it closes, as the editor would have done. Returns the new component id.
    QString launch(const QString& tag, const QString& payload, bool asSlideout, bool modal, bool fullWidth,
        const QString& pushValue = {}, const QStringList& lockedIds = {});

    // The drawer: the entries its gates offer now, and the operations they start.
    [[nodiscard]] QList<ZVDrawerMenuItem> _renderDrawerItems();
    [[nodiscard]] bool _shouldRenderEdit() const;
    [[nodiscard]] bool _shouldRenderAdd() const;
    [[nodiscard]] bool _shouldRenderDuplicate() const;
    [[nodiscard]] bool _shouldRenderCopyTo() const;
    [[nodiscard]] bool _shouldRenderMoveCopy() const { return _shouldRenderCopyTo(); }
    [[nodiscard]] bool _shouldRenderUpload() const;
    [[nodiscard]] bool _shouldRenderDownload() const;
    [[nodiscard]] bool _shouldRenderUploadDownload() const { return _shouldRenderUpload() || _shouldRenderDownload(); }
    [[nodiscard]] bool _shouldRenderDnaHistoryExport() const;
    [[nodiscard]] bool _shouldRenderSpreadsheetImport() const;
    [[nodiscard]] bool _shouldRenderSpreadsheetExport() const;
    [[nodiscard]] bool _shouldRenderJsonImport() const;
    [[nodiscard]] bool _shouldRenderJsonExport() const;
    [[nodiscard]] bool _shouldRenderImportExport() const;
    [[nodiscard]] bool _shouldRenderDeleteFolder() const;
    [[nodiscard]] bool _shouldRenderDeleteFolderRecursive() const;
    [[nodiscard]] bool _shouldRenderDeleteFile() const;
    [[nodiscard]] bool _shouldRenderDeleteFiles() const;
    [[nodiscard]] bool _shouldRenderDelete() const;
    [[nodiscard]] bool _shouldRenderMetadata() const;
    [[nodiscard]] bool _shouldRenderFormulasTouchUp() const;
    [[nodiscard]] bool _shouldRenderShopDuplicatesReport() const;
    [[nodiscard]] bool _shouldRenderManagement() const;
    [[nodiscard]] bool _shouldRenderFormatPdfTemplates() const;
    [[nodiscard]] bool _shouldRenderPdfTemplates() const;
    void _ON_AddClick();
    void _doMergeJokerFields(DatabaseObject& record) const;
    void _ON_DuplicateClick();
    void _ON_CopyToClick();
    void _ON_MoveToClick();
    void _ON_UploadClick();
    void _ON_DownloadClick();
    QFuture<QString> _KT_TempFileFromFileIdCreated(const TempFileCreateFromFileIdResult& result);
    QFuture<QString> _KT_TempFileFromFolderIdCreated(const TempFileCreateFromFolderIdResult& result);
    void _KW_ZipFolderTalkBack(const JsonObjectV2& message);
    void _ON_DeleteFolderClick();
    void _ON_DeleteFolderRecursiveClick();
    void _ON_DeleteFileClick();
    void _ON_DeleteFilesClick();
    void _KW_DeleteFolderTalkBack(const JsonObjectV2& message);
    // Exports and imports. The JSON exports complete with the text written once it is handed to the Downloads
    // folder; the files export first awaits its path lookups.
    void _ON_JsonExportClick();
    QFuture<QString> _ON_JsonExportFilesClick();
    QFuture<QString> _ON_JsonExportFoldersClick();
    void _ON_SpreadsheetExportClick();
    void _ON_DnaHistoryExportClick();
    void _ON_SpreadsheetImportClick();
    // Opens the JSON import application into the first selected folder.
    void _ON_JsonImportClick();
    // Management and PDF templates. The touch-up completes when its saves have been answered (or at once when it
    // asks nothing); the formatter when its dialog has closed.
    QFuture<void> _ON_FormulasTouchUpClick();
    void _ON_MetadataClick();
    void _ON_UserGroupsClick();
    QFuture<void> _ON_FormatPdfTemplatesClick();
    void _ON_ReplaceTemplateClick();
    // Opens the shop duplicates report as a dialog; returns it.
    ZVShopDuplicatesReportDialog* _ON_ShopDuplicatesReportClick();
    // An entry whose screen this version does not have: the notice under the entry's title.
    void _ON_NotAvailableClick(const QString& title);
    // The talk-back addresses of the zips and recursive deletes that run now.
    [[nodiscard]] QStringList talkBackAddresses() const { return m_talkBacks.keys(); }

    void _ON_SlideoutOpened(bool open);
    void _doCloseDrawer();
    void redraw();

    [[nodiscard]] ZVFileSystemApp* app() const { return m_app; }
    [[nodiscard]] QString id() const;
    // The folder changes started so far (the latest one decides).
    [[nodiscard]] quint64 folderChangeCount() const { return m_folderChange; }

signals:
    void redrawRequested();

protected:
    [[nodiscard]] QString cookieSettingsName() const override { return _cookieSettingsName; }

private:
    void fireError(const QString& english, const QString& dutch) const;
    [[nodiscard]] bool isDutch() const;
    [[nodiscard]] DatabaseObject emptyFolder() const;
    void writeSettings(JsonObjectV2& settings) const;
    void openEditorForOne(const DatabaseObject& record);
    void doEditFileWith(const DatabaseObject& record, const QString& tag, bool fullWidth);
    void doEditFileExternalWith(const DatabaseObject& record, const QString& tag);
    void doEditFileWithQuestion(const DatabaseObject& record);
    void deselectLists(bool folders, bool files);
    void goInto(const std::optional<DatabaseObject>& folder);
    template <typename Parameters> [[nodiscard]] Parameters lockParameters(const QString& id) const;
    // Runs fn with the focus of the pane an operation started in (its lock class and store).
    void withFocus(bool folders, const std::function<void()>& fn);
    [[nodiscard]] std::optional<DatabaseObject> cachedOfFocus(const QString& id) const;
    void decideFixedRegio();
    void startFixedFolder();
    void trackStarted(const ZVApplicationStartedEvent& event);
    void trackStopped(const ZVApplicationStoppedEvent& event);
    [[nodiscard]] bool isRestMode() const;
    [[nodiscard]] bool inGroups(const QStringList& groups) const;
    void subscribeTalkBack(const QString& address, std::function<void(const JsonObjectV2&)> handler);
    void unsubscribeTalkBack(const QString& address);
    // Asks the delete question for the locked ids; yes runs the delete, no (and a failed delete) unlocks them. A
    // delete that watches its own answers (the progress dialog's) says itself what a lost connection left undone.
    void confirmDelete(bool folders, const QStringList& locked, const QString& question,
        std::function<QFuture<void>(const QStringList& locked)> remove, bool watchesItsAnswers = false);
    void unlockIds(bool folders, const QStringList& ids);
    // Locks the focused selection for a delete; then() gets the locked ids.
    void lockForDelete(std::function<void(bool folders, const QStringList& locked)> then);
    // A zip of the folder (deep) or of the listed files of it, saved into Downloads with the server's progress.
    void zipDownload(const QString& folder, bool deep, const QStringList& files);
    // A download's request waits for the server's answer until the connection is seen lost; then ended runs and the
    // user learns that nothing was downloaded. The call returned takes the answer: false when it was given up on.
    [[nodiscard]] std::function<bool()> watchDownload(std::function<void()> ended);
    void tellDownloadLost() const;
    // Locks the first of the focused selection and hands its cached record on; a refusal is reported, and a record
    // that left the cache meanwhile is unlocked again.
    void lockFirstThen(std::function<void(const DatabaseObject& record)> then);
    // Locks the focused selection and opens the connector of one record or the batch connector of several.
    void openConnector(const QString& singleTag, const QString& batchTag, bool userGroups);

    ZVFileSystemApp* m_app;
    ZVTimerSource* m_timers;
    ZVFileSystemAppPayload m_payload;
    std::array<RecordFilter, 3> m_slots {};
    quint64 m_filterVersion = 0;
    quint64 m_folderChange = 0;
    quint64 m_settingsLoad = 0;
    quint64 m_filesFetch = 0;
    std::unique_ptr<ZVOneShotTimer> m_splitterSave;
    QPointer<MetadataDefinitionsStore> m_definitions;
    // Slide-outs opened by this application that are open now.
    QSet<QString> m_openSlideouts;
    // Stand-in panels and the locks they hold for the editor they stand for.
    QHash<QString, QStringList> m_standInLocks;
    QHash<QString, bool> m_launchedAsSlideout;
    // Talk-back subscriptions of running zips and recursive deletes, by address.
    QHash<QString, VertxHandler> m_talkBacks;
    std::unique_ptr<ZVOneShotTimer> m_deleteStatus;
    bool m_disposed = false;
};

// The files-and-folders application (tag "zv-file-system-app"): the folder pane and the file pane of the chosen
// folder side by side, or only the file pane of a fixed top-level folder; a floating button edits the selection.
class ZVFileSystemApp : public QWidget, public ZVApplicationComponentMixin
{
    Q_OBJECT

public:
    static constexpr double focusStripHeight = 20.0 / 3;
    static const QColor focusStripIdle;
    static const QColor backButtonColor;

    explicit ZVFileSystemApp(
        const std::optional<JsonObjectV2>& parameters = std::nullopt, ZVTimerSource* timers = nullptr,
        QWidget* parent = nullptr);
    ~ZVFileSystemApp() override;

    [[nodiscard]] static ZVFileSystemApp* fromMap(const QString& key, const std::optional<JsonObjectV2>& parameters);

    [[nodiscard]] QString id() const override { return m_id; }
    [[nodiscard]] std::function<QString()> caption(QWidget* context) const override;
    // The caption for a payload, in English or Dutch.
    [[nodiscard]] static QString captionOf(const ZVFileSystemAppPayload& payload, bool dutch);
    [[nodiscard]] QString payloadText() const { return m_payloadText; }

    [[nodiscard]] ZVFileSystemAppState* state() const { return m_state; }
    [[nodiscard]] ZVApplicationScaffold* scaffold() const;
    [[nodiscard]] ZVRecordList* folderList() const;
    [[nodiscard]] ZVRecordList* fileList() const;
    [[nodiscard]] ZVFolderPath* folderPath() const;
    [[nodiscard]] ZVListFilterSimple* quickFilter() const;
    [[nodiscard]] QWidget* toolbar() const;
    [[nodiscard]] QWidget* filePane() const;
    [[nodiscard]] QWidget* folderPane() const;
    [[nodiscard]] QWidget* fab() const;
    [[nodiscard]] QWidget* regioSelector() const;
    [[nodiscard]] ZVParentFolderNavigator* parentNavigator() const;
    [[nodiscard]] ZVFieldSelectDialog* fieldSelectDialog() const;
    [[nodiscard]] ZVListFilterEditSheet* filterSheet() const;
    // The widget the redraw shows as body: the progress circle, the split view or the file pane.
    [[nodiscard]] QWidget* shownBody() const;
    // Redraws now instead of on the event loop.
    void redrawNow();

    // Where the drawer's operations attach: the drawer content made each time it opens.
    std::function<QWidget*()> drawerFactory;

protected:
    bool event(QEvent* event) override;

private:
    friend class ZVFileSystemAppState;

    void build();
    void render();
    void renderFolderPane();
    void renderFilePane();
    void renderToolbar();
    void renderFab();
    void renderAppBar();
    [[nodiscard]] QWidget* renderDnaRegioSelector();
    [[nodiscard]] QWidget* focusStrip(ZVFileSystemAppFocusMode mode);
    void updateFocusStrips();
    void openFieldSelect();
    void openFilterSheet();
    [[nodiscard]] QWidget* renderDrawer();

    QString m_id;
    QString m_payloadText;
    ZVFileSystemAppState* m_state = nullptr;
    QPointer<ZVApplicationScaffold> m_scaffold;
    QPointer<ZVRecordList> m_folderList;
    QPointer<ZVRecordList> m_fileList;
    QPointer<ZVFolderPath> m_folderPath;
    QPointer<ZVListFilterSimple> m_quickFilter;
    QPointer<ZVParentFolderNavigator> m_parentNavigator;
    QPointer<QWidget> m_folderPane;
    QPointer<QWidget> m_filePane;
    QPointer<QWidget> m_fileContent;
    QPointer<QVBoxLayout> m_fileContentLayout;
    QPointer<QWidget> m_toolbar;
    QPointer<QWidget> m_regioSelector;
    QPointer<QWidget> m_fabSlot;
    QPointer<QWidget> m_folderStrip;
    QPointer<QWidget> m_fileStrip;
    QPointer<QStackedWidget> m_body;
    QPointer<QStackedWidget> m_fileStack;
    QPointer<QWidget> m_split;
    QPointer<QWidget> m_progress;
    QPointer<QWidget> m_fileBusy;
    QPointer<QWidget> m_fileEmpty;
    QPointer<ZVFieldSelectDialog> m_fieldSelect;
    QPointer<ZVListFilterEditSheet> m_filterSheet;
    QString m_folderListKey;
    QString m_fileListKey;
    QString m_toolbarKey;
    // The record cache's changes, for the selected folder's name after the folder path.
    ZVStreamSubscription m_recordsWatch;
    bool m_redrawPending = false;
};
