#pragma once

#include <QColor>

class QComboBox;
class QPalette;
class QWidget;

// The default text colour of a widget's whole subtree, as a bar or header gives it to what stands on it. Under the
// application's style sheet Qt hands a palette down only unreliably, so the colour also goes into a style-sheet
// rule for the labels below; a label with a colour of its own keeps it (ZVText sets its own rule).
namespace ZVTextColor {

void apply(QWidget* widget, const QColor& color);

// A dropdown that stands on a coloured bar: its closed face takes the bar's colour and its ink (text and arrow),
// while its open list keeps the application's own colours, so that neither face draws ink on ink.
void applyOnBar(QComboBox* dropdown, const QColor& bar, const QColor& ink);

// The application's palette with every role set, so that a pop-up given it takes nothing from the bar it opens on.
[[nodiscard]] QPalette applicationPalette();

} // namespace ZVTextColor
