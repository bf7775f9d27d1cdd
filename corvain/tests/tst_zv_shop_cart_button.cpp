/*
 * Runs the shop-cart button and its popup against a test server, from records on the server
 * through the stores to what the button shows and the events it sends. Most tests log in first,
 * then create the stores, then place the button, and wait for the label to show the line count
 * before they open the popup, because the cart arrives asynchronously. What the button does in
 * return is read from the local event bus, as alerts and info requests, or from the server's
 * records. The popup is looked up through one shared modal tag, so the helpers below work for
 * whichever button opened it.
 */
#include "application/zv_application_events.h"
#include "core/flux/metadata_definitions_store.h"
#include "core/flux/record_store.h"
#include "core/flux/shop_cart_items_store.h"
#include "core/flux/shop_cart_store.h"
#include "demo_login.h"
#include "store_fixture.h"
#include "timer_waits.h"
#include "widgets/buttons/zv_shop_cart_button.h"
#include "widgets/metadata/zv_metadata_order_line.h"
#include "pkg_widgets/display/zv_label.h"
#include "widgets/buttons/zv_shop_cart_icon_button.h"

#include "pkg_melvane_api/api/shop_cart_item_persister.h"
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

// The registry receives each store through a unique_ptr, and the raw pointers kept here are what
// it hands back; this struct deletes nothing. A test creates it after the login.
struct CartStores
{
    CartStores()
    {
        // The record store comes first because the item and definition stores are built on it.
        records = ServiceRegistry::registerSingleton<RecordStore>(std::make_unique<RecordStore>());
        items = ServiceRegistry::registerSingleton<ShopCartItemsStore>(std::make_unique<ShopCartItemsStore>(records));
        cart = ServiceRegistry::registerSingleton<ShopCartStore>(std::make_unique<ShopCartStore>());
        definitions = ServiceRegistry::registerSingleton<MetadataDefinitionsStore>(
            std::make_unique<MetadataDefinitionsStore>(records));
        // Start-up makes the cache follow the server's pushes.
        records->doConnect();
    }
    RecordStore* records = nullptr;
    ShopCartItemsStore* items = nullptr;
    ShopCartStore* cart = nullptr;
    MetadataDefinitionsStore* definitions = nullptr;
};

JsonObjectV2 json(const QString& text)
{
    return JsonObjectV2::fromJsonString(text);
}

// Empties torvin's open cart on the server and puts one order line of the given fields into it; its record id.
QString onlyOrderLine(TestServer& server, const QString& fields)
{
    RecordDatabase& records = server.records();
    // A finalized cart of the same user does not match, so only the open one is refilled.
    const auto cart = records.first(QStringLiteral("ShopCart"), [](const JsonObjectV2& record) {
        return record.getString(QStringLiteral("user")) == torvin && !record.getBoolean(QStringLiteral("finalized"));
    });
    // An empty id tells the caller that there was no open cart; the tests check for it before they
    // go on.
    if (!cart)
        return {};
    const QString cartId = cart->getString(QStringLiteral("@rid"));
    const auto inCart = [&cartId](const JsonObjectV2& line) {
        return line.getString(QStringLiteral("shopCart")) == cartId;
    };
    for (const JsonObjectV2& line : records.records(QStringLiteral("ShopCartItem"), inCart))
        records.remove(line.getString(QStringLiteral("@rid")));
    JsonObjectV2 line = json(fields);
    // Customer and cart are filled in here, so the callers' fields leave them out.
    line.put(QStringLiteral("customer"), torvinCustomer);
    line.put(QStringLiteral("shopCart"), cartId);
    return records.create(QStringLiteral("ShopCartItem"), line).getString(QStringLiteral("@rid"));
}

// A shop-cart button at the top right of a shown window, as the app bar holds it.
ZVShopCartButton* placeButton(QWidget& window)
{
    window.resize(800, 900);
    // The window owns the button, so tests that place it need not delete it.
    auto* button = new ZVShopCartButton({}, &window);
    button->move(600, 10);
    window.show();
    return button;
}

