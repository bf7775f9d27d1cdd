#pragma once

#include "journey.h"

#include <QLabel>

// A label showing the text where the user sees it: a list keeps a row for measuring out of sight.
inline QWidget* labelOnScreen(Journey& journey, const QString& text)
{
    QMainWindow& window = journey.window();
    const QRect area = window.rect();
    for (QLabel* label : window.findChildren<QLabel*>()) {
        if (label->isVisible() && label->text() == text && !label->visibleRegion().isEmpty()
            && area.contains(label->mapTo(&window, label->rect().center())))
            return label;
    }
    return nullptr;
}
