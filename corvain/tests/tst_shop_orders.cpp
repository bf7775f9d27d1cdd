/*
 * Tests the shop orders app from its list to its side panels, against a test server with fixture
 * orders. Most tests make an OrdersDesk, log in, open the app and act through its check boxes and
 * handlers. They then compare the listed orders, the requests sent and the server's records. Two
 * rules run through them: the shown order name lives on client copies and is not saved, and an
 * order is locked for editing but not for viewing. Further tests cover order names, stored
 * filters, label language, button placement, access rights and log texts that must not load images
 * or open links.
 */
#include "shop_orders_desk.h"
#include "store_fixture.h"

#include "application/zv_application_scaffold.h"
#include "application/zv_tabbed_application_container.h"
#include "base/applications/zv_shop_orders_app/zv_shop_order_records.h"
#include "base/applications/zv_shop_orders_app/zv_shop_orders_app.h"
#include "base/slideouts/zv_file_content_viewer_text_slideouts.h"
#include "base/slideouts/zv_shop_order_record_editor_slideout.h"
#include "base/slideouts/zv_shop_order_record_viewer_slideout.h"
#include "base/slideouts/zv_record_panel_support.h"
#include "core/factories/zv_widget_factory.h"
#include "core/flux/customers_store.h"
#include "core/flux/record_store.h"
#include "core/flux/shop_carts_store.h"
#include "core/io/local_event_bus.h"
#include "widgets/buttons/zv_labelled_buttons.h"
#include "widgets/fabs/zv_edit_fab.h"
#include "widgets/lists/zv_record_list.h"
#include "widgets/metadata/input_types/editors/zv_metadata_editor_check_box.h"
#include "widgets/metadata/zv_metadata_container.h"
#include "widgets/metadata/zv_metadata_container_state.h"
#include "widgets/pickers/zv_customer_picker.h"
#include "widgets/slideout/zv_slideout_scaffold.h"

#include "pkg_core_vantle/utils/service_registry.h"
#include "pkg_melvane_api/api/melvane.h"
#include "pkg_melvane_api/api/shop_cart_persister.h"
#include "pkg_melvane_api/models/zv_api_user_model.h"
#include "pkg_vantle_flux/microtasks.h"

#include <pkg_locale/model/zv_locale_model.h>
#include <pkg_state_management/zv_provider.h>
#include <pkg_widgets/display/zv_label.h>
#include <pkg_widgets/display/zv_text.h>
#include <pkg_widgets/input/zv_check_box.h>
#include <pkg_widgets/scaffold/zv_scaffold_model.h>
#include <pkg_widgets/vantle/zv_expansion_panel_list.h>

#include <QAbstractTextDocumentLayout>
#include <QDesktopServices>
#include <QImage>
#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {

// The address saves are sent to; tests count the requests made to it and read their bodies.
const QString saveAddress = QStringLiteral("zv.shop.cart.persister.save");

// The listed orders of this file's fixtures by id, each with its shown name, sorted.
QStringList listed(ZVShopOrdersApp* app)
{
    QStringList rows;
    // The page's records are matched with the ids that pass the filters, as a hidden order may
    // still be among the records.
    const QStringList ids = app->recordList()->getFilteredIds();
    for (const DatabaseObject& order : app->recordList()->pageRecords()) {
        // Keeps to ids such as #35:3701, so other orders on the server do not disturb the
        // comparison.
        if (ids.contains(order.recordId()) && order.recordId().startsWith(QLatin1String("#35:37")))
            rows << order.recordId() + QLatin1Char('=') + order.getString(QStringLiteral("name"));
    }
    // Sorted by id, which makes the expected lists independent of the order in the app's list.
    rows.sort();
    return rows;
}

// Makes one order the whole selection. The list's own state and the app's handler are both served,
// since the edit button depends on what the app was told.
void select(ZVShopOrdersApp* app, const QString& id)
{
    app->recordList()->doSelectNone();
    app->recordList()->_ON_SelectChanged(id, true);
    app->_ON_SelectionChanged({ id });
}

// Clicks the button inside the check box, so the change takes the same way as a user's. A failed
// check here leaves only this helper: the calling test is marked as failed but runs on.
void tap(ZVMetadataEditorCheckBox* box)
{
    QVERIFY(box && box->checkBox());
    box->checkBox()->button()->click();
}

// The status of a failed call.
QString statusOf(QFuture<void> call)
{
    // Waits at most five seconds, so a call that is not answered gives "timeout" and does not hang
    // the test.
    if (!QTest::qWaitFor([&call] { return call.isFinished(); }, 5000))
        return QStringLiteral("timeout");
    try {
        // Rethrows the exception a failed future holds; that is how the refusal gets to the catch
        // below.
        call.waitForFinished();
        return QStringLiteral("ok");
    } catch (...) {
        // A refusal by the server carries an answer with a status such as "denied". An exception
        // without one gives "thrown", so a fault of another kind is not taken for a refusal.
        const std::optional<JsonObjectV2> answer = RecordPanels::answerOf(std::current_exception());
        return answer ? answer->getString(QStringLiteral("status")) : QStringLiteral("thrown");
    }
}

// Lets statusOf() take calls of different result types. On success the value is dropped; on
// failure the step is skipped and the exception passes on into the returned future.
template <typename R> QFuture<void> asVoid(QFuture<R> call)
{
    return call.then(QtFuture::Launch::Sync, [](const R&) { });
}

// Takes the links that would be handed to the desktop.
class UrlCatcher : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> urls;

public slots:
    // Has to be a slot: QDesktopServices calls it by its name, given as the text "open".
    void open(const QUrl& url) { urls << url; }
};

} // namespace

