#pragma once

#include <functional>

class ZVIconButton;

// The green order button of shop articles: a white cart icon with "Add to shop cart" as tooltip.
namespace ZVOrderButton {

[[nodiscard]] ZVIconButton* make(std::function<void()> onPressed, bool disabled, bool dutch);

} // namespace ZVOrderButton
