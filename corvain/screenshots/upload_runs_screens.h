#pragma once

#include <QString>

// The server runs on uploaded files and the shop's duplicates report, each after a run: the JSON import (demo), the
// shop duplicates report (torvin) and the briefing mapper (vissel); written to folder as upload-runs-*-<language>.png.
void writeUploadRunsScreens(const QString& folder, const QString& language);
