#pragma once

#include <QApplication>
#include <QList>
#include <QWidget>

namespace FocusCycle {

// Gives the focus to the stop after (or before) the focused one, round again past either end; to the first (or the
// last) when none of them has it. The stops are not empty.
inline void step(const QList<QWidget*>& stops, bool next)
{
    const qsizetype count = stops.size();
    const qsizetype at = stops.indexOf(QApplication::focusWidget());
    const qsizetype target = at < 0 ? (next ? 0 : count - 1) : (at + (next ? 1 : count - 1)) % count;
    stops.at(target)->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}

} // namespace FocusCycle
