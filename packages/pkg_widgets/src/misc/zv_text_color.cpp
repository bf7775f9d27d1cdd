#include "pkg_widgets/misc/zv_text_color.h"

#include "pkg_widgets/display/zv_focus_ring.h"

#include <pkg_themes/qt/zv_theme_applier.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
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

void applyOnBar(QComboBox* dropdown, const QColor& bar, const QColor& ink)
{
    if (!dropdown)
        return;
    QPalette face = dropdown->palette();
    for (const QPalette::ColorGroup group : { QPalette::Active, QPalette::Inactive }) {
        face.setColor(group, QPalette::Button, bar);
        face.setColor(group, QPalette::Window, bar);
        face.setColor(group, QPalette::ButtonText, ink);
        face.setColor(group, QPalette::WindowText, ink);
    }
    face.setColor(QPalette::Disabled, QPalette::Button, bar);
    dropdown->setPalette(face);
    // The style marks the keys by a thin line of a shade of the highlight, which the bar hides.
    if (!dropdown->findChild<QWidget*>(ZVFocusMark::name(), Qt::FindDirectChildrenOnly))
        new ZVFocusMark(dropdown, true);

    const QPalette list = applicationPalette();
    QAbstractItemView* view = dropdown->view();
    view->setPalette(list);
    if (QWidget* container = view->parentWidget())
        container->setPalette(list);
}

QPalette applicationPalette()
{
    // Every role set one by one: a role left unset would be taken from the parent's palette.
    const QPalette application = QApplication::palette();
    QPalette palette;
    for (const QPalette::ColorGroup group : { QPalette::Active, QPalette::Inactive, QPalette::Disabled }) {
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            const auto colorRole = QPalette::ColorRole(role);
            palette.setColor(group, colorRole, application.color(group, colorRole));
        }
    }
    return palette;
}

} // namespace ZVTextColor
