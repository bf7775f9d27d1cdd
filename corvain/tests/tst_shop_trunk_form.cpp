// The trunk order form: label shortening and group order, and the form over torvin's spring trunk against the
// loopback server with the demo fixtures.
#include "server_round_trip.h"
#include "shop_desk.h"
#include "timer_waits.h"

#include "base/applications/zv_shop_app/zv_shop_app.h"
#include "base/slideouts/zv_shop_order_trunk_form_slideout.h"
#include "core/flux/record_store.h"
#include "widgets/input/zv_integer_input.h"
#include "widgets/lists/zv_record_grid_view.h"
#include "widgets/lists/zv_record_list.h"
#include "widgets/lists/zv_record_tile_view.h"
#include "widgets/metadata/zv_metadata_container.h"
#include "widgets/metadata/zv_metadata_container_state.h"
#include "widgets/metadata/input_types/viewers/zv_metadata_viewer_shop_trunk_order_button.h"

#include <pkg_locale/model/zv_locale_model.h>
#include <pkg_widgets/buttons/zv_icon_button.h>
#include <pkg_widgets/third_party/touch_spin/touch_spin.h>

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace {

// Ids the demo fixtures must contain. trunkFile is the record the form is opened for, and the
// belongsTo of its cart line; the other three are files shown as rows in its two groups. Without
// an amount from a cart line their rows start at 2, 1 and 50, and the expected numbers below rest
// on that.
const QString trunkFile = QStringLiteral("#31:3600");
const QString posterA1 = QStringLiteral("#31:3601");
const QString posterA2 = QStringLiteral("#31:3602");
const QString flyerA5 = QStringLiteral("#31:3603");
const QString itemCreate = QStringLiteral("zv.shop.cart.item.persister.create");

// The labels come back in group order, so one comparison checks both which groups there are and
// how they are sorted.
QStringList labelsOf(const QList<JsonObjectV2>& groups)
{
    QStringList labels;
    for (const JsonObjectV2& group : groups)
        labels << group.getString(QStringLiteral("label"));
    return labels;
}

// The row of a file in the groups: its name, label, minimum and count.
std::optional<JsonObjectV2> rowOf(const QList<JsonObjectV2>& groups, const QString& fileId)
{
    // A file that is in no group gives nullopt, which lets openForm use this as a test for "not
    // loaded yet". The row is a copy, so a caller must fetch it again to see a changed count.
    for (const JsonObjectV2& group : groups) {
        for (const JsonObjectV2& row : group.getObjects(QStringLiteral("files"))) {
            if (row.getString(QStringLiteral("recordid")) == fileId)
                return row;
        }
    }
    return std::nullopt;
}

// Reads the server's own store rather than the form, so it shows what an order really saved. Cart
// lines that belong to other files are filtered out.
QList<JsonObjectV2> trunkLines(ShopDesk& desk)
{
    return desk.server().records().records(QStringLiteral("ShopCartItem"), [](const JsonObjectV2& line) {
        return line.getString(QStringLiteral("belongsTo")) == trunkFile;
    });
}

} // namespace

// The first two tests call static helpers with plain data and need no desk. The others each build
// their own ShopDesk and log in as torvin, so cart lines and replaced server handlers are set up
// per test.
class TstShopTrunkForm : public QObject
{
    Q_OBJECT

private slots:
    // Turns off debug and info output only; warnings and errors still reach the test log.
    void initTestCase() { QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.info=false")); }

    void truncation_data();
    void truncation();
    void groupOrder_data();
    void groupOrder();

    void amountsFromALineAndFromTheFiles();
    void orderingPutsOneLineInTheCart();
    void aFailedOrderIsReported();
    void aFailedLoadIsReported();
    void theTilesTrunkButtonOpensTheForm();

private:
    // Returns null when a wait runs out, so a caller must check the result before using it. The
    // pointer is not the caller's to delete.
    ZVShopOrderTrunkFormSlideout* openForm(ShopDesk& desk, const QString& payload);
};

void TstShopTrunkForm::truncation_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    // 20 + 2 + 18 = 40 characters with the period at index 20. The period stays and the space
    // after it goes, leaving 21 characters.
    const QString forty = QString(20, u'a') + QStringLiteral(". ") + QString(18, u'b');
    QTest::newRow("40 characters, stop at 20: cut after the period") << forty << QString(20, u'a') + ".";
    // 15 + 2 + 15 = 32 characters. The row pins the boundary: a text of exactly this length keeps
    // what follows its stop.
    const QString exactly32 = QString(15, u'a') + QStringLiteral(". ") + QString(15, u'b');
    QTest::newRow("32 characters: never cut at the stop") << exactly32 << exactly32;
    // At 42 characters this text is long enough to be cut, so only the early position of its stop
    // keeps it whole.
    const QString earlyStop = QString(10, u'a') + QStringLiteral(". ") + QString(30, u'b');
    QTest::newRow("the stop at index 10: not cut") << earlyStop << earlyStop;
    QTest::newRow("64 characters without a stop stay") << QString(64, u'x') << QString(64, u'x');
    // The dots come on top of the 64 characters, so the shown text is 67 long, longer than the 65
    // it came from.
    QTest::newRow("65 characters: 64 and dots") << QString(65, u'x') << QString(64, u'x') + "...";
    QTest::newRow("70 characters: 64 and dots") << QString(70, u'x') << QString(64, u'x') + "...";
    // 73 characters with the period at index 70. Cutting at the stop still leaves 71, so the
    // length limit has to apply to the result of that first cut as well.
    const QString longFirst = QString(70, u'a') + QStringLiteral(". b");
    QTest::newRow("cut at the stop, then still too long") << longFirst << QString(64, u'a') + "...";
    QTest::newRow("empty") << QString() << QString();
}

