#pragma once

#include <QString>

// Logs in as the maker and writes the row views of demo records (table and grid rows, tiles, shop tiles, order
// lines) and a form with its system fields to PNG files in folder. False when the login failed.
bool writeMetadataRowViewPages(const QString& folder);
