#include "widgets/buttons/zv_logout_button.h"

#include "base/dialogs/unsaved_changes_question.h"
#include "base/dialogs/zv_yes_no_dialog.h"
#include "core/application/session_end.h"
#include "core/application/unsaved_work.h"
#include "core/flux/future_helpers.h"
#include "pkg_core/extensions/guarded_future.h"

#include <QFuture>
#include <QPointer>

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
    if (m_ending || m_question)
        return;
    const QStringList unsaved = UnsavedWork::descriptions();
    if (unsaved.isEmpty()) {
        endSession();
        return;
    }
    m_question = UnsavedChangesQuestion::show(this, unsaved);
    onSettled(m_question->result(), this, [this](QFuture<QString> answer) {
        if (answer.resultCount() == 1 && answer.result() == QLatin1String("yes"))
            endSession();
    });
}

void ZVLogoutButton::endSession()
{
    if (std::exchange(m_ending, true))
        return;
    guarded(this, SessionEnd::endSession(m_timeLimitMs)).then([this] { m_ending = false; });
}