// Holds no fields: what a test needs it makes as local objects, which go when it ends. A function
// ending in _data gives the rows for the test of the same name without that ending.
class TestShopOrders : public QObject
{
    Q_OBJECT

private slots:
    void orderNames_data();
    void orderNames();
    void listNamesOrdersOnCopiesAndFiltersOnStates();
    void theEditButtonFollowsTheShownSelection();
    void theFilterLabelsFollowTheLanguage();
    void theEditButtonCoversNoControl_data();
    void theEditButtonCoversNoControl();
    void storedFilterSetting_data();
    void storedFilterSetting();
    void aFilterSetWhileTheSettingsLoadIsKept();
    void editSavesTheOrderWithoutClientKeys_data();
    void editSavesTheOrderWithoutClientKeys();
    void saveIsRefusedWhileItRuns();
    void lockOfAnOrderThatLeftTheStoreIsReleased();
    void ordersOfOthersOnlyForTheOffice();
    void viewerShowsLogsOneAtATime();
    void viewerLoadsNothingAndOpensNoLink();
};

void TestShopOrders::orderNames_data()
{
    QTest::addColumn<QString>("customer");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("name");
    // customer: the cached customer's "orderPrefix" ("-" for none, "" for no cached customer); number as JSON.
    QTest::newRow("padded") << "AB" << "42" << "AB000042";
    // Six digits are the least, not the most: 42 is filled up to 000042, while the seven digits of
    // 1234567 are not cut.
    QTest::newRow("longer numbers stay whole") << "AB" << "1234567" << "AB1234567";
    // With a known customer a missing number gives this text without the prefix; the next row asks
    // the same for a JSON null.
    QTest::newRow("no order number") << "AB" << "" << "n.v.t.";
    QTest::newRow("null order number") << "AB" << "null" << "n.v.t.";
    // The question marks take the place of the prefix; the number is still filled up to six
    // digits.
    QTest::newRow("customer without prefix") << "-" << "42" << "???000042";
    // Without the customer there is no prefix to give, and the bare number is shown, not filled
    // up.
    QTest::newRow("customer not cached") << "" << "42" << "42";
    QTest::newRow("customer not cached, no number") << "" << "" << "--";
}

void TestShopOrders::orderNames()
{
    QFETCH(QString, customer);
    QFETCH(QString, number);
    QFETCH(QString, name);
    StoreFixture fixture(false);
    RecordStore records;
    CustomersStore customers(&records);
    if (!customer.isEmpty()) {
        // For "-" the key is left out of the record altogether, which is not the same as an empty
        // prefix.
        const QString prefix = customer == QLatin1String("-") ? QString() : QStringLiteral(",\"orderPrefix\":\"%1\"").arg(customer);
        records.actions.storeSilent.call(DatabaseObject::fromJsonString(
            QStringLiteral("{\"@rid\":\"#21:3790\",\"@class\":\"Customer\",\"name\":\"Orvik\"%1}").arg(prefix)));
        // Runs the waiting store actions now; without it the customer might not be found yet and
        // the name would come out as for an uncached one.
        Microtasks::drain();
        QVERIFY(customers.fetch(QStringLiteral("#21:3790")));
    }
    // The number goes in unquoted, so "42" becomes a JSON number and "null" a JSON null; an empty
    // text leaves the key out.
    const QString numberKey = number.isEmpty() ? QString() : QStringLiteral(",\"orderNumber\":%1").arg(number);
    const DatabaseObject order = DatabaseObject::fromJsonString(
        QStringLiteral("{\"@rid\":\"#35:3790\",\"@class\":\"ShopCart\",\"customer\":\"#21:3790\"%1}").arg(numberKey));
    QCOMPARE(ShopOrderRecords::orderName(order, &customers), name);
    // The prepared copy carries the name; the order itself stays as it was.
    const DatabaseObject copy = ShopOrderRecords::prepared(order, &customers);
    QCOMPARE(copy.getString(QStringLiteral("name")), name);
    // Neither the name nor the mark of a prepared copy may appear on the original, which would
    // otherwise take them along into a save.
    QVERIFY(!order.containsKey(QStringLiteral("name")) && !order.containsKey(ShopOrderRecords::preparedKey));
}

void TestShopOrders::listNamesOrdersOnCopiesAndFiltersOnStates()
{
    OrdersDesk desk;
    // Comes before open(): the name of the app's settings holds the customer the user works for.
    QVERIFY(desk.logInAsDemoAtTorvin());
    ZVShopOrdersApp* app = desk.open();
    QVERIFY(app);
    QCOMPARE(app->settingsName(), QStringLiteral("zv-shop-orders-app-Torvin"));
    // First start: finalized and processed.
    QTRY_COMPARE(listed(app), QStringList { "#35:3701=TV1234567" });

    // Unticking "Finalized" unticks "Processed" too: the open carts.
    tap(app->finalizedBox());
    // The box is asked for anew on each try and may be null for a moment, as the filters can be
    // rebuilt after a change.
    QTRY_VERIFY(app->processedBox() && !app->processedBox()->isChecked());
    QCOMPARE(app->filterEntity().getBoolean(QStringLiteral("processed")), false);
    // Finalized off and processed off: the carts that are still open.
    QTRY_COMPARE(listed(app), QStringList { "#35:3703=n.v.t." });

    // Ticking it again leaves "Processed" off: finalized, unprocessed orders, the inactive one too.
    QTRY_VERIFY(app->finalizedBox() && !app->finalizedBox()->isChecked());
    // Clicked only after the box shows itself unticked; a click on a box that still showed the old
    // state could set the wrong value.
    tap(app->finalizedBox());
    QTRY_COMPARE(listed(app),
        (QStringList { "#35:3700=TV000042", "#35:3702=n.v.t.", "#35:3705=TV000043" }));
    QVERIFY(app->processedBox() && !app->processedBox()->isChecked());

    // Processed without finalized.
    tap(app->finalizedBox());
    QTRY_VERIFY(app->processedBox() && !app->processedBox()->isChecked());
    tap(app->processedBox());
    // Finalized off and processed on: the remaining one of the four combinations.
    QTRY_COMPARE(listed(app), QStringList { "#35:3704=TV000007" });

    // The names live on the listed copies only.
    const std::optional<DatabaseObject> cached = ServiceRegistry::get<ShopCartsStore>().fetch(QStringLiteral("#35:3704"));
    // Read from the store and not from the list, since the list holds prepared copies.
    QVERIFY(cached);
    QVERIFY(!cached->containsKey(QStringLiteral("name")));
    QVERIFY(!cached->containsKey(ShopOrderRecords::preparedKey));

    // The filter is kept per user.
    QTRY_VERIFY(desk.session.server().records().first(QStringLiteral("UserSetting"), [](const JsonObjectV2& setting) {
        // The setting's value is JSON kept as text, so it is parsed before its flags can be read.
        const JsonObjectV2 value = JsonObjectV2::fromJsonString(setting.getString(QStringLiteral("value")));
        // The server's record has the app's settings name with "-vantle" behind it. Its flags must
        // be those of the last clicks: finalized off, processed on.
        return setting.getString(QStringLiteral("name")) == QLatin1String("zv-shop-orders-app-Torvin-vantle")
            && !value.getBoolean(QStringLiteral("finalized")) && value.getBoolean(QStringLiteral("processed"));
    }));
    QVERIFY(desk.errors.isEmpty());
}

