#pragma once

#include <QLocale>
#include <QWidget>

// The locale given to the widget or to the nearest widget above it; the default where none was. Not
// widget->locale(): a window of its own, a popup among them, starts from the default again.
[[nodiscard]] inline QLocale localeSetOn(const QWidget* widget)
{
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        if (w->testAttribute(Qt::WA_SetLocale))
            return w->locale();
    }
    return {};
}
