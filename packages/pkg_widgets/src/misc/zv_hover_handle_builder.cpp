/*
 * Shows what m_builder makes for the current hover state, replacing it whenever the pointer enters
 * or leaves.
 */
#include "pkg_widgets/misc/zv_hover_handle_builder.h"

#include <QVBoxLayout>

ZVHoverHandleBuilder::ZVHoverHandleBuilder(Builder builder, QWidget* parent)
    : QWidget(parent)
    , m_builder(std::move(builder))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    setAttribute(Qt::WA_Hover);
    rebuild();
}

void ZVHoverHandleBuilder::enterEvent(QEnterEvent* event)
{
    QWidget::enterEvent(event);
    setHovered(true);
}

void ZVHoverHandleBuilder::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    setHovered(false);
}

void ZVHoverHandleBuilder::setHovered(bool hovered)
{
    m_hovered = hovered;
    rebuild();
}

void ZVHoverHandleBuilder::rebuild()
{
    // The old content goes before the builder runs, so the builder must return a new widget each
    // time; null leaves this one empty.
    delete m_content;
    m_content = m_builder ? m_builder(m_hovered) : nullptr;
    if (m_content)
        layout()->addWidget(m_content);
}
