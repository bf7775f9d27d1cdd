/*
 * Gives scroll areas drag scrolling with the left mouse button, either one area by a direct call
 * or, once installed on the application, each QScrollArea as it is polished.
 */
#include "pkg_widgets/scroll/zv_custom_scroll_behavior.h"

#include <QApplication>
#include <QEvent>
#include <QScrollArea>
#include <QScroller>
#include <QScrollerProperties>

void ZVCustomScrollBehavior::apply(QAbstractScrollArea* area)
{
    // The property marks an area already set up, so a direct call followed by the polish event
    // does the work once.
    if (!area || area->property("zvDragScroll").toBool())
        return;
    area->setProperty("zvDragScroll", true);
    QWidget* viewport = area->viewport();
    // Mouse and trackpad both arrive as the left mouse button; touch has its own gesture.
    QScroller::grabGesture(viewport, QScroller::LeftMouseButtonGesture);
    QScroller* scroller = QScroller::scroller(viewport);
    // This is a copy: changes take effect only when it is set back below.
    QScrollerProperties properties = scroller->scrollerProperties();
    // Clicks reach the content at once; only a movement turns into a drag.
    properties.setScrollMetric(QScrollerProperties::MousePressEventDelay, 0);
    properties.setScrollMetric(
        QScrollerProperties::HorizontalOvershootPolicy, QScrollerProperties::OvershootWhenScrollable);
    properties.setScrollMetric(
        QScrollerProperties::VerticalOvershootPolicy, QScrollerProperties::OvershootWhenScrollable);
    scroller->setScrollerProperties(properties);
}

void ZVCustomScrollBehavior::install(QApplication* application)
{
    // A second install finds the first filter among the application's children and adds none.
    if (!application || application->findChild<ZVCustomScrollBehavior*>(QString(), Qt::FindDirectChildrenOnly))
        return;
    application->installEventFilter(new ZVCustomScrollBehavior(application));
}

bool ZVCustomScrollBehavior::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Polish) {
        // Other kinds of QAbstractScrollArea, such as item views, are not matched here and need a
        // direct call.
        if (auto* area = qobject_cast<QScrollArea*>(watched))
            apply(area);
    }
    return QObject::eventFilter(watched, event);
}