// The edit button of a selection keeps clear of the app bar's controls, and goes with the selection once the filters
// hide the selected order.
void TestShopOrders::theEditButtonFollowsTheShownSelection()
{
    OrdersDesk desk;
    QVERIFY(desk.logInAsDemoAtTorvin());
    // Sized before the app opens, so the app bar is laid out in this width from the start.
    desk.window->resize(1260, 768);
    ZVShopOrdersApp* app = desk.open();
    QVERIFY(app);
    QTRY_COMPARE(listed(app), QStringList { "#35:3701=TV1234567" });
    select(app, QStringLiteral("#35:3701"));
    QTRY_VERIFY(app->editFab()->button() && app->editFab()->isVisible());
    ZVApplicationScaffold* frame = app->scaffold();
    // Widgets with different parents have positions of different origin; mapped to the scaffold,
    // their rectangles can be compared.
    const auto placeOf
        = [frame](const QWidget* widget) { return QRect(widget->mapTo(frame, QPoint(0, 0)), widget->size()); };
    for (const char* name : { "refreshButton", "stateFilters", "searchField" }) {
        const QWidget* item = frame->appBar()->findChild<QWidget*>(QString::fromLatin1(name));
        QVERIFY2(item, name);
        // Tried repeatedly, since the button may get its final place only after it has been shown.
        QTRY_VERIFY2(!placeOf(app->editFab()).intersects(placeOf(item)), name);
    }

    // Unticking "Finalized" lists the open carts: the selected order is hidden and nothing is to be edited.
    tap(app->finalizedBox());
    QTRY_COMPARE(listed(app), QStringList { "#35:3703=n.v.t." });
    QTRY_VERIFY(!app->editFab()->button());
    QVERIFY(!app->isEditOffered());
    // Called directly, as there is no button left to click. The handler itself must refuse a
    // hidden selection.
    app->_ON_EditClick();
    QTRY_COMPARE(desk.errors, QStringList { "Select something first" });
    // The refusal comes before the server is asked, so no lock is left on an order the user cannot
    // see.
    QCOMPARE(desk.requests(QStringLiteral("zv.entity.locks.lock")).size(), 0);

    // Shown again, it is selected still.
    QTRY_VERIFY(app->finalizedBox() && !app->finalizedBox()->isChecked());
    tap(app->finalizedBox());
    QTRY_VERIFY(app->processedBox() && !app->processedBox()->isChecked());
    // Finalized and processed are both on again, as at the first start, which brings back the
    // selected order.
    tap(app->processedBox());
    QTRY_COMPARE(listed(app), QStringList { "#35:3701=TV1234567" });
    // select() was not called again, so the app must have kept the selection while the filters hid
    // it.
    QTRY_VERIFY(app->editFab()->button());
    QVERIFY(app->isEditOffered());
}

void TestShopOrders::theFilterLabelsFollowTheLanguage()
{
    OrdersDesk desk;
    QVERIFY(desk.logInAsDemoAtTorvin());
    // Set before the app opens: the labels must come up in Dutch at once, before they follow a
    // change.
    ServiceRegistry::get<ZVLocaleModel>().setLocale(QStringLiteral("nl_NL"));
    ZVShopOrdersApp* app = desk.open();
    QVERIFY(app);
    const auto labels = [app] {
        QStringList texts;
        const QWidget* filters = app->findChild<QWidget*>(QStringLiteral("stateFilters"));
        // While the filters are not there the list is empty, so the comparison tries again and no
        // null pointer is followed.
        for (const ZVLabel* label : filters ? filters->findChildren<ZVLabel*>() : QList<ZVLabel*>()) {
            // The colons beside the boxes are labels too and are left out, being no words to
            // translate.
            if (label->shownText() != QLatin1String(": "))
                texts << label->shownText();
        }
        return texts;
    };
    QTRY_COMPARE(labels(), (QStringList { "Afgerond", "Verwerkt" }));
    ServiceRegistry::get<ZVLocaleModel>().setLocale(QStringLiteral("en_US"));
    QTRY_COMPARE(labels(), (QStringList { "Finalized", "Processed" }));
    // Back to the first language: a label that could be translated only once would stay English
    // here.
    ServiceRegistry::get<ZVLocaleModel>().setLocale(QStringLiteral("nl_NL"));
    QTRY_COMPARE(labels(), (QStringList { "Afgerond", "Verwerkt" }));
}

