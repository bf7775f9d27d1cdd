#pragma once

class QAbstractButton;
class QKeyEvent;

// Enter or Return on a focused button presses it, as Space does; Qt's buttons take Space alone outside a QDialog.
// Returns true when the key was Enter and is taken; a held key presses once.
bool pressOnEnter(QAbstractButton* button, QKeyEvent* event);