// torvin logged in with the cart stores, and the button in a shown window.
struct TorvinCart
{
    // The order is login, stores, button. The stores sit behind a unique_ptr so that they can be
    // made in this body after the login; as a plain member they would be built before it.
    TorvinCart()
    {
        connectAsDemoUser(fixture, QStringLiteral("torvin"), torvin, torvinCustomer);
        stores = std::make_unique<CartStores>();
        button = placeButton(window);
    }
    // Members are destroyed from the bottom up: the window goes first and takes the button with
    // it, and the server connection in the fixture goes last.
    StoreFixture fixture { false };
    std::unique_ptr<CartStores> stores;
    QWidget window;
    ZVShopCartButton* button = nullptr;
};

// Opens the button's popup and waits until it is on screen.
bool openPopup(ZVShopCartButton* button)
{
    // Calls the button's handler directly instead of clicking, so the result does not depend on
    // where the button lies. The wait returns false if no popup appears in time, which callers
    // turn into a failure.
    button->_ON_ShowModal();
    return QTest::qWaitFor([] { return shownModal(ZVShopCartButton::modalTag) != nullptr; });
}

// The list is empty both for a popup without lines and for no popup at all, so a test that expects
// zero rows has to check separately that the popup is open.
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
    // Qt Test runs this before every test function and every data row. The locale is set again
    // each time because iconAndPlaceOrderTexts switches the process-wide default to Dutch.
    void init()
    {
        alerts.clear();
        QLocale::setDefault(QLocale(QStringLiteral("en_US")));
    }

    void countPopupAndRemoval();
    void failedRemovalShowsNoAlert();
    void orderLineClick_data();
    void orderLineClick();
    void manyLinesScroll();
    void finalizingClosesAndHidesRemoval();
    void noCartNoCount();
    void successorKeepsItsPopup();
    void iconAndPlaceOrderTexts_data();
    void iconAndPlaceOrderTexts();
};

// Follows one order line all the way: counted on the button, listed in the popup, deleted through
// its remove control, and gone from both.
void TstZVShopCartButton::countPopupAndRemoval()
{
    StoreFixture fixture(false);
    connectAsDemoUser(fixture, QStringLiteral("torvin"), torvin, torvinCustomer);
    // The name holds markup so that the row and the alert can be seen to show it literally. It is
    // changed before the stores exist, so they load this name from the start.
    fixture.server.records().update(QStringLiteral("#36:0"), json(QStringLiteral("{\"name\":\"<b>Poster</b>\"}")));
    CartStores stores;
    fixture.localBus->AlertEventHandling.OnAlert(this, &TstZVShopCartButton::onAlert);

    QWidget window;
    ZVShopCartButton* button = placeButton(window);
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The count comes from the server, hence the wait; the inner button is compared right after it
    // without one, as both have to agree.
    QTRY_COMPARE(button->labelText(), QStringLiteral("1"));
    QCOMPARE(button->iconButton()->button()->labelText(), QStringLiteral("1"));

    QTest::mouseClick(button->iconButton()->button(), Qt::LeftButton);
    QTRY_VERIFY(shownModal(ZVShopCartButton::modalTag));
    ModalEntry* popup = shownModal(ZVShopCartButton::modalTag);
    QCOMPARE(orderLineRows().size(), 1);
    // The line is the order-line view of a metadata container, its name shown as plain text.
    auto* line = popup->findChild<ZVMetadataOrderLine*>();
    QVERIFY(line);
    QCOMPARE(line->nameLabel()->shownText(), QStringLiteral("<b>Poster</b>"));
    // One row is 62 high. manyLinesScroll relies on the same figure for its limit.
    QCOMPARE(popup->findChild<QWidget*>(QStringLiteral("shopCartLines"))->height(), 62);
    QCOMPARE(popup->findChild<QWidget*>(QStringLiteral("shopCartPopup"))->width(), 360);
    QCOMPARE(
        popup->findChild<ZVIconButton*>(QStringLiteral("launchShopCart"))->labelText(), QStringLiteral("Shop cart"));
    QCOMPARE(popup->findChild<ZVIconButton*>(QStringLiteral("launchWebShop"))->labelText(), QStringLiteral("Webshop"));

    // Removal asks the server; the alert names the line; the store learns of it from the push.
    auto* remove = popup->findChild<ZVIconButton*>(QStringLiteral("remove"));
    QVERIFY(remove);
    QTest::mouseClick(remove, Qt::LeftButton);
    // The alert is fired after the server has deleted the record, so the record can be checked at
    // once, while the label has to wait for the push.
    QTRY_COMPARE(alerts.size(), 1);
    QCOMPARE(alerts[0].message, QStringLiteral("Deleted <b>Poster</b>"));
    QVERIFY(!fixture.server.records().contains(QStringLiteral("#36:0")));
    // With no lines the label is empty, not "0".
    QTRY_COMPARE(button->labelText(), QString());
    // Removing the last line leaves the popup open, so the empty row list below really means an
    // empty cart.
    QVERIFY(shownModal(ZVShopCartButton::modalTag));
    QTRY_COMPARE(orderLineRows().size(), 0);
    QVERIFY(fixture.fatalErrors.isEmpty());
}

