/*
 * Ends the session on a press, in two steps: _ON_Pressed() hands endSession() to m_leave together
 * with the texts and a check whether the logout is still wanted, and endSession() does the work.
 * m_ending is true while the session is being ended and turns further presses away.
 */
#include "widgets/buttons/zv_logout_button.h"

#include "core/application/session_end.h"
#include "pkg_core/extensions/guarded_future.h"

#include <QFuture>
#include <QPointer>

#include <utility>

Q_LOGGING_CATEGORY(lcZVLogoutButton, "ZVLogoutButton")

namespace {

const ZVLabelledButtonLook& logoutLook()
{
    // No colour is set, so the icon takes the theme's.
    static const ZVLabelledButtonLook look { ZVIcons::logout, std::nullopt, QStringLiteral("Logout"),
        QStringLiteral("Uitloggen"), ZVLabelledButtonLook::Tooltip::label };
    return look;
}

} // namespace

ZVLogoutButton::ZVLogoutButton(bool showLabel, QWidget* parent)
    : ZVSessionStateButton(logoutLook(), [this] { _ON_Pressed(); }, showLabel, parent)
{
    setObjectName(QStringLiteral("logoutButton"));
}

const QLoggingCategory& ZVLogoutButton::logger() const
{
    return lcZVLogoutButton();
}

void ZVLogoutButton::_ON_Pressed()
{
    qCInfo(lcZVLogoutButton) << "ZVLogoutButton._ON_Pressed";
    // One logout at a time; the session ends here even when the server cannot be told.
    if (m_ending)
        return;
    m_leave.leave(
        this, this,
        { .title = QStringLiteral("Logout"),
            .titleDutch = QStringLiteral("Uitloggen"),
            .message = QStringLiteral("Logging out once the save has ended"),
            .messageDutch = QStringLiteral("Uitloggen zodra het opslaan klaar is") },
        [this] { endSession(); },
        // The session may have ended otherwise meanwhile.
        [this] { return !isDisabledByLogout(); });
}

void ZVLogoutButton::endSession()
{
    // Tests and sets the flag in one step. A press only tests it, so two presses made before the
    // first logout began can both get here, and the second stops.
    if (std::exchange(m_ending, true))
        return;
    // Once the session end has its result, the button can start a logout again.
    guarded(this, SessionEnd::endSession(m_timeLimitMs)).then([this] { m_ending = false; });
}
