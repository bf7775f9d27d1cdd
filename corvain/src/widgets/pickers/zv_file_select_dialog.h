/*
 * Declares a picker dialog that shows two record lists side by side in a split view and yields one
 * file id. The two panes have separate state: _folderForFolders and _selectedFolderRecordIds for
 * the folder list, _folderForFiles and _selectedFileRecordIds for the file list. The handlers are
 * public next to read-only accessors, so the dialog can be driven and inspected without going
 * through its widgets. Both lists and the toolbar are held by QPointer, because they can be
 * deleted while the dialog lives on.
 */
#pragma once

#include "base/applications/zv_file_system_app.h"
#include "core/mixins/zv_cookie_settings_mixin.h"
#include "core/mixins/zv_list_filtering_mixin.h"
#include "core/vo/database_object.h"
#include "widgets/pickers/zv_record_select_dialog.h"

#include "pkg_core_vantle/enums/view_type.h"

#include <QFuture>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

// Forward declarations are enough for the pointer members here. Code that calls into these types,
// converts a QPointer to one of them or destroys a unique_ptr of one must include the full header.
class DataPagingStore;
class FilesStore;
class FoldersStore;
class QStackedLayout;
class QVBoxLayout;
class ZVRecordList;
class ZVListFilterSimple;
class ZVOneShotTimer;
class ZVParentFolderNavigator;
class ZVSplitController;
class ZVSplitView;

Q_DECLARE_LOGGING_CATEGORY(lcZVFileSelectDialog)

// The modal picker of one file of the customer's folder tree: folders on the left, the chosen folder's files on the
// right. It opens at the file or folder it is given (anything else opens the top level) and closes with the chosen
// file's id. Its view settings are kept per user, shared with the fixed-folder file select dialog.
class ZVFileSelectDialog : public ZVRecordSelectDialog, public ZVCookieSettingsMixin
{
    Q_OBJECT

public:
    using RecordFilter = ZVListFilteringMixin::RecordFilter;
    // Delays are in milliseconds: one second here, three tenths of a second for the splitter.
    static constexpr int startDelayMs = 1000;
    static constexpr int splitterSaveDelayMs = 300;

    // A default QSize is invalid (-1 by -1), so a size that was left out can be told apart from a
    // real one.
    explicit ZVFileSelectDialog(QString recordId, QSize windowSize = {}, ZVTimerSource* timers = nullptr,
        QWidget* parent = nullptr);
    // Has to be defined where ZVSplitController and ZVOneShotTimer are complete types, since
    // destroying the unique_ptr members needs them. Defaulting it here in the header would not
    // compile for users that only see the forward declarations.
    ~ZVFileSelectDialog() override;

    // Opens the dialog over context's window at the current file.
    static QFuture<std::optional<QString>> choose(QWidget* context, const QString& currentId);
    // "zv-file-select-dialog-" and the user's customer name.
    [[nodiscard]] static QString settingsNameOfUser();

    // State.
    [[nodiscard]] const DatabaseObject& folderForFiles() const { return _folderForFiles; }
    // Like the other accessors that return a reference, this gives the live member: it follows
    // later folder changes and ends with the dialog. Copy it to keep a value across a change.
    [[nodiscard]] const DatabaseObject& folderForFolders() const { return _folderForFolders; }
    [[nodiscard]] const QStringList& selectedFileRecordIds() const { return _selectedFileRecordIds; }
    [[nodiscard]] const QStringList& selectedFolderRecordIds() const { return _selectedFolderRecordIds; }
    [[nodiscard]] ZVFileSystemAppFocusMode focus() const { return _focus; }
    [[nodiscard]] bool isReady() const { return m_ready; }
    [[nodiscard]] bool isFetching() const { return m_fetching; }
    // Some folder change still waits for the server's look-up of its root, the latest one or an earlier one.
    [[nodiscard]] bool isChangingFolder() const { return m_lookups > 0; }
    [[nodiscard]] ViewType viewType() const { return _viewtype; }
    [[nodiscard]] double splitterWeight() const { return _splitterWeight; }
    [[nodiscard]] DataPagingStore* datapaging() const { return _datapaging; }
    // Both list accessors are defined out of line because turning a QPointer into a plain pointer
    // needs the complete ZVRecordList. The result is null while no list exists, so check it before
    // use.
    [[nodiscard]] ZVRecordList* folderList() const;
    [[nodiscard]] ZVRecordList* fileList() const;
    [[nodiscard]] ZVListFilterSimple* search() const { return m_search; }
    [[nodiscard]] ZVParentFolderNavigator* parentNavigator() const { return m_parentNavigator; }
    // Pending is read from the pointer, not from the timer's own state. It stays true after the
    // timer has fired until m_splitterSave is reset.
    [[nodiscard]] bool isSettingsSavePending() const { return m_splitterSave != nullptr; }