void TstShopTrunkForm::truncation()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QCOMPARE(ZVShopOrderTrunkFormSlideout::_truncateOmschrijving(text), shown);
}

void TstShopTrunkForm::groupOrder_data()
{
    QTest::addColumn<QStringList>("sortKeys");
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<QStringList>("sorted");
    // Sort key and label are compared as one text: "01B" comes before "02A" although A precedes B.
    QTest::newRow("keys before labels: 01B before 02A") << QStringList { "02", "01" } << QStringList { "A", "B" }
                                                       << QStringList { "B", "A" };
    // Without a key the comparison is "A" against "01B", and the digit 0 has a lower code than the
    // letter A.
    QTest::newRow("no sort key: the label alone, A after 01B") << QStringList { "", "01" } << QStringList { "A", "B" }
                                                               << QStringList { "B", "A" };
    // C is 0x43 and b is 0x62, so C comes first. A locale-aware comparison would put b first and
    // fail this row.
    QTest::newRow("code-unit order: capitals first") << QStringList { "", "" } << QStringList { "b", "C" }
                                                     << QStringList { "C", "b" };
}

void TstShopTrunkForm::groupOrder()
{
    QFETCH(QStringList, sortKeys);
    QFETCH(QStringList, labels);
    QFETCH(QStringList, sorted);
    QList<JsonObjectV2> groups;
    for (qsizetype i = 0; i < labels.size(); ++i) {
        JsonObjectV2 group;
        // An empty column leaves the property out altogether, so these rows test a group that has
        // no sort key rather than one with an empty key.
        if (!sortKeys.at(i).isEmpty())
            group.put(QStringLiteral("sortKey"), sortKeys.at(i));
        group.put(QStringLiteral("label"), labels.at(i));
        groups << group;
    }
    // Sorts the list in place, so the same variable is compared afterwards.
    ZVShopOrderTrunkFormSlideout::_sortShopItems(groups);
    QCOMPARE(labelsOf(groups), sorted);
}

ZVShopOrderTrunkFormSlideout* TstShopTrunkForm::openForm(ShopDesk& desk, const QString& payload)
{
    auto* shop = desk.open<ZVShopApp>(QStringLiteral("zv-shop-app"));
    // The start event names the shop as the parent, so the shop must have its scaffold before the
    // event is fired.
    if (!shop || !QTest::qWaitFor([shop] { return shop->scaffold() != nullptr; }, 10000))
        return nullptr;
    ServiceRegistry::get<LocalEventBus>().ApplicationEventHandling.FireApplicationStart(shop->id(),
        ZVApplicationInfo { .parentId = shop->id(),
            .componentId = QStringLiteral("trunk-form"),
            .componentTag = QStringLiteral("zv-shop-order-trunk-form-slideout"),
            .payload = payload });
    ZVShopOrderTrunkFormSlideout* form = nullptr;
    // The assignment inside the condition is intended: the wait ends once the panel exists and
    // leaves it in form.
    if (!QTest::qWaitFor([&] { return (form = desk.panel<ZVShopOrderTrunkFormSlideout>()); }, 5000))
        return nullptr;
    // Both groups with their files, sorted.
    if (!QTest::qWaitFor([form] {
            // Two groups alone do not prove that their files have arrived. One file from each
            // group is awaited too: posterA2 for the posters and flyerA5 for the flyers.
            return form->folderGroups().size() == 2 && rowOf(form->folderGroups(), flyerA5)
                && rowOf(form->folderGroups(), posterA2);
        }, 5000))
        return nullptr;
    // Lets requests and throttled work still under way finish, so that they do not interfere with
    // the clicks and edits of the test.
    if (!serverRoundTrip() || !throttlesEnded())
        return nullptr;
    return form;
}

