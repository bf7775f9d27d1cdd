#pragma once

#include <QPointer>
#include <QString>

#include <functional>

class QObject;
class QWidget;
class ZVModalRoute;
class ZVYesNoDialog;

// A way out that takes the edits on screen away: a logout, the window closed, another customer. A save that was
// started is not given up: the way out follows once it has ended, under a note saying so. A save that failed keeps
// its edit and the way out stops there, under the editor's report of why. Edits not saved are asked about first.
class LeaveAfterSaves
{
public:
    // The note shown while a save is waited for, in both languages; the edits saved are named after its message.
    struct Note
    {
        QString title;
        QString titleDutch;
        QString message;
        QString messageDutch;
    };

    // Runs proceed, while owner lives, once the saves under way have ended and the user gave up what is not saved;
    // stillWanted, when given, is asked again after the wait. A second call while one waits or asks does nothing.
    void leave(QWidget* context, QObject* owner, const Note& note, std::function<void()> proceed,
        std::function<bool()> stillWanted = {});
    // A save waited for or the question open.
    [[nodiscard]] bool pending() const;
    // Whether leave would wait or ask instead of proceeding at once.
    [[nodiscard]] static bool holdsBack();

private:
    bool m_waiting = false;
    QPointer<ZVModalRoute> m_note;
    QPointer<ZVYesNoDialog> m_question;
};
