/*
 * Drives the application's main window through ShellFixture and checks what the scaffold for each
 * customer shows and does. A test builds its own shell, logs a user in with a customer and groups,
 * and then reads widgets out of the scaffold that the login put in place. Much of the interface is
 * rebuilt from the event loop after user, folder or basic-data changes, so the tests poll with
 * QTRY macros and look widgets up again instead of keeping old pointers. QSignalSpy counts on the
 * scaffold's rebuilt signal and the fixture's list of started applications serve as evidence of
 * what happened. The last tests need less: the banner colours and the excluded DNA fields are
 * computed by static functions without a window.
 */
#include "shell_fixture.h"
#include "contrast.h"
#include "timer_waits.h"

#include "application/application_launcher_service.h"
#include "application/zv_application_caption.h"
#include "base/applications/zv_file_system_app.h"
#include "base/desktop/zv_desktop.h"
#include "customer/default/zv_default_scaffold.h"
#include "customer/drumm/zv_drumm_scaffold.h"
#include "customer/zv_edition_scaffold.h"
#include "widgets/buttons/zv_shop_cart_button.h"
#include "widgets/metadata/zv_metadata_order_line.h"
#include "pkg_widgets/display/zv_label.h"
#include "widgets/buttons/zv_shop_cart_icon_button.h"
#include "widgets/zv_connection_banner.h"

#include "pkg_melvane_api/io/vertx_event_bus_stomp.h"
#include "pkg_melvane_api/stubs/configuration.h"
#include "pkg_themes/model/zv_theme.h"
#include "pkg_themes/theme/i_theme.h"
#include "pkg_themes/model/zv_theme_model.h"
#include "pkg_themes/qt/zv_active_theme.h"
#include "pkg_themes/qt/zv_theme_applier.h"
#include "pkg_themes/theme/zv_toolkit_theme.h"
#include "pkg_widgets/buttons/zv_icon_button.h"
#include "pkg_widgets/display/zv_label.h"
#include "pkg_widgets/third_party/modals/modals.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

#include <algorithm>

namespace {

// One string per drawer row, in row order, so an index into the result is also a valid index for
// entryRow(). The last non-empty QLabel in a row wins: labels "", "Shop cart", "" give "Shop
// cart". A row without any text still adds an empty string, which keeps the positions aligned. The
// menu must not be null.
QStringList entryLabels(const ZVDrawerMenu* menu)
{
    QStringList labels;
    for (int i = 0; i < menu->entryCount(); ++i) {
        QString text;
        for (const QLabel* label : menu->entryRow(i)->findChildren<QLabel*>()) {
            if (!label->text().isEmpty())
                text = label->text();
        }
        labels << text;
    }
    return labels;
}

// Keeps the order of the components, so comparing the result checks order as well as content. A
// component without a zvTag property gives an empty string and shows up in the comparison instead
// of being dropped.
QStringList tagsOf(const QList<QWidget*>& components)
{
    QStringList tags;
    for (const QWidget* component : components)
        tags << component->property("zvTag").toString();
    return tags;
}

// Gives the scaffold that is on screen at the moment of the call, or null when it is not an
// edition scaffold. A change of customer replaces the scaffold, so a pointer taken before such a
// change must not be used after it.
ZVEditionScaffold* editionScaffold(const ShellFixture& shell)
{
    return qobject_cast<ZVEditionScaffold*>(shell.root->scaffold());
}

// torvin of Torvin, a shop user, logged in over a bus that reconnects after delayMs, so that a test need not wait
// long for a lost connection to come back.
bool loginTorvinReconnectingAfter(ShellFixture& shell, int delayMs)
{
    // Starts from the defaults of Timings and changes the reconnect delay alone.
    VertxEventBusSTOMP::Timings timings;
    timings.reconnectDelayMs = delayMs;
    // Done before the login, so the delay holds by the time a test drops the connection. The cast
    // is not checked: the fixture's bus has to be a VertxEventBusSTOMP.
    qobject_cast<VertxEventBusSTOMP*>(shell.fixture.eventBus)->setTimings(timings);
    return shell.login(QStringLiteral("torvin"), QStringLiteral("#25:1"), QStringLiteral("#21:1"),
        QStringLiteral("Torvin"), { QStringLiteral("shop") });
}

} // namespace

