#pragma once

#include "widgets/buttons/zv_session_state_button.h"

// Ends the session: tells the server, drops every cached record and closes the server connection. The screens
// follow the emptied user model and the logout events; the button itself shows nothing.
class ZVLogoutButton : public ZVSessionStateButton
{
    Q_OBJECT

public:
    explicit ZVLogoutButton(bool showLabel = true, QWidget* parent = nullptr);

protected:
    [[nodiscard]] const QLoggingCategory& logger() const override;

private:
    void _ON_Pressed();
};
