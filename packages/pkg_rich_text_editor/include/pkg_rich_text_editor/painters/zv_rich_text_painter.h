#pragma once

#include <QPointer>
#include <QSizeF>

class QPainter;
class ZVRichTextController;

// Paints the display of a controller: the styled text on its strut, and the raised and lowered runs in their
// boxes, each outlined by a red hairline.
class ZVRichTextPainter
{
public:
    explicit ZVRichTextPainter(ZVRichTextController* controller)
        : m_controller(controller)
    { }

    void paint(QPainter* painter, QSizeF size) { paintText(painter, size); }
    void paintText(QPainter* painter, QSizeF size);

private:
    QPointer<ZVRichTextController> m_controller;
};
