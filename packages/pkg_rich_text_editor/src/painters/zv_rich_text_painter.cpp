/*
 * Paints the controller's text from the origin, wrapped 3 units short of the given width, with the
 * outlined raised runs drawn over it; without a controller or with an empty span it paints
 * nothing.
 */
#include "pkg_rich_text_editor/painters/zv_rich_text_painter.h"

#include "pkg_rich_text_editor/controllers/zv_rich_text_controller.h"
#include "pkg_rich_text_editor/painters/rich_text_layout.h"

#include <QPainter>

void ZVRichTextPainter::paintText(QPainter* painter, QSizeF size)
{
    if (!m_controller)
        return;
    const RichTextStyle base = m_controller->firstStyle();
    const RichTextSpan span = m_controller->buildTextSpan(base);
    if (span.isEmpty())
        return;
    const RichTextLayout layout(span, { m_controller->textAlign(), m_controller->strutStyle, size.width() - 3 });
    layout.draw(painter, QPointF(0, 0));
    layout.drawRaised(painter, QPointF(0, 0), true);
}
