#pragma once

#include "pkg_colors/vo/color_entry.h"
#include "pkg_colors/vo/color_table.h"

#include <QByteArrayView>
#include <QList>

#include <functional>

// Calls take once for each line of one compiled-in data file that is not empty, with its tab-separated fields;
// the views are valid during the call only.
void forEachTableLine(const char* resourceName, const std::function<void(const QList<QByteArrayView>&)>& take);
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
