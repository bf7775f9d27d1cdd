#pragma once

#include "core/mixins/zv_add_item_to_shop_cart_mixin.h"
#include "widgets/metadata/input_types/viewers/zv_metadata_viewer.h"

#include "widgets/input/zv_integer_input.h"

#include "pkg_widgets/buttons/zv_icon_button.h"
#include "pkg_widgets/misc/zv_keys_place.h"

#include <QHash>
#include <QPointer>

// The viewer of ShopItemOrderButton fields. In the shop an article gets an amount input and a green order button;
// an amount within the field's bounds goes into the user's shop cart. Every other view shows the value as a number.
class ZVMetadataViewerShopItemOrderButton : public ZVMetadataViewer, public ZVAddItemToShopCartMixin
{
    Q_OBJECT

public:
    static constexpr int defaultMaximum = 512;
    using ZVMetadataViewer::metadataDefinition;

    ZVMetadataViewerShopItemOrderButton(
        const QString& key, const std::optional<JsonObjectV2>& parameters, QWidget* parent = nullptr);
    [[nodiscard]] static ZVMetadataViewerShopItemOrderButton* fromMap(
        const QString& key, const std::optional<JsonObjectV2>& parameters);

    // The stored value as a whole number in decimal, "0" when it is none.
    [[nodiscard]] QString value() const;
    // The input's bounds: the settings as whole numbers, 0 when absent.
    [[nodiscard]] qint64 minimumValue() const;
    [[nodiscard]] qint64 maximumValue() const;
    [[nodiscard]] bool withSteppers() const;
    // The order bounds as stored: "1" for an empty minimum, the settings' maximum (512 for none or "0"), replaced by
    // the article's own limit field when it carries one.
    [[nodiscard]] QString _minValue() const;
    [[nodiscard]] QString _maxValue() const;

    [[nodiscard]] bool isBusy() const { return m_busy; }
    [[nodiscard]] int storedAmount() const { return m_amount; }
    // Present only in the shop while an order may start.
    [[nodiscard]] ZVIntegerInput* amountInput() const { return m_input; }
    [[nodiscard]] ZVIconButton* orderButton() const { return m_orderButton; }

    void _ON_OrderClick();

    // The amounts that the user set on the viewers below root, by field name; those of a tile that is made anew,
    // for the new tile to show them again.
    [[nodiscard]] static QHash<QString, QString> amountsIn(const QWidget* root);
    static void carryAmounts(QWidget* root, const QHash<QString, QString>& amounts);

protected:
    [[nodiscard]] QWidget* _renderForViewtype() override;
    void doDisable() override;
    void doEnable() override;
    [[nodiscard]] int getAmount() override;
    void doAddExtraDataToOrderLine(JsonObjectV2& orderLine) override;

private:
    [[nodiscard]] QWidget* _renderAsShop();
    [[nodiscard]] std::optional<QString> setting(const QString& key) const;
    [[nodiscard]] QString rawValue() const;
    void scheduleRedraw();
    void redrawKeepingKeys();

    bool m_busy = false;
    // Where the keys were, while the viewer holds them for a control that is not there again yet.
    ZVKeysPlace m_keys;
    bool m_redrawPending = false;
    int m_amount = 1;
    // The input's text, kept over redraws, and whether the user changed it.
    QString m_amountText;
    bool m_amountSet = false;
    QPointer<ZVIntegerInput> m_input;
    QPointer<ZVIconButton> m_orderButton;
};
