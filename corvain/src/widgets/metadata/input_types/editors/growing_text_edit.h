#pragma once

#include <QString>

#include <functional>

class QPlainTextEdit;
class ZVTextInput;

namespace GrowingTextEdit {

// One line high at first, growing with the text up to maxLines; beyond that it scrolls.
void followLines(QPlainTextEdit* edit, int maxLines);

// The multi-line input of an editor: no label, the hint "--", growing up to maxLines, named "textInput"; with
// monospace in the package's monospace font.
[[nodiscard]] ZVTextInput* input(
    const QString& value, bool showBorder, int maxLines, std::function<void()> onChanged, bool monospace = false);

} // namespace GrowingTextEdit
