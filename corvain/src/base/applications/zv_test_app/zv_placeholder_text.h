#pragma once

#include <QString>

// Filler text for demonstration data: random words in sentences, a new text on every call.
namespace ZVPlaceholderText {

// paragraphs paragraphs of words words in all (spread as evenly as possible), separated by an empty line; each
// paragraph is made of sentences that start with a capital and end with a point.
[[nodiscard]] QString paragraphs(int paragraphs, int words);

} // namespace ZVPlaceholderText
