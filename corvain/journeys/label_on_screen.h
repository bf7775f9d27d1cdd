#pragma once

#include "journey.h"

#include "pkg_widgets/display/zv_label.h"

#include <QLabel>

// A label showing the text where the user sees it: a list keeps a row for measuring out of sight.
inline QWidget* labelOnScreen(Journey& journey, const QString& text)
{
    QMainWindow& window = journey.window();
    const QRect area = window.rect();
    for (QWidget* label : window.findChildren<QWidget*>()) {
        const auto* painted = qobject_cast<ZVLabel*>(label);
        if (!qobject_cast<QLabel*>(label) && !(painted && painted->paintsText()))
            continue;
        if (label->isVisible() && shownTextsOf(label).value(0) == text && !label->visibleRegion().isEmpty()
            && area.contains(label->mapTo(&window, label->rect().center())))
            return label;
    }
    return nullptr;
}
