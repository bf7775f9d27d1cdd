/*
 * Gives a widget a monospace font, with the generic family as fallback; size and weight stay.
 */
#include "pkg_widgets/misc/zv_monospace_font.h"

#include <QFont>
#include <QWidget>

namespace ZVMonospaceFont {

void apply(QWidget* widget)
{
    QFont font = widget->font();
    font.setFamilies({ QString::fromLatin1(family), QStringLiteral("monospace") });
    font.setStyleHint(QFont::Monospace);
    widget->setFont(font);
}

} // namespace ZVMonospaceFont
