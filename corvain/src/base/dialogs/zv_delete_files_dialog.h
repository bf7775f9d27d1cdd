#pragma once

#include "core/mixins/zv_error_handling_mixin.h"

#include <pkg_melvane_api/io/local_api_events.h>

#include <QFuture>
#include <QLoggingCategory>
#include <QPromise>
#include <QStringList>
#include <QWidget>

#include <exception>
#include <memory>

Q_DECLARE_LOGGING_CATEGORY(lcZVDeleteFilesDialog)

class QLabel;
class ZVCancelButton;
class ZVDialog;
class ZVLinearProgressIndicator;
class ZVLostAnswerWatch;
class ZVOneShotTimer;
class ZVTimerSource;

// Deletes file records on the server one after another while it shows how far it has come; Cancel stops it after
// the file being deleted. It starts a second after it opens and always closes with "no".
class ZVDeleteFilesDialog : public QWidget
{
    Q_OBJECT

public:
    static constexpr int width = 640;
    static constexpr int height = 240;
    static constexpr int startDelayMs = 1000;

    // shopMode: the files are the shops of the DNA folder (the title says so).
    ZVDeleteFilesDialog(QStringList ids, bool shopMode, ZVTimerSource* timers = nullptr, QWidget* parent = nullptr);
    ~ZVDeleteFilesDialog() override;

    // Opened over the window of context; a click beside it does not close it.
    static ZVDeleteFilesDialog* open(
        QWidget* context, QStringList ids, bool shopMode, ZVTimerSource* timers = nullptr);

    [[nodiscard]] QFuture<QString> result() const { return m_result->future(); }
    [[nodiscard]] int count() const { return _count; }
    [[nodiscard]] int currentNumber() const { return m_current; }
    [[nodiscard]] bool isCancelled() const { return m_cancelled; }
    [[nodiscard]] bool isBusy() const { return m_busy; }
    [[nodiscard]] bool isClosed() const { return m_closed; }
    [[nodiscard]] QString headerText() const;
    // The number of the file being deleted, " / " and the number of files.
    [[nodiscard]] QString counterText() const;
    [[nodiscard]] ZVCancelButton* cancelButton() const { return m_cancel; }

    void _deleteNextFile();
    void _ON_CancelClick();
    void _EB_UserLoggedOut(const UserLoggedOutEvent& event);

signals:
    void closed(const QString& answer);

private:
    void render();
    void close();
    // The answer for that file is not coming: the user learns what may and what did not happen.
    void giveUp(const QString& rid);
    // The server refused that file's delete: the user learns why, and which files went and which stayed.
    void refused(const QString& rid, const std::exception_ptr& error);
    // How far the run came, by name: the files deleted, the one refused or in hand, and those after it.
    [[nodiscard]] ActionText runTally(const QString& refused, const QString& inHand) const;

    bool m_shopMode;
    ZVTimerSource* m_timers;
    int _count = 0;
    QStringList _ids;
    // The names of the files deleted so far.
    QStringList m_deleted;
    int m_current = 0;
    bool m_cancelled = false;
    bool m_busy = false;
    bool m_deleting = false;
    bool m_closed = false;
    std::unique_ptr<ZVOneShotTimer> m_start;
    ZVLostAnswerWatch* m_watch = nullptr;
    std::shared_ptr<QPromise<QString>> m_result;
    ZVDialog* m_frame = nullptr;
    ZVLinearProgressIndicator* m_bar = nullptr;
    QLabel* m_counter = nullptr;
    ZVCancelButton* m_cancel = nullptr;
};