void TestShopOrders::theEditButtonCoversNoControl_data()
{
    QTest::addColumn<int>("width");
    QTest::newRow("wide") << 1600;
    QTest::newRow("default") << 1260;
    // The narrowest the window gets: the caption and the app bar's controls leave the button no room between them.
    QTest::newRow("narrow") << 700;
}

void TestShopOrders::theEditButtonCoversNoControl()
{
    QFETCH(int, width);
    OrdersDesk desk;
    QVERIFY(desk.logInAsDemoAtTorvin());
    // Comes before open(), so that the narrow row tests a window that starts narrow.
    desk.window->resize(width, 768);
    ZVShopOrdersApp* app = desk.open();
    QVERIFY(app);
    QTRY_COMPARE(listed(app), QStringList { "#35:3701=TV1234567" });
    select(app, QStringLiteral("#35:3701"));
    // The size is checked as well: an empty rectangle intersects nothing, and the test would pass
    // before the button has been laid out.
    QTRY_VERIFY(app->editFab()->button() && app->editFab()->isVisible() && !app->editFab()->size().isEmpty());
    // Screen coordinates, because the app bar, the toolbar and the button do not share a parent
    // here.
    const auto placeOf = [](const QWidget* widget) { return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size()); };
    // Neither the app bar's controls nor the toolbar's lie under the button.
    const auto covered = [app, &placeOf]() -> QString {
        // Gives the name of the first control under the button, or an empty text when there is
        // none. The name shows in the failure message.
        for (const char* name : { "refreshButton", "stateFilters", "searchField", "limitSelect", "pager" }) {
            const QWidget* control = app->findChild<QWidget*>(QString::fromLatin1(name));
            // A control that is missing, hidden or without width is reported as "no" with its
            // name; otherwise it would count as not covered.
            if (!control || !control->isVisible() || control->width() <= 0)
                return QStringLiteral("no ") + QString::fromLatin1(name);
            if (placeOf(app->editFab()->button()).intersects(placeOf(control)))
                return QString::fromLatin1(name);
        }
        return {};
    };
    QTRY_COMPARE(covered(), QString());
    // The filters' labels read whole in the window's width: the caption gives way.
    QTRY_VERIFY2(app->width() <= width, qPrintable(QString::number(app->width())));
    // Collects the labels whose text widget is narrower than its size hint, the width the whole
    // text asks for. A label without a text widget counts as cut.
    const auto cutLabels = [app] {
        QStringList cut;
        for (const ZVLabel* label : app->findChild<QWidget*>(QStringLiteral("stateFilters"))->findChildren<ZVLabel*>()) {
            const ZVText* text = label->textWidget();
            if (!text || text->width() < text->sizeHint().width())
                cut << (text ? text->text() : QStringLiteral("no text"));
        }
        return cut;
    };
    QTRY_COMPARE(cutLabels(), QStringList {});
    // Below the button, the list still starts under the toolbar.
    const QWidget* toolbar = app->findChild<QWidget*>(QStringLiteral("toolbar"));
    QVERIFY(toolbar);
    QVERIFY(placeOf(app->recordList()).top() >= placeOf(toolbar).bottom());
}

void TestShopOrders::storedFilterSetting_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("finalized");
    QTest::addColumn<bool>("processed");
    QTest::newRow("both") << R"({"finalized":true,"processed":false})" << true << false;
    // A flag missing from a stored setting is read as false. The first start's "both on" holds
    // only while nothing is stored, as the next row shows with neither flag.
    QTest::newRow("without processed") << R"({"finalized":true})" << true << false;
    QTest::newRow("without either") << R"({"fields":[]})" << false << false;
}

void TestShopOrders::storedFilterSetting()
{
    QFETCH(QString, stored);
    QFETCH(bool, finalized);
    QFETCH(bool, processed);
    OrdersDesk desk;
    QVERIFY(desk.logInAsDemoAtTorvin());
    // Has to be on the server before the app opens and asks for it.
    desk.storeSetting(QStringLiteral("zv-shop-orders-app-Torvin"), stored);
    ZVShopOrdersApp* app = desk.open();
    QVERIFY(app);
    // Compared without trying again: the stored filter must be in force when open() returns.
    QCOMPARE(app->filterEntity().getBoolean(QStringLiteral("finalized")), finalized);
    QCOMPARE(app->filterEntity().getBoolean(QStringLiteral("processed")), processed);
    QTRY_VERIFY(app->finalizedBox() && app->finalizedBox()->isChecked() == finalized);
    // The filter has to reach the list too: each order on the page must carry the same two flags.
    for (const DatabaseObject& order : app->recordList()->pageRecords()) {
        QCOMPARE(order.getBoolean(QStringLiteral("finalized")), finalized);
        QCOMPARE(order.getBoolean(QStringLiteral("processed")), processed);
    }
}

