/*
 * Reads the language from the text set that MelvaneText gives for the widget.
 */
#include "base/desktop/footer/zv_footer_texts.h"

#include "l10n/melvane_text.h"

bool ZVFooterTexts::isDutch(const QWidget* widget)
{
    return MelvaneText::of(widget).isDutch();
}
