/*
 * Drives the cart item list widget against a test server, with the record cache and the entity
 * stores between them. A test first writes the cart's lines on the server with fillCart, then
 * builds the list from the record that cart() fetches, and waits until the lines show. Later
 * changes are made directly in the server's records, so they reach the list by way of the server's
 * pushes and the stores. The fixture and the stores are made anew before each test and each data
 * row.
 */
#include "demo_login.h"
#include "server_round_trip.h"
#include "store_fixture.h"

#include "core/flux/metadata_definitions_store.h"
#include "core/flux/record_store.h"
#include "core/flux/shop_cart_items_store.h"
#include "widgets/lists/zv_shop_cart_item_list.h"
#include "widgets/metadata/zv_metadata_container.h"
#include "widgets/metadata/zv_metadata_order_line.h"

#include "pkg_widgets/animations/zv_empty_list_animation.h"
#include "pkg_widgets/buttons/zv_icon_button.h"
#include "pkg_widgets/display/zv_label.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

namespace {

// torvin's open cart.
const QString cartId = QStringLiteral("#35:0");
const QString torvinCustomer = QStringLiteral("#21:1");

} // namespace

class TstShopCartItemList : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.info=false")); }
    void init();
    void cleanup();

    void emptyCart_data();
    void emptyCart();
    void twelveLinesScrollInThePopupBox();
    void aRemovalPushTakesTheLineAway();
    void aRebuildKeepsTheScrollAndTheKeys_data();
    void aRebuildKeepsTheScrollAndTheKeys();

private:
    void fillCart(int count);
    DatabaseObject cart();

    std::unique_ptr<StoreFixture> m_fixture;
    // Borrowed: the registry takes the unique_ptr, and init assigns this pointer again for the
    // next test.
    RecordStore* m_records = nullptr;
};

void TstShopCartItemList::init()
{
    // The fixture comes first because the login works on it, and the record store comes before the
    // two stores that are built on its pointer.
    m_fixture = std::make_unique<StoreFixture>(false);
    connectAsDemoUser(*m_fixture, QStringLiteral("torvin"), QStringLiteral("#25:1"), torvinCustomer);
    m_records = ServiceRegistry::registerSingleton<RecordStore>(std::make_unique<RecordStore>());
    m_records->doConnect();
    ServiceRegistry::registerSingleton<ShopCartItemsStore>(std::make_unique<ShopCartItemsStore>(m_records));
    auto* definitions = ServiceRegistry::registerSingleton<MetadataDefinitionsStore>(
        std::make_unique<MetadataDefinitionsStore>(m_records));
    // The definitions are waited for here, so a list is never built ahead of them. If this check
    // fails in init, QtTest does not run the test function.
    QVERIFY(::settle(definitions->actions.fetch.call()));
}

void TstShopCartItemList::cleanup()
{
    // QtTest calls this after the test function has returned, so the widgets on its stack are gone
    // before the fixture is.
    m_fixture.reset();
}

// Empties the cart on the server and puts count lines into it.
void TstShopCartItemList::fillCart(int count)
{
    RecordDatabase& db = m_fixture->server.records();
    // Only lines whose shopCart is cartId go; items of other carts stay on the server.
    for (const JsonObjectV2& line : db.records(QStringLiteral("ShopCartItem"),
             [](const JsonObjectV2& record) { return record.getString(QStringLiteral("shopCart")) == cartId; }))
        db.remove(line.getString(QStringLiteral("@rid")));
    // The number gives both name and amount: a count of 3 makes "Regel 1" to "Regel 3" with
    // amounts 1 to 3. A count of 0 leaves the cart empty.
    for (int i = 1; i <= count; ++i) {
        JsonObjectV2 line;
        line.put(QStringLiteral("customer"), torvinCustomer);
        line.put(QStringLiteral("shopCart"), cartId);
        line.put(QStringLiteral("name"), QStringLiteral("Regel %1").arg(i));
        line.put(QStringLiteral("count"), i);
        line.put(QStringLiteral("active"), 1);
        db.create(QStringLiteral("ShopCartItem"), line);
    }
}

// Waits for the fetch, then reads the record from the cache. A failed fetch and a cache miss both
// give an empty DatabaseObject instead of failing the test here.
DatabaseObject TstShopCartItemList::cart()
{
    if (!::settle(m_records->actions.fetch.call(cartId)))
        return DatabaseObject();
    return m_records->fetch(cartId).value_or(DatabaseObject());
}

void TstShopCartItemList::emptyCart_data()
{
    QTest::addColumn<bool>("animation");
    QTest::newRow("shop cart application: the animation") << true;
    QTest::newRow("popup: nothing") << false;
}

void TstShopCartItemList::emptyCart()
{
    QFETCH(bool, animation);
    fillCart(0);
    ZVShopCartItemList list({ .shopCart = cart(), .showEmptyAnimation = animation });
    // The checks for emptiness would also hold before any answer had come, so a round trip to the
    // server goes first.
    QVERIFY(serverRoundTrip());
    QVERIFY(list.items().isEmpty());
    QVERIFY(!list.scrollArea());
    auto* shown = list.findChild<ZVEmptyListAnimation*>();
    // Null is the right result in the popup row, so the label is read only in the other one, where
    // this comparison has already ruled out null.
    QCOMPARE(shown != nullptr, animation);
    if (animation)
        QCOMPARE(shown->label()->shownText(), QStringLiteral("Shop cart is empty"));
    QCOMPARE(ZVShopCartItemList::emptyText(nullptr, 1), QStringLiteral("1 webshop order item"));
    QCOMPARE(ZVShopCartItemList::emptyText(nullptr, 3), QStringLiteral("3 webshop order items"));
}

