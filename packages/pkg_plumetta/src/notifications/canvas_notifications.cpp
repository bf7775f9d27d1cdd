/*
 * Sends a notification up the QObject parent chain from the given context, offering it at each
 * level to the listeners that are children of that node, until one handles it.
 */
#include "pkg_plumetta/notifications/canvas_notifications.h"

#include <QPointer>

bool PlumettaNotification::dispatch(const QObject* context) const
{
    for (const QObject* node = context; node; node = node->parent()) {
        // Listeners made later sit nearer; a copy, since a handler may add or remove listeners.
        QList<QPointer<const PlumettaNotificationListener>> listeners;
        for (const QObject* child : node->children()) {
            if (const auto* listener = qobject_cast<const PlumettaNotificationListener*>(child))
                listeners.prepend(listener);
        }
        for (const auto& listener : listeners) {
            // The guarded pointer is null if an earlier handler deleted this listener.
            if (listener && listener->handle(*this))
                return true;
        }
    }
    return false;
}

// Becoming a child of the host is what lets dispatch find the listener, and it is deleted with the
// host.
PlumettaNotificationListener::PlumettaNotificationListener(QObject* host, Handler handler)
    : QObject(host)
    , m_handler(std::move(handler))
{ }
