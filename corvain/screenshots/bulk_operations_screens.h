#pragma once

#include <QString>

// The bulk entries of the files-and-folders application: the formulas touch-up question (drumm) and the spreadsheet
// import panel after a dry run (demo); written to folder as bulk-operations-*-<language>.png.
void writeBulkOperationsScreens(const QString& folder, const QString& language);
