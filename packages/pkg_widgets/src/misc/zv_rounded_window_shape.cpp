/*
 * Clips a window to a rounded rectangle by a mask, made at install and again after each resize.
 * The object is a child of the window and is deleted with it.
 */
#include "pkg_widgets/misc/zv_rounded_window_shape.h"

#include <QEvent>
#include <QPainterPath>
#include <QRegion>
#include <QWidget>

ZVRoundedWindowShape* ZVRoundedWindowShape::install(QWidget* window, double radius)
{
    return new ZVRoundedWindowShape(window, radius);
}

ZVRoundedWindowShape::ZVRoundedWindowShape(QWidget* window, double radius)
    : QObject(window)
    , m_window(window)
    , m_radius(radius)
{
    window->installEventFilter(this);
    apply();
}

bool ZVRoundedWindowShape::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_window && event->type() == QEvent::Resize)
        apply();
    return QObject::eventFilter(watched, event);
}

void ZVRoundedWindowShape::apply()
{
    QPainterPath outline;
    outline.addRoundedRect(QRectF(m_window->rect()), m_radius, m_radius);
    // A mask consists of whole pixels, so the curves are flattened to an integer polygon and the
    // edge is not smoothed.
    m_window->setMask(QRegion(outline.toFillPolygon().toPolygon()));
}
