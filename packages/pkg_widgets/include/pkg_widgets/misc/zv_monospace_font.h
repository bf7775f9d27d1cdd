#pragma once

class QWidget;

// Gives a widget the package's monospace family "RobotoMono", falling back to the system's monospace font.
namespace ZVMonospaceFont {

inline constexpr char family[] = "RobotoMono";
void apply(QWidget* widget);

} // namespace ZVMonospaceFont
