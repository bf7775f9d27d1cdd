#pragma once

#include <QString>

// The content viewers of one file over the demo contents (drumm), full width as a tab shows them, and the three
// pickers; written to folder as content-viewer-<type>-<language>.png and picker-<kind>-<language>.png.
void writeContentViewerScreens(const QString& folder, const QString& language);
