/*
 * Picks the shared text object for a locale, English or Dutch; the strict lookup throws for other
 * languages, while the outer function falls back to English.
 */
#include "pkg_rich_text_editor/l10n/rich_text_editor_text.h"

#include <stdexcept>

const RichTextEditorText& RichTextEditorText::of(const QLocale& locale)
{
    // Created on the first call and kept until the program ends, so the returned references stay
    // valid.
    static const RichTextEditorTextEn en;
    static const RichTextEditorTextNl nl;
    // QLocale has already mapped deprecated language codes to their current ones.
    switch (locale.language()) {
    case QLocale::English:
        return en;
    case QLocale::Dutch:
        return nl;
    default:
        throw std::invalid_argument("RichTextEditorText has no texts for the locale " + locale.name().toStdString());
    }
}

bool RichTextEditorTextDelegate::isSupported(const QLocale& locale)
{
    return locale.language() == QLocale::English || locale.language() == QLocale::Dutch;
}

// Does not reach the throw in of(): a German locale, for example, is replaced by English first.
const RichTextEditorText& richTextEditorTextFor(const QLocale& locale)
{
    return RichTextEditorText::of(locale.language() == QLocale::Dutch ? locale : QLocale(QLocale::English));
}
