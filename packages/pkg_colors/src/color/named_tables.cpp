#include "pkg_colors/color/colors.h"

#include "table_data.h"

namespace {

// name, hex
const ColorEntries& _aNAMED()
{
    static const ColorEntries rows = [] {
        ColorEntries list;
        for (const auto& fields : readTableData("named.tsv")) {
            if (fields.size() < 2)
                continue;
            const QString name = QString::fromLatin1(fields[0]);
            list.append(std::make_shared<ColorEntry>(QString::fromLatin1(fields[1]), name, false, name));
        }
        return sortedBySortName(std::move(list));
    }();
    return rows;
}

// RAL number, hex
const ColorEntries& _aRAL()
{
    static const ColorEntries rows = [] {
        ColorEntries list;
        for (const auto& fields : readTableData("ral.tsv")) {
            if (fields.size() < 2)
                continue;
            const QString name = QLatin1String("RAL ") + QString::fromLatin1(fields[0]);
            list.append(std::make_shared<ColorEntry>(QString::fromLatin1(fields[1]), name, false, name));
        }
        return sortedBySortName(std::move(list));
    }();
    return rows;
}

} // namespace

const ColorTable& p_named()
{
    static const ColorTable table(_aNAMED(), QStringLiteral("Named"), 8, 3, Colorspace::Named);
    static const bool upperCased = upperCaseHex(table);
    Q_UNUSED(upperCased)
    return table;
}

const ColorTable& p_ral()
{
    static const ColorTable table(_aRAL(), QStringLiteral("RAL"), 8, 2, Colorspace::RAL);
    static const bool upperCased = upperCaseHex(table);
    Q_UNUSED(upperCased)
    return table;
}
