#include "core/flux/record_store.h"
#include "core/flux/shop_cart_items_store.h"
#include "core/flux/shop_cart_store.h"
#include "demo_login.h"
#include "store_fixture.h"
#include "widgets/buttons/zv_shop_cart_button.h"
#include "widgets/buttons/zv_shop_cart_icon_button.h"

#include "pkg_widgets/buttons/zv_icon_button.h"
#include "pkg_widgets/third_party/modals/modals.h"

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

namespace {

// torvin of customer Torvin owns the open cart #35:0 with the order line #36:0; demo of Morvelt has no cart.
const QString torvin = QStringLiteral("#25:1");
const QString torvinCustomer = QStringLiteral("#21:1");

struct CartStores
{
    CartStores()
    {
        records = ServiceRegistry::registerSingleton<RecordStore>(std::make_unique<RecordStore>());
        items = ServiceRegistry::registerSingleton<ShopCartItemsStore>(std::make_unique<ShopCartItemsStore>(records));
        cart = ServiceRegistry::registerSingleton<ShopCartStore>(std::make_unique<ShopCartStore>());
        // Start-up makes the cache follow the server's pushes.
        records->doConnect();
    }
    RecordStore* records = nullptr;
    ShopCartItemsStore* items = nullptr;
    ShopCartStore* cart = nullptr;
};

JsonObjectV2 json(const QString& text)
{
    return JsonObjectV2::fromJsonString(text);
}

// A shop-cart button at the top right of a shown window, as the app bar holds it.
ZVShopCartButton* placeButton(QWidget& window)
{
    window.resize(800, 900);
    auto* button = new ZVShopCartButton({}, &window);
    button->move(600, 10);
    window.show();
    return button;
}

// torvin logged in with the cart stores, and the button in a shown window.
struct TorvinCart
{
    TorvinCart()
    {
        connectAsDemoUser(fixture, QStringLiteral("torvin"), torvin, torvinCustomer);
        stores = std::make_unique<CartStores>();
        button = placeButton(window);
    }
    StoreFixture fixture { false };
    std::unique_ptr<CartStores> stores;
    QWidget window;
    ZVShopCartButton* button = nullptr;
};

// Opens the button's popup and waits until it is on screen.
bool openPopup(ZVShopCartButton* button)
{
    button->_ON_ShowModal();
    return QTest::qWaitFor([] { return shownModal(ZVShopCartButton::modalTag) != nullptr; });
}

QList<QWidget*> orderLineRows()
{
    ModalEntry* entry = shownModal(ZVShopCartButton::modalTag);
    return entry ? entry->findChildren<QWidget*>(QStringLiteral("orderLine")) : QList<QWidget*>();
}

} // namespace

class TstZVShopCartButton : public QObject
{
    Q_OBJECT

public:
    QList<AlertEvent> alerts;
    void onAlert(const AlertEvent& event) { alerts << event; }

private slots:
    void init()
    {
        alerts.clear();
        QLocale::setDefault(QLocale(QStringLiteral("en_US")));
    }

    void countPopupAndRemoval();
    void manyLinesScroll();
    void finalizingClosesAndHidesRemoval();
    void noCartNoCount();
    void successorKeepsItsPopup();
    void iconAndPlaceOrderTexts_data();
    void iconAndPlaceOrderTexts();
};

