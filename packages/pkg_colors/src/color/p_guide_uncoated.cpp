/*
 * Makes the table of the uncoated formula guide on the first call and keeps it.
 */
#include "pkg_colors/color/colors.h"

#include "table_data.h"

const ColorTable& p_guide_uncoated()
{
    static const ColorTable table(formulaGuideRows(Paper::Uncoated), QStringLiteral("Formula_Guide_Uncoated"), 6, 10,
        Colorspace::Formula_Guide_Uncoated, true);
    return table;
}
