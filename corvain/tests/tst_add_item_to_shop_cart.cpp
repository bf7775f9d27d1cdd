/*
 * Runs the add-to-cart flow of the mixin against a loopback server and checks what ends up there.
 * A test sets up an OrderHost, whose overridden hooks count what the flow calls, and then starts
 * orders through the order() helper, which waits until the flow is at rest. Results are read from
 * the server's own records rather than from the client's cache, while alerts and cart refreshes
 * are collected from the local bus. init() has to log in, register both stores and load the
 * calendar and the definitions first, because the host takes them from the registry.
 */
#include "core/flux/metadata_definitions_store.h"
#include "core/flux/record_store.h"
#include "core/mixins/zv_add_item_to_shop_cart_mixin.h"
#include "demo_login.h"
#include "store_fixture.h"

#include <QTest>
#include <QWidget>

namespace {

const QString torvin = QStringLiteral("#25:1");
const QString torvinCustomer = QStringLiteral("#21:1");
// kalender.pdf of Torvin's shop, ordered through the definition that copies "artikelnummer" (by name) and "prijs"
// (by id) and names the line after the article number.
const QString calendar = QStringLiteral("#31:200");
const QString orderDefinition = QStringLiteral("#33:200");

// The order button of a shop item, as a host of the flow sees it.
class OrderHost : public QWidget, public ZVAddItemToShopCartMixin
{
public:
    // Answered by getAmount() at the moment the flow asks, so a test can change it between two
    // orders of the same host.
    int amountValue = 1;
    int disabled = 0;
    // Goes up once when the setup comes to rest and once more for each order, so the first order
    // ends at 2. The tests wait on this count.
    int enabled = 0;
    int added = 0;
    // While empty, nothing extra is put on the order line.
    QString extraKey;

    // Only sets the flow up; an order begins with startOrder(). The calendar and the definition
    // must be in the stores by now: a missing calendar would give an empty owner, and value()
    // throws when the definition is absent.
    void order(bool withContainer = false, JsonObjectV2 containerValues = {})
    {
        std::optional<ZVShopCartContainer> container;
        if (withContainer) {
            // The flow gets a bare pointer to this widget, so the host keeps ownership for as long
            // as it lives itself.
            m_container = std::make_unique<QWidget>();
            container = ZVShopCartContainer { m_container.get(), [containerValues] { return containerValues; } };
        }
        const auto owner = ServiceRegistry::get<RecordStore>().fetch(calendar);
        initAdditemToShopCartMixin(this, container, owner.value_or(DatabaseObject()));
        setMetadataDefinition(ServiceRegistry::get<MetadataDefinitionsStore>().fetch(orderDefinition).value());
    }

protected:
    void doDisable() override { ++disabled; }
    void doEnable() override { ++enabled; }
    int getAmount() override { return amountValue; }
    void doAddExtraDataToOrderLine(JsonObjectV2& orderLine) override
    {
        if (!extraKey.isEmpty())
            orderLine.put(extraKey, true);
    }
    void onAddedToShopCart() override { ++added; }

private:
    std::unique_ptr<QWidget> m_container;
};

} // namespace

// The add-to-cart flow against the loopback server, logged in as torvin, whose open cart #35:0 holds one line
// for affiche.pdf.
class TstAddItemToShopCart : public QObject
{
    Q_OBJECT

    std::unique_ptr<StoreFixture> m_fixture;
    // The definitions store is built on a bare pointer to this one, so this one has to outlive it.
    std::unique_ptr<RecordStore> m_records;
    std::unique_ptr<MetadataDefinitionsStore> m_definitions;
    QStringList m_alerts;
    int m_refreshes = 0;

    TestServer& server() { return m_fixture->server; }

    // Asks the server's database, so a line found here was really saved. Lines for other files,
    // such as the one already in the open cart, are filtered out.
    QList<JsonObjectV2> linesFor(const QString& owner)
    {
        return server().records().records(QStringLiteral("ShopCartItem"), [owner](const JsonObjectV2& line) {
            return line.getString(QStringLiteral("belongsTo")) == owner;
        });
    }

    // Starts an order and waits until the flow rests again.
    bool order(OrderHost& host)
    {
        // Taken before the start, so that an earlier enable is not mistaken for the end of this
        // order: with 1 before, the wait is for 2. False means that the start was refused or that
        // five seconds went by.
        const int before = host.enabled;
        if (!host.startOrder())
            return false;
        return QTest::qWaitFor([&] { return host.isReady() && host.enabled > before; }, 5000);
    }