// A tick given before the stored setting has come is what the user sees and gets, and what is stored.
void TestShopOrders::aFilterSetWhileTheSettingsLoadIsKept()
{
    OrdersDesk desk;
    QVERIFY(desk.logInAsDemoAtTorvin());
    // Stored as both on, the opposite of what the tick below leads to, so it shows which of the
    // two has won.
    desk.storeSetting(QStringLiteral("zv-shop-orders-app-Torvin"), R"({"finalized":true,"processed":true})");
    const QString settingByName = QStringLiteral("zv.user.setting.persister.get.usersetting.by.name");
    // The normal handler is kept, to be put back and to answer the held requests later.
    const TestServer::AsyncHandler answer = desk.session.server().handler(settingByName);
    QList<std::pair<TestRequest, TestServer::Replier>> held;
    // Takes the request and its replier without answering, which keeps the app in its loading
    // state for as long as the test needs.
    desk.session.server().setAsyncHandler(settingByName, [&held](const TestRequest& request, const TestServer::Replier& reply) {
        held.append({ request, reply });
    });
    const QString id = QStringLiteral("orders-early");
    // Started by the event itself, as the app has to be reached while its setting is still on its
    // way.
    ServiceRegistry::get<LocalEventBus>().ApplicationEventHandling.FireApplicationStart(id,
        ZVApplicationInfo { .componentId = id, .componentTag = QString::fromLatin1(ZVShopOrdersApp::tag),
            .componentUnique = id });
    ZVShopOrdersApp* app = nullptr;
    // The assignment is part of the condition and is repeated until the component is there; the
    // box after it shows that the filters can be used already.
    QTRY_VERIFY((app = qobject_cast<ZVShopOrdersApp*>(desk.container->component(id))) && app->finalizedBox());
    // The app must have asked before the click, or the test would not cover an answer that comes
    // in late.
    QTRY_VERIFY(!held.isEmpty());
    QVERIFY(!app->isSettingsLoaded());
    // Unticks "Finalized", which takes "Processed" along: both are off now, while the stored
    // setting says on.
    tap(app->finalizedBox());
    // Made before the replies go out, so the signal cannot slip by.
    QSignalSpy applied(app, &ZVShopOrdersApp::settingsApplied);
    // The normal handler returns first, so a further request for a setting is answered and not
    // held.
    desk.session.server().setAsyncHandler(settingByName, answer);
    for (const auto& [request, reply] : std::as_const(held))
        answer(request, reply);
    QVERIFY(applied.wait(5000));
    QCOMPARE(app->filterEntity().getBoolean(QStringLiteral("finalized")), false);
    QCOMPARE(app->filterEntity().getBoolean(QStringLiteral("processed")), false);
    QTRY_VERIFY(app->finalizedBox() && !app->finalizedBox()->isChecked());
    QTRY_VERIFY(app->processedBox() && !app->processedBox()->isChecked());
    QTRY_COMPARE(listed(app), QStringList { "#35:3703=n.v.t." });
    QTRY_VERIFY(desk.session.server().records().first(QStringLiteral("UserSetting"), [](const JsonObjectV2& setting) {
        const JsonObjectV2 value = JsonObjectV2::fromJsonString(setting.getString(QStringLiteral("value")));
        // The default of true makes a missing flag fail: both must have been stored as false.
        return setting.getString(QStringLiteral("name")) == QLatin1String("zv-shop-orders-app-Torvin-vantle")
            && !value.getBoolean(QStringLiteral("finalized"), true) && !value.getBoolean(QStringLiteral("processed"), true);
    }));
}

void TestShopOrders::editSavesTheOrderWithoutClientKeys_data()
{
    QTest::addColumn<QString>("order");
    // A 64-bit number, the type getInteger() gives, as QCOMPARE wants the same type on both sides.
    QTest::addColumn<qint64>("active");
    QTest::addColumn<QString>("productionPath");
    QTest::newRow("active order") << "#35:3700" << qint64(1) << "/Shop/Productie/TV000042";
    QTest::newRow("inactive order stays inactive") << "#35:3705" << qint64(0) << "/Shop/Productie/TV000043";
    // The order has no number, and the save must send the folder as empty and not fill one in.
    QTest::newRow("empty production folder stays empty") << "#35:3702" << qint64(1) << "";
}

void TestShopOrders::editSavesTheOrderWithoutClientKeys()
{
    QFETCH(QString, order);
    QFETCH(qint64, active);
    QFETCH(QString, productionPath);
    OrdersDesk desk;
    QVERIFY(desk.logInAsDemoAtTorvin());
    ZVShopOrdersApp* app = desk.open();
    QVERIFY(app);
    // The list shows every state here.
    tap(app->finalizedBox());
    QTRY_VERIFY(app->finalizedBox() && !app->finalizedBox()->isChecked());
    // Off and on again leaves "Finalized" on and "Processed" off, the state that lists #35:3700,
    // #35:3702 and #35:3705, the orders of the data rows.
    tap(app->finalizedBox());
    QTRY_VERIFY(app->recordList()->getFilteredIds().contains(order));
    select(app, order);
    app->_ON_EditClick();
    ZVShopOrderRecordEditorSlideout* editor = nullptr;
    // The panel comes up after the lock has been answered, so it is looked for until it exists.
    QTRY_VERIFY((editor = desk.window->findChild<ZVShopOrderRecordEditorSlideout*>()));
    // The server holds the lock for as long as the panel is open; its release is checked at the
    // end.
    QVERIFY(desk.session.server().records().lockOf(order));
    // The fields are built after the panel; a getEditor() call before that would have nothing to
    // return.
    QTRY_VERIFY(editor->container()->state() && editor->container()->state()->getEditor(QStringLiteral("processed")));
    // The panel shows the name worked out from the cached order and its customer, which itself has
    // no name.
    QCOMPARE(editor->record().getString(QStringLiteral("name")),
        ShopOrderRecords::orderName(*ServiceRegistry::get<ShopCartsStore>().fetch(order),
            ServiceRegistry::find<CustomersStore>()));
    editor->container()->state()->getEditor(QStringLiteral("processed"))->setValue(JsonValue(true));
    editor->container()->state()->getEditor(QStringLiteral("address"))->setValue(JsonValue(QStringLiteral("Kade 9")));
    // Turns null when the panel is deleted, which is how the test sees that it closed.
    QPointer<ZVShopOrderRecordEditorSlideout> panel(editor);
    editor->saveButton()->click();
    QTRY_COMPARE(desk.requests(saveAddress).size(), 1);
    // Read from the request as it was sent, so the client's keys are looked for before the server
    // could have dropped them.
    const JsonObjectV2 body = JsonObjectV2::fromJsonString(QString::fromUtf8(desk.requests(saveAddress).constFirst().body));
    for (const QString& key : { QStringLiteral("name"), ShopOrderRecords::preparedKey, QStringLiteral("__transformed"),
             QStringLiteral("locked") })
        QVERIFY2(!body.containsKey(key), qPrintable(key));
    // An inactive order has to be sent with 0; editing it must not make it active.
    QCOMPARE(body.getInteger(QStringLiteral("active")), active);
    QCOMPARE(body.getString(QStringLiteral("productionPath")), productionPath);
    QCOMPARE(body.getBoolean(QStringLiteral("processed")), true);
    QCOMPARE(body.getString(QStringLiteral("address")), QStringLiteral("Kade 9"));
    // Saved, closed, and the lock is given back.
    QTRY_VERIFY(!panel);
    QTRY_VERIFY(!desk.session.server().records().lockOf(order));
    // The server's record is checked too: the change has arrived and the shown name has not.
    const std::optional<JsonObjectV2> stored = desk.session.server().records().record(order);
    QVERIFY(stored && stored->getBoolean(QStringLiteral("processed")));
    QVERIFY(!stored->containsKey(QStringLiteral("name")));
    QVERIFY(desk.errors.isEmpty());
}

