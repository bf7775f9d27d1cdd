#pragma once

#include <QString>

// The Vissel edition's simple order processor logged in as vissel: its parameters filled in from the demo order
// sheet, the order sheet's tab and the Output tab after a run; written to folder as vissel-order-parameters,
// vissel-order-spreadsheet and vissel-order-output, each -<language>.png.
void writeVisselOrderProcessorScreens(const QString& folder, const QString& language);
