#pragma once

#include <pkg_melvane_api/io/local_api_events.h>

#include <QFuture>
#include <QLoggingCategory>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class ZVApplyButton;
class ZVCancelButton;
class ZVDialog;
class ZVTimerSource;

// What the record pickers share: the dialog frame with Cancel and Apply, and how they close. Apply gives the
// chosen record id; Cancel, and a logout while the dialog is open, give back the id the caller passed in.
class ZVRecordSelectDialog : public QWidget
{
    Q_OBJECT

public:
    ~ZVRecordSelectDialog() override;

    // Opens the dialog over context's window, modally; a click beside it does not close it. The future completes
    // with the closing text, or with none when the dialog goes in any other way.
    static QFuture<std::optional<QString>> open(QWidget* context, ZVRecordSelectDialog* dialog);

    [[nodiscard]] const QString& givenId() const { return m_givenId; }
    [[nodiscard]] bool isBusy() const { return m_busy; }
    [[nodiscard]] ZVDialog* frame() const { return m_frame; }
    [[nodiscard]] ZVApplyButton* applyButton() const { return m_apply; }
    [[nodiscard]] ZVCancelButton* cancelButton() const { return m_cancel; }
    [[nodiscard]] bool isApplyEnabled() const;
    [[nodiscard]] bool isCancelEnabled() const;

    void _ON_ApplyClick();
    void _ON_CancelClick();
    void _EB_UserLoggedOut(const UserLoggedOutEvent& event);

signals:
    // Once, with the result.
    void closed(const QString& result);

protected:
    ZVRecordSelectDialog(const QLoggingCategory& logger, QString givenId, ZVTimerSource* timers, QWidget* parent);

    // The frame around the body: requested size, title, header controls after the title.
    void buildFrame(QSize size, std::function<QString()> title, const QList<QWidget*>& headerItems, QWidget* body);
    // The record id Apply gives: the first of the selection, "" for none.
    [[nodiscard]] virtual QString chosenId() const = 0;
    // Apply is enabled only for a choice that differs from the given id, and neither while fetching.
    void updateButtons(bool fetching);
    [[nodiscard]] ZVTimerSource* timers() const { return m_timers; }
    [[nodiscard]] const QLoggingCategory& logger() const { return m_logger; }
    void trace(const char* handler) const;
    // The window the dialog is sized by.
    [[nodiscard]] static QSize windowSizeOf(QWidget* context);

private:
    void _apply();
    void _cancel();
    void finish(const QString& result);

    const QLoggingCategory& m_logger;
    QString m_givenId;
    ZVTimerSource* m_timers;
    ZVDialog* m_frame = nullptr;
    ZVApplyButton* m_apply = nullptr;
    ZVCancelButton* m_cancel = nullptr;
    bool m_busy = false;
    bool m_closed = false;
};
