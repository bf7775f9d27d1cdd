#include "pkg_core_vantle/extensions/focus_return.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

FocusReturn::FocusReturn(QWidget* window)
    : QObject(window)
    , m_window(window)
{
    window->installEventFilter(this);
}

void FocusReturn::install(QWidget* window)
{
    if (window && !window->findChild<FocusReturn*>(QString(), Qt::FindDirectChildrenOnly))
        new FocusReturn(window);
}

bool FocusReturn::eventFilter(QObject* watched, QEvent* event)
{
    // A window system's own hide (minimising) gives nothing back.
    if (watched == m_window && !event->spontaneous()) {
        if (event->type() == QEvent::Show) {
            QWidget* focused = QApplication::focusWidget();
            m_opener = focused && focused->window() != m_window ? focused : nullptr;
        } else if (event->type() == QEvent::Hide) {
            giveBack();
        }
    }
    return QObject::eventFilter(watched, event);
}

void FocusReturn::giveBack()
{
    QWidget* opener = m_opener;
    m_opener = nullptr;
    if (opener && !opener->isVisible())
        opener = nullptr;
    // Without a widget to return to, the window under this one takes the keys where it last had them.
    QWidget* under = opener ? opener : m_window->parentWidget();
    if (!under || !under->isVisible())
        return;
    QWidget* top = under->window();
    if (top == m_window)
        return;
    top->activateWindow();
    if (opener && opener->isEnabled())
        opener->setFocus(Qt::PopupFocusReason);
}
