#include "widgets/metadata/input_types/viewers/zv_order_button.h"

#include "widgets/buttons/zv_labelled_button.h"

#include "pkg_widgets/buttons/zv_icon_button.h"

#include <QPalette>

namespace ZVOrderButton {

ZVIconButton* make(std::function<void()> onPressed, bool disabled, bool dutch)
{
    ZVIconButton::Options options;
    options.color = QColor(Qt::white);
    options.disabled = disabled;
    options.tooltip = [dutch] {
        return dutch ? QStringLiteral("Toevoegen aan winkelwagen") : QStringLiteral("Add to shop cart");
    };
    auto* button = new ZVIconButton(ZVIcons::shoppingCartAdd, std::move(onPressed), options);
    button->setObjectName(QStringLiteral("order"));
    // The icon colour alone would leave a white icon on a light panel.
    QPalette colors = button->palette();
    colors.setColor(QPalette::Button, ZVLabelledButton::green);
    colors.setColor(QPalette::Window, ZVLabelledButton::green);
    button->setPalette(colors);
    button->setAutoFillBackground(true);
    return button;
}

} // namespace ZVOrderButton