void TestShopOrders::saveIsRefusedWhileItRuns()
{
    OrdersDesk desk;
    QVERIFY(desk.logInAsDemoAtTorvin());
    ZVShopOrdersApp* app = desk.open();
    QVERIFY(app);
    QTRY_VERIFY(app->recordList()->getFilteredIds().contains(QStringLiteral("#35:3701")));
    select(app, QStringLiteral("#35:3701"));
    app->_ON_EditClick();
    ZVShopOrderRecordEditorSlideout* editor = nullptr;
    QTRY_VERIFY((editor = desk.window->findChild<ZVShopOrderRecordEditorSlideout*>()));
    QTRY_VERIFY(editor->container()->state());
    // The server answers the save only after the second press.
    QPointer<ZVShopOrderRecordEditorSlideout> panel(editor);
    editor->_ON_SaveClick();
    // The flag has to be set within the click's own call, before any answer can come.
    QVERIFY(editor->isSaving());
    QVERIFY(editor->saveButton()->isDisabledState());
    // The handler is called directly, past the disabled button, so its own check is what stops the
    // second save. No event loop runs between the two calls, so the first cannot have finished.
    editor->_ON_SaveClick();
    QTRY_VERIFY(!panel);
    // Counted once the panel is gone, by when a second save would have been sent as well.
    QCOMPARE(desk.requests(saveAddress).size(), 1);
}

void TestShopOrders::lockOfAnOrderThatLeftTheStoreIsReleased()
{
    OrdersDesk desk;
    QVERIFY(desk.logInAsDemoAtTorvin());
    ZVShopOrdersApp* app = desk.open();
    QVERIFY(app);
    const QString order = QStringLiteral("#35:3701");
    QTRY_VERIFY(app->recordList()->getFilteredIds().contains(order));
    QObject watcher;
    QStringList started;
    // Records what is started from here on. The list is used at the end to show that the editor
    // did not open, not even for a moment.
    ServiceRegistry::get<LocalEventBus>().ApplicationEventHandling.OnApplicationStart(
        &watcher, "starts", [&started](const ZVApplicationStartEvent& event) { started << event.info.componentTag; });
    select(app, order);
    app->_ON_EditClick();
    // Gone from the cache before the lock is answered.
    auto& records = ServiceRegistry::get<RecordStore>();
    records.actions.remove.call(*records.fetch(order));
    // Carries the removal out at once, without going through the event loop that would bring in
    // the lock's answer.
    Microtasks::drain();
    QVERIFY(!ServiceRegistry::get<ShopCartsStore>().fetch(order));
    QTRY_VERIFY(!desk.requests(QStringLiteral("zv.entity.locks.lock")).isEmpty());
    // With the order gone no panel will open that could give the lock back, so the app has to
    // release it itself.
    QTRY_VERIFY(!desk.requests(QStringLiteral("zv.entity.locks.unlock")).isEmpty());
    QTRY_VERIFY(!desk.session.server().records().lockOf(order));
    // A panel opened after the refusal would have started before the viewer that is opened now.
    const QString other = QStringLiteral("#35:3700");
    // The default filters do not list this order, but the store holds it, which is enough for the
    // viewer to open.
    QVERIFY(ServiceRegistry::get<ShopCartsStore>().fetch(other));
    app->_ON_ItemInfo(other);
    QTRY_VERIFY(desk.window->findChild<ZVShopOrderRecordViewerSlideout*>());
    // The whole list is compared: the viewer must be the only thing that was started since the
    // subscription.
    QCOMPARE(started, QStringList { QString::fromLatin1(ZVShopOrderRecordViewerSlideout::tag) });
    QVERIFY(!desk.window->findChild<ZVShopOrderRecordEditorSlideout*>());
}

