#pragma once

#include <QString>

// One column of the record list's grid or table view.
struct ZVRecordListColumn
{
    enum class Frozen
    {
        none,
        start,
        end,
    };

    // The field name, or the name of an icon column ("resourceLockIcon", ...); empty for the table's lock column.
    QString field {};
    QString title {};
    QString tooltip {};
    // Fixed width in pixels; 0 lets the view size the column (measured in the table, a default in the grid).
    int width = 0;
    bool sortable = false;
    // A field column (its cells are the container's viewers).
    bool isField = false;
    // Cells and title centred; else from the column's start.
    bool centred = false;
    Frozen frozen = Frozen::none;
    // The grid's name column carries the row check boxes in multiple-select mode.
    bool checkBoxes = false;
};
