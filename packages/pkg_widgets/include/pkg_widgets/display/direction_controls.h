#pragma once

#include <QString>

// Texts from the server are shown with their explicit direction controls made visible: a right-to-left override
// in "factuur\u202Efdp.exe" would make the name read "factuurexe.pdf".
namespace DirectionControls {

// The text with each embedding, override, isolate and direction mark written as "<U+202E>"; the text itself when it
// holds none.
[[nodiscard]] QString madeVisible(const QString& text);

} // namespace DirectionControls