void TstShopTrunkForm::amountsFromALineAndFromTheFiles()
{
    // One session at a time: the second starts after the first has gone.
    {
    ShopDesk desk;
    QVERIFY(desk.logIn(QStringLiteral("torvin")));
    ServiceRegistry::get<ZVLocaleModel>().setLocale(QStringLiteral("en_US"));
    // This cart line exists only as the payload and is not stored on the server. It gives an
    // amount for posterA1 alone, so the other two rows must fall back to their own starting
    // amounts.
    JsonObjectV2 line;
    line.put(QStringLiteral("@class"), QStringLiteral("ShopCartItem"));
    line.put(QStringLiteral("@rid"), QStringLiteral("#36:3600"));
    line.put(QStringLiteral("belongsTo"), trunkFile);
    line.put(QStringLiteral("trunk"), true);
    JsonObjectV2 amounts;
    amounts.put(posterA1, 7);
    line.put(QStringLiteral("amounts"), JsonValue(amounts));
    auto* form = openForm(desk, line.toString());
    QVERIFY(form);
    // The form's record is the file the line belongs to, not the line #36:3600 itself.
    QCOMPARE(form->record().recordId(), trunkFile);
    // Groups by sort key; the inactive folder and the inactive file are left out.
    QCOMPARE(labelsOf(form->folderGroups()), (QStringList { "Posters", "Flyers" }));
    QCOMPARE(form->folderGroups().at(0).getObjects(QStringLiteral("files")).size(), 2);
    QCOMPARE(form->folderGroups().at(1).getObjects(QStringLiteral("files")).size(), 1);
    const JsonObjectV2 a1 = *rowOf(form->folderGroups(), posterA1);
    QCOMPARE(a1.getString(QStringLiteral("name")), QStringLiteral("poster-a1"));
    QCOMPARE(a1.getString(QStringLiteral("label")), QStringLiteral("Poster A1 voorjaar met de nieuwe collectie."));
    QCOMPARE(a1.getInteger(QStringLiteral("minimum")), qint64(2));
    // The line's 7 replaces the starting amount, while the row's minimum stays 2.
    QCOMPARE(a1.getInteger(QStringLiteral("count")), qint64(7));
    QCOMPARE(rowOf(form->folderGroups(), posterA2)->getString(QStringLiteral("name")), QStringLiteral("poster-a2"));
    QCOMPARE(rowOf(form->folderGroups(), posterA2)->getInteger(QStringLiteral("count")), qint64(1));
    QCOMPARE(rowOf(form->folderGroups(), flyerA5)->getInteger(QStringLiteral("count")), qint64(50));

    // One group open at a time; its inputs start at the rows' amounts.
    QVERIFY(!form->inputOf(posterA1));
    form->_ON_HeaderClick(0);
    // The inputs may appear some time after the header click, hence the retry.
    QTRY_VERIFY(form->inputOf(posterA1));
    QCOMPARE(form->inputOf(posterA1)->text(), QStringLiteral("7"));
    form->_ON_HeaderClick(1);
    QVERIFY(form->isExpanded(1));
    QVERIFY(!form->isExpanded(0));
    QTRY_VERIFY(form->inputOf(flyerA5));
    QVERIFY(!form->inputOf(posterA1));
    // A click on the header of the open group closes it and opens no other.
    form->_ON_HeaderClick(1);
    QVERIFY(!form->isExpanded(1));

    }
    // A record-id payload starts every row at its minimum.
    ShopDesk second;
    QVERIFY(second.logIn(QStringLiteral("torvin")));
    // With a bare id as payload the file's record is brought into the session before the form
    // opens.
    QVERIFY(second.session.record(trunkFile));
    auto* fresh = openForm(second, trunkFile);
    QVERIFY(fresh);
    QCOMPARE(rowOf(fresh->folderGroups(), posterA1)->getInteger(QStringLiteral("count")), qint64(2));
}

