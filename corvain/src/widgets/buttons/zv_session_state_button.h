#pragma once

#include "widgets/buttons/zv_labelled_button.h"

#include <pkg_core_vantle/utils/event_bus.h>

#include <QLoggingCategory>

// A labelled button in the theme's icon colour that follows the login state: a logout disables it and the next
// login enables it again. Subclasses add their own reasons to be disabled through isDisabledBySubclass().
class ZVSessionStateButton : public ZVLabelledButton
{
    Q_OBJECT

public:
    ZVSessionStateButton(const Look& look, std::function<void()> onPressed, bool showLabel, QWidget* parent);
    ~ZVSessionStateButton() override;

    [[nodiscard]] bool isDisabledByLogout() const { return m_disabledByLogout; }

protected:
    [[nodiscard]] virtual bool isDisabledBySubclass() const { return false; }
    // The logger named after the subclass, on which the handlers are traced.
    [[nodiscard]] virtual const QLoggingCategory& logger() const = 0;
    // Recomputes the enabled state; subclasses call it when one of their reasons changed.
    void updateEnabled();

private:
    void _EB_UserLoggedIn();
    void _EB_UserLoggedOut();

    bool m_disabledByLogout = false;
};