// Qt Test runs the private slots as tests, and a slot with a partner named with _data once for
// each row of that partner. A test makes a fresh ShellFixture on its own stack, so logins, stores
// and started applications do not carry over to the next one.
class TestEditionScaffolds : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each test function and each data row. In test mode QStandardPaths points to
    // separate directories, which keeps what the tests write away from the settings of the user
    // who runs them.
    void init() { QStandardPaths::setTestModeEnabled(true); }

    void eachEditionShowsItsOwnScaffoldAndDesktop_data()
    {
        // Column names and types have to match the QFETCH lines of the test, as Qt Test looks them
        // up by name at run time.
        QTest::addColumn<QString>("userName");
        QTest::addColumn<QString>("userId");
        QTest::addColumn<QString>("customerId");
        QTest::addColumn<QString>("customer");
        QTest::addColumn<QString>("scaffoldClass");
        // The expected desktop components by tag, in the order in which the desktop holds them.
        QTest::addColumn<QStringList>("desktop");
        QTest::newRow("the maker") << "demo"
                                   << "#25:0"
                                   << "#21:0"
                                   << "Morvelt"
                                   << "ZVMorveltScaffold"
                                   << QStringList { "zv-morvelt-desktop-background",
                                          "zv-morvelt-tabbed-application-container" };
        QTest::newRow("Torvin") << "torvin"
                                << "#25:1"
                                << "#21:1"
                                << "Torvin"
                                << "ZVTorvinScaffold"
                                << QStringList { "zv-torvin-desktop-background",
                                       "zv-torvin-tabbed-application-container" };
        QTest::newRow("Vissel") << "vissel"
                                << "#25:2"
                                << "#21:2"
                                << "Vissel"
                                << "ZVVisselScaffold"
                                << QStringList { "zv-vissel-desktop-background",
                                       "zv-vissel-tabbed-application-container" };
        QTest::newRow("Drumm") << "drumm"
                               << "#25:3"
                               << "#21:3"
                               << "Drumm"
                               << "ZVDrummScaffold"
                               << QStringList { "zv-drumm-desktop-background",
                                      "zv-drumm-tabbed-application-container" };
        // A customer without an edition of its own gets the maker's frame and the default configuration.
        QTest::newRow("a customer without an edition")
            << "pellmark"
            << "#25:4"
            << "#21:4"
            << "Pellmark"
            << "ZVMorveltScaffold"
            << QStringList { "zv-desktop-background", "zv-selectable-desktop-background",
                   "zv-default-tabbed-application-container" };
    }

    // Follows the root widget from the default scaffold before the login to the customer's
    // scaffold after it, and then to the desktop inside that scaffold.
    void eachEditionShowsItsOwnScaffoldAndDesktop()
    {
        QFETCH(QString, userName);
        QFETCH(QString, userId);
        QFETCH(QString, customerId);
        QFETCH(QString, customer);
        QFETCH(QString, scaffoldClass);
        QFETCH(QStringList, desktop);
        ShellFixture shell;
        // Nobody is logged in yet, so the root has to start with the default scaffold. Without
        // this check a scaffold that was there from the start would pass for the result of the
        // login.
        QVERIFY(qobject_cast<ZVDefaultScaffold*>(shell.root->scaffold()));
        QVERIFY(shell.login(userName, userId, customerId, customer, {}));
        // Compares the exact class name. A qobject_cast would also accept a subclass and so could
        // not tell one edition from another derived from it.
        QCOMPARE(QString::fromLatin1(shell.root->scaffold()->metaObject()->className()), scaffoldClass);
        // The desktop may arrive after the scaffold itself, so it is awaited before the pointer is
        // taken in the next line and dereferenced.
        QTRY_VERIFY(shell.root->scaffold()->findChild<ZVDesktop*>());
        auto* body = shell.root->scaffold()->findChild<ZVDesktop*>();
        QTRY_COMPARE(tagsOf(body->desktopComponents()), desktop);
    }

    void drawerFollowsGroupsAndRootFolders_data()
    {
        QTest::addColumn<QString>("userName");
        QTest::addColumn<QString>("userId");
        QTest::addColumn<QString>("customerId");
        QTest::addColumn<QString>("customer");
        QTest::addColumn<QStringList>("groups");
        // A non-empty set narrows the entries to those groups, while the user's real groups stay
        // as they are.
        QTest::addColumn<QStringList>("debugGroups");
        // Whether the menu button can be used. In these rows it is false exactly where Chatroom is
        // the only entry, and true as soon as a group brings another one.
        QTest::addColumn<bool>("menuEnabled");
        // The complete drawer in display order, so a surplus entry, a missing one or a changed
        // order fails the row.
        QTest::addColumn<QStringList>("entries");
        // The maker's demo has the root folders Beeldbank, Shop and DNA.
        const QStringList every { "admin", "dev", "manager", "beeldbank", "dna", "dnaviewer", "shop", "tester" };
        QTest::newRow("root user without debug groups")
            << "demo"
            << "#25:0"
            << "#21:0"
            << "Morvelt" << every << QStringList() << true
            << QStringList { "Management", "Metrics", "Chatroom", "Files and folders", "Imagebank", "Shop DNA",
                   "Shop DNA (read only)", "Shop cart", "Webshop", "Test application" };
        // The user is still in all the groups, but the debug group shop cuts the drawer to
        // Chatroom and the shop entries. Management stays, and Webshop orders appears, which the
        // row above does not have.
        QTest::newRow("root user with debug groups keeps management")
            << "demo"
            << "#25:0"
            << "#21:0"
            << "Morvelt" << every << QStringList { "shop" } << true
            << QStringList { "Management", "Chatroom", "Shop cart", "Webshop", "Webshop orders" };
        // The maker's users are offered what their own groups allow, as the server grants it.
        QTest::newRow("maker's editor of his own account only")
            << "editor.twee"
            << "#25:2800"
            << "#21:0"
            << "Morvelt" << QStringList { "redactie" } << QStringList() << false << QStringList { "Chatroom" };
        // The same user with dev alone gets eight of the ten entries of the first row: Management
        // and Test application drop out.
        QTest::newRow("maker's developer") << "demo"
                                           << "#25:0"
                                           << "#21:0"
                                           << "Morvelt" << QStringList { "dev" } << QStringList() << true
                                           << QStringList { "Metrics", "Chatroom", "Files and folders", "Imagebank",
                                                  "Shop DNA", "Shop DNA (read only)", "Shop cart", "Webshop" };
        QTest::newRow("Torvin picture library and shop")
            << "torvin"
            << "#25:1"
            << "#21:1"
            << "Torvin" << QStringList { "beeldbank", "shop" } << QStringList() << true
            << QStringList { "Chatroom", "Imagebank", "Shop cart", "Webshop", "Webshop orders" };
        // The dna group brings the editable Shop DNA entry without its read-only twin.
        QTest::newRow("Torvin DNA editor")
            << "torvin"
            << "#25:1"
            << "#21:1"
            << "Torvin" << QStringList { "dna" } << QStringList() << true << QStringList { "Chatroom", "Shop DNA" };
        // Torvin does not define the group, so its members pass no test with it.
        QTest::newRow("a group the customer does not define")
            << "torvin"
            << "#25:1"
            << "#21:1"
            << "Torvin" << QStringList { "dnaviewer" } << QStringList() << false << QStringList { "Chatroom" };
        // Briefing mapper and Simple order processor stand in this row alone, after the entries
        // that the shop group brings elsewhere too.
        QTest::newRow("Vissel shop group with its shop folder")
            << "vissel"
            << "#25:2"
            << "#21:2"
            << "Vissel" << QStringList { "shop" } << QStringList() << true
            << QStringList { "Chatroom", "Shop cart", "Webshop", "Webshop orders", "Briefing mapper",
                   "Simple order processor" };
        // The manager group brings Files and folders and the read-only Shop DNA here, but no
        // Management entry, which is expected only for the maker's user with all the groups.
        QTest::newRow("Drumm manager") << "drumm"
                                       << "#25:3"
                                       << "#21:3"
                                       << "Drumm" << QStringList { "manager", "dna", "shop" } << QStringList() << true
                                       << QStringList { "Chatroom", "Files and folders", "Shop DNA",
                                              "Shop DNA (read only)", "Shop cart", "Webshop", "Webshop orders" };
        // Chatroom needs no group, so the drawer is never empty in these rows.
        QTest::newRow("user in no group")
            << "torvin"
            << "#25:1"
            << "#21:1"
            << "Torvin" << QStringList() << QStringList() << false << QStringList { "Chatroom" };
    }

    // Logs in with the row's groups, waits for the drawer to open and compares its whole list of
    // entries and the state of the menu button.
    void drawerFollowsGroupsAndRootFolders()
    {
        QFETCH(QString, userName);
        QFETCH(QString, userId);
        QFETCH(QString, customerId);
        QFETCH(QString, customer);
        QFETCH(QStringList, groups);
        QFETCH(QStringList, debugGroups);
        QFETCH(bool, menuEnabled);
        QFETCH(QStringList, entries);
        ShellFixture shell;
        // Set before the login, so the drawer that the login leads to is built with the debug
        // groups already in place.
        shell.fixture.user->setDebugUserGroups(QSet<QString>(debugGroups.begin(), debugGroups.end()));
        QVERIFY(shell.login(userName, userId, customerId, customer, QSet<QString>(groups.begin(), groups.end())));
        ZVEditionScaffold* scaffold = editionScaffold(shell);
        QVERIFY(scaffold);
        // Opens by itself a second after basic data, even when the menu button is disabled.
        QVERIFY(!scaffold->isDrawerOpen());
        // The default limit of the QTRY macros is five seconds, which leaves room for the
        // one-second delay of the drawer.
        QTRY_VERIFY(scaffold->isDrawerOpen());
        QCOMPARE(entryLabels(scaffold->drawerMenu()), entries);
        QCOMPARE(scaffold->menuButton()->isEnabled(), menuEnabled);
    }

    // Login and basic data rebuild the app bar, and so does every later basic-data event: each time the cart button
    // made anew takes over from the one that is still waiting to be deleted.
    void cartButtonSurvivesAppBarRebuilds()
    {
        ShellFixture shell;
        QVERIFY(shell.login(QStringLiteral("torvin"), QStringLiteral("#25:1"), QStringLiteral("#21:1"),
            QStringLiteral("Torvin"), { QStringLiteral("shop") }));
        ZVEditionScaffold* scaffold = editionScaffold(shell);
        QVERIFY(scaffold);
        // Attached after the login, so it counts from here on. A rebuild that the login left
        // pending may still be counted, which is why the checks below ask for at least one and two
        // instead of exact numbers.
        QSignalSpy rebuilt(scaffold, &ZVEditionScaffold::rebuilt);
        shell.fixture.localBus->BasicDataEventHandling.FireBasicDataReady();
        QTRY_VERIFY(rebuilt.count() >= 1);
        shell.fixture.localBus->BasicDataEventHandling.FireBasicDataReady();
        QTRY_VERIFY(rebuilt.count() >= 2);
        // However often the bar was rebuilt, the scaffold must list the button's tag a single
        // time.
        QCOMPARE(scaffold->actionTags().count(QStringLiteral("zv-shop-cart-button")), 1);
        // One button, on screen once the bar's queued show has run.
        const auto shownButton = [scaffold]() -> ZVShopCartButton* {
            // A replaced button is still a child until its deferred deletion has run, so two may
            // be found for a moment. The lambda then returns null and the QTRY around it polls on
            // until the new button is alone and visible.
            const QList<ZVShopCartButton*> buttons = scaffold->findChildren<ZVShopCartButton*>();
            return buttons.size() == 1 && buttons.first()->isVisible() ? buttons.first() : nullptr;
        };
        QTRY_VERIFY(shownButton());
        ZVShopCartButton* button = shownButton();
        // The popup is attached to an anchor that is looked up by tag. It has to exist and lie
        // inside the new button, or the popup would belong to the button that was replaced.
        QVERIFY(ModalAnchor::find(ZVShopCartButton::anchorTag));
        QVERIFY(button->isAncestorOf(ModalAnchor::find(ZVShopCartButton::anchorTag)));

        // torvin's open cart holds one order line.
        QTRY_COMPARE(button->labelText(), QStringLiteral("1"));
        QTest::mouseClick(button->iconButton()->button(), Qt::LeftButton);
        QTRY_VERIFY(shownModal(ZVShopCartButton::modalTag));
        QTRY_COMPARE(
            shownModal(ZVShopCartButton::modalTag)->findChildren<QWidget*>(QStringLiteral("orderLine")).size(), 1);

        // A rebuild with the popup open goes with the button it belonged to, and the button made in its place opens
        // it again.
        const qsizetype before = rebuilt.count();
        // A QPointer turns null when the old popup is deleted, so the comparison below cannot be
        // misled by a new popup that happens to get the same address.
        const QPointer<ModalEntry> old = shownModal(ZVShopCartButton::modalTag);
        shell.fixture.localBus->BasicDataEventHandling.FireBasicDataReady();
        QTRY_VERIFY(rebuilt.count() > before);
        QTRY_VERIFY(shownButton());
        button = shownButton();
        // Waiting for any popup would be satisfied by the old one while it is still there, so the
        // pointer has to differ as well.
        QTRY_VERIFY(shownModal(ZVShopCartButton::modalTag) && shownModal(ZVShopCartButton::modalTag) != old);
        ModalEntry* popup = shownModal(ZVShopCartButton::modalTag);
        // The new button has to know the popup as its own, not merely find one open under the same
        // tag.
        QCOMPARE(button->openPopup(), popup);
        QCOMPARE(popup->findChild<QWidget*>(QStringLiteral("shopCartPopup"))->width(), 360);
        const qsizetype launched = shell.started.size();
        QTest::mouseClick(popup->findChild<ZVIconButton*>(QStringLiteral("launchShopCart")), Qt::LeftButton);
        // The launcher starts an application after a delay, so the count is polled. It is compared
        // with the number before the click, which must rise by exactly one.
        QTRY_COMPARE(shell.started.size(), launched + 1);
        QCOMPARE(shell.started.last().info.componentTag, QStringLiteral("zv-shop-cart-app"));
        // Launching the cart application also closes the popup, and does so by the time the start
        // is recorded.
        QVERIFY(!shownModal(ZVShopCartButton::modalTag));
    }

    // Another customer's scaffold takes the cart button's place at once, and the one it replaces makes none on its
    // way out.
    // The user model changes field by field, each change its own signal; the app bar is made again once for all
    // of them, and shows the last.
    void userChangesRebuildTheBarOnce()
    {
        ShellFixture shell;
        QVERIFY(shell.login(QStringLiteral("torvin"), QStringLiteral("#25:1"), QStringLiteral("#21:1"),
            QStringLiteral("Torvin"), { QStringLiteral("shop") }));
        ZVEditionScaffold* scaffold = editionScaffold(shell);
        QVERIFY(scaffold);
        // The drawer opens a second after the basic data, so by now the rebuilds that belong to
        // the login are over. The spy below compares exact counts and must not catch one of them.
        QTRY_VERIFY(scaffold->isDrawerOpen());
        QSignalSpy rebuilt(scaffold, &ZVEditionScaffold::rebuilt);
        shell.fixture.user->setUserName(QStringLiteral("torvin-kassa"));
        // Together with the name above and the effective groups below, three setters run without
        // returning to the event loop in between. They have to end in one rebuild, not three.
        shell.fixture.user->setUserGroups({ QStringLiteral("shop"), QStringLiteral("kassa") });
        shell.fixture.user->setEffectiveUserGroups({ QStringLiteral("shop"), QStringLiteral("kassa") });
        QTRY_COMPARE(rebuilt.count(), 1);
        const auto showsName = [scaffold] {
            // Searches all labels of that name, because the one from the replaced bar can still
            // exist beside the new one. One visible label with the new name is enough.
            const QList<ZVLabel*> names = scaffold->appBar()->findChildren<ZVLabel*>(QStringLiteral("userName"));
            return std::any_of(names.cbegin(), names.cend(), [](const ZVLabel* name) {
                return name->isVisible() && name->shownText() == QLatin1String("torvin-kassa");
            });
        };
        QTRY_VERIFY(showsName());
        // Checked a second time after the wait for the label, during which the event loop ran, so
        // a late second rebuild would show here.
        QCOMPARE(rebuilt.count(), 1);
    }

    // Changes the customer under a running scaffold and checks that the successor owns the cart
    // button and its anchor, and that the old scaffold is deleted without a message about a
    // failure.
    void cartButtonMovesToTheNextScaffold()
    {
        ShellFixture shell;
        QVERIFY(shell.login(QStringLiteral("torvin"), QStringLiteral("#25:1"), QStringLiteral("#21:1"),
            QStringLiteral("Torvin"), { QStringLiteral("shop") }));
        // A QPointer, because the old scaffold is deleted during the test and the wait below
        // relies on the pointer turning null.
        QPointer<ZVEditionScaffold> old = editionScaffold(shell);
        QVERIFY(old);
        QTRY_VERIFY(old->actionTags().contains(QStringLiteral("zv-shop-cart-button")));
        // The message handler is a plain function pointer and can capture nothing, so what it
        // writes to has to be static. A static list outlives the test function, hence the clear().
        static QStringList failures;
        failures.clear();
        // The previous handler is kept so that messages are still passed on to it and the guard
        // below can put it back.
        static const QtMessageHandler previous = qInstallMessageHandler(
            [](QtMsgType type, const QMessageLogContext& context, const QString& message) {
                // Takes any message with the word "failed" in it and keeps its first line: "x
                // failed\nwhile y" is stored as "x failed".
                if (message.contains(QLatin1String("failed")))
                    failures << message.section(u'\n', 0, 0);
                previous(type, context, message);
            });
        // QVERIFY and QCOMPARE return from the function when they fail. The guard restores the
        // handler on those ways out too.
        const auto restore = qScopeGuard([] { qInstallMessageHandler(previous); });
        // The scaffold is swapped inside this call: the next line reads the new one without
        // waiting.
        shell.fixture.user->setCustomerName(QStringLiteral("Vissel"));
        ZVEditionScaffold* next = editionScaffold(shell);
        QVERIFY(next && next != old.data());
        QVERIFY(next->actionTags().contains(QStringLiteral("zv-shop-cart-button")));
        // The old scaffold is deleted later, from the event loop. The failures are compared after
        // that, so messages from its destruction are included.
        QTRY_VERIFY(!old);
        QCOMPARE(failures, QStringList {});
        QVERIFY(ModalAnchor::find(ZVShopCartButton::anchorTag));
        QVERIFY(next->isAncestorOf(ModalAnchor::find(ZVShopCartButton::anchorTag)));
    }

    // Takes the Shop root folder away from a user in the shop group, sees the shop entries vanish,
    // and then stores a new root folder of that name to bring them back.
    void storedRootFolderBringsTheShopEntriesUp()
    {
        ShellFixture shell;
        QVERIFY(shell.login(QStringLiteral("vissel"), QStringLiteral("#25:2"), QStringLiteral("#21:2"),
            QStringLiteral("Vissel"), { QStringLiteral("shop") }));
        ZVEditionScaffold* scaffold = editionScaffold(shell);
        QTRY_VERIFY(scaffold->isDrawerOpen());
        // Without its Shop root folder, the shop group alone enables nothing.
        QVERIFY(entryLabels(scaffold->drawerMenu()).contains(QStringLiteral("Shop cart")));
        // Removes the customer's existing Shop folder on the server. The check in the store below
        // comes before the basic data is fired, so the drawer is rebuilt from folders that no
        // longer hold it.
        QVERIFY(settle(shell.records->actions.remove.call(DatabaseObject::fromJsonString(QStringLiteral(
            "{\"@rid\":\"#30:15\",\"@class\":\"Folder\",\"name\":\"Shop\",\"customer\":\"#21:2\",\"active\":1}")))));
        QTRY_VERIFY(!shell.folders->isRootFolderAvailable(QStringLiteral("Shop")));
        shell.fixture.localBus->BasicDataEventHandling.FireBasicDataReady();
        QTRY_VERIFY(!entryLabels(scaffold->drawerMenu()).contains(QStringLiteral("Shop cart")));
        // Created after the drawer has lost its shop entries, so the rebuild for the removal is
        // not counted and the comparison with 0 below is exact.
        QSignalSpy rebuilt(scaffold, &ZVEditionScaffold::rebuilt);

        // A folder named Shop that is not a root, and a root with another name, change nothing.
        QVERIFY(settle(shell.records->actions.store.call(DatabaseObject::fromJsonString(QStringLiteral(
            "{\"@rid\":\"#30:90\",\"@class\":\"Folder\",\"name\":\"Shop\",\"folder\":\"#30:10\",\"active\":1}")))));
        // This record has no folder field, so it is a root, but its name is not Shop. The one
        // before has the right name but lies in folder #30:10.
        QVERIFY(settle(shell.records->actions.store.call(DatabaseObject::fromJsonString(
            QStringLiteral("{\"@rid\":\"#30:91\",\"@class\":\"Folder\",\"name\":\"Archief\",\"active\":1}")))));
        QCOMPARE(rebuilt.count(), 0);

        QVERIFY(settle(shell.records->actions.store.call(DatabaseObject::fromJsonString(
            QStringLiteral("{\"@rid\":\"#30:92\",\"@class\":\"Folder\",\"name\":\"Shop\",\"active\":1}")))));
        // No basic-data event is fired here, so the rebuild has to come from the stored folder
        // itself.
        QTRY_VERIFY(rebuilt.count() > 0);
        // entryLabels() dereferences the menu, so its presence is awaited first.
        QTRY_VERIFY(scaffold->drawerMenu());
        QVERIFY(entryLabels(scaffold->drawerMenu()).contains(QStringLiteral("Shop cart")));
        QVERIFY(scaffold->menuButton()->isEnabled());
    }

    // Chooses the same entry twice and compares the two launches: what names the application stays
    // equal, and the identifier of the instance differs.
    void choosingAnEntryLaunchesWithAFreshIdentifier()
    {
        ShellFixture shell;
        QVERIFY(shell.login(QStringLiteral("torvin"), QStringLiteral("#25:1"), QStringLiteral("#21:1"),
            QStringLiteral("Torvin"), { QStringLiteral("beeldbank") }));
        ZVEditionScaffold* scaffold = editionScaffold(shell);
        for (int launch = 0; launch < 2; ++launch) {
            // The comma expression opens the drawer on each poll until it is open. The first round
            // may find it opened by itself after the login, while the second has to reopen it
            // because the choice closed it.
            QTRY_VERIFY(scaffold->isDrawerOpen() || (scaffold->openDrawer(), scaffold->isDrawerOpen()));
            // Looked up again in each round, since the reopened drawer need not be the same menu.
            // indexOf gives -1 for a missing entry, which the next line rules out before the value
            // is used as a row.
            const int imagebank = int(entryLabels(scaffold->drawerMenu()).indexOf(QStringLiteral("Imagebank")));
            QVERIFY(imagebank >= 0);
            QTest::mouseClick(scaffold->drawerMenu()->entryRow(imagebank), Qt::LeftButton);
            // Choosing closes the drawer first.
            QVERIFY(!scaffold->isDrawerOpen());
            // One more start per round: 1 after the first and 2 after the second.
            QTRY_COMPARE(shell.started.size(), launch + 1);
        }
        const ZVApplicationInfo first = shell.started[0].info;
        const ZVApplicationInfo second = shell.started[1].info;
        QCOMPARE(first.componentTag, QStringLiteral("zv-file-system-app"));
        QCOMPARE(first.componentUnique, QStringLiteral("imagebank"));
        // Compared as text, so the order of the JSON keys and the spacing count too.
        QCOMPARE(first.payload, QStringLiteral("{\"readOnly\":false,\"path\":\"Beeldbank\",\"viewtype\":\"tile\"}"));
        QVERIFY(!first.componentId.isEmpty());
        // With equal identifiers two open instances could not be told apart. The shared
        // componentUnique below shows that both are still the image bank.
        QVERIFY(first.componentId != second.componentId);
        QCOMPARE(second.componentUnique, first.componentUnique);
        // The application area opens the files-and-folders application on the image bank; its tab carries its name.
        QTRY_VERIFY(shell.root->scaffold()->findChild<ZVFileSystemApp*>());
        auto* app = shell.root->scaffold()->findChild<ZVFileSystemApp*>();
        // caption() returns a callable, hence the second pair of parentheses. It gives the name as
        // written, while the tab further down shows it in capitals.
        QCOMPARE(app->caption(app)(), QStringLiteral("Imagebank"));
        QVERIFY(app->state()->_fixedFolder);
        QTRY_VERIFY(shell.root->scaffold()->findChild<ZVApplicationCaption*>());
        QTRY_COMPARE(shell.root->scaffold()->findChild<ZVApplicationCaption*>()->shownText(), QStringLiteral("IMAGEBANK"));
    }

    // While the server cannot be reached the window says so, and the app-bar controls that need the server say
    // "not connected" instead of doing nothing; the reconnection is shown, and the controls work again.
    void lostConnectionIsShownUntilItIsBack()
    {
        ShellFixture shell;
        // A second away, so that the lost state can be seen.
        QVERIFY(loginTorvinReconnectingAfter(shell, 1000));
        // The user's own customer, as the login road leaves it: the account button works.
        shell.fixture.user->setRealCustomerId(QStringLiteral("#21:1"));
        ZVEditionScaffold* scaffold = editionScaffold(shell);
        ZVConnectionBanner* banner = scaffold->connectionBanner();
        // Removes the banner's wait before it reports a loss, so the test sees the lost state
        // right after the drop.
        banner->lostTimer()->setInterval(0);
        QVERIFY(banner->isHidden());
        // Finds a control by class name through inherits(), so subclasses match as well. It
        // searches anew on each call, because the app bar is rebuilt when the connection changes
        // and earlier pointers may be gone.
        const auto shown = [scaffold](const char* className) -> QWidget* {
            for (QWidget* widget : scaffold->findChildren<QWidget*>()) {
                if (widget->inherits(className) && !widget->isHidden())
                    return widget;
            }
            return nullptr;
        };
        // The button has to work before the drop, or its being disabled afterwards would prove
        // nothing.
        QTRY_VERIFY(shown("ZVUserRecordEditButton") && shown("ZVUserRecordEditButton")->isEnabled());

        shell.fixture.server.dropConnections();
        QTRY_COMPARE(banner->state(), ZVConnectionBanner::State::lost);
        QVERIFY(banner->isVisible());
        QCOMPARE(banner->text(), QStringLiteral("The connection to the server is lost. Reconnecting…"));
        // Polled because the banner may change before the app bar does. The null test comes first,
        // as the button can be missing for a moment during a rebuild.
        QTRY_VERIFY(shown("ZVUserRecordEditButton") && !shown("ZVUserRecordEditButton")->isEnabled());
        QCOMPARE(shown("ZVUserRecordEditButton")->toolTip(), QStringLiteral("Not connected to the server"));
        QVERIFY(!shown("ZVShopCartButton")->isEnabled());
        // Logging out needs no server.
        QVERIFY(shown("ZVLogoutButton")->isEnabled());

        // The reconnect delay was set to 1000 ms, so the limit of 5000 ms leaves time for the
        // connection itself.
        QTRY_COMPARE_WITH_TIMEOUT(banner->state(), ZVConnectionBanner::State::back, 5000);
        QCOMPARE(banner->text(), QStringLiteral("The connection to the server is back."));
        QTRY_VERIFY(shown("ZVUserRecordEditButton") && shown("ZVUserRecordEditButton")->isEnabled());
        // Restarts the timer that ends the message with no delay, instead of waiting for its usual
        // time.
        banner->backTimer()->start(0);
        QTRY_VERIFY(banner->isHidden());
    }

    // A lost connection has the cart read again once, though the app bar is made anew when the connection and
    // then the basic data are back; what another client put into the cart meanwhile is in it.
    void resumedSessionReadsTheCartOnce()
    {
        // The server records the requests it receives, and the test counts those for the cart
        // between a dropped connection and the finished resumption.
        ShellFixture shell;
        QVERIFY(loginTorvinReconnectingAfter(shell, 50));
        // Start-up makes the cache follow the server, and with it the session's resumption.
        shell.records->doConnect();
        ZVEditionScaffold* scaffold = editionScaffold(shell);
        // Gives an empty string while the old and the new button exist side by side, so the
        // comparisons below go on polling until one is left.
        const auto cartCount = [scaffold] {
            const QList<ZVShopCartButton*> buttons = scaffold->findChildren<ZVShopCartButton*>();
            return buttons.size() == 1 ? buttons.first()->labelText() : QString();
        };
        QTRY_COMPARE(cartCount(), QStringLiteral("1"));
        // The first load of the cart has to be over before the position in the request list is
        // taken, or its requests would be counted as part of the resumption.
        QTRY_VERIFY(shell.cart->_isReady());
        TestServer& server = shell.fixture.server;
        // Marks the end of the requests so far; what the client asks later is read with
        // mid(before).
        const qsizetype before = server.receivedRequests().size();

        // Taken before the drop, so that a higher count can only mean a new connection.
        const int connectsBefore = server.connectCount();
        server.dropConnections();
        // The line is created in the server's records directly while the client is cut off, as
        // another client would do it. It belongs to cart #35:0 and brings the number of lines from
        // 1 to 2.
        JsonObjectV2 line;
        line.put(QStringLiteral("name"), QStringLiteral("Flyer"));
        line.put(QStringLiteral("customer"), QStringLiteral("#21:1"));
        line.put(QStringLiteral("shopCart"), QStringLiteral("#35:0"));
        server.records().create(QStringLiteral("ShopCartItem"), line);
        QTRY_VERIFY_WITH_TIMEOUT(server.connectCount() > connectsBefore, 5000);
        // The user and basic data read again, as the program does after a resumption.
        shell.fixture.localBus->BasicDataEventHandling.FireBasicDataReady();
        QTRY_COMPARE(cartCount(), QStringLiteral("2"));
        // Waits for the cart to finish loading, so that its requests are in the list before they
        // are counted.
        QTRY_VERIFY(shell.cart->_isReady());

        // The numbers below are compared for equality: a higher one means that the cart was read
        // more than once, a lower one that a read did not take place.
        QStringList asked;
        for (const TestRequest& request : server.receivedRequests().mid(before))
            asked << request.address;
        // The cart's own read of its lines, and the lines store's.
        for (const auto& [address, times] : { std::pair { "zv.shop.cart.persister.exists", 1 },
                 std::pair { "zv.shop.cart.persister.get.shop.cart.by.id", 1 },
                 std::pair { "zv.shop.cart.item.persister.get.shop.cart.item.ids.by.shop.cart.id", 2 } })
            QVERIFY2(asked.count(QString::fromLatin1(address)) == times,
                qPrintable(QString::fromLatin1(address)
                    + QStringLiteral(" asked %1 times").arg(asked.count(QString::fromLatin1(address)))));
    }

    // The maker switches to another customer with the app bar's picker and back again: the bar that holds the
    // picker is rebuilt by the switch, and the account button works again once the maker is back home.
    void customerSwitchAndBack()
    {
        ShellFixture shell;
        QVERIFY(shell.login(
            QStringLiteral("demo"), QStringLiteral("#25:0"), QStringLiteral("#21:0"), QStringLiteral("Morvelt"), {}));
        // The bar is made again for the changed user before the user reaches for its dropdown.
        QSignalSpy rebuilt(editionScaffold(shell), &ZVEditionScaffold::rebuilt);
        // The user's real customer now equals the current one, #21:0, which is the state in which
        // the account button is enabled.
        shell.fixture.user->setRealCustomerId(QStringLiteral("#21:0"));
        QTRY_VERIFY(!rebuilt.isEmpty());
        // Searches from the root and not from a scaffold, because switching the customer replaces
        // the scaffold. An empty name matches any object name.
        const auto shown = [&shell](const char* className, const QString& name = {}) -> QWidget* {
            for (QWidget* widget : shell.root->findChildren<QWidget*>(name)) {
                if (widget->inherits(className) && widget->isVisible())
                    return widget;
            }
            return nullptr;
        };
        // A lambda instead of a pointer, since the button is made anew with each bar.
        const auto account = [&] { return shown("ZVUserRecordEditButton"); };
        // Has no return value, because QVERIFY leaves with a plain return. The dropdown may be
        // deleted by the switch it triggers, so it is not touched again after the click.
        const auto choose = [&](const QString& customer) {
            // The static_cast is valid because shown() has already matched the class QComboBox; a
            // null result stays null and is caught in the next line.
            auto* dropdown = static_cast<QComboBox*>(shown("QComboBox", QStringLiteral("customerDropdown")));
            QVERIFY(dropdown);
            const int index = dropdown->findText(customer);
            QVERIFY(index >= 0);
            // Through the open list, as a click chooses.
            dropdown->showPopup();
            QAbstractItemView* list = dropdown->view();
            QTRY_VERIFY(list->isVisible());
            // visualRect() is in the coordinates of the viewport, so the click goes to the
            // viewport and not to the list view around it.
            const QRect item = list->visualRect(list->model()->index(index, 0));
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, item.center());
            QTRY_COMPARE(shell.fixture.user->customerName(), customer);
            // Every store was emptied; the customers come again as the login road fetches them.
            QVERIFY(settle(shell.customers->actions.fetch.call()));
        };
        QTRY_VERIFY(shown("QComboBox", QStringLiteral("customerDropdown")));
        QTRY_VERIFY(account() && account()->isEnabled());

        choose(QStringLiteral("Torvin"));
        // The current customer is now another than the real one, so the account button has to be
        // disabled. It is looked up in the bar that the switch rebuilt.
        QTRY_VERIFY(account() && !account()->isEnabled());
        // Waits for the picker in the new bar, as choose() looks for it once and does not poll.
        QTRY_VERIFY(shown("QComboBox", QStringLiteral("customerDropdown")));
        choose(QStringLiteral("Morvelt"));
        QTRY_VERIFY(account() && account()->isEnabled());
    }

    // The drawer is walked with the arrow keys and Enter; Escape closes it, and the cart popup.
    void keyboardWalksTheDrawerAndEscapeCloses()
    {
        ShellFixture shell;
        QVERIFY(shell.login(QStringLiteral("torvin"), QStringLiteral("#25:1"), QStringLiteral("#21:1"),
            QStringLiteral("Torvin"), { QStringLiteral("beeldbank"), QStringLiteral("shop") }));
        // Qt gives keyboard focus only in the active window, and the checks on focusWidget() below
        // depend on it.
        QVERIFY(QTest::qWaitForWindowActive(shell.window.get()));
        ZVEditionScaffold* scaffold = editionScaffold(shell);
        QTRY_VERIFY(scaffold->isDrawerOpen());
        ZVDrawerMenu* menu = scaffold->drawerMenu();
        QTRY_VERIFY(menu->entryRow(0)->hasFocus());
        // With these groups the drawer begins with Chatroom and Imagebank, so the index is 1. It
        // has to be above 0 for the step back to the row before it.
        const int imagebank = int(entryLabels(menu).indexOf(QStringLiteral("Imagebank")));
        QVERIFY(imagebank > 0);
        // Sends each key to the widget that has the focus at that moment, since every press moves
        // the focus one row down. For index 1 this is a single press.
        for (int i = 0; i < imagebank; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), menu->entryRow(imagebank));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
        QCOMPARE(QApplication::focusWidget(), menu->entryRow(imagebank - 1));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(!scaffold->isDrawerOpen());
        QTRY_COMPARE(shell.started.size(), 1);
        QCOMPARE(shell.started.first().info.componentUnique, QStringLiteral("imagebank"));

        scaffold->openDrawer();
        // The menu is fetched again from the scaffold, as the earlier pointer may belong to a menu
        // that was closed.
        QTRY_VERIFY(scaffold->drawerMenu()->entryRow(0)->hasFocus());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(!scaffold->isDrawerOpen());

        // The cart popup opens under the app bar, names its order line, and Escape closes it.
        ZVShopCartButton* button = nullptr;
        // Assigns within the condition, so each poll looks the button up afresh and the pointer
        // left behind is the one that was found visible.
        QTRY_VERIFY((button = scaffold->findChild<ZVShopCartButton*>()) && button->isVisible());
        QTRY_COMPARE(button->labelText(), QStringLiteral("1"));
        QTest::mouseClick(button->iconButton()->button(), Qt::LeftButton);
        QTRY_VERIFY(shownModal(ZVShopCartButton::modalTag));
        QWidget* panel = shownModal(ZVShopCartButton::modalTag)->findChild<QWidget*>(QStringLiteral("shopCartPopup"));
        QTRY_VERIFY(panel->isVisible());
        const QWidget* bar = scaffold->appBar();
        // Maps the top of the panel and the lower edge of the bar to window coordinates. With a
        // bar 56 pixels high at the top of the window, the panel has to begin at y = 56 or lower.
        QVERIFY(panel->mapTo(panel->window(), QPoint(0, 0)).y() >= bar->mapTo(bar->window(), QPoint(0, bar->height())).y());
        for (const ZVMetadataOrderLine* line : panel->findChildren<ZVMetadataOrderLine*>())
            QVERIFY(!line->nameLabel()->shownText().trimmed().isEmpty());
        // The popup has to hold the focus itself, because Escape is sent to the focused widget.
        QTRY_VERIFY(QApplication::focusWidget() == shownModal(ZVShopCartButton::modalTag));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(!shownModal(ZVShopCartButton::modalTag));
    }

    // The connection bar's text reads on its colour (WCAG AA) in every edition's light and dark theme.
    void connectionBarIsReadable()
    {
        // Needs no shell: the colours are computed from the colour schemes. Each theme is checked
        // in four combinations, light and dark with the lost and the back state.
        for (const ZVTheme theme : ZVThemeHelper::values) {
            for (const bool dark : { false, true }) {
                const ITheme& edition = ZVThemeHelper::themeOf(theme);
                const ZVColorScheme& scheme = (dark ? edition.dark() : edition.light()).colorScheme;
                for (const auto state : { ZVConnectionBanner::State::lost, ZVConnectionBanner::State::back }) {
                    const auto [background, text] = ZVConnectionBanner::colors(scheme, state);
                    // The failure message names the theme and both colours, as the loops run
                    // within a single test and no data row would tell which combination it was.
                    QVERIFY2(contrastRatio(background, text) >= 4.5,
                        qPrintable(ZVThemeHelper::name(theme) + QStringLiteral(": %1 on %2").arg(text.name(), background.name())));
                }
            }
        }
    }

    // Feeds the start handler a tag of two spaces and then no application at all; neither may
    // launch anything.
    void blankTagStartsNothingButClosesTheDrawer()
    {
        ShellFixture shell;
        QVERIFY(shell.login(
            QStringLiteral("torvin"), QStringLiteral("#25:1"), QStringLiteral("#21:1"), QStringLiteral("Torvin"), {}));
        ZVEditionScaffold* scaffold = editionScaffold(shell);
        QTRY_VERIFY(scaffold->isDrawerOpen());
        // The other fields keep their defaults. The blank tag counts as a choice made in the
        // drawer, which therefore closes.
        scaffold->_ON_StartApplication(ZVApplicationInfo { .componentTag = QStringLiteral("  ") });
        QVERIFY(!scaffold->isDrawerOpen());
        scaffold->_ON_StartApplication(std::nullopt);
        // A launch would start at the end of its delay.
        QVERIFY(timerAfter(ApplicationLauncherService::startDelayMs));
        // Read after the start delay has passed; checked at once, the list would be empty even if
        // a launch were pending.
        QVERIFY(shell.started.isEmpty());
    }

    // Under the application's theme and style sheet the heading reads on the red bar and the drawer header on the
    // secondary colour, both in the theme's large-title size.
    void barTextsReadOnTheirBars_data()
    {
        QTest::addColumn<QString>("userName");
        QTest::addColumn<QString>("userId");
        QTest::addColumn<QString>("customerId");
        QTest::addColumn<QString>("customer");
        QTest::newRow("Torvin") << "torvin"
                                << "#25:1"
                                << "#21:1"
                                << "Torvin";
        QTest::newRow("Vissel") << "vissel"
                                << "#25:2"
                                << "#21:2"
                                << "Vissel";
        QTest::newRow("Drumm") << "drumm"
                               << "#25:3"
                               << "#21:3"
                               << "Drumm";
    }

    // Logs in under a real theme model and compares the colours and font sizes of the widgets with
    // the values of the theme that is then active.
    void barTextsReadOnTheirBars()
    {
        QFETCH(QString, userName);
        QFETCH(QString, userId);
        QFETCH(QString, customerId);
        QFETCH(QString, customer);
        // Declared before the shell, so the model and the applier are destroyed after it and no
        // widget outlives the theme it uses.
        ZVThemeModel themes;
        ZVThemeApplier applier(&themes);
        // Fixes the light variant, so the outcome does not depend on the setting of the machine.
        applier.setSystemDark(false);
        ShellFixture shell;
        ServiceRegistry::registerExternal<ZVThemeModel>(&themes);
        // The registry holds a pointer to a local object. The guard is destroyed before the shell
        // and the model, so the entry is gone before the model is, also after a failed check.
        const auto unregister = qScopeGuard([] { ServiceRegistry::unregister<ZVThemeModel>(); });
        {
            QVERIFY(shell.login(userName, userId, customerId, customer, {}));
            // The login has to switch the theme to the customer's own; the expected values below
            // are read from the active theme after that.
            QVERIFY(themes.theme() == ZVThemeHelper::forCustomer(customer));
            ZVEditionScaffold* scaffold = editionScaffold(shell);
            QVERIFY(scaffold);
            const ZVToolkitTheme& theme = ZVActiveTheme::theme();
            const int titleSize = int(theme.textTheme.titleLarge.size);

            // Returns an invalid colour while the heading is missing or not visible. That differs
            // from the theme's colour, so the QTRY below goes on polling.
            const auto headingColor = [scaffold] {
                const auto* heading = scaffold->appBar()->findChild<ZVHeading*>(QStringLiteral("heading"));
                const ZVText* title = heading ? heading->textWidget() : nullptr;
                return title && title->isVisible() ? title->palette().color(title->foregroundRole()) : QColor();
            };
            QTRY_COMPARE(headingColor(), theme.colorScheme.onPrimary);
            const auto* heading = scaffold->appBar()->findChild<ZVHeading*>(QStringLiteral("heading"));
            QCOMPARE(heading->textWidget()->font().pixelSize(), titleSize);

            QTRY_VERIFY(scaffold->isDrawerOpen());
            const auto* header = scaffold->drawerMenu()->findChild<QWidget*>(QStringLiteral("drawerHeader"));
            QVERIFY(header);
            const auto* caption = header->findChild<ZVText*>();
            QVERIFY(caption);
            QCOMPARE(caption->text(), QStringLiteral("Carvelle 4.0"));
            QCOMPARE(caption->palette().color(caption->foregroundRole()), theme.colorScheme.onSecondary);
            QCOMPARE(caption->font().pixelSize(), titleSize);

            // New messages make every label build its text anew; the bar's colour stays on it.
            scaffold->closeDrawer();
            for (QWidget* label : scaffold->appBar()->findChildren<ZVLabel*>()) {
                // A language change makes a widget renew its texts. It is sent to the labels
                // directly and handled before sendEvent returns, so no language needs to be
                // switched.
                QEvent change(QEvent::LanguageChange);
                QCoreApplication::sendEvent(label, &change);
            }
            QTRY_COMPARE(headingColor(), theme.colorScheme.onPrimary);
        }
    }

    // The dropdowns on the app bar, closed and open, in every edition's light and dark theme: the customer picker
    // of the maker (shown in each theme the maker can switch to) and the language picker.
    void barDropdownsAreReadable_data() { addEditionThemeRows(); }

    // The maker stays logged in, since the customer picker is the maker's, and the row's theme is
    // set by hand instead of by a login as that customer.
    void barDropdownsAreReadable()
    {
        QFETCH(QString, customer);
        QFETCH(bool, dark);
        ZVThemeModel themes;
        ZVThemeApplier applier(&themes);
        applier.setSystemDark(dark);
        ShellFixture shell;
        ServiceRegistry::registerExternal<ZVThemeModel>(&themes);
        const auto unregister = qScopeGuard([] { ServiceRegistry::unregister<ZVThemeModel>(); });
        QVERIFY(shell.login(
            QStringLiteral("demo"), QStringLiteral("#25:0"), QStringLiteral("#21:0"), QStringLiteral("Morvelt"), {}));
        // Has to follow the login, which sets the theme of the user's own customer and would undo
        // an earlier choice.
        themes.setTheme(ZVThemeHelper::forCustomer(customer));
        // Fires basic data so that the app bar is built again under the chosen theme.
        shell.fixture.localBus->BasicDataEventHandling.FireBasicDataReady();
        ZVEditionScaffold* scaffold = editionScaffold(shell);
        // Gives null for a hidden dropdown too, so the waits below end only when the dropdown can
        // be seen.
        const auto dropdown = [scaffold](const QString& name) -> QComboBox* {
            auto* box = scaffold->appBar()->findChild<QComboBox*>(name);
            return box && box->isVisible() ? box : nullptr;
        };
        QTRY_VERIFY(dropdown(QStringLiteral("customerDropdown")));
        QTRY_VERIFY(dropdown(QStringLiteral("localePicker")));
        const QString theme = ZVThemeHelper::name(themes.theme()) + (dark ? QStringLiteral(" dark") : QStringLiteral(" light"));
        for (QComboBox* box : { dropdown(QStringLiteral("customerDropdown")), dropdown(QStringLiteral("localePicker")) }) {
            const QString what = box->objectName() + QStringLiteral(" in ") + theme;
            const QColor face = box->palette().color(QPalette::Button);
            // Checks the colours that the palette promises; the count of drawn pixels below checks
            // that something is really painted in such a contrast.
            QVERIFY2(contrastRatio(face, box->palette().color(QPalette::ButtonText)) >= 3, qPrintable(what));
            // Drawn: the inside of the closed face holds ink that stands out from it (text, or the arrow).
            const QImage image = box->grab().toImage();
            // Counts pixels with a contrast of at least 3 to the face, leaving out a margin of 4
            // on each side so that the frame does not count. A face of 100 by 30 leaves 92 by 22,
            // which is 2024 pixels.
            int inked = 0;
            for (int y = 4; y < image.height() - 4; ++y) {
                for (int x = 4; x < image.width() - 4; ++x)
                    inked += contrastRatio(QColor(image.pixel(x, y)), face) >= 3 ? 1 : 0;
            }
            QVERIFY2(inked > 10, qPrintable(what));
            // The open list keeps the application's colours, not the bar's ink.
            const QPalette list = box->view()->palette();
            // The open list holds running text on its own background and has to reach 4.5, against
            // 3 for the closed face.
            QVERIFY2(contrastRatio(list.color(QPalette::Base), list.color(QPalette::Text)) >= 4.5, qPrintable(what));
        }
    }

    void logoutReturnsToThePublicDesktop()
    {
        ShellFixture shell;
        QVERIFY(shell.login(QStringLiteral("torvin"), QStringLiteral("#25:1"), QStringLiteral("#21:1"),
            QStringLiteral("Torvin"), { QStringLiteral("shop") }));
        QVERIFY(editionScaffold(shell));
        // Clearing the user swaps the scaffold at once, as the next line shows, while the
        // desktop's components may follow later and are polled.
        shell.fixture.user->clear();
        QVERIFY(qobject_cast<ZVDefaultScaffold*>(shell.root->scaffold()));
        auto* desktop = shell.root->scaffold()->findChild<ZVDesktop*>();
        QVERIFY(desktop);
        // The public lists of the default configuration; the footer stands without dividers.
        QTRY_COMPARE(tagsOf(desktop->desktopComponents()),
            (QStringList { QStringLiteral("zv-desktop-background"), QStringLiteral("zv-login-dialog") }));
        QCOMPARE(desktop->footerDividerCount(), 0);
    }

    // The providers live in one shared object that outlasts the scaffolds. Switching from one
    // edition to the next has to overwrite them, not add to them.
    void editionProvidersReplaceEachOther()
    {
        ShellFixture shell;
        QVERIFY(shell.login(
            QStringLiteral("drumm"), QStringLiteral("#25:3"), QStringLiteral("#21:3"), QStringLiteral("Drumm"), {}));
        auto& providers = ServiceRegistry::get<MelvaneProviders>();
        QCOMPARE(providers.foldersForFilesWithTabsProvider(), (QStringList { "DNA", "Media" }));
        // From here the user is set by hand without a login: an identifier and a customer name are
        // enough to bring up the maker's scaffold.
        shell.fixture.user->clear();
        shell.fixture.user->setUserId(QStringLiteral("#25:0"));
        shell.fixture.user->setCustomerName(QStringLiteral("Morvelt"));
        QCOMPARE(QString::fromLatin1(shell.root->scaffold()->metaObject()->className()),
            QStringLiteral("ZVMorveltScaffold"));
        // Media came from the earlier customer's edition and must be gone.
        QCOMPARE(providers.foldersForFilesWithTabsProvider(), QStringList { "DNA" });
        // The maker's edition excludes no fields, even when a region is given.
        QVERIFY(providers.dnaExcludeSelectableFieldsProvider(JsonValue(false), JsonValue("noord")).isEmpty());
    }

    void dnaFieldsExcludedFromSelection_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("prefixes");
        QTest::addColumn<QString>("region");
        QTest::addColumn<QStringList>("excluded");
        const QStringList drumm { "au_", "da_", "dp_", "in_" };
        // The name "au_" is as long as its prefix and stays selectable, while "au_x" and
        // "da_kleur" are longer and are excluded. "regio" has none of the prefixes.
        QTest::newRow("prefixed names longer than three") << QStringList { "au_", "au_x", "da_kleur", "regio" } << drumm
                                                          << "noord" << QStringList { "au_x", "da_kleur" };
        // The user's region is noord, so noord_rs_open stays and zuid_rs_open is excluded. It
        // comes first in the input but last in the result, because the prefixed in_stock is listed
        // before it.
        QTest::newRow("region fields of other regions after the prefixed ones") << QStringList { "zuid_rs_open",
            "noord_rs_open", "in_stock" } << drumm << "noord" << QStringList { "in_stock", "zuid_rs_open" };
        // The name begins with c_ and also belongs to the region west while the user's is oost.
        // Both rules add it, and the result is not freed of duplicates.
        QTest::newRow("a name in both parts is listed twice")
            << QStringList { "c_west_rs_x" } << QStringList { "c_", "media_", "trunk" } << "oost"
            << QStringList { "c_west_rs_x", "c_west_rs_x" };
    }

    // Calls the static function directly and compares the whole list, so order and repeated names
    // count.
    void dnaFieldsExcludedFromSelection()
    {
        QFETCH(QStringList, names);
        QFETCH(QStringList, prefixes);
        QFETCH(QString, region);
        QFETCH(QStringList, excluded);
        QCOMPARE(ZVEditionScaffold::dnaExcludedFields(names, prefixes, region), excluded);
    }
};

// Supplies main() with an application object and runs the class. The moc file included below it is
// needed because a class with Q_OBJECT is defined in a source file and not in a header.
QTEST_MAIN(TestEditionScaffolds)
#include "tst_edition_scaffolds.moc"
