#pragma once

#include "pkg_colors/models/cmyk.h"
#include "pkg_colors/models/hsl.h"
#include "pkg_colors/models/rgb.h"

#include <QString>

// Upper case, the text after the first "#", its last six characters; "transparent" in any case stays "transparent".
[[nodiscard]] QString shortHex(const QString& text);
// An opaque color from a hex code; a code that is not six digits after shortHex is logged and read as far as it goes.
[[nodiscard]] RGB HEX2RGB(const QString& text);
[[nodiscard]] HSL RGB2HSL(const RGB& color);
[[nodiscard]] RGB HSL2RGB(const HSL& color);
// The amount is on a 0..255 scale of lightness; the result is opaque.
[[nodiscard]] RGB lighten(const RGB& color, int amount);
[[nodiscard]] RGB darken(const RGB& color, int amount);
[[nodiscard]] CMYK RGB2CMYKv2(const RGB& color);
// rounded to 4 decimals, halves away from zero
[[nodiscard]] double toFixed(double value);

// The three-way total order of reals used by the color models: -0.0 before 0.0, NaN after every number.
[[nodiscard]] int compareReals(double a, double b);
