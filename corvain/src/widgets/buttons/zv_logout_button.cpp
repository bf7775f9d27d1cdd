#include "widgets/buttons/zv_logout_button.h"

#include "core/application/session_end.h"
#include "pkg_core/extensions/guarded_future.h"

#include <QFuture>
#include <QPointer>

Q_LOGGING_CATEGORY(lcZVLogoutButton, "ZVLogoutButton")

namespace {

const ZVLabelledButtonLook& logoutLook()
{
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
    m_ending = true;
    guarded(this, SessionEnd::endSession(m_timeLimitMs)).then([this] { m_ending = false; });
}
