#pragma once

#include <QtGlobal>

#include <functional>
#include <limits>
#include <optional>

class ZVBoundedNumberInput;
class ZVIconButton;

// The green order button of shop articles: a white cart icon with "Add to shop cart" as tooltip, in
// the language of the window it is in.
namespace ZVOrderButton {

// The largest count an order line holds.
inline constexpr qint64 largestCount = std::numeric_limits<int>::max();

[[nodiscard]] ZVIconButton* make(std::function<void()> onPressed, bool disabled);

// The amount of the input that an order carries, as the user typed it: digits its stepper refused past its maximum
// and a number it raised to its minimum count as typed. Beyond minimum or maximum (at most the largest count, 0 for
// none besides, and never past the stepper's own) the user is warned of the bound in the input's language and there
// is none; the amount the stepper then shows stands for the next order.
[[nodiscard]] std::optional<qint64> checkedAmount(ZVBoundedNumberInput& input, qint64 minimum, qint64 maximum);

} // namespace ZVOrderButton
