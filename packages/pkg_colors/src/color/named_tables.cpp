/*
 * Makes two color tables from compiled-in tab-separated data. Each accessor reads, sorts and
 * indexes its rows on the first call, and later calls hand out the same table.
 */
#include "pkg_colors/color/colors.h"

#include "table_data.h"

namespace {

// name, hex
TableRows namedRows()
{
    TableRows list;
    forEachTableLine("named.tsv", [&list](const QList<QByteArrayView>& fields) {
        // A line with fewer than two fields is dropped without a message.
        if (fields.size() < 2)
            return;
        const QString name = QString::fromLatin1(fields[0]);
        list.append({ QString::fromLatin1(fields[1]), name, false, name });
    });
    return sortedBySortName(std::move(list));
}

// RAL number, hex
TableRows ralRows()
{
    TableRows list;
    forEachTableLine("ral.tsv", [&list](const QList<QByteArrayView>& fields) {
        if (fields.size() < 2)
            return;
        // The prefix becomes part of the stored name, so a field "1000" is found as "RAL 1000" and
        // not as "1000".
        const QString name = QLatin1String("RAL ") + QString::fromLatin1(fields[0]);
        list.append({ QString::fromLatin1(fields[1]), name, false, name });
    });
    return sortedBySortName(std::move(list));
}

} // namespace

const ColorTable& p_named()
{
    static const ColorTable table(namedRows(), QStringLiteral("Named"), 8, 3, Colorspace::Named, true);
    return table;
}

const ColorTable& p_ral()
{
    static const ColorTable table(ralRows(), QStringLiteral("RAL"), 8, 2, Colorspace::RAL, true);
    return table;
}
