#pragma once

class QPlainTextEdit;

namespace GrowingTextEdit {

// One line high at first, growing with the text up to maxLines; beyond that it scrolls.
void followLines(QPlainTextEdit* edit, int maxLines);

} // namespace GrowingTextEdit
