/*
 * Puts a child widget into a layout without margins and lays a small text marker over its top
 * right corner. The marker is left out of the layout, so a resize has to move it back into the
 * corner.
 */
#include "pkg_widgets/display/zv_badge.h"

#include <QHBoxLayout>
#include <QLabel>

ZVBadge::ZVBadge(QWidget* child, const QString& text, QWidget* parent)
    : QWidget(parent)
    , m_child(child)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(child);
    auto* marker = new QLabel(this);
    marker->setObjectName(QStringLiteral("zvBadgeMarker"));
    marker->setTextFormat(Qt::PlainText);
    marker->setText(text);
    marker->setAlignment(Qt::AlignCenter);
    marker->setMinimumSize(16, 16);
    marker->setStyleSheet(
        QStringLiteral("background-color: #F44336; color: white; border-radius: 10px; padding: 2px; font-size: 10px;"));
    marker->adjustSize();
    m_marker = marker;
    m_marker->raise();
}

void ZVBadge::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // At a width of 100, a marker 20 wide goes to x = 80.
    m_marker->move(width() - m_marker->width(), 0);
    m_marker->raise();
}
