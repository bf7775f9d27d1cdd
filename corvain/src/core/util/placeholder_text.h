#pragma once

#include <QString>

class QRandomGenerator;

// Filler text of Latin-looking words, for screens that show how controls cope with text of any length.
namespace PlaceholderText {

// One paragraph of exactly words words drawn from random: capitalised sentences of 4 to 12 words, each ending in a
// point; the empty text for 0 words or fewer.
[[nodiscard]] QString paragraph(int words, QRandomGenerator& random);

} // namespace PlaceholderText
