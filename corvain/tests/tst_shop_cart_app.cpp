// The shop cart application and the order placing panel, logged in as torvin against the loopback server with the
// demo fixtures, and the server's rights over carts and order lines.
#include "server_round_trip.h"
#include "shop_desk.h"

#include "base/applications/zv_shop_cart_app.h"
#include "base/slideouts/zv_shop_cart_finalize_slideout.h"
#include "core/flux/shop_cart_items_store.h"
#include "core/metadata/metadata_contract.h"
#include "core/flux/shop_cart_store.h"
#include "widgets/buttons/zv_shop_cart_icon_button.h"
#include "widgets/lists/zv_shop_cart_item_list.h"
#include "widgets/metadata/zv_metadata_order_line.h"

#include "pkg_melvane_api/api/melvane.h"
#include "pkg_melvane_api/api/result.h"
#include "pkg_melvane_api/api/shop_cart_item_persister.h"
#include "pkg_rate_limit/zv_timer_source.h"
#include "pkg_vantle_flux/microtasks.h"

#include <pkg_locale/model/zv_locale_model.h>
#include <pkg_widgets/buttons/zv_icon_button.h>
#include <pkg_widgets/input/zv_check_box.h>
#include <pkg_widgets/input/zv_text_input.h>

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

namespace {

// Record ids from the demo fixtures. The cart is the one the application must have loaded after
// login, and placeAnOrder() recognises the following cart by its having another id.
const QString torvinCart = QStringLiteral("#35:0");
const QString torvin = QStringLiteral("#25:1");
const QString torvinCustomer = QStringLiteral("#21:1");
// The addresses of server calls, used both to replace a call's handler and to look up the requests
// that came in for it. A typing error here would make a test wait for a request that never
// matches.
const QString itemSave = QStringLiteral("zv.shop.cart.item.persister.save");
const QString itemDelete = QStringLiteral("zv.shop.cart.item.persister.delete.shop.cart.item.by.id");
const QString cartSave = QStringLiteral("zv.shop.cart.persister.save");

// Only the name and the town vary between shops; the other address parts are fixed, so the
// expected texts differ in just those two places.
JsonObjectV2 shopFile(const QString& name, const QString& plaats)
{
    JsonObjectV2 shop;
    shop.put(QStringLiteral("name"), name);
    shop.put(QStringLiteral("filiaalnaam"), QStringLiteral("Centrum"));
    shop.put(QStringLiteral("dna_n_a_w_adres"), QStringLiteral("Marktstraat"));
    shop.put(QStringLiteral("dna_n_a_w_huisnummer"), QStringLiteral("12"));
    shop.put(QStringLiteral("dna_n_a_w_postcode"), QStringLiteral("1234 AB"));
    shop.put(QStringLiteral("dna_n_a_w_plaats"), plaats);
    shop.put(QStringLiteral("dna_n_a_w_telefoonnummer"), QStringLiteral("038-1234567"));
    return shop;
}

} // namespace

