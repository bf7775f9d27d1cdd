/*
 * Builds the letters from the last to the first, dividing by 26 with digits 1 to 26 instead of 0
 * to 25.
 */
#include "pkg_spreadsheet/spreadsheet.h"

namespace Spreadsheet {

QString toName(qint64 column)
{
    QString letters;
    for (qint64 n = column; n >= 1; n = (n - 1) / 26)
        letters.prepend(QChar(char16_t(u'A' + (n - 1) % 26)));
    return letters;
}

} // namespace Spreadsheet
