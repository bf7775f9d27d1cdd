#pragma once

#include "core/vo/database_object.h"

#include "pkg_core/vo/json_object_v2.h"
#include <pkg_melvane_api/io/local_api_events.h>

#include <QFuture>
#include <QLoggingCategory>
#include <QPromise>
#include <QRegularExpression>
#include <QWidget>

#include <memory>
#include <optional>

Q_DECLARE_LOGGING_CATEGORY(lcZVFileOverwriteDialog)

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class ZVCancelButton;
class ZVDialog;
class ZVOneShotTimer;
class ZVOverwriteButton;
class ZVRenameButton;
class ZVSkipButton;
class ZVTimerSource;

// The answer of the overwrite dialog: what to do with a file whose name the target folder holds already.
struct ZVFileOverwriteDialogPayload
{
    bool all = false;
    bool rename = false;
    bool overwrite = false;
    bool skip = false;
    bool cancel = false;
    DatabaseObject sourceFolder = DatabaseObject::forKlass(QStringLiteral("Folder"));
    DatabaseObject file = DatabaseObject::forKlass(QStringLiteral("File"));
    DatabaseObject targetFolder = DatabaseObject::forKlass(QStringLiteral("Folder"));
    QString newName;

    [[nodiscard]] ZVFileOverwriteDialogPayload copyWith(
        const DatabaseObject& file, const DatabaseObject& sourceFolder, const DatabaseObject& targetFolder) const;
    // "ZVFileOverwriteDialog(all=..., rename=..., overwrite=..., skip=..., cancel=...)"
    [[nodiscard]] QString toString() const;
};

// Asks what to do with a file whose name is taken in the target folder: overwrite it, copy under a new name (typed
// or suggested), skip it or stop, for this file or for all that follow. Closes only with an answer.
class ZVFileOverwriteDialog : public QWidget
{
    Q_OBJECT

public:
    static constexpr int width = 832;
    static constexpr int height = 340;
    static constexpr int closeDelayMs = 500;
    static constexpr int checkDelayMs = 100;
    static constexpr int maxSuggestions = 255;
    static const QRegularExpression reSuggestion;

    ZVFileOverwriteDialog(ZVFileOverwriteDialogPayload payload, int fileCount, ZVTimerSource* timers = nullptr,
        QWidget* parent = nullptr);
    ~ZVFileOverwriteDialog() override;

    // Opened over the window of context; a click beside it does not close it.
    static ZVFileOverwriteDialog* open(
        QWidget* context, ZVFileOverwriteDialogPayload payload, int fileCount, ZVTimerSource* timers = nullptr);

    // The candidate number n of the free-name search for text: "(n)" before the last extension, an earlier
    // number dropped.
    [[nodiscard]] static QString suggestion(const QString& text, int n);
    // Why no file can have this name (a character the server's name rule refuses); empty for a name that can be
    // tried.
    [[nodiscard]] static QString nameProblem(const QString& text, bool dutch);
    // Asks the server for the candidates 1 to 255 one after another; gives the first that no file of the folder
    // has, nothing when all are taken. Fails with the server's error when an answer tells neither.
    [[nodiscard]] static QFuture<std::optional<QString>> findFreeName(
        QObject* context, const QString& text, const QString& customer, const QString& folder);

    [[nodiscard]] QFuture<ZVFileOverwriteDialogPayload> result() const { return m_result->future(); }
    [[nodiscard]] QString inputText() const;
    void setInputText(const QString& text);
    [[nodiscard]] bool isNameTaken() const { return m_nameTaken; }
    [[nodiscard]] const JsonObjectV2& validationReport() const { return m_report; }
    [[nodiscard]] bool isBusy() const { return m_busy; }
    [[nodiscard]] bool isRenameEnabled() const;
    [[nodiscard]] bool isOverwriteEnabled() const;
    [[nodiscard]] bool isSuggestEnabled() const { return !_all; }
    [[nodiscard]] QString _getErrorMessage() const;
    [[nodiscard]] QCheckBox* applyToAll() const { return m_applyAll; }
    [[nodiscard]] QLineEdit* nameInput() const { return m_input; }

    void _ON_Input(const QString& text);
    void _ON_SuggestClick();
    void _ON_RenameClick();
    void _ON_OverwriteClick();
    void _ON_SkipClick();
    void _ON_CancelClick();
    void _ON_ApplyToAllClick(bool value);
    void _EB_UserLoggedOut(const UserLoggedOutEvent& event);

signals:
    void closed(const ZVFileOverwriteDialogPayload& answer);

private:
    void render();
    void press(bool overwrite, bool rename, bool skip);
    void scheduleCheck();
    void close();
    // Runs the free-name search on the input's text; done() once the input holds its outcome.
    void suggest(std::function<void()> done);
    // After an answer of the name check: a Rename or Overwrite that waits for the answers about the name shown goes
    // on once both are in.
    void checked();
    // A name check that brought no answer about text: a Rename or Overwrite waiting for it is given up, the dialog
    // stays open.
    void checkFailed(const QString& text);
    void giveUpPress();
    // Starts the close delay; the dialog closes once it has passed and the returned call has been made.
    [[nodiscard]] std::function<void()> closeAfterDelayAnd();
    // choose() once the name-taken flag and the validation report are both about the name shown.
    void onAnswersAboutShownName(std::function<void()> choose);
    [[nodiscard]] bool isDutch() const;

    ZVFileOverwriteDialogPayload m_payload;
    int m_fileCount;
    ZVTimerSource* m_timers;
    bool _all = false;
    bool _cancel = false;
    bool _rename = false;
    bool _skip = false;
    bool _overwrite = false;
    bool m_busy = false;
    bool m_nameTaken = true;
    bool m_closed = false;
    JsonObjectV2 m_report;
    // The texts the name-taken flag and the validation report answer for: the answers come in any order, and
    // typing changes the text before they come.
    QString m_takenFor;
    QString m_reportFor;
    std::function<void()> m_afterCheck;
    std::unique_ptr<ZVOneShotTimer> m_check;
    std::unique_ptr<ZVOneShotTimer> m_close;
    std::shared_ptr<QPromise<ZVFileOverwriteDialogPayload>> m_result;
    ZVDialog* m_frame = nullptr;
    QLineEdit* m_input = nullptr;
    QPushButton* m_suggest = nullptr;
    QWidget* m_errorBox = nullptr;
    QCheckBox* m_applyAll = nullptr;
    ZVCancelButton* m_cancelButton = nullptr;
    ZVRenameButton* m_renameButton = nullptr;
    ZVOverwriteButton* m_overwriteButton = nullptr;
    ZVSkipButton* m_skipButton = nullptr;
};

Q_DECLARE_METATYPE(ZVFileOverwriteDialogPayload)