    // Handlers.
    void _doUpdateFocus(ZVFileSystemAppFocusMode mode);
    // fn is empty by default, and calling an empty std::function throws, so it has to be tested
    // before the call.
    void _doUpdateFolders(const DatabaseObject& forFiles, const DatabaseObject& forFolders, std::function<void()> fn = {});
    void _doFetchFolders();
    void _doFetchFiles();
    void _ON_ChildFolderClick(const QString& id);
    void _ON_FolderSelectionChanged(const QStringList& ids);
    void _ON_ParentNavigatorClick(const DatabaseObject& folder);
    void _ON_FileSelectionChanged(const QStringList& ids);
    void _ON_FileListTap();
    void _ON_FolderListTap();
    void _ON_FileDataTableSelectAll(bool checked);
    void _ON_LimitSelectChanged(const QString& value);
    void _ON_ViewTypeChanged(ViewType viewtype);
    void _ON_SplitterChanged(const QList<double>& weights);
    void _ON_ListFilterSimple(const RecordFilter& filter);
    void _ON_CookieSettings(const JsonObjectV2& settings);
    void _doSaveCookieSettings();

protected:
    [[nodiscard]] QString chosenId() const override;
    // The name is a member rather than a constant because it depends on the user's customer.
    // ZVFixedFolderFileSelectDialog takes its name from the same settingsNameOfUser(), so a key
    // renamed in one dialog has to be renamed in the other.
    [[nodiscard]] QString cookieSettingsName() const override { return _cookieSettingsName; }

private:
    void startPosition();
    void placeAt(const DatabaseObject& folder, const std::optional<QString>& fileId);
    void failed(const std::exception_ptr& error);
    void redraw();
    void renderFolderPane();
    void renderFilePane();
    void renderToolbar();
    void deselect(bool folders, bool files);

    QString _recordId;
    QString _cookieSettingsName;
    bool m_fetching = false;
    bool m_ready = false;
    std::unique_ptr<ZVSplitController> _splitController;
    // The stores are not owned. A QPointer turns null when its store is destroyed, so each use
    // needs a check.
    QPointer<FilesStore> _filesStore;
    QPointer<FoldersStore> _foldersStore;
    // Pane share to start with. The saved share lives in the settings record that the fixed-folder
    // dialog also writes, and that dialog puts it back as loaded.
    double _splitterWeight = 0.3;
    ZVFileSystemAppFocusMode _focus = ZVFileSystemAppFocusMode::FOLDERS;
    DatabaseObject _folderForFiles;
    DatabaseObject _folderForFolders;
    QStringList _selectedFileRecordIds;
    QStringList _selectedFolderRecordIds;
    DataPagingStore* _datapaging = nullptr;
    ViewType _viewtype = ViewType::table;
    RecordFilter m_searchFilter;
    quint64 m_folderChange = 0;
    // A count, not a flag, because look-ups can overlap: with two under way it is 2, and after the
    // first answer it is 1, so isChangingFolder() still holds. Each increase needs its decrease on
    // the failure path too, or the dialog would report a change for good.
    int m_lookups = 0;
    quint64 m_filesFetch = 0;
    // Members go in reverse order of declaration, so both timers are destroyed before the split
    // controller and the stored state above them. All members go before the base class destructor
    // deletes the remaining child widgets.
    std::unique_ptr<ZVOneShotTimer> m_startTimer;
    std::unique_ptr<ZVOneShotTimer> m_splitterSave;

    QStackedLayout* m_body = nullptr;
    QWidget* m_spinner = nullptr;
    ZVSplitView* m_split = nullptr;
    QWidget* m_folderPane = nullptr;
    QWidget* m_filePane = nullptr;
    QWidget* m_folderStrip = nullptr;
    QWidget* m_fileStrip = nullptr;
    QStackedLayout* m_fileStack = nullptr;
    QWidget* m_fileSpinner = nullptr;
    QWidget* m_fileContent = nullptr;
    QVBoxLayout* m_fileContentLayout = nullptr;
    QPointer<QWidget> m_toolbar;
    QString m_toolbarKey;
    ZVParentFolderNavigator* m_parentNavigator = nullptr;
    ZVListFilterSimple* m_search = nullptr;
    QPointer<ZVRecordList> m_folderList;
    QPointer<ZVRecordList> m_fileList;
    QString m_folderListKey;
    QString m_fileListKey;
};
