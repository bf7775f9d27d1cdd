#pragma once

#include <QApplication>
#include <QList>
#include <QScrollArea>
#include <QWidget>

namespace FocusCycle {

// The controls below root that Tab stops at, in the order they stand in the tree: a form built after its panel's
// footer still comes before it. A scroll area is no stop of its own: it shows no focus, its fields do.
inline void collectStops(const QWidget* root, QList<QWidget*>& stops)
{
    for (QObject* object : root->children()) {
        auto* child = qobject_cast<QWidget*>(object);
        if (!child || child->isWindow() || !child->isVisible())
            continue;
        if ((child->focusPolicy() & Qt::TabFocus) && child->isEnabled() && !child->focusProxy()
            && !qobject_cast<QScrollArea*>(child))
            stops << child;
        collectStops(child, stops);
    }
}

[[nodiscard]] inline QList<QWidget*> stopsIn(const QWidget* root)
{
    QList<QWidget*> stops;
    collectStops(root, stops);
    return stops;
}

// Gives the focus to the stop after (or before) the focused one, round again past either end; to the first (or the
// last) when none of them has it. The stops are not empty.
inline void step(const QList<QWidget*>& stops, bool next)
{
    const qsizetype count = stops.size();
    // A window that is not active yet, as at the start before any click, still has its own focus widget.
    QWidget* focused = QApplication::focusWidget();
    if (!focused)
        focused = stops.first()->window()->focusWidget();
    const qsizetype at = stops.indexOf(focused);
    const qsizetype target = at < 0 ? (next ? 0 : count - 1) : (at + (next ? 1 : count - 1)) % count;
    stops.at(target)->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}

} // namespace FocusCycle
