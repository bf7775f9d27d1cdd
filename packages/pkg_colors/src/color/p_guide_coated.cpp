#include "pkg_colors/color/colors.h"

#include "table_data.h"

namespace {

const ColorEntries& _aGUIDE_COATED()
{
    static const ColorEntries rows = formulaGuideRows(Paper::Coated);
    return rows;
}

} // namespace

const ColorTable& p_guide_coated()
{
    static const ColorTable table(
        _aGUIDE_COATED(), QStringLiteral("Formula_Guide_Coated"), 6, 10, Colorspace::Formula_Guide_Coated);
    static const bool upperCased = upperCaseHex(table);
    Q_UNUSED(upperCased)
    return table;
}
