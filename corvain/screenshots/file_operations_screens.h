#pragma once

#include <QString>

// The operations of the files-and-folders application (drumm.admin): the drawer with its Delete menu open, the
// upload dialog, the copy panel, the overwrite dialog and the delete progress dialog; written to folder as
// file-operations-*-<language>.png.
void writeFileOperationsScreens(const QString& folder, const QString& language);
