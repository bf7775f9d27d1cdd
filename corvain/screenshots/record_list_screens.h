#pragma once

#include <QString>

// The record list over the 20,000 files of the demo folder "Archief" in the grid, table, tile and shop views, each
// with its page-size select and pager, logged in as demo; written to folder as record-list-grid, record-list-table,
// record-list-tile and record-list-shop, each -<language>.png.
void writeRecordListScreens(const QString& folder, const QString& language);
