#pragma once

#include <QWidget>

#include <functional>

class ZVIconButton;

// The cart icon with the number of order lines as its label; its tooltip names the cart.
class ZVShopCartIconButton : public QWidget
{
    Q_OBJECT

public:
    ZVShopCartIconButton(std::function<void()> onPressed, std::function<QString()> label, QWidget* parent = nullptr);

    [[nodiscard]] ZVIconButton* button() const { return m_button; }
    // "Winkelwagen" or "Shop cart" by the text set of the context (the default locale's without one).
    [[nodiscard]] static QString shopCartText(const QWidget* context = nullptr);

private:
    ZVIconButton* m_button;
};

// The green place-order button of the shop cart application.
class ZVPlaceOrderButton : public QWidget
{
    Q_OBJECT

public:
    ZVPlaceOrderButton(std::function<void()> onPressed, bool disabled, QWidget* parent = nullptr);

    [[nodiscard]] ZVIconButton* button() const { return m_button; }
    [[nodiscard]] static QString placeOrderText(const QWidget* context = nullptr);

private:
    ZVIconButton* m_button;
};
