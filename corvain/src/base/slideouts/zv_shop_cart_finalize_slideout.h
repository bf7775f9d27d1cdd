#pragma once

#include "core/vo/database_object.h"

#include "pkg_core/vo/json_object_v2.h"
#include "pkg_core_vantle/utils/event_bus.h"

#include <QLoggingCategory>
#include <QPointer>
#include <QWidget>

#include <optional>

Q_DECLARE_LOGGING_CATEGORY(lcZVShopCartFinalizeSlideout)

class IMetadataEditorComponent;
class IMetadataEditorState;
class QLabel;
class ZVCancelButton;
class ZVCheckBox;
class ZVPlaceOrderButton;
class ZVSlideoutScaffold;
class ZVTextInput;

// The panel that turns the user's open shop cart into an order: a reference, the shop whose address becomes the
// delivery address, the address itself, a confirmation tick and "Place order". It closes itself one second after
// the thank-you alert; a failed step leaves the processing state with a message, so the user can try again. When the
// answer to the order itself was lost, the panel reads the cart back before it lets the user order again.
class ZVShopCartFinalizeSlideout : public QWidget
{
    Q_OBJECT

public:
    static constexpr char tag[] = "zv-shop-cart-finalize-slideout";
    static constexpr int closeDelayMs = 1000;

    [[nodiscard]] static ZVShopCartFinalizeSlideout* create(
        const QString& key, const std::optional<JsonObjectV2>& parameters);
    ~ZVShopCartFinalizeSlideout() override;

    [[nodiscard]] QString id() const;
    [[nodiscard]] DatabaseObject payload() const;

    // The delivery address made of the customer name and the shop file's texts; a text "null" counts as empty.
    [[nodiscard]] static QString _makeAddress(const QString& customerName, const JsonObjectV2& shop);

    [[nodiscard]] const QString& referentieNummer() const { return _referentieNummer; }
    [[nodiscard]] const QString& afleverAdres() const { return _afleverAdres; }
    [[nodiscard]] bool isConfirmed() const { return _isConfirmed; }
    [[nodiscard]] bool isProcessing() const { return _isProcessing; }
    [[nodiscard]] const DatabaseObject& dnaLinkMetadataDefinition() const { return _dnaLinkMetadataDefinition; }
    [[nodiscard]] const DatabaseObject& dnaLinkEntity() const { return _dnaLinkEntity; }
    [[nodiscard]] ZVTextInput* referenceInput() const { return m_reference; }
    [[nodiscard]] ZVTextInput* addressInput() const { return m_address; }
    [[nodiscard]] QWidget* shopField() const { return m_shop; }
    [[nodiscard]] ZVCheckBox* confirmBox() const { return m_confirm; }
    [[nodiscard]] ZVPlaceOrderButton* placeOrderButton() const { return m_placeOrder; }
    [[nodiscard]] ZVCancelButton* cancelButton() const { return m_cancel; }

    void _ON_ReferentieNummerChanged(const QString& text);
    void _ON_DnaLinkValueChanged(IMetadataEditorComponent* component, IMetadataEditorState* state);
    void _ON_ConfirmChanged(bool value);
    void _ON_CancelClick();
    void _ON_PlaceOrderClick();

signals:
    // After the save has been answered.
    void orderPlaced();
    // A placement step failed; the panel is editable again.
    void orderFailed();

protected:
    ZVShopCartFinalizeSlideout(const std::optional<JsonObjectV2>& parameters, QWidget* parent = nullptr);

    void changeEvent(QEvent* event) override;

private:
    void build();
    void redraw();
    void showConfirmText();
    [[nodiscard]] std::function<QString()> text(const QString& english, const QString& dutch) const;
    void _updateShopAddressFromUser();
    void _updateShopAddress(const QString& fileId);
    void _close();
    void placed(bool dutch);
    // cart: the cart whose save failed, empty for the steps before it.
    void failed(const std::exception_ptr& error, const QString& cart = {});
    void checkPlaced(const QString& cart);
    void updateUnsavedWork();
    [[nodiscard]] bool isDutch() const;

    std::optional<JsonObjectV2> m_parameters;
    QString _referentieNummer;
    QString _afleverAdres;
    bool _isConfirmed = false;
    bool _isProcessing = false;
    bool m_placed = false;
    // The answer to the order was lost and reading the cart back could not tell whether it was placed.
    bool m_outcomeUnknown = false;
    // The cart is being read back to learn whether the order whose answer was lost was placed.
    bool m_readingBack = false;
    DatabaseObject _dnaLinkMetadataDefinition;
    DatabaseObject _dnaLinkEntity;
    quint64 m_addressRequest = 0;
    EventBusSubscription m_captionSubscription;

    ZVSlideoutScaffold* m_frame = nullptr;
    ZVTextInput* m_reference = nullptr;
    QPointer<QWidget> m_shop;
    QWidget* m_shopEditor = nullptr;
    ZVTextInput* m_address = nullptr;
    ZVCheckBox* m_confirm = nullptr;
    QLabel* m_confirmLabel = nullptr;
    ZVPlaceOrderButton* m_placeOrder = nullptr;
    ZVCancelButton* m_cancel = nullptr;
};
