#pragma once

#include <QObject>

// Makes the program's window the active one on the user's key where nothing else does: on a display without a window
// manager (kiosk sessions, some remote desktops) the keys reach the window all the same, but Qt sends no focus events
// to a window that is not active, so no control draws its focus mark and the user cannot see where the keys are. A
// click activates the window there already (Qt's platform asks for it on a press); a key now does the same before it
// is handled, and only while no window of the program is the active one, so that it never takes the activation from
// another window.
class ZVActivationOnKeys : public QObject
{
public:
    // Watches every key of the application as long as parent lives.
    explicit ZVActivationOnKeys(QObject* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
