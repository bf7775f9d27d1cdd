#pragma once

#include <QString>

// Spreadsheet column names.
namespace Spreadsheet {

// The letters of a 1-based column number: 1 "A", 26 "Z", 27 "AA", 703 "AAA"; 0 and below give "".
[[nodiscard]] QString toName(qint64 column);

} // namespace Spreadsheet
