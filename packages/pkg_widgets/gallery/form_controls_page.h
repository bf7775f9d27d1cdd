#pragma once

class QWidget;

// The number inputs, record reference fields, colour controls, picklist, listbox, newspaper layout and small
// layout controls, the ones with texts in Dutch and in English side by side, over records kept in memory.
QWidget* formControlsPage();
// The same page without its scroll area, for writing it to a picture at its full size.
QWidget* formControlsContent();
