/*
 * Holds a way out back until running saves have ended, then hands the edits still unsaved to the
 * question. Without a running save, leave goes to the question directly; otherwise it opens a note
 * and continues from the afterSaves callback. m_waiting and m_question together mark a way out in
 * progress.
 */
#include "widgets/leave_after_saves.h"

#include "base/dialogs/unsaved_changes_question.h"
#include "core/application/unsaved_work.h"
#include "l10n/melvane_text.h"
#include "widgets/zv_modal_route.h"
#include "widgets/zv_popup.h"

#include <QStringList>

#include <algorithm>
#include <utility>

bool LeaveAfterSaves::holdsBack()
{
    return UnsavedWork::anySaveUnderWay() || !UnsavedWork::descriptions().isEmpty();
}

bool LeaveAfterSaves::pending() const
{
    // m_question is a QPointer, so it reads as null once its dialog is destroyed.
    return m_waiting || m_question;
}

void LeaveAfterSaves::leave(QWidget* context, QObject* owner, const Note& note, std::function<void()> proceed,
    std::function<bool()> stillWanted)
{
    if (pending())
        return;
    // The question goes over the context as it stands after the wait; a context gone by then asks nothing.
    const auto confirm = [this, context = QPointer<QWidget>(context), owner, proceed = std::move(proceed)] {
        if (context)
            UnsavedChangesQuestion::confirmThen(context, owner, UnsavedWork::descriptions(), m_question, proceed);
    };
    if (!UnsavedWork::anySaveUnderWay()) {
        confirm();
        return;
    }
    m_waiting = true;
    const bool dutch = MelvaneText::of(context).isDutch();
    // Names are taken before the wait, to be compared with what is unsaved afterwards.
    const QStringList saving = UnsavedWork::savesUnderWay();
    // Closing the note does not stop the way out.
    m_note = ZVModalRoute::open(context,
        new ZVPopup({ .title = dutch ? note.titleDutch : note.title,
            .message = (dutch ? note.messageDutch : note.message) + UnsavedChangesQuestion::named(saving),
            .severity = ErrorSeverity::info }));
    UnsavedWork::afterSaves(owner, [this, saving, confirm, stillWanted = std::move(stillWanted)] {
        // Cleared whatever the outcome, so a failed save does not block a later leave.
        m_waiting = false;
        if (m_note)
            m_note->dismiss();
        const QStringList unsaved = UnsavedWork::descriptions();
        // With A and B saving, B still unsaved afterwards means failure; only C unsaved leads to
        // the question.
        const bool failed
            = std::any_of(saving.cbegin(), saving.cend(), [&](const QString& edit) { return unsaved.contains(edit); });
        if (!failed && (!stillWanted || stillWanted()))
            confirm();
    });
}