// Two clicks on the remove control before any answer: both look-ups find the line, the second delete finds it gone
// and ends the removal without an alert.
void TstZVShopCartButton::failedRemovalShowsNoAlert()
{
    StoreFixture fixture(false);
    connectAsDemoUser(fixture, QStringLiteral("torvin"), torvin, torvinCustomer);
    const QString id = onlyOrderLine(fixture.server, QStringLiteral("{\"name\":\"Poster\",\"count\":1}"));
    QVERIFY(!id.isEmpty());
    CartStores stores;
    fixture.localBus->AlertEventHandling.OnAlert(this, &TstZVShopCartButton::onAlert);
    QWidget window;
    ZVShopCartButton* button = placeButton(window);
    QTRY_COMPARE(button->labelText(), QStringLiteral("1"));
    QVERIFY(openPopup(button));
    auto* remove = shownModal(ZVShopCartButton::modalTag)->findChild<ZVIconButton*>(QStringLiteral("remove"));
    QVERIFY(remove);
    QTest::mouseClick(remove, Qt::LeftButton);
    QTest::mouseClick(remove, Qt::LeftButton);

    const QString deleteAddress = QStringLiteral("zv.shop.cart.item.persister.delete.shop.cart.item.by.id");
    // Counts the delete requests that reached the server, which says nothing yet about whether
    // their answers have been handled here.
    const auto deletes = [&] {
        qsizetype count = 0;
        for (const TestRequest& request : fixture.server.receivedRequests())
            count += request.address == deleteAddress ? 1 : 0;
        return count;
    };
    QTRY_COMPARE(deletes(), 2);
    // An answer that comes after the second delete's, then an alert of the test's own after the removal's.
    ShopCartItemPersisterGetShopCartItemByIdParameters get;
    get.customer(torvinCustomer);
    get.user(torvin);
    get.shopCartItem(id);
    QVERIFY(settle(Melvane::_singleton().ShopCartItemPersister().GetShopCartItemById(get)));
    QCoreApplication::processEvents();
    // That no alert follows cannot be waited for directly, so this one marks the end. Once it is
    // in the list, an alert from the second removal would have come before it, and the list would
    // hold three entries instead of two.
    fixture.localBus->AlertEventHandling.FireAlert(QStringLiteral("after"));
    QTRY_VERIFY(!alerts.isEmpty() && alerts.last().message == QLatin1String("after"));
    QCOMPARE(alerts.size(), 2);
    QCOMPARE(alerts.first().message, QStringLiteral("Deleted Poster"));
    QVERIFY(fixture.fatalErrors.isEmpty());
}

