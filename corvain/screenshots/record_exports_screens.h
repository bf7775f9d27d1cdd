#pragma once

#include <QString>

// The gallery's page of exports, versions and pickers logged in as demo: the page with the oldest version shown and
// its legend, and the spreadsheet and history export dialogs over it; written to folder as exports-*-<language>.png.
void writeRecordExportScreens(const QString& folder, const QString& language);
