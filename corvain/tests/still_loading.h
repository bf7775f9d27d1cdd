#pragma once

#include <QWidget>

// Something on screen that says it is still loading: a waiting animation or a progress ring.
inline QWidget* stillLoading(const QWidget& window)
{
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        if ((widget->inherits("ZVTetrisAnimation") || widget->inherits("ZVCircularProgressIndicator"))
            && widget->isVisible())
            return widget;
    }
    return nullptr;
}
