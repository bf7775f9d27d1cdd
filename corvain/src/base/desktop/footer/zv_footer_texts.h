#pragma once

#include <QString>

class QWidget;

// The footer components' own short texts: the Dutch one when the widget's text set is Dutch, else the English one.
namespace ZVFooterTexts {

[[nodiscard]] bool isDutch(const QWidget* widget);
[[nodiscard]] inline QString pick(const QWidget* widget, const QString& english, const QString& dutch)
{
    return isDutch(widget) ? dutch : english;
}

} // namespace ZVFooterTexts