    void removeTorvinsCart()
    {
        // Clears both classes completely, whoever the cart belongs to. A test can therefore count
        // the whole class afterwards: one cart means the flow made it.
        RecordDatabase& records = server().records();
        for (const JsonObjectV2& line : records.records(QStringLiteral("ShopCartItem")))
            records.remove(line.getString(QStringLiteral("@rid")));
        for (const JsonObjectV2& cart : records.records(QStringLiteral("ShopCart")))
            records.remove(cart.getString(QStringLiteral("@rid")));
    }

private slots:
    void init()
    {
        m_fixture = std::make_unique<StoreFixture>(false);
        connectAsDemoUser(*m_fixture, QStringLiteral("torvin"), torvin, torvinCustomer);
        m_records = std::make_unique<RecordStore>();
        // The registry is given a bare pointer and the test keeps ownership, which is why
        // cleanup() unregisters before it deletes.
        ServiceRegistry::registerExternal<RecordStore>(m_records.get());
        m_definitions = std::make_unique<MetadataDefinitionsStore>(m_records.get());
        ServiceRegistry::registerExternal<MetadataDefinitionsStore>(m_definitions.get());
        QVERIFY(settle(m_definitions->actions.fetch.call()));
        QVERIFY(settle(m_records->actions.fetch.call(calendar)));
        // Settling only says that the fetch ended. Without this check a missing record would go
        // unnoticed until the host fell back to an empty owner.
        QVERIFY(m_records->fetch(calendar));
        // Qt Test runs all test functions on one object, so what an earlier test collected is
        // still here.
        m_alerts.clear();
        m_refreshes = 0;
        m_fixture->localBus->AlertEventHandling.OnAlert(
            this, "alert", [this](const AlertEvent& event) { m_alerts << event.message; });
        m_fixture->localBus->ShopCartEventHandling.OnShopCartRefresh(
            this, "refresh", [this](const ShopCartRefreshEvent&) { ++m_refreshes; });
    }

    // Takes down in reverse: listeners while the bus still exists, registrations while the stores
    // still exist, the definitions store before the record store it points to, and the fixture
    // last.
    void cleanup()
    {
        m_fixture->localBus->_disconnectNamed(this, "alert");
        m_fixture->localBus->_disconnectNamed(this, "refresh");
        ServiceRegistry::unregister<MetadataDefinitionsStore>();
        ServiceRegistry::unregister<RecordStore>();
        m_definitions.reset();
        m_records.reset();
        m_fixture.reset();
    }

    void newLineInTheOpenCart()
    {
        OrderHost host;
        // The locale of the host picks the language of the alert, so a test that compares the text
        // has to fix it.
        host.setLocale(QLocale(QLocale::English));
        host.amountValue = 3;
        host.order();
        // Setting the flow up comes to rest once, with one refresh.
        QTRY_COMPARE(host.enabled, 1);
        QCOMPARE(m_refreshes, 1);
        QVERIFY(order(host));
        const QList<JsonObjectV2> lines = linesFor(calendar);
        QCOMPARE(lines.size(), 1);
        const JsonObjectV2& line = lines.first();
        QCOMPARE(line.getString(QStringLiteral("shopCart")), QStringLiteral("#35:0"));
        QCOMPARE(line.getInteger(QStringLiteral("count")), 3);
        // The file name kalender.pdf without its extension, followed by the article number.
        QCOMPARE(line.getString(QStringLiteral("name")), QStringLiteral("kalender, 1010"));
        QCOMPARE(line.getString(QStringLiteral("belongsToClass")), QStringLiteral("File"));
        // Copied by name and by id alike, each under the field's own name.
        QCOMPARE(line.getString(QStringLiteral("artikelnummer")), QStringLiteral("1010"));
        QCOMPARE(line.getDouble(QStringLiteral("prijs")), 4.5);
        QCOMPARE(line.getStrings(QStringLiteral("metadataDefinitions")), (QStringList { "#33:5", "#33:1" }));
        QTRY_COMPARE(m_alerts, QStringList { QStringLiteral("kalender, 1010 added to shop cart") });
        // The setup enables without disabling first, so this one comes from the order.
        QCOMPARE(host.disabled, 1);
        QCOMPARE(host.added, 1);
        // One refresh from the setup and one from the order.
        QCOMPARE(m_refreshes, 2);
    }

