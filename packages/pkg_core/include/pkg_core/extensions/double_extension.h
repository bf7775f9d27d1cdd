#pragma once

#include <QString>

// Operations on reals.
namespace DoubleExtension {

// A color channel from 0..1 to 0..255: x * 255 rounded half away from zero, then its low 8 bits only (so 1.002
// gives 0). Not-a-number and the infinities give 0.
[[nodiscard]] int toInt8(double x);
// x rounded to that many decimals (0 to 20), as writing it with toFixedText and reading it back gives it.
[[nodiscard]] double toPrecision(double x, int decimals = 6);
// True when x modulo 1 is 0; false for not-a-number and the infinities.
[[nodiscard]] bool isInteger(double x);
// An angle in degrees snapped to 0, 90, 180 or 270; the steps lie at 46, 136, 226 and 316 degrees.
// Throws std::domain_error for a value that is not a finite number.
[[nodiscard]] double straighten(double angle);

// x with exactly that many decimals (0 to 20), rounded half away from zero on the exact binary value (so 2.5 and
// 0.125 round up, 1.005, which is stored below itself, rounds down). Throws std::out_of_range for other counts.
[[nodiscard]] QString toFixedText(double x, int decimals);

} // namespace DoubleExtension
