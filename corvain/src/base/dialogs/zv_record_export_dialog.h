#pragma once

#include "core/vo/database_object.h"

#include <pkg_melvane_api/io/local_api_events.h>
#include <pkg_rate_limit/zv_next_turn_call.h>

#include <QFuture>
#include <QPromise>
#include <QWidget>

#include <exception>
#include <functional>
#include <memory>

class QLabel;
class QLayout;
class ZVCancelButton;
class ZVDialog;
class ZVExportButton;
class ZVMetadataContainer;
class ZVOneShotTimer;

// What the two record export dialogs share: closing with "yes" or "no" (a cancel 500 ms after its click, a logout at
// once), the modal route they open in, the inner form over pseudo definitions and a line that shows why an export
// failed.
class ZVRecordExportDialog : public QWidget
{
    Q_OBJECT

public:
    static constexpr int closeDelayMs = 500;

    ~ZVRecordExportDialog() override;

    // Opens the dialog over the window of context; a click beside it does not close it. The dialog goes with the
    // route once it closed.
    static void open(QWidget* context, ZVRecordExportDialog* dialog);

    [[nodiscard]] bool isProcessing() const { return _isProcessing; }
    [[nodiscard]] bool isClosed() const { return m_closed; }
    // Between a cancel click and the close it asks for.
    [[nodiscard]] bool isCancelling() const { return m_cancelDelay != nullptr; }
    [[nodiscard]] QFuture<QString> result() const { return m_result->future(); }
    [[nodiscard]] ZVDialog* frame() const { return m_frame; }
    [[nodiscard]] ZVMetadataContainer* container() const { return m_container; }
    [[nodiscard]] const DatabaseObject& entity() const { return _entity; }
    // The message of the last failed export, empty while there is none.
    [[nodiscard]] QString errorText() const;

    // Closes with "no", or with "yes".
    void cancel();
    void close();
    void _ON_CancelClick();
    // The inner form's value-change callback.
    virtual void _ON_ValueChanged() = 0;
    virtual void _ON_ExportClick() = 0;
    [[nodiscard]] ZVExportButton* exportButton() const { return m_export; }
    [[nodiscard]] ZVCancelButton* cancelButton() const { return m_cancel; }
    void _EB_UserLoggedOut(const UserLoggedOutEvent& event);

    // A definition made on the spot: the fields of the dialog's own record.
    [[nodiscard]] static DatabaseObject pseudoDefinition(const QString& sortKey, const QString& rid, const QString& name,
        const QString& inputType, const QString& english, const QString& dutch);
    // The status line of the download: the active application's, or "".
    [[nodiscard]] static QString statusChannel();
    // The text a failed export is shown with, in the dialog's language: that it failed and why, the server's own
    // description beneath where the reason leaves it out.
    [[nodiscard]] QString failureText(const std::exception_ptr& error) const;

signals:
    // Once, with "yes" or "no".
    void closed(const QString& result);

protected:
    explicit ZVRecordExportDialog(DatabaseObject entity, QWidget* parent = nullptr);

    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    // The definitions and settings of the inner form, asked for whenever the form is made.
    [[nodiscard]] virtual QList<DatabaseObject> pseudoDefinitions() const = 0;
    [[nodiscard]] virtual bool formDisabled() const { return false; }

    // The buttons and texts follow the state.
    virtual void refresh() = 0;

    // The frame: the header, the body, and a footer of the leading texts, Cancel and Export. The header is read
    // again when the dialog's language changes.
    void buildFrame(int width, int height, std::function<QString()> header, QWidget* body, QLayout* leading);
    // A new inner form over _entity, in place of the one shown (later, when asked from inside the form's own call).
    [[nodiscard]] ZVMetadataContainer* makeContainer();
    void remakeContainerLater();
    void showFailure(const QString& message);
    // The height the frame has grown by for the lines of the failure shown beyond its first.
    [[nodiscard]] int failureGrowth() const { return m_failureGrowth; }
    // The inner form with the failure line under it, for the dialog's body.
    [[nodiscard]] QWidget* formArea() const { return m_formArea; }

    bool _isProcessing = false;
    DatabaseObject _entity;

private:
    void finish(const QString& answer);

    bool m_closed = false;
    ZVNextTurnCall m_remakeCall { this, [this] { static_cast<void>(makeContainer()); } };
    ZVDialog* m_frame = nullptr;
    ZVCancelButton* m_cancel = nullptr;
    ZVExportButton* m_export = nullptr;
    QWidget* m_formArea = nullptr;
    ZVMetadataContainer* m_container = nullptr;
    QLabel* m_failure = nullptr;
    int m_failureGrowth = 0;
    std::unique_ptr<ZVOneShotTimer> m_cancelDelay;
    std::shared_ptr<QPromise<QString>> m_result;
};
