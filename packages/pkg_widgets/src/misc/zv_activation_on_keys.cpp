#include "pkg_widgets/misc/zv_activation_on_keys.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace {

// The windows that the platform activates on a click: popups and tooltips take the keys without it.
bool takesActivation(const QWidget* topLevel)
{
    const Qt::WindowType type = topLevel->windowType();
    return topLevel->isVisible() && type != Qt::Popup && type != Qt::ToolTip
        && !(topLevel->windowFlags() & (Qt::WindowDoesNotAcceptFocus | Qt::BypassWindowManagerHint));
}

} // namespace

ZVActivationOnKeys::ZVActivationOnKeys(QObject* parent)
    : QObject(parent)
{
    qApp->installEventFilter(this);
}

bool ZVActivationOnKeys::eventFilter(QObject* watched, QEvent* event)
{
    // Shortcuts are looked up before the key press is sent, and only in the active window.
    const QEvent::Type type = event->type();
    if ((type == QEvent::ShortcutOverride || type == QEvent::KeyPress) && event->spontaneous()
        && !QApplication::activeWindow() && !QGuiApplication::focusWindow()) {
        // The window passes each key on to its focus widget, or to itself where none has the focus.
        auto* widget = qobject_cast<QWidget*>(watched);
        if (QWidget* topLevel = widget ? widget->window() : nullptr; topLevel && takesActivation(topLevel)) {
            // The display answers the request later; the widgets take the activation now, so that this key already
            // moves a focus that shows.
            topLevel->activateWindow();
            QApplication::setActiveWindow(topLevel);
        }
    }
    return QObject::eventFilter(watched, event);
}
