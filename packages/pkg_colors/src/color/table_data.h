#pragma once

#include "pkg_colors/vo/color_entry.h"
#include "pkg_colors/vo/color_table.h"

#include <QByteArray>
#include <QList>

// The tab-separated lines of one compiled-in data file, split into fields.
[[nodiscard]] QList<QList<QByteArray>> readTableData(const char* resourceName);
// A new list of the same rows ordered by sortName, both sides lower-cased and compared code unit by code unit.
[[nodiscard]] ColorEntries sortedBySortName(ColorEntries rows);

enum class Paper
{
    Coated,
    Uncoated
};

// The formula guide rows of one paper, sorted.
[[nodiscard]] ColorEntries formulaGuideRows(Paper paper);

// The pass that colorsInit promises, run once as each built-in table is made (its maps keep the keys they were
// built with), so that a table is whole however and on whichever thread it is first used; returns true.
bool upperCaseHex(const ColorTable& table);
