#pragma once

#include <QString>

// The administration applications logged in as demo: each of the five lists, the users list with its drawer open
// and with a user's viewer, a new user's editor, the own-account dialog and the two pickers; written to folder as
// administration-*-<language>.png.
void writeAdministrationScreens(const QString& folder, const QString& language);