// The order line itself is opened only when it is a trunk and has amounts; with either one
// missing, the ordered file record is opened instead. For that record its file type picks the
// viewer.
void TstZVShopCartButton::orderLineClick_data()
{
    QTest::addColumn<QString>("line"); // fields of the order line beside its cart and the ordered record
    QTest::addColumn<QString>("ordered"); // fields of the ordered file record
    QTest::addColumn<bool>("opensTheLine"); // the payload is the order line itself, else the ordered record
    QTest::addColumn<QString>("viewer");
    QTest::addColumn<QString>("copied"); // values that the payload carries, as a JSON object

    const QString trunk = QStringLiteral("zv-shop-order-trunk-form-slideout");
    const QString file = QStringLiteral("zv-file-record-viewer-slideout");
    QTest::newRow("trunk with amounts opens the line")
        << "{\"trunk\":true,\"amounts\":{\"S\":2,\"M\":3}}"
        << "{}" << true << trunk << "{\"trunk\":true,\"amounts\":{\"S\":2,\"M\":3}}";
    QTest::newRow("trunk without amounts opens the ordered record") << "{\"trunk\":true}"
                                                                    << "{}" << false << file << "{}";
    QTest::newRow("amounts without trunk open the ordered record") << "{\"trunk\":false,\"amounts\":{\"S\":2}}"
                                                                   << "{}" << false << file << "{}";
    QTest::newRow("a PDF template opens its order form")
        << "{}"
        << "{\"_fileType\":\"pdf-template\"}" << false << "zv-shop-order-user-item-form-pdf-template-slideout"
        << "{}";
    // The placeholder is replaced with the real id once the definition record exists. The ordered
    // record starts with oplage 1 and the payload must carry the line's 250, so the line's value
    // wins.
    QTest::newRow("the line's metadata values go into the ordered record")
        << "{\"metadataDefinitions\":[\"<definition>\"],\"oplage\":250}"
        << "{\"oplage\":1}" << false << file << "{\"oplage\":250}";
}