    void withoutCartOneIsCreated()
    {
        // Has to come before the host is set up, so that the flow finds no cart at any moment.
        removeTorvinsCart();
        OrderHost host;
        host.setLocale(QLocale(QLocale::Dutch, QLocale::Netherlands));
        host.order();
        QTRY_COMPARE(host.enabled, 1);
        QVERIFY(order(host));
        const QList<JsonObjectV2> carts = server().records().records(QStringLiteral("ShopCart"));
        QCOMPARE(carts.size(), 1);
        // The new cart is tied to the user #25:1, not to the customer #21:1.
        QCOMPARE(carts.first().getString(QStringLiteral("user")), torvin);
        QCOMPARE(linesFor(calendar).size(), 1);
        QCOMPARE(linesFor(calendar).first().getString(QStringLiteral("shopCart")),
            carts.first().getString(QStringLiteral("@rid")));
        QTRY_COMPARE(m_alerts, QStringList { QStringLiteral("kalender, 1010 toegevoegd aan winkelwagen") });
    }

    void existingLineTakesTheNewAmount()
    {
        OrderHost host;
        host.setLocale(QLocale(QLocale::English));
        host.amountValue = 5;
        host.extraKey = QStringLiteral("trunk");
        host.order();
        QTRY_COMPARE(host.enabled, 1);
        QVERIFY(order(host));
        // The stored name is kept; the line's name in the store is changed behind the flow's back to show it.
        const QString rid = linesFor(calendar).first().getString(QStringLiteral("@rid"));
        JsonObjectV2 renamed;
        renamed.put(QStringLiteral("name"), QStringLiteral("Kalender 2027"));
        QCOMPARE(server().records().update(rid, renamed), RecordDatabase::SaveOutcome::Saved);
        // The second amount replaces the first: 5 and then 2 leaves 2, not 7.
        host.amountValue = 2;
        QVERIFY(order(host));
        const QList<JsonObjectV2> lines = linesFor(calendar);
        QCOMPARE(lines.size(), 1);
        QCOMPARE(lines.first().getInteger(QStringLiteral("count")), 2);
        QCOMPARE(lines.first().getString(QStringLiteral("name")), QStringLiteral("Kalender 2027"));
        QVERIFY(lines.first().getBoolean(QStringLiteral("trunk")));
        // Only the last alert counts, as the first order left its own. The text uses the name the
        // flow works out, although the stored line keeps the other one. On an empty list value()
        // gives an empty string, so the retry can go on.
        QTRY_COMPARE(m_alerts.value(m_alerts.size() - 1), QStringLiteral("kalender, 1010 updated"));
        // The hook runs for an updated line as well as for a new one.
        QCOMPARE(host.added, 2);
        QCOMPARE(m_refreshes, 3);
    }

    void amountBelowOneIsOne_data()
    {
        QTest::addColumn<int>("amount");
        QTest::addColumn<qint64>("sent");
        // Zero and negative amounts are raised to 1, while 7 passes unchanged, so the limit works
        // only from below.
        QTest::newRow("zero") << 0 << qint64(1);
        QTest::newRow("negative") << -4 << qint64(1);
        QTest::newRow("seven") << 7 << qint64(7);
    }

    void amountBelowOneIsOne()
    {
        QFETCH(int, amount);
        QFETCH(qint64, sent);
        OrderHost host;
        host.amountValue = amount;
        host.order();
        QTRY_COMPARE(host.enabled, 1);
        QVERIFY(order(host));
        QCOMPARE(linesFor(calendar).size(), 1);
        QCOMPARE(linesFor(calendar).first().getInteger(QStringLiteral("count")), sent);
        QVERIFY(m_fixture->fatalErrors.isEmpty());
    }

    void containerValuesAreCopiedAndNamed()
    {
        OrderHost host;
        host.setLocale(QLocale(QLocale::English));
        JsonObjectV2 values;
        values.put(QStringLiteral("artikelnummer"), QStringLiteral("2020"));
        host.order(true, values);
        QTRY_COMPARE(host.enabled, 1);
        QVERIFY(order(host));
        const JsonObjectV2 line = linesFor(calendar).first();
        // The form's 2020 wins over the record's 1010. The price is not in the form, so it still
        // comes from the record.
        QCOMPARE(line.getString(QStringLiteral("artikelnummer")), QStringLiteral("2020"));
        QCOMPARE(line.getDouble(QStringLiteral("prijs")), 4.5);
        // Once from the record, once from the form's current values.
        QCOMPARE(line.getString(QStringLiteral("name")), QStringLiteral("kalender, 1010, 2020"));
    }

