/*
 * Brings a window that was resized below its minimum size back up to it, but only while no window
 * manager is taken to be running.
 */
#include "pkg_widgets/misc/zv_minimum_size_keeper.h"

#include "pkg_widgets/misc/zv_window_manager.h"

#include <QEvent>
#include <QWidget>

ZVMinimumSizeKeeper::ZVMinimumSizeKeeper(QWidget* window)
    : QObject(window)
    , m_window(window)
{
    window->installEventFilter(this);
}

bool ZVMinimumSizeKeeper::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_window && event->type() == QEvent::Resize) {
        const QSize minimum = m_window->minimumSize();
        if ((m_window->width() < minimum.width() || m_window->height() < minimum.height())
            && !ZVWindowManager::isRunning()) {
            // Asked for once this resize has been handled, not within it.
            QMetaObject::invokeMethod(
                this,
                [this] {
                    // Both sizes are read anew, as they may have changed since the event. Each
                    // side grows on its own: 300x500 with a minimum of 400x300 becomes 400x500.
                    if (m_window)
                        m_window->resize(m_window->size().expandedTo(m_window->minimumSize()));
                },
                Qt::QueuedConnection);
        }
    }
    return QObject::eventFilter(watched, event);
}
