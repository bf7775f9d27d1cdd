/*
 * Binds the spreadsheet calls to their addresses and turns the row samples of a reply into plain
 * lists of strings.
 */
#include "pkg_melvane_api/api/spread_sheet_processor.h"

#include "pkg_melvane_api/api/melvane.h"

MELVANE_SUB_API_SINGLETON(_SpreadSheetProcessor)

MELVANE_CALL_AT(_SpreadSheetProcessor, SpreadSheetProcessor, GetColumns, "zv.spreadsheet.processor.get.columns")
MELVANE_CALL_AT(_SpreadSheetProcessor, SpreadSheetProcessor, GetRowSamples, "zv.spreadsheet.processor.get.row.samples")
MELVANE_CALL_AT(_SpreadSheetProcessor, SpreadSheetProcessor, Import, "zv.spreadsheet.processor.import")

QList<QStringList> SpreadSheetProcessorGetRowSamplesResult::rows() const
{
    QList<QStringList> rows;
    const JsonValue list = json()[QStringLiteral("rows")];
    // A reply without a list under "rows" gives no rows, not an error.
    if (!list.isList())
        return rows;
    for (const JsonValue& row : *list.toList()) {
        QStringList cells;
        // A row that is not a list stays as an empty one, so indexes keep matching the reply:
        // [["a"], null] gives two rows.
        if (row.isList()) {
            for (const JsonValue& cell : *row.toList())
                cells.append(cell.isString() ? cell.toText() : cell.textForm());
        }
        rows.append(cells);
    }
    return rows;
}
