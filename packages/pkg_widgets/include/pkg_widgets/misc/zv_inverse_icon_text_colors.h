#pragma once

#include <QColor>

class QWidget;
struct ZVToolkitTheme;

// Gives a widget's icons and default text the colours for dark bars: black at 87 % opacity under a light colour
// scheme, white at 70 % under a dark one. The rest of the widget's style is kept; a theme change applies again.
namespace ZVInverseIconTextColors {

[[nodiscard]] QColor color(const ZVToolkitTheme& theme);
void apply(QWidget* widget);

} // namespace ZVInverseIconTextColors
