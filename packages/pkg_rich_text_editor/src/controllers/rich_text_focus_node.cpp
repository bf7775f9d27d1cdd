/*
 * Ties focus handling to one attached widget: requests go to it, and its focus events, seen
 * through an event filter, come back as focusChanged.
 */
#include "pkg_rich_text_editor/controllers/rich_text_focus_node.h"

#include <QEvent>

void RichTextFocusNode::attach(QWidget* widget)
{
    if (m_widget == widget)
        return;
    if (m_widget)
        m_widget->removeEventFilter(this);
    m_widget = widget;
    if (m_widget)
        m_widget->installEventFilter(this);
}

void RichTextFocusNode::requestFocus()
{
    if (m_widget && m_widget->isEnabled())
        m_widget->setFocus(Qt::OtherFocusReason);
}

void RichTextFocusNode::unfocus()
{
    if (m_widget && m_widget->hasFocus())
        m_widget->clearFocus();
}

bool RichTextFocusNode::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_widget && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        Q_EMIT focusChanged(event->type() == QEvent::FocusIn);
    // The base class returns false, so the event is only observed and the widget still handles it.
    return QObject::eventFilter(watched, event);
}
