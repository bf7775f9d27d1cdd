#include "widgets/metadata/input_types/viewers/zv_order_button.h"

#include "l10n/melvane_text.h"
#include "widgets/buttons/zv_labelled_button.h"

#include "pkg_widgets/buttons/zv_icon_button.h"

#include <QPalette>
#include <QPointer>

#include <memory>

namespace ZVOrderButton {

ZVIconButton* make(std::function<void()> onPressed, bool disabled)
{
    ZVIconButton::Options options;
    options.color = QColor(Qt::white);
    options.disabled = disabled;
    // Read as it is shown: the window's language may have changed since the button was made.
    auto self = std::make_shared<QPointer<ZVIconButton>>();
    options.tooltip = [self] {
        const bool dutch = *self && MelvaneText::of(self->data()).isDutch();
        return dutch ? QStringLiteral("Toevoegen aan winkelwagen") : QStringLiteral("Add to shop cart");
    };
    auto* button = new ZVIconButton(ZVIcons::shoppingCartAdd, std::move(onPressed), options);
    *self = button;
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