void TstShopCartItemList::twelveLinesScrollInThePopupBox()
{
    fillCart(12);
    QStringList clicked;
    QStringList removed;
    QWidget box;
    // At 62 pixels a line, twelve lines take 744, which is 124 or two lines more than the box's
    // height. The scroll bar check below asks for that overhang less one pixel.
    box.resize(360, 620);
    auto* list = new ZVShopCartItemList({ .shopCart = cart(),
                                            .showRemoveButton = true,
                                            .showEmptyAnimation = false,
                                            .onOrderLineClick = [&clicked](const QString& id) { clicked << id; },
                                            .onOrderLineRemove = [&removed](const QString& id) { removed << id; } },
        &box);
    list->setGeometry(box.rect());
    box.show();
    QTRY_COMPARE(list->lines().size(), 12);
    const QList<ZVMetadataOrderLine*> lines = list->findChildren<ZVMetadataOrderLine*>();
    QCOMPARE(lines.size(), 12);
    QCOMPARE(lines.first()->nameLabel()->shownText(), QStringLiteral("Regel 1"));
    QCOMPARE(lines.first()->height(), 62);
    auto* scroll = list->findChild<QScrollArea*>();
    QTRY_VERIFY(scroll->verticalScrollBar()->maximum() >= 2 * 62 - 1);
    QTest::mouseClick(lines.first(), Qt::LeftButton);
    // The click on a line is waited for, while the remove button must have reported by the time
    // mouseClick returns.
    QTRY_COMPARE(clicked, QStringList { lines.first()->recordId() });
    QVERIFY(lines.first()->removeButton());
    QTest::mouseClick(lines.first()->removeButton(), Qt::LeftButton);
    QCOMPARE(removed, QStringList { lines.first()->recordId() });
}

void TstShopCartItemList::aRemovalPushTakesTheLineAway()
{
    fillCart(3);
    ZVShopCartItemList list({ .shopCart = cart(), .showRemoveButton = false });
    QTRY_COMPARE(list.lines().size(), 3);
    QVERIFY(!list.findChild<ZVMetadataOrderLine*>()->removeButton());
    // The id is kept before the removal, because the list drops the item that holds it.
    const QString gone = list.items().at(1).recordId();
    // Another session removes the line: the server's push reaches the store, the list follows.
    m_fixture->server.records().remove(gone);
    QTRY_COMPARE(list.lines().size(), 2);
    // The size alone would also be right if the wrong line had gone.
    for (const DatabaseObject& item : list.items())
        QVERIFY(item.recordId() != gone);
}

void TstShopCartItemList::aRebuildKeepsTheScrollAndTheKeys_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("a line's amount changed") << "amount";
    QTest::newRow("a line added") << "added";
    QTest::newRow("a line removed, below the one with the keys") << "removed";
}

// A long cart scrolled down, the keys on the trash of a line far down; a change from the server makes the lines
// anew, and the list stays where the user was, the keys on the same line.
void TstShopCartItemList::aRebuildKeepsTheScrollAndTheKeys()
{
    QFETCH(QString, change);
    fillCart(20);
    QWidget box;
    box.resize(360, 310);
    auto* list = new ZVShopCartItemList({ .shopCart = cart(), .showRemoveButton = true }, &box);
    list->setGeometry(box.rect());
    box.show();
    // QApplication::focusWidget() needs an active window, so the test waits for one before it sets
    // the focus.
    QVERIFY(QTest::qWaitForWindowActive(&box));
    QTRY_COMPARE(list->lines().size(), 20);
    QScrollBar* bar = list->findChild<QScrollArea*>()->verticalScrollBar();
    QTRY_VERIFY(bar->maximum() >= 12 * 62);
    bar->setValue(10 * 62);
    const DatabaseObject keysItem = list->items().at(12);
    auto* remove = list->lines().at(12)->findChild<ZVMetadataOrderLine*>()->removeButton();
    remove->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), remove);

    RecordDatabase& db = m_fixture->server.records();
    // Kept for comparing only: the rebuild may delete the widget, so it must not be dereferenced
    // afterwards.
    const ZVMetadataContainer* before = list->lines().first();
    if (change == u"amount") {
        JsonObjectV2 amount;
        amount.put(QStringLiteral("count"), 99);
        db.update(list->items().at(11).recordId(), amount);
    } else if (change == u"added") {
        JsonObjectV2 line;
        line.put(QStringLiteral("customer"), torvinCustomer);
        line.put(QStringLiteral("shopCart"), cartId);
        line.put(QStringLiteral("name"), QStringLiteral("Regel 21"));
        line.put(QStringLiteral("count"), 21);
        line.put(QStringLiteral("active"), 1);
        db.create(QStringLiteral("ShopCartItem"), line);
    } else {
        db.remove(list->items().at(18).recordId());
    }
    // No branch changes the first line, so its absence shows that all lines were made anew.
    // Without this wait the checks below could pass on the old ones.
    QTRY_VERIFY(!list->lines().contains(before));
    QVERIFY(serverRoundTrip());
    QCOMPARE(list->findChild<QScrollArea*>()->verticalScrollBar()->value(), 10 * 62);
    QWidget* focused = QApplication::focusWidget();
    // The button is found by its object name, since the earlier pointer belongs to a line that has
    // been replaced.
    QVERIFY(focused && focused->objectName() == u"remove");
    QVERIFY(list->isAncestorOf(focused));
    const auto* line = qobject_cast<ZVMetadataOrderLine*>(focused->parentWidget());
    QVERIFY(line);
    QCOMPARE(line->recordId(), keysItem.recordId());
}

// Widgets need the QApplication that this macro creates. The moc include is required because the
// Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TstShopCartItemList)
#include "tst_shop_cart_item_list.moc"
