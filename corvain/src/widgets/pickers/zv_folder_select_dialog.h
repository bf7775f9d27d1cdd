#pragma once

#include "core/flux/record_path_watch.h"
#include "core/vo/database_object.h"
#include "widgets/pickers/zv_record_select_dialog.h"

#include <QPointer>
#include <QStringList>

#include <memory>

class FoldersStore;
class QStackedLayout;
class QVBoxLayout;
class ZVRecordList;
class ZVFolderPath;
class ZVOneShotTimer;
class ZVParentFolderNavigator;

Q_DECLARE_LOGGING_CATEGORY(lcZVFolderSelectDialog)

// The modal picker of one folder: a breadcrumb, a way back to the parent and the child folders of the folder
// shown. It opens inside the given folder or among its siblings, and closes with the chosen folder's id.
class ZVFolderSelectDialog : public ZVRecordSelectDialog
{
    Q_OBJECT

public:
    static constexpr int startDelayMs = 1000;

    ZVFolderSelectDialog(QString folderId, bool openFolder, QSize windowSize = {}, ZVTimerSource* timers = nullptr,
        QWidget* parent = nullptr);
    ~ZVFolderSelectDialog() override;

    static QFuture<std::optional<QString>> choose(QWidget* context, const QString& folderId, bool openFolder);

    [[nodiscard]] const DatabaseObject& folderForFolders() const { return _folderForFolders; }
    [[nodiscard]] const QStringList& selectedFolderRecordIds() const { return _selectedFolderRecordIds; }
    [[nodiscard]] bool isReady() const { return m_ready; }
    [[nodiscard]] ZVRecordList* folderList() const;
    [[nodiscard]] ZVFolderPath* folderPath() const { return m_folderPath; }
    [[nodiscard]] ZVParentFolderNavigator* parentNavigator() const { return m_parentNavigator; }
    // The breadcrumb's trailing text: the selected folder's name, when it is not the folder shown.
    [[nodiscard]] std::optional<QString> _getSelectedFolderName() const;

    void _doFetchFolders();
    void _ON_ChildFolderClick(const QString& id);
    void _ON_FolderSelectionChanged(const QStringList& ids);
    void _ON_ParentNavigatorClick(const DatabaseObject& folder);
    void _ON_FolderPathClick(const DatabaseObject& folder);

protected:
    [[nodiscard]] QString chosenId() const override { return _selectedFolderRecordIds.value(0); }

private:
    void start();
    void showFolder(const DatabaseObject& folder, const QStringList& selection);
    void redraw();
    // The breadcrumb of the folder shown, with the chosen folder's name after it.
    void renderPath();
    // The start folder's choice, handed to the list once the list shows it: a list lets go of a chosen record it
    // does not list yet.
    void handOverStartSelection();

    QString _folderId;
    bool _openFolder;
    QPointer<FoldersStore> _foldersStore;
    DatabaseObject _folderForFolders;
    QStringList _selectedFolderRecordIds;
    bool m_ready = false;
    std::unique_ptr<ZVOneShotTimer> m_startTimer;

    QStackedLayout* m_body = nullptr;
    QWidget* m_spinner = nullptr;
    QWidget* m_content = nullptr;
    QVBoxLayout* m_contentLayout = nullptr;
    ZVFolderPath* m_folderPath = nullptr;
    ZVParentFolderNavigator* m_parentNavigator = nullptr;
    QPointer<ZVRecordList> m_folderList;
    QPointer<ZVRecordList> m_followedList;
    QStringList m_startSelection;
    QString m_pathKey;
    QString m_listKey;
    // The way down to the chosen folder, for its name after the path.
    RecordPathWatch m_chosenPath;
};
