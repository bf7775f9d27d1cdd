#pragma once

#include <functional>

class ZVIconButton;

// The green order button of shop articles: a white cart icon with "Add to shop cart" as tooltip, in
// the language of the window it is in.
namespace ZVOrderButton {

[[nodiscard]] ZVIconButton* make(std::function<void()> onPressed, bool disabled);

} // namespace ZVOrderButton
