#pragma once

#include <QString>

// The test bench logged in as demo, one screen per page of its table in order (the canvas with the demo design
// loaded, the log page after a second of lines, the chart after a click), written to folder as
// test-bench-<page name in dash case>-<language>.png.
void writeTestBenchScreens(const QString& folder, const QString& language);
