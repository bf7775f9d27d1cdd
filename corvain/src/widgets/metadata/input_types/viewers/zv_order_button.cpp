#include "widgets/metadata/input_types/viewers/zv_order_button.h"

#include "l10n/melvane_text.h"
#include "widgets/buttons/zv_labelled_button.h"

#include "pkg_widgets/buttons/zv_icon_button.h"

#include <QPalette>

namespace {

// Its tooltip is read as it is shown, in the language of the window the button is in by then.
class OrderButton : public ZVIconButton
{
public:
    OrderButton(std::function<void()> onPressed, bool disabled)
        : ZVIconButton(ZVIcons::shoppingCartAdd, std::move(onPressed),
            { .tooltip =
                    [this] {
                        return MelvaneText::of(this).isDutch() ? QStringLiteral("Toevoegen aan winkelwagen")
                                                               : QStringLiteral("Add to shop cart");
                    },
                .color = QColor(Qt::white),
                .disabled = disabled })
    { }
};

} // namespace

namespace ZVOrderButton {

ZVIconButton* make(std::function<void()> onPressed, bool disabled)
{
    auto* button = new OrderButton(std::move(onPressed), disabled);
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
