/*
 * Paints a controller's text in a box of fixed size, without input or mouse handling. A change
 * reported by the value stream only schedules a repaint, since the size comes from setExtent() and
 * not from the text.
 */
#include "pkg_rich_text_editor/widgets/zv_rich_text_static.h"

#include "pkg_rich_text_editor/controllers/rich_text_value_stream.h"
#include "pkg_rich_text_editor/controllers/zv_rich_text_controller.h"
#include "pkg_rich_text_editor/painters/zv_rich_text_painter.h"

#include <QPainter>

#include <cmath>

ZVRichTextStatic::ZVRichTextStatic(ZVRichTextController* controller, double width, double height, QWidget* parent)
    : QWidget(parent)
    , m_controller(controller)
    , m_width(width)
    , m_height(height)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Painting the text repaints nothing around it.
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    setAutoFillBackground(false);
    setExtent(width, height);
    new RichTextValueStream(controller, [this] { _ON_Changed(); }, this);
}

void ZVRichTextStatic::setExtent(double width, double height)
{
    m_width = width;
    m_height = height;
    // An empty box keeps a 10 by 10 widget but paints nothing. Other sizes are rounded up for the
    // widget, 100.2 becoming 101, while the painter gets the exact values.
    if (isEmptyBox())
        setFixedSize(10, 10);
    else
        setFixedSize(int(std::ceil(width)), int(std::ceil(height)));
    update();
}

void ZVRichTextStatic::_ON_Changed()
{
    update();
}

void ZVRichTextStatic::paintEvent(QPaintEvent*)
{
    if (isEmptyBox() || !m_controller)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    try {
        ZVRichTextPainter(m_controller).paint(&painter, QSizeF(m_width, m_height));
    } catch (const std::exception& e) {
        qCWarning(lcZVRichTextController) << "painting the text failed:" << e.what();
    }
}
