#pragma once

#include "core/application/session_end.h"
#include "widgets/buttons/zv_session_state_button.h"
#include "widgets/leave_after_saves.h"

#include <QPointer>

// Ends the session: tells the server when it can, drops every cached record and closes the server connection,
// also when the server does not answer. The screens follow the emptied user model and the logout events; the
// button itself shows nothing, unless edits are not saved: then it asks first. A save under way is waited for.
class ZVLogoutButton : public ZVSessionStateButton
{
    Q_OBJECT

public:
    explicit ZVLogoutButton(bool showLabel = true, QWidget* parent = nullptr);

    // How long the server's answer to the logout is waited for.
    void setTimeLimit(int ms) { m_timeLimitMs = ms; }

protected:
    [[nodiscard]] const QLoggingCategory& logger() const override;

private:
    void _ON_Pressed();
    void endSession();

    int m_timeLimitMs = SessionEnd::defaultTimeLimitMs;
    bool m_ending = false;
    LeaveAfterSaves m_leave;
};
