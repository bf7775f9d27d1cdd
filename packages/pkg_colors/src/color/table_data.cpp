#include "table_data.h"

#include "../models/colors_logging.h"
#include "pkg_core/extensions/string_extension.h"

#include <QFile>

#include <algorithm>

QList<QList<QByteArray>> readTableData(const char* resourceName)
{
    QFile file(QLatin1String(":/pkg_colors/data/") + QLatin1String(resourceName));
    QList<QList<QByteArray>> lines;
    if (!file.open(QIODevice::ReadOnly)) {
        qCCritical(lcColors) << "colors missing table data" << resourceName;
        return lines;
    }
    const QByteArray content = file.readAll();
    for (const QByteArray& line : content.split('\n')) {
        if (!line.isEmpty())
            lines.append(line.split('\t'));
    }
    return lines;
}

TableRows sortedBySortName(TableRows rows)
{
    // each key lower-cased once, not on every comparison
    QList<std::pair<QString, ColorTable::Row>> keyed;
    keyed.reserve(rows.size());
    for (auto& row : rows)
        keyed.append({ row.sortName.toLower(), std::move(row) });
    std::stable_sort(keyed.begin(), keyed.end(),
        [](const auto& a, const auto& b) { return StringExtension::compareToIgnoreCase(a.first, b.first) < 0; });
    for (qsizetype i = 0; i < keyed.size(); ++i)
        rows[i] = std::move(keyed[i].second);
    return rows;
}

namespace {

// The uncoated guide pads the one-digit gray numbers so that its grays sort by number.
QString guideSortName(const QString& ink, Paper paper)
{
    bool numbered = false;
    const int number = ink.toInt(&numbered);
    if (numbered)
        return QStringLiteral("%1").arg(number, 4, 10, QLatin1Char('0'));
    // "Warm Gray 1" or "Cool Gray 1": the gray's one digit gets a leading zero. Plain comparisons, as the table is
    // made at start-up, when nothing else needs the expression engine yet.
    const QStringView gray(ink);
    if (paper == Paper::Uncoated && gray.size() == 11
        && (gray.startsWith(u"Warm Gray ") || gray.startsWith(u"Cool Gray ")) && gray.back() >= u'0'
        && gray.back() <= u'9')
        return gray.first(10) + QLatin1Char('0') + gray.back();
    return ink;
}

} // namespace

TableRows formulaGuideRows(Paper paper)
{
    // ink, coated hex, uncoated hex, coated flag, uncoated flag
    const bool coated = paper == Paper::Coated;
    const QString suffix = coated ? QStringLiteral(" C") : QStringLiteral(" U");
    TableRows rows;
    for (const auto& fields : readTableData("formula_guide.tsv")) {
        if (fields.size() < 5)
            continue;
        const QString ink = QString::fromLatin1(fields[0]);
        const QString hex = QString::fromLatin1(coated ? fields[1] : fields[2]);
        const bool flag = (coated ? fields[3] : fields[4]) == "1";
        rows.append({ hex, guideSortName(ink, paper) + suffix, flag, ink + suffix });
    }
    return sortedBySortName(std::move(rows));
}
