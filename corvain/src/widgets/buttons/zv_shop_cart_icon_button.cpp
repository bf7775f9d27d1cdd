/*
 * Wraps a themed icon button in a plain widget, once for the cart and once for placing an order.
 * The press handler comes from the owner, and the texts are passed as functions, so they are
 * worked out in the language of the moment they are asked for. The layouts have no margins, so
 * each wrapper is as large as its button.
 */
#include "widgets/buttons/zv_shop_cart_icon_button.h"

#include "l10n/melvane_text.h"

#include "pkg_widgets/buttons/zv_icon_button.h"

#include <QHBoxLayout>

QString ZVShopCartIconButton::shopCartText(const QWidget* context)
{
    return MelvaneText::of(context).isDutch() ? QStringLiteral("Winkelwagen") : QStringLiteral("Shop cart");
}

ZVShopCartIconButton::ZVShopCartIconButton(
    std::function<void()> onPressed, std::function<QString()> label, QWidget* parent)
    : QWidget(parent)
{
    ZVIconButton::Options options;
    options.label = std::move(label);
    options.tooltip = [this] { return shopCartText(this); };
    m_button = new ZVIconButton(ZVIcons::shoppingCart, std::move(onPressed), options);
    m_button->setObjectName(QStringLiteral("shopCartIconButton"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Adding the button to the layout makes this widget its parent, which then deletes it.
    layout->addWidget(m_button);
}

QString ZVPlaceOrderButton::placeOrderText(const QWidget* context)
{
    return MelvaneText::of(context).isDutch() ? QStringLiteral("Plaats bestelling") : QStringLiteral("Place order");
}

ZVPlaceOrderButton::ZVPlaceOrderButton(std::function<void()> onPressed, bool disabled, QWidget* parent)
    : QWidget(parent)
{
    ZVIconButton::Options options;
    options.label = [this] { return placeOrderText(this); };
    options.tooltip = [this] { return placeOrderText(this); };
    options.color = QColor(0xFF198754);
    // The state at construction; the owner reaches the inner button through button() afterwards.
    options.disabled = disabled;
    m_button = new ZVIconButton(ZVIcons::shoppingCart, std::move(onPressed), options);
    m_button->setObjectName(QStringLiteral("placeOrderButton"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_button);
}
