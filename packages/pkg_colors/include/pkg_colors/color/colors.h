#pragma once

#include "pkg_colors/models/rgb.h"
#include "pkg_colors/vo/color_table.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

// The built-in tables, each built on first use and kept for the whole run.
[[nodiscard]] const ColorTable& p_named();
[[nodiscard]] const ColorTable& p_guide_coated();
[[nodiscard]] const ColorTable& p_guide_uncoated();
[[nodiscard]] const ColorTable& p_cmyk_coated();
[[nodiscard]] const ColorTable& p_cmyk_uncoated();
[[nodiscard]] const ColorTable& p_ral();

// The registry: Named, Formula_Guide_Coated, Formula_Guide_Uncoated, CMYK_Coated, CMYK_Uncoated, RAL. Lookups walk
// it in this order and the first table that holds the key answers.
[[nodiscard]] const QList<const ColorTable*>& aCOLORS();

// Names compare exactly, case and blanks included. nullptr or "" when no table holds the name.
[[nodiscard]] const ColorTable* name2table(const QString& name);
[[nodiscard]] QString name2hex(const QString& name);
// Hex texts are normalised by shortHex first.
[[nodiscard]] const ColorTable* hex2table(const QString& hex);
[[nodiscard]] QString hex2name(const QString& hex);
// The table's own row; for a hex no table holds, a new row whose hex, name and sortName are the text as passed.
[[nodiscard]] std::shared_ptr<const ColorEntry> hex2entry(const QString& hex);
// The first registry table whose name equals the text exactly; nullptr for "Custom" and unknown names.
[[nodiscard]] const ColorTable* colorspace2table(const QString& name);

// Weighted squared distance of the clamped channels: 0.5 dr² + 0.2 dg² + 0.1 db².
[[nodiscard]] double colorDistanceRgb(const RGB& a, const RGB& b);
// The nearest row's hex for count 1; otherwise a run of count neighbouring rows, in table order, that ends count / 2
// rows after the nearest row (clipped to the table). Of rows equally near, the first in the table counts as nearest.
[[nodiscard]] QStringList findNearestV3(const ColorTable& table, const RGB& color, int count);
[[nodiscard]] QStringList findNearest(const ColorTable& table, const RGB& color, int count);

// Start-up pass: builds the registry and upper-cases every row's hex (the maps keep their keys). Each table does
// its part as it is first made, so the pass may run on a thread of its own while others use the tables.
void colorsInit();
