#include "table_data.h"

#include "../models/colors_logging.h"
#include "pkg_core/extensions/string_extension.h"

#include <QFile>

#include <algorithm>

void forEachTableLine(const char* resourceName, const std::function<void(const QList<QByteArrayView>&)>& take)
{
    QFile file(QLatin1String(":/pkg_colors/data/") + QLatin1String(resourceName));
    if (!file.open(QIODevice::ReadOnly)) {
        qCCritical(lcColors) << "colors missing table data" << resourceName;
        return;
    }
    // Views into the file's bytes, so that the lines cost no memory of their own while the tables are made.
    const QByteArray content = file.readAll();
    const QByteArrayView all(content);
    QList<QByteArrayView> fields;
    qsizetype start = 0;
    while (start < all.size()) {
        const qsizetype newline = all.indexOf('\n', start);
        const qsizetype end = newline < 0 ? all.size() : newline;
        const QByteArrayView line = all.sliced(start, end - start);
        start = end + 1;
        if (line.isEmpty())
            continue;
        fields.clear();
        qsizetype from = 0;
        for (qsizetype tab = line.indexOf('\t'); tab >= 0; tab = line.indexOf('\t', from)) {
            fields.append(line.sliced(from, tab - from));
            from = tab + 1;
        }
        fields.append(line.sliced(from));
        take(fields);
    }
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
    forEachTableLine("formula_guide.tsv", [&](const QList<QByteArrayView>& fields) {
        if (fields.size() < 5)
            return;
        const QString ink = QString::fromLatin1(fields[0]);
        const QString hex = QString::fromLatin1(coated ? fields[1] : fields[2]);
        const bool flag = (coated ? fields[3] : fields[4]) == QByteArrayView("1");
        rows.append({ hex, guideSortName(ink, paper) + suffix, flag, ink + suffix });
    });
    return sortedBySortName(std::move(rows));
}
