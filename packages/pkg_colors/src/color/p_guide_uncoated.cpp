#include "pkg_colors/color/colors.h"

#include "table_data.h"

namespace {

const ColorEntries& _aGUIDE_UNCOATED()
{
    static const ColorEntries rows = formulaGuideRows(Paper::Uncoated);
    return rows;
}

} // namespace

const ColorTable& p_guide_uncoated()
{
    static const ColorTable table(
        _aGUIDE_UNCOATED(), QStringLiteral("Formula_Guide_Uncoated"), 6, 10, Colorspace::Formula_Guide_Uncoated);
    static const bool upperCased = upperCaseHex(table);
    Q_UNUSED(upperCased)
    return table;
}
