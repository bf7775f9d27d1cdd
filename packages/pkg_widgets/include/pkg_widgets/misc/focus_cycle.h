#pragma once

#include <QApplication>
#include <QLayout>
#include <QList>
#include <QScrollArea>
#include <QSplitter>
#include <QWidget>

// A widget that gives its own Tab stops, itself among them where it takes the keys, in place of all the controls
// below it: a list stops only at the controls of the row the user chose, left to right.
class FocusStops
{
public:
    virtual ~FocusStops() = default;
    [[nodiscard]] virtual QList<QWidget*> focusStops() = 0;
};
Q_DECLARE_INTERFACE(FocusStops, "carvelle.FocusStops")

namespace FocusCycle {

// The widgets of a layout in the order it places them, nested layouts in their place.
inline void appendLaidOut(const QLayout* layout, QList<QWidget*>& out)
{
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (QWidget* widget = item->widget())
            out << widget;
        else if (const QLayout* inner = item->layout())
            appendLaidOut(inner, out);
    }
}

// The controls below widget that Tab stops at, in the order the screen shows them: children in the order their
// layout or splitter places them, then the others in the tree's order. Qt's own chain puts a control at its end
// when it is made, and much of a screen is made anew long after its window. The window, the panels and the popups
// over it all step by this one walk. A scroll area is a stop only where nothing inside it takes the keys: there its
// own keys scroll it, and Ctrl+Tab and the like reach the page it shows.
inline void collectStops(const QWidget* widget, QList<QWidget*>& stops)
{
    QList<QWidget*> children;
    if (const auto* splitter = qobject_cast<const QSplitter*>(widget)) {
        for (int i = 0; i < splitter->count(); ++i)
            children << splitter->widget(i);
    } else if (const QLayout* layout = widget->layout()) {
        appendLaidOut(layout, children);
    }
    for (QObject* object : widget->children()) {
        auto* child = qobject_cast<QWidget*>(object);
        if (child && !children.contains(child))
            children << child;
    }
    for (QWidget* child : std::as_const(children)) {
        if (child->parentWidget() != widget || child->isWindow() || !child->isVisible())
            continue;
        if (auto* own = qobject_cast<FocusStops*>(child)) {
            stops << own->focusStops();
            continue;
        }
        const qsizetype at = stops.size();
        collectStops(child, stops);
        if (!(child->focusPolicy() & Qt::TabFocus) || !child->isEnabled() || child->focusProxy())
            continue;
        if (qobject_cast<const QScrollArea*>(child) && stops.size() > at)
            continue;
        stops.insert(at, child);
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

// One step round the stops below root, as a window or a panel takes Tab; false when it has none.
inline bool stepIn(const QWidget* root, bool next)
{
    const QList<QWidget*> stops = stopsIn(root);
    if (stops.isEmpty())
        return false;
    step(stops, next);
    return true;
}

} // namespace FocusCycle