    void anOrderWhileOneRunsDoesNothing()
    {
        OrderHost host;
        host.order();
        QTRY_COMPARE(host.enabled, 1);
        QVERIFY(host.startOrder());
        // Called before the event loop has run again, so the first order is still under way and
        // the second is refused rather than queued.
        QVERIFY(!host.startOrder());
        QTRY_VERIFY(host.isReady() && host.enabled == 2);
        QCOMPARE(linesFor(calendar).size(), 1);
    }

    void errorAtEachStepEndsInReady_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("withoutCart");
        QTest::addColumn<bool>("lineFirst");
        // Each row names the request that fails and the state needed to get that far: a cart is
        // created only when there is none, and a line is fetched and saved only when one exists.
        QTest::newRow("cart exists") << "zv.shop.cart.persister.exists" << false << false;
        QTest::newRow("cart create") << "zv.shop.cart.persister.create" << true << false;
        QTest::newRow("line exists") << "zv.shop.cart.item.persister.exists" << false << false;
        QTest::newRow("line create") << "zv.shop.cart.item.persister.create" << false << false;
        QTest::newRow("line fetch") << "zv.shop.cart.item.persister.get.shop.cart.item.by.id" << false << true;
        QTest::newRow("line save") << "zv.shop.cart.item.persister.save" << false << true;
    }

    void errorAtEachStepEndsInReady()
    {
        QFETCH(QString, address);
        QFETCH(bool, withoutCart);
        QFETCH(bool, lineFirst);
        if (withoutCart)
            removeTorvinsCart();
        OrderHost host;
        host.setLocale(QLocale(QLocale::English));
        host.amountValue = 5;
        host.order();
        QTRY_COMPARE(host.enabled, 1);
        if (lineFirst)
            QVERIFY(order(host));
        m_alerts.clear();
        const int refreshes = m_refreshes;
        // Set after the setup and the possible first order, because those need real answers from
        // the same addresses.
        server().setFixedReply(address, R"({"status":"error","result":"Disk full"})");
        host.amountValue = 2;
        QVERIFY(order(host));
        QCOMPARE(host.currentStateName(), QStringLiteral("ready"));
        // The cart is refreshed after a failed order too.
        QCOMPARE(m_refreshes, refreshes + 1);
        // No alert for what did not happen: an update that failed is not reported as done.
        QVERIFY2(m_alerts.isEmpty(), qPrintable(m_alerts.join(u'|')));
        QTRY_COMPARE(m_fixture->fatalErrors, QStringList { QStringLiteral("Disk full") });
        // Where a first order made a line, it must still hold 5 and not the 2 of the failed order.
        // Where no line was made, the loop has nothing to check.
        for (const JsonObjectV2& line : linesFor(calendar))
            QCOMPARE(line.getInteger(QStringLiteral("count")), 5);
        // The flow takes the next order.
        server().removeHandler(address);
        QVERIFY(host.isReady());
    }

    void names_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("withoutMarkup");
        QTest::addColumn<QString>("transformed");
        // Both functions get the same text separately: one drops tags and keeps extensions, the
        // other does the reverse. A lone greater-than sign is no tag, and an extension is cut in
        // either case, but only if it is a previewable one.
        QTest::newRow("tag pair") << "Poster <b>A2</b>"
                                  << "Poster A2"
                                  << "Poster <b>A2</b>";
        QTest::newRow("greater-than sign stays") << "A > B"
                                                 << "A > B"
                                                 << "A > B";
        QTest::newRow("previewable extension") << "affiche.pdf"
                                               << "affiche.pdf"
                                               << "affiche";
        QTest::newRow("upper-case extension") << "Foto.JPG"
                                              << "Foto.JPG"
                                              << "Foto";
        QTest::newRow("other extension") << "notes.rtf"
                                         << "notes.rtf"
                                         << "notes.rtf";
    }

    void names()
    {
        QFETCH(QString, text);
        QFETCH(QString, withoutMarkup);
        QFETCH(QString, transformed);
        QCOMPARE(ZVAddItemToShopCartMixin::removeMarkup(text), withoutMarkup);
        QCOMPARE(ZVAddItemToShopCartMixin::_transformValue(text), transformed);
    }
};

// OrderHost is a widget, so the test needs the full application object that this macro makes.
QTEST_MAIN(TstAddItemToShopCart)
#include "tst_add_item_to_shop_cart.moc"
