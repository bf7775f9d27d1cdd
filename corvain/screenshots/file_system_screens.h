#pragma once

#include <QString>

// The files-and-folders application: the browser in table view with a folder chosen (drumm), the image bank in
// tile view (torvin) and the shop DNA with its region selector (drumm); written to folder as
// file-system-*-<language>.png.
void writeFileSystemScreens(const QString& folder, const QString& language);