// Tests that need the application create their own ShopDesk and call open() on it, so records,
// alerts and errors start empty each time and can be compared as whole lists.
class TstShopCartApp : public QObject
{
    Q_OBJECT

private slots:
    // Turns off debug and info output for every category; warnings and errors still reach the log.
    void initTestCase() { QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.info=false")); }

    void address_data();
    void address();

    void amounts_data();
    void amounts();
    void theLastTypedAmountWins();
    void aDeletionIsAnnouncedAfterItsAnswer();
    void updateAlertsAreDebounced();
    void placeAnOrder();
    void aFailedPlacementMakesThePanelUsableAgain_data();
    void aFailedPlacementMakesThePanelUsableAgain();
    void thePanelFollowsTheLanguage();
    void linesAreTheirUsers();

private:
    bool open(ShopDesk& desk);
    QString addLine(ShopDesk& desk, const QString& name, qint64 count, const QString& user = torvin,
        const QString& cart = torvinCart);
    std::optional<JsonObjectV2> line(ShopDesk& desk, const QString& id);
    // Set by open() and valid for the desk passed to it. The test class does not delete it, and a
    // test that skips open() must not use it.
    ZVShopCartApp* m_app = nullptr;
};

void TstShopCartApp::address_data()
{
    QTest::addColumn<JsonObjectV2>("shop");
    QTest::addColumn<QString>("address");
    QTest::newRow("four lines from the customer and the shop")
        << shopFile("0042", "Zwolle")
        << "Torvin Filiaal 0042, Centrum\nMarktstraat 12\n1234 AB Zwolle\n038-1234567";
    QTest::newRow("a \"null\" part is empty, its blank stays")
        << shopFile("0043", "null") << "Torvin Filiaal 0043, Centrum\nMarktstraat 12\n1234 AB \n038-1234567";
    // The fixed separators stay when the parts are missing. Line one keeps "Filiaal , ", lines two
    // and three are the single blank between two empty parts, and the last line, the telephone
    // number, is empty.
    QTest::newRow("missing parts") << JsonObjectV2() << "Torvin Filiaal , \n \n \n";
}

void TstShopCartApp::address()
{
    QFETCH(JsonObjectV2, shop);
    QFETCH(QString, address);
    // Called on the class itself, so the address rules are tested without login, server or panel.
    QCOMPARE(ZVShopCartFinalizeSlideout::_makeAddress(QStringLiteral("Torvin"), shop), address);
}

// Returns true once the application shows the fixture cart. Callers wrap it in QVERIFY, so a
// failed login or a cart that does not load ends the test here and not at some later check.
bool TstShopCartApp::open(ShopDesk& desk)
{
    if (!desk.logIn(QStringLiteral("torvin")))
        return false;
    // Set on each opening because the expected alerts are English and other tests here switch to
    // nl_NL. A test that wants another language has to set it after open().
    ServiceRegistry::get<ZVLocaleModel>().setLocale(QStringLiteral("en_US"));
    m_app = desk.open<ZVShopCartApp>(QStringLiteral("zv-shop-cart-app"));
    // The application exists before its data does, so the wait covers both the item list and the
    // cart id. The null check comes first because the lambda uses m_app.
    return m_app && QTest::qWaitFor([this] { return m_app->itemList() && m_app->shopCart().recordId() == torvinCart; }, 10000);
}

// Creates the line directly in the server's records and returns the id it was given. No save call
// is involved, so these lines do not count among the itemSave requests that tests look at.
QString TstShopCartApp::addLine(
    ShopDesk& desk, const QString& name, qint64 count, const QString& user, const QString& cart)
{
    JsonObjectV2 made;
    made.put(QStringLiteral("customer"), torvinCustomer);
    made.put(QStringLiteral("user"), user);
    made.put(QStringLiteral("shopCart"), cart);
    made.put(QStringLiteral("name"), name);
    made.put(QStringLiteral("count"), count);
    made.put(QStringLiteral("active"), 1);
    made.put(QStringLiteral("belongsTo"), QStringLiteral("#31:3606"));
    made.put(QStringLiteral("belongsToClass"), QStringLiteral("File"));
    return desk.server().records().create(QStringLiteral("ShopCartItem"), made).getString(QStringLiteral("@rid"));
}

// Looks the record up at the server, not in the application, and gives nullopt once it has been
// deleted.
std::optional<JsonObjectV2> TstShopCartApp::line(ShopDesk& desk, const QString& id)
{
    return desk.server().records().record(id);
}

// A negative amount is added to the present count and any other amount replaces it: -1 on 3 gives
// 2, and 7 gives 7. A result of zero or below deletes the line: 3 - 5 = -2, and a typed 0. The
// count column holds 0 for these deletions.
void TstShopCartApp::amounts_data()
{
    QTest::addColumn<qint64>("start");
    QTest::addColumn<qint64>("amount");
    QTest::addColumn<qint64>("count");
    QTest::addColumn<QString>("alert");
    QTest::newRow("-1 on 3 gives 2") << qint64(3) << qint64(-1) << qint64(2) << "Banner updated";
    QTest::newRow("-5 on 3 deletes") << qint64(3) << qint64(-5) << qint64(0) << "Deleted Banner";
    QTest::newRow("0 deletes") << qint64(3) << qint64(0) << qint64(0) << "Deleted Banner";
    QTest::newRow("7 replaces") << qint64(3) << qint64(7) << qint64(7) << "Banner updated";
}

void TstShopCartApp::amounts()
{
    QFETCH(qint64, start);
    QFETCH(qint64, amount);
    QFETCH(qint64, count);
    QFETCH(QString, alert);
    ShopDesk desk;
    QVERIFY(open(desk));
    const QString id = addLine(desk, QStringLiteral("Banner"), start);
    m_app->_ON_OrderLineRefreshClick(id, amount);
    // A deleted line has no record to read a count from, so this branch waits for the record to
    // disappear instead.
    if (count == 0)
        QTRY_VERIFY(!line(desk, id));
    else
        QTRY_COMPARE(line(desk, id)->getInteger(QStringLiteral("count")), count);
    // Comparing with a list of one also rules out a second alert, such as an update alert beside
    // the deletion.
    QTRY_COMPARE_WITH_TIMEOUT(desk.alerts, QStringList { alert }, 3000);
    QVERIFY(desk.errors.isEmpty());
}

void TstShopCartApp::theLastTypedAmountWins()
{
    ShopDesk desk;
    QVERIFY(open(desk));
    const QString id = addLine(desk, QStringLiteral("Banner"), 3);
    // The first save is answered late, after the second would have been.
    TestServer& server = desk.server();
    int inFlight = 0;
    int mostInFlight = 0;
    int saves = 0;
    // The server's own handler is kept and called from the replacement, so the saves are still
    // carried out and the stored count can be checked.
    const TestServer::AsyncHandler inner = server.handler(itemSave);
    server.setAsyncHandler(itemSave, [&, inner](const TestRequest& request, const TestServer::Replier& reply) {
        ++inFlight;
        mostInFlight = std::max(mostInFlight, inFlight);
        // The first save is held for 400 ms and later ones for 10 ms. Sent side by side, the later
        // amount would be written first and the 5 would then overwrite it.
        const int delay = saves++ == 0 ? 400 : 10;
        // The delay comes before the inner handler, so the write itself is late and not just its
        // answer.
        QTimer::singleShot(delay, [&, inner, request, reply] {
            inner(request, [&, reply](const QByteArray& answer) {
                --inFlight;
                reply(answer);
            });
        });
    });
    // The 5 goes out at once. While it is under way the 6 has to wait and is replaced by the 7, so
    // two saves carry 5 and 7, and 6 is never sent.
    m_app->_ON_OrderLineRefreshClick(id, 5);
    m_app->_ON_OrderLineRefreshClick(id, 6);
    m_app->_ON_OrderLineRefreshClick(id, 7);
    QTRY_COMPARE_WITH_TIMEOUT(saves, 2, 3000);
    QTRY_COMPARE(inFlight, 0);
    // One more exchange with the server after the last answer, so that a third save would have
    // arrived before the count is checked again.
    QVERIFY(serverRoundTrip());
    QCOMPARE(saves, 2);
    QCOMPARE(line(desk, id)->getInteger(QStringLiteral("count")), qint64(7));
    // The highest number of saves seen at one time. One means that the next save starts only after
    // the answer to the one before.
    QCOMPARE(mostInFlight, 1);
}

void TstShopCartApp::aDeletionIsAnnouncedAfterItsAnswer()
{
    ShopDesk desk;
    QVERIFY(open(desk));
    const QString id = addLine(desk, QStringLiteral("Banner"), 3);
    const TestServer::AsyncHandler inner = desk.server().handler(itemDelete);
    // Answers with an error and never calls the inner handler, so the record stays, as the check
    // on the line further down confirms.
    desk.server().setAsyncHandler(itemDelete, [](const TestRequest&, const TestServer::Replier& reply) {
        reply(QByteArrayLiteral("{\"status\":\"error\",\"result\":\"The store is read-only\"}"));
    });
    // An amount of 0 takes the deletion path and therefore has to report the same failure as the
    // remove button.
    m_app->_ON_OrderLineRefreshClick(id, 0);
    QTRY_COMPARE(desk.errors, QStringList { "The order line Banner could not be deleted" });
    m_app->_ON_OrderLineRemoveClick(id);
    QTRY_COMPARE(desk.errors.size(), 2);
    // Two attempts have failed by now. An alert sent along with the request, before its answer,
    // would show up here.
    QVERIFY(desk.alerts.isEmpty());
    QVERIFY(line(desk, id));
    // Answered: the line is gone, then the alert says so.
    desk.server().setAsyncHandler(itemDelete, inner);
    m_app->_ON_OrderLineRemoveClick(id);
    QTRY_COMPARE(desk.alerts, QStringList { "Deleted Banner" });
    QVERIFY(!line(desk, id));
    // A failed save is reported too.
    const QString other = addLine(desk, QStringLiteral("Flyer"), 3);
    desk.server().setAsyncHandler(itemSave, [](const TestRequest&, const TestServer::Replier& reply) {
        reply(QByteArrayLiteral("{\"status\":\"error\",\"result\":\"The store is read-only\"}"));
    });
    m_app->_ON_OrderLineRefreshClick(other, 9);
    // The third error in total, after the two failed deletions; only the last one concerns the
    // save.
    QTRY_COMPARE(desk.errors.size(), 3);
    QCOMPARE(desk.errors.last(), QStringLiteral("The amount of Flyer could not be saved"));
}

void TstShopCartApp::updateAlertsAreDebounced()
{
    ShopDesk desk;
    QVERIFY(open(desk));
    // The timers stand still until advanced, so the debounce can be tested to the millisecond
    // without waiting. They are put in place only after open(), which runs on the ordinary ones.
    ZVManualTimerSource timers;
    ZVTimerSource::setDefault(&timers);
    // Declared after timers on purpose: locals are destroyed in reverse order, so the default is
    // taken back before the object it points to goes away.
    const auto restore = qScopeGuard([] { ZVTimerSource::setDefault(nullptr); });
    const QString first = addLine(desk, QStringLiteral("Banner"), 3);
    const QString second = addLine(desk, QStringLiteral("Flyer"), 3);
    m_app->_ON_OrderLineRefreshClick(first, 4);
    // Waiting for this save keeps it from being merged with the next one for the same line. The
    // amounts 4, 5 and 6 then make the three requests counted below.
    QTRY_COMPARE(line(desk, first)->getInteger(QStringLiteral("count")), qint64(4));
    m_app->_ON_OrderLineRefreshClick(first, 5);
    m_app->_ON_OrderLineRefreshClick(second, 6);
    QTRY_COMPARE(line(desk, second)->getInteger(QStringLiteral("count")), qint64(6));
    QTRY_COMPARE(desk.requests(itemSave).size(), 3);
    QVERIFY(serverRoundTrip());
    // All three saves are answered, but no manual time has passed, so the alert must still be held
    // back.
    QVERIFY(desk.alerts.isEmpty());
    // The alert goes out through the bus, so each step lets its deliveries run.
    const auto advance = [&timers](qint64 milliseconds) {
        timers.advance(milliseconds);
        Microtasks::drain();
    };
    advance(ZVShopCartApp::alertDebounceMs - 1);
    QVERIFY(desk.alerts.isEmpty());
    advance(1);
    // The delay is shared by all lines, not kept per line: the alert for Flyer replaces the
    // earlier ones for Banner, and only the last is shown.
    QCOMPARE(desk.alerts, QStringList { "Flyer updated" });
    // Ten more periods show that the replaced alerts were dropped and not merely put off.
    advance(10 * ZVShopCartApp::alertDebounceMs);
    QCOMPARE(desk.alerts.size(), 1);
}

void TstShopCartApp::placeAnOrder()
{
    ShopDesk desk;
    QVERIFY(open(desk));
    QTRY_COMPARE(m_app->itemList()->items().size(), 1);
    QTRY_VERIFY(!m_app->placeOrderButton()->button()->isDisabledState());
    m_app->_ON_PlaceOrderButtonClick();
    // The mode changes within the click, whereas the panel arrives later and has to be waited for.
    QCOMPARE(m_app->mode(), ZVShopCartAppMode::finalize);
    ZVShopCartFinalizeSlideout* panel = nullptr;
    // The assignment inside the condition is evaluated anew on each try, so panel is set as soon
    // as one exists. The extra parentheses mark it as intended.
    QTRY_VERIFY_WITH_TIMEOUT((panel = desk.panel<ZVShopCartFinalizeSlideout>()), 3000);
    QTRY_VERIFY(m_app->isSlideoutOpen());
    QVERIFY(panel->shopField());
    // Lines are shown without amount inputs and remove buttons meanwhile.
    QTRY_COMPARE(m_app->itemList()->findChildren<ZVMetadataOrderLine*>().size(), 1);
    QTRY_VERIFY(m_app->itemList()->findChild<ZVMetadataOrderLine*>());
    QVERIFY(!m_app->itemList()->findChild<ZVMetadataOrderLine*>()->removeButton());
    // The order has not been confirmed yet; the button becomes usable only after the check box is
    // ticked below.
    QVERIFY(panel->placeOrderButton()->button()->isDisabledState());

    QTest::keyClicks(panel->referenceInput()->lineEdit(), QStringLiteral("Week 51"));
    // Choosing a shop fills the address; a shop whose town is "null" leaves that part empty.
    auto* editor = dynamic_cast<IMetadataEditorState*>(panel->findChild<QWidget*>(QStringLiteral("shopEditor")));
    QVERIFY(editor);
    editor->setValue(JsonValue(QStringLiteral("#31:3611")));
    // The value is set from code and not picked by a user, so the panel's handler is called here
    // by hand with the editor that changed.
    panel->_ON_DnaLinkValueChanged(nullptr, editor);
    QTRY_COMPARE(panel->addressInput()->text(), QStringLiteral("Torvin Filiaal 0043, Station\nStationsweg 1a\n1235 CD \n038-7654321"));
    QCOMPARE(panel->dnaLinkEntity().getString(QStringLiteral("filiaal")), QStringLiteral("#31:3611"));
    // The address as edited when the order is placed is the one saved.
    panel->addressInput()->setText(QStringLiteral("Stationsweg 1a\nZwolle"));
    // A real click on the box's inner button, so the whole way from the mouse to isConfirmed() is
    // covered; the tests of failed placements call the handler instead.
    QTest::mouseClick(panel->confirmBox()->findChild<ZVIconButton*>(), Qt::LeftButton);
    QTRY_VERIFY(panel->isConfirmed());
    QVERIFY(!panel->placeOrderButton()->button()->isDisabledState());
    // The spy has to listen before the order is placed, or a quick answer could emit the signal
    // unseen.
    QSignalSpy placed(panel, &ZVShopCartFinalizeSlideout::orderPlaced);
    panel->_ON_PlaceOrderClick();
    QVERIFY(panel->isProcessing());
    QVERIFY(placed.wait(5000));
    const JsonObjectV2 order = *desk.server().records().record(torvinCart);
    QVERIFY(order.getBoolean(QStringLiteral("finalized")));
    QCOMPARE(order.getString(QStringLiteral("reference")), QStringLiteral("Week 51"));
    QCOMPARE(order.getString(QStringLiteral("address")), QStringLiteral("Stationsweg 1a\nZwolle"));
    // The exact number is left open, so the check asks only for a positive one.
    QVERIFY(order.getInteger(QStringLiteral("orderNumber")) > 0);
    // The saved body carries the record's own keys only.
    const JsonObjectV2 sent = JsonObjectV2::fromJsonUtf8(desk.requests(cartSave).last().body);
    for (const QString& key : sent.keys())
        QVERIFY2(!key.startsWith(QStringLiteral("__")) && key != QLatin1String("locked"), qPrintable(key));
    QTRY_VERIFY(desk.alerts.contains(
        QStringLiteral("Thank you for your order. You will receive a confirmation email and your order will be processed a.s.a.p.")));
    // The panel closes itself; the application edits again, on a new empty cart.
    QTRY_VERIFY_WITH_TIMEOUT(!desk.panel<ZVShopCartFinalizeSlideout>(), 4000);
    QTRY_COMPARE(m_app->mode(), ZVShopCartAppMode::edit);
    // Both conditions are needed: an empty cart also has an id other than the old one, so without
    // isNotEmpty() the wait could end before the new cart is there.
    QTRY_VERIFY_WITH_TIMEOUT(m_app->shopCart().recordId() != torvinCart && m_app->shopCart().isNotEmpty(), 5000);
    QTRY_VERIFY(m_app->itemList()->items().isEmpty());
    QTRY_VERIFY(m_app->placeOrderButton()->button()->isDisabledState());
    // Collected over the whole run, so this also covers the closing of the panel and the change to
    // the new cart.
    QVERIFY(desk.fatalErrors.isEmpty());
}

// The rows give a locale, the call to disturb and the expected texts. In the English rows the
// server's reason is part of the message, so their details are empty.
void TstShopCartApp::aFailedPlacementMakesThePanelUsableAgain_data()
{
    QTest::addColumn<QString>("locale");
    // The address whose answer is replaced; none for the server's own refusal.
    QTest::addColumn<QString>("address");
    // An empty answer has two meanings, decided by the address: with an address the connection is
    // dropped during that call, and without one the cart is locked by another session.
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("details");
    // Meanwhile the cart was placed elsewhere: the server finds no open cart.
    QTest::newRow("no open cart") << "en_US"
                                  << "zv.shop.cart.persister.exists"
                                  << QByteArray(R"({"status":"unavailable","result":"No open cart"})")
                                  << "The order could not be placed: No open cart"
                                  << "";
    QTest::newRow("the save is refused") << "en_US"
                                         << "zv.shop.cart.persister.save"
                                         << QByteArray(
                                                R"({"status":"denied","result":"The shop is closed for orders"})")
                                         << "The order could not be placed: The shop is closed for orders"
                                         << "";
    // The connection goes with the save under way (no answer): the cart read back tells that it was not placed.
    QTest::newRow("the connection goes") << "en_US"
                                         << "zv.shop.cart.persister.save" << QByteArray()
                                         << "The order did not reach the server: it has not been placed, and can be "
                                            "placed again."
                                         << "";
    // In Dutch the server's reason is said in Dutch, its own English kept as the details where it adds something.
    QTest::newRow("nl: no rights") << "nl_NL"
                                   << "zv.shop.cart.persister.save"
                                   << QByteArray(R"({"status":"denied","result":"Not the session user's shop cart"})")
                                   << "De bestelling kon niet worden geplaatst: U hebt hiervoor niet de rechten."
                                   << "Not the session user's shop cart";
    // The office has the cart open in another session.
    QTest::newRow("nl: locked") << "nl_NL"
                                << "" << QByteArray()
                                << "De bestelling kon niet worden geplaatst: Vergrendeld door Ann de Wit"
                                << "";
    // A reason without a Dutch wording gives a general sentence, and the server's own text moves
    // to the details so that it is not lost.
    QTest::newRow("nl: a reason not known")
        << "nl_NL"
        << "zv.shop.cart.persister.save" << QByteArray(R"({"status":"error","result":"Order intake is paused"})")
        << "De bestelling kon niet worden geplaatst: De server kon dit niet "
           "uitvoeren."
        << "Order intake is paused";
}

void TstShopCartApp::aFailedPlacementMakesThePanelUsableAgain()
{
    QFETCH(QString, locale);
    QFETCH(QString, address);
    QFETCH(QByteArray, answer);
    QFETCH(QString, message);
    QFETCH(QString, details);
    ShopDesk desk;
    QVERIFY(open(desk));
    // After open(), which sets en_US itself. The panel is opened afterwards and so starts in the
    // row's language.
    ServiceRegistry::get<ZVLocaleModel>().setLocale(locale);
    m_app->_ON_PlaceOrderButtonClick();
    ZVShopCartFinalizeSlideout* panel = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((panel = desk.panel<ZVShopCartFinalizeSlideout>()), 3000);
    TestServer& server = desk.server();
    if (address.isEmpty()) {
        const QString office = server.openSession(QStringLiteral("ann.dewit"));
        // The lock belongs to another session than the client's own. If it were not taken, the
        // order would go through and the wait for orderFailed would run out, so this is checked
        // first.
        QVERIFY(server.records()
                    .lock({ torvinCart, QStringLiteral("ShopCart"), torvinCustomer, QStringLiteral("#25:10"), office })
                    .taken);
    } else {
        // Replaced only now that the application and the panel are loaded, so the new answer
        // reaches the placing of the order and not the start-up.
        server.setAsyncHandler(address, [answer, &server](const TestRequest&, const TestServer::Replier& reply) {
            if (answer.isEmpty())
                QTimer::singleShot(0, &server, [&server] { server.dropConnections(); });
            else
                reply(answer);
        });
    }
    // Confirmed through the handler, because the order button is disabled without a confirmation.
    panel->_ON_ConfirmChanged(true);
    QSignalSpy failed(panel, &ZVShopCartFinalizeSlideout::orderFailed);
    panel->_ON_PlaceOrderClick();
    // A lost answer fails once the client is connected again, after its reconnection delay.
    QVERIFY(failed.wait(20000));
    // Together with the enabled button and the panel still being open, this is what lets the user
    // try again without filling in everything anew.
    QVERIFY(!panel->isProcessing());
    QVERIFY(!panel->placeOrderButton()->button()->isDisabledState());
    // One message that says why, no fatal-error popup.
    QTRY_COMPARE(desk.errors, QStringList { message });
    // One entry per error, present even when there are no details: the list then holds one empty
    // string and is not itself empty.
    QCOMPARE(desk.errorDetails, QStringList { details });
    QVERIFY(desk.fatalErrors.isEmpty());
    QVERIFY(desk.panel<ZVShopCartFinalizeSlideout>());
}

// An open panel follows a change of language: its labels, hints and the confirmation read in the new one.
void TstShopCartApp::thePanelFollowsTheLanguage()
{
    ShopDesk desk;
    QVERIFY(open(desk));
    m_app->_ON_PlaceOrderButtonClick();
    ZVShopCartFinalizeSlideout* panel = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((panel = desk.panel<ZVShopCartFinalizeSlideout>()), 3000);
    // Gathers the texts a user can see: visible labels that are not empty, and the hints of the
    // input fields. Each call reads the widgets afresh, so it can be used before and after the
    // change and inside a repeated check.
    const auto shown = [panel] {
        QStringList texts;
        for (const QLabel* label : panel->findChildren<QLabel*>()) {
            if (label->isVisibleTo(panel) && !label->text().isEmpty())
                texts << label->text();
        }
        for (const QLineEdit* edit : panel->findChildren<QLineEdit*>())
            texts << edit->placeholderText();
        for (const QPlainTextEdit* edit : panel->findChildren<QPlainTextEdit*>())
            texts << edit->placeholderText();
        return texts;
    };
    // The capitalised texts are labels and their lower-case twins are input hints. The list is
    // searched for whole entries with case, so "Reference" and "reference" are two separate
    // checks.
    const QStringList english { "Reference", "reference", "Delivery address", "delivery address",
        "Yes, I confirm this order" };
    const QStringList dutch { "Referentienummer", "referentienummer", "Afleveradres", "afleveradres",
        "Ja, ik bevestig deze bestelling" };
    for (const QString& text : english)
        QVERIFY2(shown().contains(text), qPrintable(text));
    ServiceRegistry::get<ZVLocaleModel>().setLocale(QStringLiteral("nl_NL"));
    // The new texts may arrive after setLocale() has returned, hence the repeated check. On
    // failure the message lists what was shown instead.
    for (const QString& text : dutch)
        QTRY_VERIFY2(shown().contains(text), qPrintable(text + QStringLiteral(" in ") + shown().join(u'|')));
    // Checked once, without waiting, because all Dutch texts are in place by now. It catches a
    // panel that shows the new texts beside the old ones.
    for (const QString& text : english)
        QVERIFY2(!shown().contains(text), qPrintable(text));
}

void TstShopCartApp::linesAreTheirUsers()
{
    // ann.dewit holds no office group of Torvin's, which torvin, one of its managers, does; #35:3704 is her open cart.
    const QString ann = QStringLiteral("#25:10");
    const QString annsCart = QStringLiteral("#35:3704");
    ShopDesk desk;
    // Does not go through open(), which logs in as torvin. The calls below are made with the API
    // directly, so the cart application is not needed.
    QVERIFY(desk.logIn(QStringLiteral("ann.dewit"), QStringLiteral("ann")));
    // A line of another user of the customer.
    const QString others = addLine(desk, QStringLiteral("Ander"), 2);
    // Turns the outcome of a call into one word: ok, the server's status, failed for any other
    // exception, or timeout after 5 s. It takes any future type, as the calls return different
    // ones.
    const auto statusOf = [](auto future) {
        if (!QTest::qWaitFor([&] { return future.isFinished(); }, 5000))
            return QStringLiteral("timeout");
        try {
            // The future is already finished here; the call is made because it throws the
            // exception the future holds, which the catch blocks then sort.
            future.waitForFinished();
            return QStringLiteral("ok");
        } catch (const ErrorResult& error) {
            return error.status();
        } catch (...) {
            return QStringLiteral("failed");
        }
    };
    ShopCartItemPersisterGetShopCartItemByIdParameters read;
    read.customer(torvinCustomer);
    // Customer and user are both the caller's own and correct. What must lead to the refusal is
    // the line, which addLine() created for torvin by default.
    read.user(ann);
    read.shopCartItem(others);
    QCOMPARE(statusOf(Melvane::_singleton().ShopCartItemPersister().GetShopCartItemById(read)), QStringLiteral("denied"));
    ShopCartItemPersisterDeleteShopCartItemByIdParameters remove;
    remove.customer(torvinCustomer);
    remove.user(ann);
    remove.shopCartItem(others);
    QCOMPARE(statusOf(Melvane::_singleton().ShopCartItemPersister().DeleteShopCartItemById(remove)), QStringLiteral("denied"));
    // The refusal has to come before any change: the line must still exist after the denied
    // deletion.
    QVERIFY(line(desk, others));
    // Naming another user is refused too.
    ShopCartItemPersisterGetShopCartItemIdsByShopCartIdParameters ids;
    ids.customer(torvinCustomer);
    // The reverse case: the cart is the caller's own, but the user named is someone else.
    ids.user(torvin);
    ids.shopCart(annsCart);
    QCOMPARE(statusOf(Melvane::_singleton().ShopCartItemPersister().GetShopCartItemIdsByShopCartId(ids)),
        QStringLiteral("denied"));
    // The user's own line is hers.
    read.shopCartItem(addLine(desk, QStringLiteral("Eigen"), 1, ann, annsCart));
    // The same parameters as in the first refused call, with only the line exchanged, so it is the
    // owner of the line that decides between denied and ok.
    QCOMPARE(statusOf(Melvane::_singleton().ShopCartItemPersister().GetShopCartItemById(read)), QStringLiteral("ok"));
}

// Runs the tests with a full widget application, which the panel, its input fields and the
// simulated clicks need.
QTEST_MAIN(TstShopCartApp)
#include "tst_shop_cart_app.moc"
