#pragma once

#include <QString>

// The list filter sheet with three rows, the four saved-set dialogs and the field select dialog over the demo
// folder, logged in as demo; written to folder as list-filter-*-<language>.png.
void writeListFilterScreens(const QString& folder, const QString& language);