void TstZVShopCartButton::countPopupAndRemoval()
{
    StoreFixture fixture(false);
    connectAsDemoUser(fixture, QStringLiteral("torvin"), torvin, torvinCustomer);
    fixture.server.records().update(QStringLiteral("#36:0"), json(QStringLiteral("{\"name\":\"<b>Poster</b>\"}")));
    CartStores stores;
    fixture.localBus->AlertEventHandling.OnAlert(this, &TstZVShopCartButton::onAlert);

    QWidget window;
    ZVShopCartButton* button = placeButton(window);
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_COMPARE(button->labelText(), QStringLiteral("1"));
    QCOMPARE(button->iconButton()->button()->labelText(), QStringLiteral("1"));

    QTest::mouseClick(button->iconButton()->button(), Qt::LeftButton);
    QTRY_VERIFY(shownModal(ZVShopCartButton::modalTag));
    ModalEntry* popup = shownModal(ZVShopCartButton::modalTag);
    QCOMPARE(orderLineRows().size(), 1);
    auto* name = popup->findChild<QLabel*>(QStringLiteral("orderLineName"));
    QCOMPARE(name->textFormat(), Qt::PlainText);
    QCOMPARE(name->text(), QStringLiteral("<b>Poster</b>"));
    QCOMPARE(popup->findChild<QScrollArea*>(QStringLiteral("shopCartLines"))->height(), 62);
    QCOMPARE(popup->findChild<QWidget*>(QStringLiteral("shopCartPopup"))->width(), 360);
    QCOMPARE(
        popup->findChild<ZVIconButton*>(QStringLiteral("launchShopCart"))->labelText(), QStringLiteral("Shop cart"));
    QCOMPARE(popup->findChild<ZVIconButton*>(QStringLiteral("launchWebShop"))->labelText(), QStringLiteral("Webshop"));

    // Removal asks the server; the alert names the line; the store learns of it from the push.
    auto* remove = popup->findChild<ZVIconButton*>(QStringLiteral("orderLineRemove"));
    QVERIFY(remove);
    QTest::mouseClick(remove, Qt::LeftButton);
    QTRY_COMPARE(alerts.size(), 1);
    QCOMPARE(alerts[0].message, QStringLiteral("Deleted <b>Poster</b>"));
    QVERIFY(!fixture.server.records().contains(QStringLiteral("#36:0")));
    QTRY_COMPARE(button->labelText(), QString());
    QVERIFY(shownModal(ZVShopCartButton::modalTag));
    QTRY_COMPARE(orderLineRows().size(), 0);
    QVERIFY(fixture.fatalErrors.isEmpty());
}

void TstZVShopCartButton::manyLinesScroll()
{
    StoreFixture fixture(false);
    connectAsDemoUser(fixture, QStringLiteral("torvin"), torvin, torvinCustomer);
    for (int i = 1; i < 25; ++i)
        fixture.server.records().create(QStringLiteral("ShopCartItem"),
            json(QStringLiteral("{\"customer\":\"#21:1\",\"shopCart\":\"#35:0\",\"name\":\"Line %1\"}").arg(i)));
    CartStores stores;
    QWidget window;
    ZVShopCartButton* button = placeButton(window);
    QTRY_COMPARE(button->labelText(), QStringLiteral("25"));
    QVERIFY(openPopup(button));
    auto* lines = shownModal(ZVShopCartButton::modalTag)->findChild<QScrollArea*>(QStringLiteral("shopCartLines"));
    QCOMPARE(lines->height(), 620);
    QCOMPARE(orderLineRows().size(), 25);
    QTRY_VERIFY(lines->verticalScrollBar()->maximum() > 0);
}

void TstZVShopCartButton::finalizingClosesAndHidesRemoval()
{
    TorvinCart cart;
    ZVShopCartButton* button = cart.button;
    QTRY_COMPARE(button->labelText(), QStringLiteral("1"));
    QVERIFY(openPopup(button));

    cart.fixture.localBus->ShopCartEventHandling.FireShopCartFinalizing(JsonValue(true));
    QTRY_VERIFY(!shownModal(ZVShopCartButton::modalTag));
    QVERIFY(button->isFinalizing());
    QVERIFY(openPopup(button));
    QCOMPARE(orderLineRows().size(), 1);
    QVERIFY(!shownModal(ZVShopCartButton::modalTag)->findChild<ZVIconButton*>(QStringLiteral("orderLineRemove")));

    // Answers to another component's info request are ignored; one for the button closes the popup.
    cart.fixture.localBus->ApplicationEventHandling.FireApplicationInfoResponse(QStringLiteral("other"), JsonValue());
    QTest::qWait(0);
    QVERIFY(shownModal(ZVShopCartButton::modalTag));
    cart.fixture.localBus->ApplicationEventHandling.FireApplicationInfoResponse(button->componentId(), JsonValue());
    QTRY_VERIFY(!shownModal(ZVShopCartButton::modalTag));
}

