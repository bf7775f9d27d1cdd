#pragma once

#include <QPainter>
#include <QWidget>

// The mark of the control that has the keyboard: a ring in the widget's highlight colour just inside the box, by
// default the whole widget.
inline void paintFocusRing(QPainter& painter, const QWidget& widget, const QRect& box = {})
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(widget.palette().color(QPalette::Highlight), 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(box.isNull() ? widget.rect() : box).adjusted(1, 1, -1, -1), 4, 4);
    painter.restore();
}
