#include "widgets/buttons/zv_logout_button.h"

#include "base/dialogs/unsaved_changes_question.h"
#include "core/application/session_end.h"
#include "core/application/unsaved_work.h"
#include "l10n/melvane_text.h"
#include "pkg_core/extensions/guarded_future.h"
#include "widgets/zv_modal_route.h"
#include "widgets/zv_popup.h"

#include <QFuture>
#include <QPointer>
#include <QStringList>

#include <algorithm>
#include <utility>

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
    if (m_ending || m_waitingForSaves)
        return;
    if (!UnsavedWork::anySaveUnderWay()) {
        confirmThenEnd();
        return;
    }
    // A save that was started is not given up: the logout follows once it has ended. A save that failed keeps its
    // edit and the logout stops there, under the editor's report of why.
    m_waitingForSaves = true;
    const bool dutch = MelvaneText::of(this).isDutch();
    const QStringList saving = UnsavedWork::savesUnderWay();
    // Closing the note does not stop the logout.
    m_waitNote = ZVModalRoute::open(this,
        new ZVPopup({ .title = dutch ? QStringLiteral("Uitloggen") : QStringLiteral("Logout"),
            .message = (dutch ? QStringLiteral("Uitloggen zodra het opslaan klaar is")
                              : QStringLiteral("Logging out once the save has ended"))
                + UnsavedChangesQuestion::named(saving),
            .severity = ErrorSeverity::info }));
    UnsavedWork::afterSaves(this, [this, saving] {
        m_waitingForSaves = false;
        if (m_waitNote)
            m_waitNote->dismiss();
        const QStringList unsaved = UnsavedWork::descriptions();
        const bool failed
            = std::any_of(saving.cbegin(), saving.cend(), [&](const QString& edit) { return unsaved.contains(edit); });
        // The session may have ended otherwise meanwhile.
        if (!failed && !isDisabledByLogout())
            confirmThenEnd();
    });
}

void ZVLogoutButton::confirmThenEnd()
{
    UnsavedChangesQuestion::confirmThen(this, this, UnsavedWork::descriptions(), m_question, [this] { endSession(); });
}

void ZVLogoutButton::endSession()
{
    if (std::exchange(m_ending, true))
        return;
    guarded(this, SessionEnd::endSession(m_timeLimitMs)).then([this] { m_ending = false; });
}
