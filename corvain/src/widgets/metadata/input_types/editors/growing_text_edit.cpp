/*
 * Makes a plain text edit as tall as its text, up to a limit, and builds the multi-line input
 * around it. The input is created first, then its inner edit gets its font and is handed to
 * followLines, which sets the height once and again whenever the document's size changes.
 */
#include "widgets/metadata/input_types/editors/growing_text_edit.h"

#include "pkg_widgets/input/zv_text_input.h"
#include "pkg_widgets/misc/zv_monospace_font.h"
#include "pkg_widgets/scroll/zv_scrollbar.h"

#include <QAbstractTextDocumentLayout>
#include <QPlainTextEdit>

#include <algorithm>
#include <cmath>

namespace GrowingTextEdit {

void followLines(QPlainTextEdit* edit, int maxLines)
{
    // The layout of a QPlainTextEdit gives the document's height in lines, not pixels. With
    // maxLines 5, a height of 7 gives 5 lines and a scroll bar, and a height of 0 still gives 1
    // line. maxLines must be at least 1, because std::clamp needs ordered bounds.
    const auto fit = [edit, maxLines](const QSizeF& size) {
        const int needed = int(std::ceil(size.height()));
        const int lines = std::clamp(needed, 1, maxLines);
        // The padding of the decorated field, the document's margins and the frame.
        const int chrome = 2 * 10 + 2 * int(std::ceil(edit->document()->documentMargin())) + 2 * edit->frameWidth();
        edit->setFixedHeight(edit->fontMetrics().lineSpacing() * lines + chrome);
        edit->setVerticalScrollBarPolicy(needed > maxLines ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    };
    edit->setVerticalScrollBar(new ZVScrollbar(Qt::Vertical));
    QAbstractTextDocumentLayout* layout = edit->document()->documentLayout();
    // With edit as context object the connection ends when edit is destroyed, so fit never runs on
    // a dead pointer.
    QObject::connect(layout, &QAbstractTextDocumentLayout::documentSizeChanged, edit, fit);
    // The signal reports changes only, so the first height is set by hand.
    fit(layout->documentSize());
}

ZVTextInput* input(const QString& value, bool showBorder, int maxLines, std::function<void()> onChanged, bool monospace)
{
    ZVTextInputOptions options;
    options.value = value;
    options.showBorder = showBorder;
    options.maxLines = maxLines;
    options.onChanged = [onChanged = std::move(onChanged)](const QString&) {
        if (onChanged)
            onChanged();
    };
    auto* input = new ZVTextInput([] { return QString(); }, [] { return QStringLiteral("--"); }, options);
    input->setObjectName(QStringLiteral("textInput"));
    if (QPlainTextEdit* edit = input->textEdit()) {
        // Before the lines are measured, so that the input grows by lines of this font.
        if (monospace)
            ZVMonospaceFont::apply(edit);
        followLines(edit, maxLines);
    }
    return input;
}

} // namespace GrowingTextEdit
