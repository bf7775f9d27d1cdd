#include "pkg_widgets/misc/zv_text_color.h"

#include <pkg_themes/qt/zv_theme_applier.h>

#include <QLabel>
#include <QPalette>
#include <QStyle>
#include <QWidget>

namespace ZVTextColor {

void apply(QWidget* widget, const QColor& color)
{
    if (!widget)
        return;
    QPalette palette = widget->palette();
    for (const QPalette::ColorRole role : { QPalette::WindowText, QPalette::Text, QPalette::ButtonText })
        palette.setColor(role, color);
    // Through a reset: Qt hands an unchanged palette down to no child added since.
    widget->setPalette(QPalette());
    widget->setPalette(palette);
    widget->setStyleSheet(QStringLiteral("QLabel { color: %1; }").arg(ZVThemeApplier::css(color)));
    // Labels styled by the previous rule keep its colour until they are polished again.
    for (QLabel* label : widget->findChildren<QLabel*>()) {
        label->style()->unpolish(label);
        label->style()->polish(label);
    }
}

} // namespace ZVTextColor