void TstZVShopCartButton::orderLineClick()
{
    QFETCH(QString, line);
    QFETCH(QString, ordered);
    QFETCH(bool, opensTheLine);
    QFETCH(QString, viewer);
    QFETCH(QString, copied);
    StoreFixture fixture(false);
    connectAsDemoUser(fixture, QStringLiteral("torvin"), torvin, torvinCustomer);
    RecordDatabase& records = fixture.server.records();
    JsonObjectV2 file = json(ordered);
    file.put(QStringLiteral("name"), QStringLiteral("ordered.pdf"));
    file.put(QStringLiteral("customer"), torvinCustomer);
    file.put(QStringLiteral("active"), 1);
    // The server assigns the ids, so the file and the definition are created before the order line
    // that refers to them.
    const QString fileId = records.create(QStringLiteral("File"), file).getString(QStringLiteral("@rid"));
    const QString definitionId
        = records
              .create(QStringLiteral("MetadataDefinition"),
                  json(QStringLiteral("{\"name\":\"oplage\",\"customer\":\"#21:1\",\"active\":1,\"inputType\":"
                                      "\"integer\"}")))
              .getString(QStringLiteral("@rid"));
    // replace() changes the string it is called on, so it works on a copy of the fetched column.
    JsonObjectV2 fields = json(QString(line).replace(QStringLiteral("<definition>"), definitionId));
    fields.put(QStringLiteral("name"), QStringLiteral("Clicked"));
    fields.put(QStringLiteral("count"), 1);
    fields.put(QStringLiteral("belongsTo"), fileId);
    const QString lineId = onlyOrderLine(fixture.server, fields.toString());
    QVERIFY(!lineId.isEmpty());

    CartStores stores;
    // The definitions must be in the cache before the click, since the metadata row depends on
    // knowing that "oplage" is a metadata field; the next check makes sure of it.
    QVERIFY(settle(stores.definitions->actions.fetch.call()));
    QVERIFY(stores.definitions->fetch(definitionId));
    QList<ZVApplicationInfoRequestEvent> requests;
    // The handler writes to a local list, so it must not stay connected after this function; the
    // name "info" is what the last line uses to disconnect it.
    fixture.localBus->ApplicationEventHandling.OnApplicationInfoRequest(
        this, "info", [&requests](const ZVApplicationInfoRequestEvent& event) { requests << event; });
    QWidget window;
    ZVShopCartButton* button = placeButton(window);
    QTRY_COMPARE(button->labelText(), QStringLiteral("1"));
    // The cart's lines brought their ordered records into the cache; the PDF template's click fetches its own.
    if (const std::optional<DatabaseObject> cached = stores.records->fetch(fileId))
        stores.records->actions.remove.call(*cached);
    QTRY_VERIFY(!stores.records->fetch(fileId));

    QVERIFY(openPopup(button));
    const QList<QWidget*> rows = orderLineRows();
    QCOMPARE(rows.size(), 1);
    QTest::mouseClick(rows.first(), Qt::LeftButton);
    QTRY_COMPARE(requests.size(), 1);
    // The request carries the button's own id, the same id by which
    // finalizingClosesAndHidesRemoval answers it to close the popup.
    QCOMPARE(requests.first().componentId, button->componentId());
    // The event carries the info as a custom value inside a JSON value, and the record in it is
    // JSON text again, so it is unpacked twice.
    const ZVApplicationInfo info = requests.first().info.toCustom().value<ZVApplicationInfo>();
    QCOMPARE(info.componentId, button->componentId());
    QCOMPARE(info.componentTag, QStringLiteral("zv-shop-app"));
    QVERIFY(info.ignorePayload);
    QVERIFY(!info.modal && !info.fullWidth && !info.requestEditNext);
    const JsonObjectV2 payload = json(info.payload);
    QCOMPARE(payload.getString(QStringLiteral("@rid")), opensTheLine ? lineId : fileId);
    QCOMPARE(payload.getString(QStringLiteral("__viewer")), viewer);
    const JsonObjectV2 carried = json(copied);
    // Wrapping each value in an object with a single key lets booleans, numbers and nested objects
    // be compared the same way, as text. For "{}" the loop has nothing to compare.
    for (const QString& key : carried.keys()) {
        JsonObjectV2 got;
        got.put(key, payload[key]);
        JsonObjectV2 wanted;
        wanted.put(key, carried[key]);
        QCOMPARE(got.toString(), wanted.toString());
    }
    // Only the PDF template's click is expected to bring the record back into the cache after it
    // was removed above.
    if (viewer.contains(QLatin1String("pdf-template")))
        QTRY_VERIFY(stores.records->fetch(fileId));
    QVERIFY(fixture.fatalErrors.isEmpty());
    fixture.localBus->_disconnectNamed(this, "info");
}

void TstZVShopCartButton::manyLinesScroll()
{
    StoreFixture fixture(false);
    connectAsDemoUser(fixture, QStringLiteral("torvin"), torvin, torvinCustomer);
    // The loop adds 24 lines to the one already in the cart, which makes 25.
    for (int i = 1; i < 25; ++i)
        fixture.server.records().create(QStringLiteral("ShopCartItem"),
            json(QStringLiteral("{\"customer\":\"#21:1\",\"shopCart\":\"#35:0\",\"name\":\"Line %1\"}").arg(i)));
    CartStores stores;
    QWidget window;
    ZVShopCartButton* button = placeButton(window);
    QTRY_COMPARE(button->labelText(), QStringLiteral("25"));
    QVERIFY(openPopup(button));
    auto* lines = shownModal(ZVShopCartButton::modalTag)->findChild<QWidget*>(QStringLiteral("shopCartLines"));
    // The list stops growing at ten rows of 62, so 25 lines give 620 and not 1550.
    QCOMPARE(lines->height(), 620);
    QCOMPARE(orderLineRows().size(), 25);
    // A maximum above zero means that the rows are taller than the visible area. It is waited for
    // because the scroll range is only set once the layout has run.
    QTRY_VERIFY(lines->findChild<QScrollArea*>()->verticalScrollBar()->maximum() > 0);
}

