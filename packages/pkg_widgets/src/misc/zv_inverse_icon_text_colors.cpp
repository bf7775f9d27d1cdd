/*
 * Colours a widget's text and icons black or white to suit the active theme and keeps them so: the
 * colours are set at the call and again whenever the theme reports a change.
 */
#include "pkg_widgets/misc/zv_inverse_icon_text_colors.h"

#include <pkg_icons/widgets/zv_icon.h>
#include <pkg_themes/qt/zv_active_theme.h>

#include <QPalette>
#include <QPointer>
#include <QWidget>

namespace ZVInverseIconTextColors {

namespace {

void applyColors(QWidget* widget)
{
    const QColor c = color(ZVActiveTheme::theme());
    QPalette palette = widget->palette();
    for (const QPalette::ColorRole role : { QPalette::WindowText, QPalette::Text, QPalette::ButtonText })
        palette.setColor(role, c);
    widget->setPalette(palette);
    widget->setProperty(ZVIcon::colorProperty, c);
    widget->update();
}

} // namespace

QColor color(const ZVToolkitTheme& theme)
{
    QColor c = theme.isLight() ? QColor(Qt::black) : QColor(Qt::white);
    // Black at 0.87 on a light theme, white at 0.70 on any other.
    c.setAlphaF(theme.isLight() ? 0.87f : 0.70f);
    return c;
}

void apply(QWidget* widget)
{
    if (!widget)
        return;
    applyColors(widget);
    // With the widget as context, the connection ends when the widget is destroyed.
    QObject::connect(&ZVActiveTheme::instance(), &ZVActiveTheme::changed, widget, [w = QPointer<QWidget>(widget)] {
        if (w)
            applyColors(w);
    });
}

} // namespace ZVInverseIconTextColors
