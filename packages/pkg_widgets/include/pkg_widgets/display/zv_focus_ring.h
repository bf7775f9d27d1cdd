#pragma once

#include <QPainter>
#include <QWidget>

// What the ring takes of the edge of its box, with a pixel of air: room that a face of text keeps free of it.
inline constexpr int focusRingRoom = 3;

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