void TestShopOrders::ordersOfOthersOnlyForTheOffice()
{
    OrdersDesk desk;
    // ann.dewit holds no office group of Torvin's; Bram Vos (#25:11) is another of its users.
    QVERIFY(desk.logIn(QStringLiteral("ann.dewit"), QStringLiteral("ann")));
    const QString me = ServiceRegistry::get<ZVApiUserModel>().userId();
    // The calls go straight to the API and not through the app, so the refusals are the server's
    // own.
    auto& carts = Melvane::_singleton().ShopCartPersister();

    ShopCartPersisterGetShopCartIdsParameters others;
    others.customer(torvinCustomer);
    others.user(QStringLiteral("#25:11"));
    others.count(500);
    QCOMPARE(statusOf(asVoid(carts.GetShopCartIds(others))), QStringLiteral("denied"));

    ShopCartPersisterGetShopCartByIdParameters read;
    read.customer(torvinCustomer);
    read.user(me);
    // The request names the caller's own user but another user's cart; the refusal must go by the
    // cart and not by the name given.
    read.shopCart(QStringLiteral("#35:3702"));
    QCOMPARE(statusOf(asVoid(carts.GetShopCartById(read))), QStringLiteral("denied"));

    ShopCartPersisterGetShopCartLogsByIdParameters logs;
    logs.customer(torvinCustomer);
    logs.shopCart(QStringLiteral("#35:3702"));
    QCOMPARE(statusOf(asVoid(carts.GetShopCartLogsById(logs))), QStringLiteral("denied"));

    // Processing the own cart, and saving another user's, are the office's.
    JsonObjectV2 own = desk.session.server().records().record(QStringLiteral("#35:3700"))->clone();
    own.put(QStringLiteral("processed"), true);
    // She may save her own cart but not mark it as processed, so the same call is refused here and
    // accepted for a reference below.
    QCOMPARE(statusOf(asVoid(carts.Save(ShopCartPersisterSaveParameters::fromJson(own)))), QStringLiteral("denied"));
    JsonObjectV2 bram = desk.session.server().records().record(QStringLiteral("#35:3702"))->clone();
    // The change is made on a clone, so the record on the server could only change through the
    // save.
    bram.put(QStringLiteral("reference"), QStringLiteral("taken"));
    QCOMPARE(statusOf(asVoid(carts.Save(ShopCartPersisterSaveParameters::fromJson(bram)))), QStringLiteral("denied"));
    // A refused save must leave nothing behind; the old reference is still there.
    QCOMPARE(desk.session.server().records().record(QStringLiteral("#35:3702"))->getString(QStringLiteral("reference")),
        QStringLiteral("Spoed"));
    QVERIFY(
        !desk.session.server().records().record(QStringLiteral("#35:3700"))->getBoolean(QStringLiteral("processed")));
    // The own cart's reference is the user's to change.
    JsonObjectV2 mine = desk.session.server().records().record(QStringLiteral("#35:3704"))->clone();
    mine.put(QStringLiteral("reference"), QStringLiteral("mine"));
    QCOMPARE(statusOf(asVoid(carts.Save(ShopCartPersisterSaveParameters::fromJson(mine)))), QStringLiteral("ok"));

    // Without a user, her list is her own carts.
    ZVShopOrdersApp* app = desk.open();
    QVERIFY(app);
    QVERIFY(ServiceRegistry::get<ShopCartsStore>().fetchAllIds().contains(QStringLiteral("#35:3700")));
    // Each cached cart must be hers: orders of others must not even be loaded, whatever the
    // filters show.
    for (const QString& id : ServiceRegistry::get<ShopCartsStore>().fetchAllIds())
        QCOMPARE(ServiceRegistry::get<ShopCartsStore>().fetch(id)->getString(QStringLiteral("user")), me);
    QVERIFY(desk.errors.isEmpty());
}

void TestShopOrders::viewerShowsLogsOneAtATime()
{
    OrdersDesk desk;
    QVERIFY(desk.logInAsDemoAtTorvin());
    ZVShopOrdersApp* app = desk.open();
    QVERIFY(app);
    tap(app->finalizedBox());
    QTRY_VERIFY(app->finalizedBox() && !app->finalizedBox()->isChecked());
    tap(app->finalizedBox());
    // The order is finalized but not processed, so the first start's filters would hide it; the
    // two clicks above bring it in.
    QTRY_VERIFY(app->recordList()->getFilteredIds().contains(QStringLiteral("#35:3700")));
    app->_ON_ItemInfo(QStringLiteral("#35:3700"));
    ZVShopOrderRecordViewerSlideout* viewer = nullptr;
    QTRY_VERIFY((viewer = desk.window->findChild<ZVShopOrderRecordViewerSlideout*>()));
    // The logs arrive after the panel itself, so the entries are read only when they are in.
    QTRY_VERIFY(viewer->logsArrived());
    // No lock for the viewer.
    QVERIFY(!desk.session.server().records().lockOf(QStringLiteral("#35:3700")));
    QCOMPARE(viewer->record().getString(QStringLiteral("name")), QStringLiteral("TV000042"));
    QStringList names;
    for (const DatabaseObject& entry : viewer->logEntries()) {
        names << entry.getString(QStringLiteral("name"));
        // All entries start closed, which the checks of the opened ones below count on.
        QVERIFY(!entry.getBoolean(QStringLiteral("expanded")));
    }
    QCOMPARE(names, (QStringList { "order", "delivery", "Drukproef", "Productie" }));
    // Gives the positions of the open entries, so a comparison shows both that the right one
    // opened and that the others are closed.
    const auto expanded = [viewer] {
        QList<int> open;
        for (int i = 0; i < viewer->logEntries().size(); ++i) {
            if (viewer->logEntries().at(i).getBoolean(QStringLiteral("expanded")))
                open << i;
        }
        return open;
    };
    // Each tap builds the list anew: the next click goes to the new header once it has its place.
    const auto tapHeader = [viewer](int index) {
        QWidget* header = nullptr;
        const bool placed = QTest::qWaitFor([&] {
            // Asked for on each try, since a header from before the last click may belong to the
            // old list.
            header = viewer->logList()->headerRow(index);
            return header && header->isVisible() && !header->size().isEmpty();
        });
        if (placed)
            QTest::mouseClick(header, Qt::LeftButton);
        return placed;
    };
    QVERIFY(tapHeader(2));
    QTRY_COMPARE(expanded(), QList<int> { 2 });
    // Opening the fourth entry must close the third: the list holds only 3 afterwards, not 2 and
    // 3.
    QVERIFY(tapHeader(3));
    QTRY_COMPARE(expanded(), QList<int> { 3 });
    // A second click on the open entry closes it, so having none open is allowed.
    QVERIFY(tapHeader(3));
    QTRY_COMPARE(expanded(), QList<int> {});

    // Widened by the first press after the list opened it, narrowed by the next.
    viewer->_ON_ExpandContractSlideoutClick();
    QCOMPARE(viewer->widthOverride(), std::optional<bool>(true));
    viewer->_ON_ExpandContractSlideoutClick();
    QCOMPARE(viewer->widthOverride(), std::optional<bool>(false));
    QVERIFY(desk.errors.isEmpty());
}