void TstShopTrunkForm::orderingPutsOneLineInTheCart()
{
    ShopDesk desk;
    QVERIFY(desk.logIn(QStringLiteral("torvin")));
    ServiceRegistry::get<ZVLocaleModel>().setLocale(QStringLiteral("en_US"));
    QVERIFY(desk.session.record(trunkFile));
    auto* form = openForm(desk, trunkFile);
    QVERIFY(form);
    // The posters' group is open and edited; the flyers' stays closed.
    form->_ON_HeaderClick(0);
    QTRY_VERIFY(form->inputOf(posterA2));
    // The steppers change the amount.
    form->inputOf(posterA2)->stepper()->setValue(4);
    // Checked without a retry: the row must have the new count as soon as the stepper's value is
    // set.
    QCOMPARE(rowOf(form->folderGroups(), posterA2)->getInteger(QStringLiteral("count")), qint64(4));
    form->_ON_OrderClick();
    // The form closes itself after a successful order, so its absence is the signal to look at the
    // store.
    QTRY_VERIFY_WITH_TIMEOUT(!desk.panel<ZVShopOrderTrunkFormSlideout>(), 5000);
    QList<JsonObjectV2> lines = trunkLines(desk);
    QCOMPARE(lines.size(), 1);
    const JsonObjectV2 line = lines.first();
    // The line counts as one trunk; the number per file is kept under amounts, keyed by file id.
    QCOMPARE(line.getInteger(QStringLiteral("count")), qint64(1));
    QVERIFY(line.getBoolean(QStringLiteral("trunk")));
    const JsonObjectV2 amounts = line.getJsonObject(QStringLiteral("amounts"));
    QCOMPARE(amounts.getInteger(posterA1), qint64(2));
    QCOMPARE(amounts.getInteger(posterA2), qint64(4));
    // The closed group's item is ordered with its amount too.
    QCOMPARE(amounts.getInteger(flyerA5), qint64(50));
    // Three keys and no more: the inactive file and the inactive folder's contents must not be
    // ordered.
    QCOMPARE(amounts.keys().size(), 3);

    // Ordering again from that line updates it instead of adding a second.
    auto* again = openForm(desk, JsonObjectV2(JsonValue(line.toMap())).toString());
    QVERIFY(again);
    // 4 is the amount saved by the first order; a form that ignored the line would show 1.
    QCOMPARE(rowOf(again->folderGroups(), posterA2)->getInteger(QStringLiteral("count")), qint64(4));
    again->_ON_HeaderClick(1);
    QTRY_VERIFY(again->inputOf(flyerA5));
    again->inputOf(flyerA5)->stepper()->setValue(60);
    again->_ON_OrderClick();
    QTRY_VERIFY_WITH_TIMEOUT(!desk.panel<ZVShopOrderTrunkFormSlideout>(), 5000);
    // Retried because the form can be gone before the new amount is seen in the store. The line
    // count is compared only after 60 has arrived.
    QTRY_COMPARE(trunkLines(desk).first().getJsonObject(QStringLiteral("amounts")).getInteger(flyerA5), qint64(60));
    QCOMPARE(trunkLines(desk).size(), 1);
    QVERIFY(desk.errors.isEmpty());
}

void TstShopTrunkForm::aFailedOrderIsReported()
{
    ShopDesk desk;
    QVERIFY(desk.logIn(QStringLiteral("torvin")));
    // The error text is compared in English, so the locale is fixed before the form opens.
    ServiceRegistry::get<ZVLocaleModel>().setLocale(QStringLiteral("en_US"));
    QVERIFY(desk.session.record(trunkFile));
    auto* form = openForm(desk, trunkFile);
    QVERIFY(form);
    // Replaced only after the form has loaded, and only for creating a cart line, so the failure
    // can come from nothing but the order.
    desk.server().setAsyncHandler(itemCreate, [](const TestRequest&, const TestServer::Replier& reply) {
        reply(QByteArrayLiteral("{\"status\":\"error\",\"result\":\"The store is read-only\"}"));
    });
    // The spy must exist before the click, or a signal sent early would be missed.
    QSignalSpy failed(form, &ZVShopOrderTrunkFormSlideout::orderFailed);
    form->_ON_OrderClick();
    QVERIFY(failed.wait(5000));
    // Compares the whole list, so the failure must be reported exactly once and with no other
    // error beside it.
    QCOMPARE(desk.errors, QStringList { "The trunk could not be ordered" });
    // A failed order leaves the form open and the cart without a line.
    QVERIFY(desk.panel<ZVShopOrderTrunkFormSlideout>());
    QVERIFY(trunkLines(desk).isEmpty());
    // The form must become ready again after the failure; this may happen later than the signal,
    // hence the retry.
    QTRY_VERIFY(form->isReady());
}

