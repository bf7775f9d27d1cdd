#pragma once

#include "base/dialogs/zv_file_overwrite_dialog.h"
#include "core/vo/database_object.h"

#include "pkg_core/vo/json_object_v2.h"

#include <QFuture>
#include <QLoggingCategory>
#include <QPointer>
#include <QPromise>
#include <QStringList>
#include <QWidget>

#include <memory>
#include <optional>

Q_DECLARE_LOGGING_CATEGORY(lcZVFileCopyToSlideout)

class QLabel;
class QStackedWidget;
class ZVCancelButton;
class ZVFolderPath;
class ZVLabelledButton;
class ZVLinearProgressIndicator;
class ZVLostAnswerWatch;
class ZVOneShotTimer;
class ZVParentFolderNavigator;
class ZVRecordList;
class ZVSlideoutScaffold;
class ZVTimerSource;

enum class CopyMoveMode
{
    copy,
    move,
    unknown,
};

// "copy" and "move" name their modes; any other text is unknown.
[[nodiscard]] CopyMoveMode copyMoveModeFromString(const QString& text);
// "CopyMoveMode.copy", "CopyMoveMode.move", "CopyMoveMode.unknown".
[[nodiscard]] QString copyMoveModeText(CopyMoveMode mode);

// The side panel (tag "zv-file-copy-to-slideout") that copies or moves the files of its payload {"recordIds",
// "mode"} into a folder picked in its own folder browser, one file after another; a name that the target holds
// already asks the overwrite dialog, unless an earlier answer holds for all. The opener locked the files; the panel
// unlocks them when it goes away.
class ZVFileCopyToSlideout : public QWidget
{
    Q_OBJECT

public:
    static constexpr int pauseMs = 100;

    explicit ZVFileCopyToSlideout(
        const std::optional<JsonObjectV2>& parameters, ZVTimerSource* timers = nullptr, QWidget* parent = nullptr);
    ~ZVFileCopyToSlideout() override;

    [[nodiscard]] static ZVFileCopyToSlideout* fromMap(const QString& key, const std::optional<JsonObjectV2>& parameters);

    [[nodiscard]] QString id() const;
    [[nodiscard]] bool modal() const;
    [[nodiscard]] bool fullWidth() const;
    [[nodiscard]] DatabaseObject payload() const;
    [[nodiscard]] QStringList recordIds() const;
    [[nodiscard]] CopyMoveMode mode() const;
    [[nodiscard]] QString caption() const;

    [[nodiscard]] bool isBusy() const { return m_busy; }
    [[nodiscard]] const DatabaseObject& sourceFolder() const { return m_sourceFolder; }
    [[nodiscard]] const DatabaseObject& targetFolder() const { return m_targetFolder; }
    [[nodiscard]] const DatabaseObject& browsedFolder() const { return m_browsedFolder; }
    [[nodiscard]] int currentIndex() const { return m_currentIndex; }
    [[nodiscard]] const ZVFileOverwriteDialogPayload& answer() const { return m_answer; }
    [[nodiscard]] bool isCopyOrMoveEnabled() const;
    [[nodiscard]] QString progressText() const;
    [[nodiscard]] ZVRecordList* folderList() const { return m_folderList; }
    [[nodiscard]] ZVLabelledButton* copyOrMoveButton() const { return m_go; }
    [[nodiscard]] ZVCancelButton* cancelButton() const { return m_cancel; }
    // The overwrite dialog asking now; null when none asks.
    [[nodiscard]] ZVFileOverwriteDialog* overwriteDialog() const { return m_dialog; }
    // What the run told when it ended: how many files went, were left out and failed.
    [[nodiscard]] static QString outcomeText(
        CopyMoveMode mode, int done, int skipped, int failed, bool stopped, bool dutch);

    void _ON_FolderSelectionChanged(const QStringList& ids);
    void _ON_ChildFolderClick(const QString& id);
    void _ON_ParentNavigatorClick(const DatabaseObject& folder);
    void _ON_FolderPathClick(const DatabaseObject& folder);
    void _doFetchFolders();
    void _ON_CancelClick();
    void _ON_CopyOrMoveClick();
    void _processNextFile();
    void _close();

private:
    void render();
    void renderFolderList();
    void processCurrentFile(const DatabaseObject& file, const std::optional<ZVFileOverwriteDialogPayload>& answer);
    void copyTo(const DatabaseObject& file, const std::optional<QString>& name);
    void overwrite(const DatabaseObject& file);
    void done(bool ok);
    // A file left out: by the user's answer, or not known any more.
    void skipped();
    // The run's end: the panel says what it did, then closes.
    void finish();
    void deleteSourceOfMove(const QString& rid);
    // name: the file that failed.
    void fail(const QString& name, const std::exception_ptr& error);
    // The answer for the file in hand is not coming: the run ends, telling what may and what did not happen.
    void giveUp();
    void trace(const char* name) const;
    void finest(const QString& text) const;
    [[nodiscard]] DatabaseObject emptyFolder() const;

    std::optional<JsonObjectV2> m_parameters;
    ZVTimerSource* m_timers;
    bool m_busy = false;
    DatabaseObject m_sourceFolder;
    DatabaseObject m_targetFolder;
    DatabaseObject m_browsedFolder;
    int m_currentIndex = 0;
    int m_doneFiles = 0;
    int m_skippedFiles = 0;
    int m_failedFiles = 0;
    ZVFileOverwriteDialogPayload m_answer;
    const ZVFileOverwriteDialogPayload m_template;
    std::shared_ptr<QPromise<bool>> m_completer;
    std::unique_ptr<ZVOneShotTimer> m_pause;
    ZVLostAnswerWatch* m_watch = nullptr;
    bool m_gaveUp = false;
    // The target's files were read: the run went on to the files themselves.
    bool m_targetRead = false;
    QString m_browsedKey;
    // The folder the Target path was given last.
    QString m_targetPathKey;
    ZVSlideoutScaffold* m_frame = nullptr;
    ZVFolderPath* m_source = nullptr;
    ZVFolderPath* m_target = nullptr;
    QLabel* m_noTarget = nullptr;
    QStackedWidget* m_stack = nullptr;
    QWidget* m_browser = nullptr;
    QWidget* m_progress = nullptr;
    ZVLinearProgressIndicator* m_bar = nullptr;
    QLabel* m_counter = nullptr;
    ZVParentFolderNavigator* m_parentNavigator = nullptr;
    QPointer<ZVRecordList> m_folderList;
    ZVCancelButton* m_cancel = nullptr;
    ZVLabelledButton* m_go = nullptr;
    QPointer<ZVFileOverwriteDialog> m_dialog;
};
