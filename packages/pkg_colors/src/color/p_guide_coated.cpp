/*
 * Makes the table of the coated formula guide on the first call and keeps it.
 */
#include "pkg_colors/color/colors.h"

#include "table_data.h"

const ColorTable& p_guide_coated()
{
    static const ColorTable table(formulaGuideRows(Paper::Coated), QStringLiteral("Formula_Guide_Coated"), 6, 10,
        Colorspace::Formula_Guide_Coated, true);
    return table;
}