void TstShopTrunkForm::aFailedLoadIsReported()
{
    ShopDesk desk;
    QVERIFY(desk.logIn(QStringLiteral("torvin")));
    ServiceRegistry::get<ZVLocaleModel>().setLocale(QStringLiteral("en_US"));
    QVERIFY(desk.session.record(trunkFile));
    // Set before the form opens, because the folders are requested while it loads. openForm is no
    // use here: it waits for two filled groups and would return null.
    desk.server().setAsyncHandler(QStringLiteral("zv.folder.persister.get.folder.by.id"),
        [](const TestRequest&, const TestServer::Replier& reply) {
            reply(QByteArrayLiteral("{\"status\":\"error\",\"result\":\"The store is read-only\"}"));
        });
    auto* shop = desk.open<ZVShopApp>(QStringLiteral("zv-shop-app"));
    QVERIFY(shop);
    QTRY_VERIFY_WITH_TIMEOUT(shop->scaffold(), 10000);
    ServiceRegistry::get<LocalEventBus>().ApplicationEventHandling.FireApplicationStart(shop->id(),
        ZVApplicationInfo { .parentId = shop->id(),
            .componentId = QStringLiteral("trunk-form"),
            .componentTag = QStringLiteral("zv-shop-order-trunk-form-slideout"),
            .payload = trunkFile });
    QTRY_VERIFY_WITH_TIMEOUT(desk.errors.contains(QStringLiteral("The trunk could not be loaded completely")), 5000);
    // The panel is still there after the failed load, with no groups in it.
    QVERIFY(desk.panel<ZVShopOrderTrunkFormSlideout>()->folderGroups().isEmpty());
}

void TstShopTrunkForm::theTilesTrunkButtonOpensTheForm()
{
    ShopDesk desk;
    QVERIFY(desk.logIn(QStringLiteral("torvin")));
    auto* shop = desk.open<ZVShopApp>(QStringLiteral("zv-shop-app"));
    QVERIFY(shop);
    QTRY_VERIFY_WITH_TIMEOUT(shop->scaffold() && shop->recordList() && shop->isCookieSettingsDone(), 10000);
    shop->_ON_NavigateTo(QStringLiteral("#30:3604"));
    // The list must have narrowed to the one record before the button is looked up, so that the
    // button found belongs to that tile.
    QTRY_COMPARE(shop->recordList()->filteredCount(), 1);
    // The button a user sees is the one that takes the click: the tile and its fields are built once.
    QPointer<ZVMetadataViewerShopTrunkOrderButton> button;
    // Finding the widget is not enough: its inner button must exist and be visible before a mouse
    // click is sent to it.
    QTRY_VERIFY_WITH_TIMEOUT(
        (button = shop->recordList()->findChild<ZVMetadataViewerShopTrunkOrderButton*>()) && button->orderButton()
            && button->orderButton()->isVisible(),
        10000);
    QTest::mouseClick(button->orderButton(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(desk.panel<ZVShopOrderTrunkFormSlideout>(), 5000);
    // The QPointer turns null if the widget is destroyed, so this proves that the clicked button
    // outlived the opening of the form.
    QVERIFY(button);
    ZVMetadataContainer* container = nullptr;
    // Climbs the parents to the nearest metadata container, whose build count shows whether the
    // tile's fields were made again.
    for (QWidget* up = button->parentWidget(); up && !container; up = up->parentWidget())
        container = qobject_cast<ZVMetadataContainer*>(up);
    QVERIFY(container);
    QCOMPARE(container->state()->buildCount(), 1);
    ZVShopOrderTrunkFormSlideout* form = desk.panel<ZVShopOrderTrunkFormSlideout>();
    QCOMPARE(form->record().recordId(), trunkFile);
    // The panel appears before its folders have loaded, so the group count is retried.
    QTRY_COMPARE(form->folderGroups().size(), 2);
}

// Supplies main with a QApplication and runs the private slots as tests. The moc include below is
// needed because the Q_OBJECT class is declared in a source file.
QTEST_MAIN(TstShopTrunkForm)
#include "tst_shop_trunk_form.moc"