// While an order is being finalized the popup can still be opened, but its lines can no longer be
// removed.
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
    QVERIFY(!shownModal(ZVShopCartButton::modalTag)->findChild<ZVIconButton*>(QStringLiteral("remove")));

    // Answers to another component's info request are ignored; one for the button closes the popup.
    cart.fixture.localBus->ApplicationEventHandling.FireApplicationInfoResponse(QStringLiteral("other"), JsonValue());
    // Gives the event loop a turn, so that a popup closed by the foreign answer would already be
    // gone when the next line looks.
    QVERIFY(timerAfter(0));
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
    QCOMPARE(popup->findChild<QWidget*>(QStringLiteral("shopCartLines"))->height(), 0);
    // Only the separator between the two entries.
    QCOMPARE(popup->findChildren<QFrame*>(QString(), Qt::FindChildrenRecursively).size()
            - popup->findChildren<QScrollArea*>().size(),
        1);
}

// An app bar rebuilt: the old button is taken out and deleted later, the new one is placed at once.
void TstZVShopCartButton::successorKeepsItsPopup()
{
    // Old and new button share one modal tag, so this checks that the late deletion of the old one
    // does not close a popup that now belongs to the new one.
    TorvinCart cart;
    ZVShopCartButton* old = cart.button;
    QTRY_COMPARE(old->labelText(), QStringLiteral("1"));
    QVERIFY(openPopup(old));
    // Frees the tag for the successor while the old button still exists, and closes the old
    // button's popup at the same time.
    releaseModalAnchors(old);
    old->hide();
    QVERIFY(!shownModal(ZVShopCartButton::modalTag));

    auto* successor = new ZVShopCartButton({}, &cart.window);
    successor->move(600, 10);
    successor->show();
    // Compared without waiting: the stores already hold the cart, so a new button has to show the
    // count from the start.
    QCOMPARE(successor->labelText(), QStringLiteral("1"));
    QVERIFY(openPopup(successor));
    ModalEntry* popup = shownModal(ZVShopCartButton::modalTag);
    // Deleted only after the successor's popup is open, and the same entry must still be found
    // afterwards. Deleting a child takes it out of the window's child list, so the window does not
    // delete it again.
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

// Needs no server or stores, because both buttons take everything they show and do from their
// arguments and the locale.
void TstZVShopCartButton::iconAndPlaceOrderTexts()
{
    QFETCH(QString, locale);
    QFETCH(QString, tooltip);
    QFETCH(QString, placeOrder);
    // Set before the buttons are made, so that their texts are looked up in the row's language.
    QLocale::setDefault(QLocale(locale));
    int pressed = 0;
    // The first callback runs on a click, the second supplies the label, so the "3" appears
    // without any cart.
    ZVShopCartIconButton icon([&] { ++pressed; }, [] { return QStringLiteral("3"); });
    QCOMPARE(icon.button()->labelText(), QStringLiteral("3"));
    QVERIFY(icon.button()->hasTooltip());
    QCOMPARE(ZVShopCartIconButton::shopCartText(), tooltip);
    QTest::mouseClick(icon.button(), Qt::LeftButton);
    QCOMPARE(pressed, 1);

    // The flag at the end disables the button: with false the click raises the counter from 1 to
    // 2, with true further down it stays at 2.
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