void TestShopOrders::viewerLoadsNothingAndOpensNoLink()
{
    OrdersDesk desk;
    QVERIFY(desk.logInAsDemoAtTorvin());
    QTemporaryDir dir;
    QImage image(40, 40, QImage::Format_RGB32);
    // A solid colour without transparency, so the picture cannot be mistaken for the transparent
    // placeholder checked below.
    image.fill(Qt::red);
    const QString path = dir.filePath(QStringLiteral("local.png"));
    QVERIFY(image.save(path));
    const QUrl local = QUrl::fromLocalFile(path);
    // One image from the disk, one from the network and one link: the three things a log text
    // could reach out with.
    const QString markdown = QStringLiteral("![local](%1)\n\n![remote](https://media.example.com/proofs/tv000042.png)\n\n"
                                            "[opdracht](https://orders.example.com/TV000042)")
                                 .arg(local.toString());
    JsonObjectV2 log;
    log.put(QStringLiteral("customer"), torvinCustomer);
    log.put(QStringLiteral("shopCart"), QStringLiteral("#35:3701"));
    log.put(QStringLiteral("name"), QStringLiteral("Proef"));
    // Put on the server before the app opens, so the text arrives with the order's other logs.
    log.put(QStringLiteral("text"), markdown);
    (void)desk.session.server().records().create(QStringLiteral("ShopCartLog"), log);
    // What a plain rich-text view would do with it.
    QTextBrowser plain;
    plain.setMarkdown(markdown);
    plain.resize(400, 400);
    plain.show();
    // Proves that the address and the file are good: an ordinary browser does load the picture, so
    // a blank one in the viewer means that the viewer held it back.
    QTRY_VERIFY(!plain.document()->resource(QTextDocument::ImageResource, local).isNull());

    ZVShopOrdersApp* app = desk.open();
    QVERIFY(app);
    QTRY_VERIFY(app->recordList()->getFilteredIds().contains(QStringLiteral("#35:3701")));
    app->_ON_ItemInfo(QStringLiteral("#35:3701"));
    ZVShopOrderRecordViewerSlideout* viewer = nullptr;
    QTRY_VERIFY((viewer = desk.window->findChild<ZVShopOrderRecordViewerSlideout*>()));
    QTRY_VERIFY(viewer->logsArrived());
    int index = -1;
    for (int i = 0; i < viewer->logEntries().size(); ++i) {
        // Found by its name, as its position depends on the other logs of the order.
        if (viewer->logEntries().at(i).getString(QStringLiteral("name")) == QLatin1String("Proef"))
            index = i;
    }
    QVERIFY(index >= 0);
    // A log without a name is headed "--".
    bool dashes = false;
    for (const QLabel* header : viewer->findChildren<QLabel*>(QStringLiteral("logHeader")))
        dashes = dashes || header->text() == QLatin1String("--");
    QVERIFY(dashes);
    // Opened by a click on the header, as a user would do it, so that the text is really shown and
    // laid out.
    QTest::mouseClick(viewer->logList()->headerRow(index), Qt::LeftButton);
    ZVContentTextBrowser* text = viewer->logText(index);
    QVERIFY(text);
    QTRY_VERIFY(text->isVisible());
    // Opened in full, and laid out with whatever its images would give.
    QTRY_VERIFY(!text->graphicsEffect());
    (void)text->document()->documentLayout()->documentSize();
    // What an image shows instead is nothing or a blank placeholder, never the picture.
    const auto blank = [text](const QUrl& url) {
        // A resource that was not loaded converts to a null image, so the check covers both
        // nothing and a placeholder.
        const QImage shown = text->document()->resource(QTextDocument::ImageResource, url).value<QImage>();
        // The null test comes first, as a null image has no pixel to read. One corner is enough,
        // since the test picture is filled with opaque red throughout.
        return shown.isNull() || shown.pixelColor(0, 0).alpha() == 0;
    };
    QVERIFY(blank(local));
    QVERIFY(blank(QUrl(QStringLiteral("https://media.example.com/proofs/tv000042.png"))));

    // A click on the link hands nothing to the desktop.
    UrlCatcher opened;
    // Takes over https links for the whole process, so a link that is opened lands in the catcher
    // and not in a real browser.
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &opened, "open");
    QTextCursor cursor(text->document());
    int anchorAt = -1;
    // Goes through the text piece by piece up to the first part formatted as a link. The position
    // stays -1 when there is none, and the check after the loop fails.
    for (QTextBlock block = text->document()->begin(); block.isValid() && anchorAt < 0; block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            if (it.fragment().charFormat().isAnchor()) {
                // One past the start, so the click falls within the link's text and not on its
                // edge.
                anchorAt = it.fragment().position() + 1;
                break;
            }
        }
    }
    QVERIFY(anchorAt > 0);
    cursor.setPosition(anchorAt);
    // cursorRect() counts from the viewport, and so the click has to go to the viewport and not to
    // the browser around it.
    const QPoint at = text->cursorRect(cursor).center();
    QSignalSpy clicked(text, &QTextBrowser::anchorClicked);
    QTest::mouseClick(text->viewport(), Qt::LeftButton, {}, at);
    // A link handed on later would be a posted event.
    QCoreApplication::sendPostedEvents();
    // Given back before the checks, as a failing one would leave the test at once with the handler
    // still in place.
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    QVERIFY(opened.urls.isEmpty());
    // The browser must not even report the link as clicked, so nothing connected to that signal
    // could open it.
    QCOMPARE(clicked.count(), 0);
    // The click leaves no text selected either.
    QVERIFY(text->textCursor().selectedText().isEmpty());
}

QTEST_MAIN(TestShopOrders)
#include "tst_shop_orders.moc"
