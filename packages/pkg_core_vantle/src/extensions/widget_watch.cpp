/*
 * Installs one event filter on a whole line of widgets, either upwards or downwards.
 */
#include "pkg_core_vantle/extensions/widget_watch.h"

#include <QWidget>

namespace WidgetWatch {

void chain(QWidget* widget, QObject* filter)
{
    // Stops after the first window, even if that window has a parent.
    for (QWidget* up = widget; up; up = up->isWindow() ? nullptr : up->parentWidget())
        up->installEventFilter(filter);
}

void below(QWidget* widget, QObject* filter)
{
    if (!widget)
        return;
    widget->installEventFilter(filter);
    // Covers descendants at every depth, but just those existing now.
    for (QWidget* child : widget->findChildren<QWidget*>())
        child->installEventFilter(filter);
}

} // namespace WidgetWatch