void TstZVShopCartButton::noCartNoCount()
{
    StoreFixture fixture(false);
    connectAsDemoUser(fixture, QStringLiteral("demo"), QStringLiteral("#25:0"), QStringLiteral("#21:0"));
    CartStores stores;
    QWidget window;
    ZVShopCartButton* button = placeButton(window);
    // The store makes an empty cart for a user without one.
    QTRY_VERIFY(!stores.cart->shopCart().isEmpty());
    QCOMPARE(button->labelText(), QString());
    QVERIFY(openPopup(button));
    ModalEntry* popup = shownModal(ZVShopCartButton::modalTag);
    QCOMPARE(popup->findChild<QScrollArea*>(QStringLiteral("shopCartLines"))->height(), 0);
    // Only the separator between the two entries.
    QCOMPARE(popup->findChildren<QFrame*>(QString(), Qt::FindChildrenRecursively).size()
            - popup->findChildren<QScrollArea*>().size(),
        1);
}

// An app bar rebuilt: the old button is taken out and deleted later, the new one is placed at once.
void TstZVShopCartButton::successorKeepsItsPopup()
{
    TorvinCart cart;
    ZVShopCartButton* old = cart.button;
    QTRY_COMPARE(old->labelText(), QStringLiteral("1"));
    QVERIFY(openPopup(old));
    releaseModalAnchors(old);
    old->hide();
    QVERIFY(!shownModal(ZVShopCartButton::modalTag));

    auto* successor = new ZVShopCartButton({}, &cart.window);
    successor->move(600, 10);
    successor->show();
    QCOMPARE(successor->labelText(), QStringLiteral("1"));
    QVERIFY(openPopup(successor));
    ModalEntry* popup = shownModal(ZVShopCartButton::modalTag);
    delete old;
    QCOMPARE(shownModal(ZVShopCartButton::modalTag), popup);
    QCOMPARE(orderLineRows().size(), 1);
}

void TstZVShopCartButton::iconAndPlaceOrderTexts_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("tooltip");
    QTest::addColumn<QString>("placeOrder");
    QTest::newRow("English") << "en_US"
                             << "Shop cart"
                             << "Place order";
    QTest::newRow("Dutch") << "nl_NL"
                           << "Winkelwagen"
                           << "Plaats bestelling";
}

void TstZVShopCartButton::iconAndPlaceOrderTexts()
{
    QFETCH(QString, locale);
    QFETCH(QString, tooltip);
    QFETCH(QString, placeOrder);
    QLocale::setDefault(QLocale(locale));
    int pressed = 0;
    ZVShopCartIconButton icon([&] { ++pressed; }, [] { return QStringLiteral("3"); });
    QCOMPARE(icon.button()->labelText(), QStringLiteral("3"));
    QVERIFY(icon.button()->hasTooltip());
    QCOMPARE(ZVShopCartIconButton::shopCartText(), tooltip);
    QTest::mouseClick(icon.button(), Qt::LeftButton);
    QCOMPARE(pressed, 1);

    ZVPlaceOrderButton enabled([&] { ++pressed; }, false);
    QCOMPARE(enabled.button()->labelText(), placeOrder);
    QVERIFY(!enabled.button()->hasTooltip());
    QTest::mouseClick(enabled.button(), Qt::LeftButton);
    QCOMPARE(pressed, 2);
    ZVPlaceOrderButton disabled([&] { ++pressed; }, true);
    QTest::mouseClick(disabled.button(), Qt::LeftButton);
    QCOMPARE(pressed, 2);
}

QTEST_MAIN(TstZVShopCartButton)
#include "tst_zv_shop_cart_button.moc"
