#include "widgets/metadata/input_types/editors/growing_text_edit.h"

#include "pkg_widgets/scroll/zv_scrollbar.h"

#include <QAbstractTextDocumentLayout>
#include <QPlainTextEdit>

#include <algorithm>
#include <cmath>

namespace GrowingTextEdit {

void followLines(QPlainTextEdit* edit, int maxLines)
{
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
    QObject::connect(layout, &QAbstractTextDocumentLayout::documentSizeChanged, edit, fit);
    fit(layout->documentSize());
}

} // namespace GrowingTextEdit
