#pragma once

#include <QString>

// The import definitions list logged in as demo, a new definition's editor with a card's transformation menu open,
// and a definition's viewer; written to folder as import-definitions-*-<language>.png.
void writeImportDefinitionScreens(const QString& folder, const QString& language);
