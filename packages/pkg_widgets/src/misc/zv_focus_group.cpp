/*
 * Makes Tab follow the order of the widget tree, linking the widgets anew at each show.
 */
#include "pkg_widgets/misc/zv_focus_group.h"

#include <QVBoxLayout>

namespace {

// Puts a widget before its own children. A child window is skipped with all it contains.
void collect(QWidget* widget, QList<QWidget*>& out)
{
    for (QObject* object : widget->children()) {
        auto* child = qobject_cast<QWidget*>(object);
        if (!child || child->isWindow())
            continue;
        if (child->focusPolicy() & Qt::TabFocus)
            out << child;
        collect(child, out);
    }
}

} // namespace

ZVFocusGroup::ZVFocusGroup(QWidget* child, QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (child)
        layout->addWidget(child);
}

void ZVFocusGroup::orderFocus()
{
    QList<QWidget*> widgets;
    collect(this, widgets);
    // Links neighbours in pairs, so with fewer than two widgets nothing changes.
    for (qsizetype i = 1; i < widgets.size(); ++i)
        QWidget::setTabOrder(widgets[i - 1], widgets[i]);
}

void ZVFocusGroup::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    orderFocus();
}
