#pragma once

#include "pkg_colors/vo/color_entry.h"
#include "pkg_colors/vo/color_table.h"

#include <QByteArray>
#include <QList>

// The tab-separated lines of one compiled-in data file, split into fields.
[[nodiscard]] QList<QList<QByteArray>> readTableData(const char* resourceName);
using TableRows = QList<ColorTable::Row>;

// A new list of the same rows ordered by sortName, both sides lower-cased and compared code unit by code unit.
[[nodiscard]] TableRows sortedBySortName(TableRows rows);

enum class Paper
{
    Coated,
    Uncoated
};

// The formula guide rows of one paper, sorted.
[[nodiscard]] TableRows formulaGuideRows(Paper paper);
