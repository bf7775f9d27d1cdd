#pragma once

#include <QPainter>
#include <QWidget>

// The mark of the control that has the keyboard: a ring in the palette's highlight just inside its edge.
inline void paintFocusRing(QPainter& painter, const QWidget& widget)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(widget.palette().color(QPalette::Highlight), 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(widget.rect()).adjusted(1, 1, -1, -1), 4, 4);
    painter.restore();
}
