/*
 * Lets a plain Return or Enter click a button, and reports whether the key was taken so that the
 * caller can pass other keys on.
 */
#include "pkg_widgets/buttons/enter_press.h"

#include <QAbstractButton>
#include <QKeyEvent>

bool pressOnEnter(QAbstractButton* button, QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (!enter || (event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    event->accept();
    // A held key clicks once; its repeats, and presses on a disabled button, still count as taken.
    if (button->isEnabled() && !event->isAutoRepeat())
        button->click();
    return true;
}
