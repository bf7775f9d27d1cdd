#pragma once

class QObject;
class QWidget;

// Where a helper that waits on widgets puts its event filter: on the widgets that can bring what it waits for, never
// on the application, which would pass it every event of every window.
namespace WidgetWatch {

// The widget and its ancestors up to its window; a filter installed twice stays one.
void chain(QWidget* widget, QObject* filter);
// The widget and every widget below it.
void below(QWidget* widget, QObject* filter);

} // namespace WidgetWatch
