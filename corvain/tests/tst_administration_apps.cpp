// The administration applications on their frame, opened by tag in a tabbed container as the drawer opens them,
// against the loopback server with the demo fixtures.
#include "administration_desk.h"
#include "kept_setting.h"
#include "server_round_trip.h"

#include "application/zv_application_scaffold.h"
#include "application/zv_tabbed_application_container.h"
#include "application/zv_unknown_slideout.h"
#include "base/applications/zv_administration_apps.h"
#include "base/applications/zv_file_system_app.h"
#include "base/dialogs/zv_yes_no_dialog.h"
#include "base/slideouts/zv_administration_record_editor_slideout.h"
#include "base/slideouts/zv_administration_record_viewer_slideout.h"
#include "core/factories/zv_widget_factory.h"
#include "core/flux/metadata_definitions_store.h"
#include "core/flux/users_store.h"
#include "core/io/file_io.h"
#include "core/io/local_event_bus.h"
#include "l10n/melvane_text.h"
#include "widgets/buttons/zv_labelled_buttons.h"
#include "widgets/data_paging/zv_data_pager.h"
#include "widgets/fabs/zv_edit_fab.h"
#include "widgets/lists/zv_record_grid_view.h"
#include "widgets/lists/zv_record_list.h"
#include "widgets/lists/zv_record_tile_view.h"
#include "widgets/pickers/zv_customer_picker.h"
#include "widgets/pickers/zv_user_picker.h"
#include "widgets/zv_boolean_viewer.h"

#include "pkg_core/extensions/date_time_extension.h"
#include "pkg_core_vantle/utils/service_registry.h"
#include "pkg_melvane_api/models/zv_api_user_model.h"

#include <pkg_state_management/zv_provider.h>
#include <pkg_widgets/buttons/zv_icon_button.h>
#include <pkg_widgets/drawer/zv_drawer_menu.h>
#include <pkg_widgets/scaffold/zv_scaffold_model.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <QVBoxLayout>

using Operation = ZVAdministrationOperation;
// Lets a list of operations be the column type of the drawer table: QTest::addColumn and QFETCH
// carry values through the metatype system. The macro has to stand at global scope, outside the
// unnamed namespace.
Q_DECLARE_METATYPE(QList<ZVAdministrationOperation>)

namespace {

// A file that can't be opened gives an empty string, not an error, so a missing fixture shows up
// as a failed comparison in the test that asked for it.
QString fixture(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

// Tests that open an application build their own Desk and log in first, since the list, the
// settings and the customer all depend on the session. Changes made by "another session" go
// straight into the server's records through desk.session. Because answers arrive asynchronously,
// QTRY macros wait for what comes from the server, while plain QVERIFY and QCOMPARE mark what must
// already hold at that moment.
class TstAdministrationApps : public QObject
{
    Q_OBJECT

private slots:
    // Test mode moves the standard data and configuration paths away from the user's own, so it
    // has to be set before any test touches a stored setting.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // Each row pairs the stored JSON with what the application must make of it. An empty "stored"
    // means that nothing is written at all, which is different from storing an empty object.
    void settings_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<int>("filterRows");
        QTest::addColumn<bool>("multipleSelect");
        QTest::addColumn<QString>("viewType");

        QTest::newRow("nothing stored: defaults")
            << "zv-users-app" << QString() << QStringList { "name", "email" } << 0 << true << "table";
        // The stored value of filters is a string that itself holds a JSON array, hence "[]" in
        // quotes. An empty array comes back as one blank row to fill in, where no stored value
        // (the first row) gives none.
        QTest::newRow("empty filter list gives one row")
            << "zv-user-groups-app"
            << R"({"filters":"[]"})" << QStringList { "name", "value" } << 1 << true << "table";
        // Only "vervallen" disappears from the three stored fields; the other two keep their
        // stored order.
        QTest::newRow("an excluded field is dropped") << "zv-users-app"
                                                      << R"({"viewType":"tile","fields":["name","vervallen","email"]})"
                                                      << QStringList { "name", "email" } << 0 << true << "tile";
        // The stored true is overruled here: customers are single-select whatever the setting
        // says. The next row shows a stored false being honoured for definitions.
        QTest::newRow("customers stay single-select") << "zv-customers-app"
                                                      << R"({"multipleSelect":true,"showInactive":false})"
                                                      << QStringList { "name", "orderPrefix" } << 0 << false << "table";
        QTest::newRow("definitions keep their stored choice")
            << "zv-metadata-definitions-app"
            << R"({"multipleSelect":false,"fields":["name","sortKey"]})" << QStringList { "name", "sortKey" } << 0
            << false << "table";
    }

    // Opens the application on a stored setting, checks what it read, then changes the view type
    // and opens it a second time to prove that the change went through the store and not just
    // through the first instance.
    void settings()
    {
        QFETCH(QString, tag);
        QFETCH(QString, stored);
        QFETCH(QStringList, fields);
        QFETCH(int, filterRows);
        QFETCH(bool, multipleSelect);
        QFETCH(QString, viewType);
        Desk desk;
        QVERIFY(desk.logIn(QStringLiteral("demo")));
        // Settings are kept per application and customer name, so the users application reads
        // "zv-users-app-Morvelt".
        const QString name = tag + QStringLiteral("-Morvelt");
        // Written before the application opens, because the checks after open do not wait for a
        // later change to be picked up.
        if (!stored.isEmpty())
            desk.storeSetting(name, stored);
        ZVAdministrationApp* app = desk.open(tag);
        QVERIFY(app);
        QCOMPARE(app->settingsName(), name);
        QCOMPARE(app->fields(), fields);
        QCOMPARE(app->filters().size(), filterRows);
        // The blank row already has its field and condition chosen, yet it is not valid, so a row
        // nobody filled in is told apart from a real filter.
        if (filterRows) {
            QCOMPARE(*app->filters().constFirst().field(), QStringLiteral("name"));
            QCOMPARE(app->filters().constFirst().condition(), QStringLiteral("contains"));
            QVERIFY(!app->filters().constFirst().isValid());
        }
        QCOMPARE(app->multipleSelect(), multipleSelect);
        QCOMPARE(viewTypeName(app->viewType()), viewType);
        // The selection menu must be absent, not merely hidden, when the application is
        // single-select.
        QCOMPARE(bool(app->findChild<QWidget*>(QStringLiteral("selectionMenu"))), multipleSelect);
        // A change is stored and read back by the next start.
        const int saves = int(desk.requests(QStringLiteral("zv.user.setting.persister.save")).size()
            + desk.requests(QStringLiteral("zv.user.setting.persister.create")).size());
        // Saves and creates are counted together, since a setting that was never stored may be
        // created where an existing one is saved. Only the growth over the earlier count matters,
        // because storing the setting and opening the application may have sent requests of their
        // own.
        app->_ON_ViewTypeChanged(ViewType::tile);
        QTRY_VERIFY(desk.requests(QStringLiteral("zv.user.setting.persister.save")).size()
                + desk.requests(QStringLiteral("zv.user.setting.persister.create")).size()
            > saves);
        // The next start reads what the client holds once the server has answered.
        const auto keptViewType = [&name] {
            return JsonObjectV2::fromJsonString(keptSetting(name + QStringLiteral("-vantle")))
                .getString(QStringLiteral("viewType"));
        };
        // Without this wait the second start could still read the old view type: the request
        // having reached the server does not mean that the client holds the new value.
        QTRY_COMPARE(keptViewType(), QStringLiteral("tile"));
        ZVAdministrationApp* again = desk.open(tag);
        QVERIFY(again);
        QCOMPARE(viewTypeName(again->viewType()), QStringLiteral("tile"));
    }

    // Changes made before the stored settings have arrived must neither be saved nor win over the
    // stored ones; otherwise a quick click at the start would replace the user's choices with
    // defaults.
    void nothingIsSavedBeforeLoading()
    {
        Desk desk;
        QVERIFY(desk.logIn(QStringLiteral("demo")));
        desk.storeSetting(QStringLiteral("zv-users-app-Morvelt"), QStringLiteral(R"({"viewType":"tile"})"));
        // Created directly and not through desk.open, so that the test gets hold of the
        // application while its settings are still on their way.
        auto* app
            = ZVUsersApp::create(QString(), JsonObjectV2::fromJsonString(QStringLiteral(R"({"componentId":"x"})")));
        // No parent owns this application, so the pointer does. It is declared after the desk and
        // is therefore destroyed before it, while the session still exists.
        std::unique_ptr<QWidget> owned(app);
        // The premise of the test: if the settings were already loaded here, the two calls below
        // would be ordinary changes and prove nothing.
        QVERIFY(!app->isSettingsLoaded());
        // Table is the opposite of the stored tile, so an early change that was kept would be
        // visible in the final view type.
        app->_ON_ViewTypeChanged(ViewType::table);
        app->_ON_ToggleShowInactive();
        QTRY_VERIFY(app->isSettingsLoaded());
        // Gives a save that was sent by mistake the time to reach the server; without it the
        // search through the requests could pass simply because it looked too early.
        QVERIFY(serverRoundTrip());
        // The stored choice came back; nothing overwrote it.
        QCOMPARE(viewTypeName(app->viewType()), QStringLiteral("tile"));
        // Other settings may be saved during the session, so only a body that names this
        // application's setting counts.
        for (const TestRequest& request : desk.requests(QStringLiteral("zv.user.setting.persister.save")))
            QVERIFY(!request.body.contains("zv-users-app-Morvelt"));
    }

    // The operations are compared as lists, so a row fixes their order in the drawer as well as
    // their presence.
    void drawer_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QStringList>("selection");
        QTest::addColumn<QList<Operation>>("operations");

        QTest::newRow("users, none selected")
            << "demo"
            << "zv-users-app" << QStringList {} << QList<Operation> { Operation::add };
        QTest::newRow("users, one") << "demo"
                                    << "zv-users-app" << QStringList { "#25:1901" }
                                    << QList<Operation> { Operation::edit, Operation::add, Operation::duplicate,
                                           Operation::metadata, Operation::userGroups, Operation::exportJson };
        // Against the row before, only duplicate is gone: it needs exactly one selected record,
        // whereas edit, metadata, user groups and export work on several.
        QTest::newRow("users, two") << "demo"
                                    << "zv-users-app" << QStringList { "#25:1901", "#25:1902" }
                                    << QList<Operation> { Operation::edit, Operation::add, Operation::metadata,
                                           Operation::userGroups, Operation::exportJson };
        // A group has no user groups of its own to set, so that entry is missing next to what a
        // single user offers.
        QTest::newRow("groups, one") << "demo"
                                     << "zv-user-groups-app" << QStringList { "#27:0" }
                                     << QList<Operation> { Operation::edit, Operation::add, Operation::duplicate,
                                            Operation::metadata, Operation::exportJson };
        // The one application in this table that offers remove; it has no metadata entry.
        QTest::newRow("settings, one") << "demo"
                                       << "zv-user-settings-app" << QStringList { "#40:1900" }
                                       << QList<Operation> { Operation::edit, Operation::add, Operation::duplicate,
                                              Operation::remove, Operation::exportJson };
        QTest::newRow("customers, root, none")
            << "demo"
            << "zv-customers-app" << QStringList {} << QList<Operation> { Operation::add };
        QTest::newRow("customers, root, one") << "demo"
                                              << "zv-customers-app" << QStringList { "#21:1" }
                                              << QList<Operation> { Operation::edit, Operation::add,
                                                     Operation::duplicate, Operation::metadata, Operation::exportJson };
        // Outside the root customer nobody may add customers, so with nothing selected the drawer
        // is empty. With one selected, the next row shows duplicate missing too, since it would
        // also make a new customer.
        QTest::newRow("customers, not root, none") << "torvin"
                                                   << "zv-customers-app" << QStringList {} << QList<Operation> {};
        QTest::newRow("customers, not root, one")
            << "torvin"
            << "zv-customers-app" << QStringList { "#21:1" }
            << QList<Operation> { Operation::edit, Operation::metadata, Operation::exportJson };
        // Definitions offer user groups but no metadata, the reverse of customers. Duplicate is
        // missing because two are selected.
        QTest::newRow("definitions, two")
            << "demo"
            << "zv-metadata-definitions-app" << QStringList { "#33:20", "#33:21" }
            << QList<Operation> { Operation::edit, Operation::add, Operation::userGroups, Operation::exportJson };
    }

    // Checks the operations twice, first as the list the application computes and then as the
    // entries of the drawer that is really opened, since either could be right without the other.
    void drawer()
    {
        QFETCH(QString, user);
        QFETCH(QString, tag);
        QFETCH(QStringList, selection);
        QFETCH(QList<Operation>, operations);
        Desk desk;
        QVERIFY(desk.logIn(user));
        ZVAdministrationApp* app = desk.open(tag);
        QVERIFY(app);
        // The settings can still be loading after open returns, and a row that is not in the list
        // yet can't be selected.
        if (tag == QLatin1String("zv-user-settings-app"))
            QTRY_VERIFY(app->recordList()->filteredCount() > 0);
        Desk::select(app, selection);
        // Makes sure that the selection took, so that an id missing from the fixtures fails here
        // and not as a puzzling difference in the operations.
        QCOMPARE(app->selectedRecordIds().size(), selection.size());
        QCOMPARE(app->drawerOperations(), operations);
        // The open drawer shows the same entries; the edit button shows only with a selection.
        app->openDrawer();
        QTRY_VERIFY(app->findChild<ZVDrawerMenu*>(QStringLiteral("administrationDrawer")));
        QCOMPARE(
            app->findChild<ZVDrawerMenu*>(QStringLiteral("administrationDrawer"))->entryCount(), operations.size());
        // The edit button's inner button exists only while something is selected, so the test
        // looks at whether there is one at all.
        QCOMPARE(bool(app->editFab()->button()), !selection.isEmpty());
        // and it shows them: a panel of a drawer's width over the list.
        auto* menu = app->findChild<ZVDrawerMenu*>(QStringLiteral("administrationDrawer"));
        QWidget* slot = app->findChild<QWidget*>(QStringLiteral("drawerSlot"));
        QVERIFY(slot);
        // The menu can be built with all its entries while its slot still has no width, so the
        // count above does not prove that the user sees it. The wait covers the time the slot
        // needs to open.
        QTRY_VERIFY(slot->isVisible() && slot->width() >= menu->minimumWidth() && menu->isVisible());
    }

    // The open editor has the keys in its first field; Tab goes from its fields to its buttons, Shift+Tab back, and
    // round again, although the form is built after the buttons.
    void editorTabsThroughItsFieldsFirst()
    {
        Desk desk;
        QVERIFY(desk.logIn(QStringLiteral("demo")));
        ZVAdministrationApp* app = desk.open(QStringLiteral("zv-users-app"));
        QVERIFY(app);
        Desk::select(app, { QStringLiteral("#25:1900") });
        desk.window->activateWindow();
        // Qt reports a focus widget only for the active window. Without this wait the key events
        // below would have no target.
        QVERIFY(QTest::qWaitForWindowActive(desk.window.get()));
        app->_ON_EditClick();
        // Searched afresh on each call because the form appears some time after the click; until
        // then it gives nullptr and the wait below goes on.
        const auto nameEditor = [&desk]() -> QLineEdit* {
            QWidget* field = desk.window->findChild<QWidget*>(QStringLiteral("field_name"));
            return field ? field->findChild<QLineEdit*>() : nullptr;
        };
        QTRY_VERIFY(nameEditor() && nameEditor()->isVisible() && QApplication::focusWidget());
        QWidget* panel = desk.window->findChild<QWidget*>(QStringLiteral("slideoutPanel"));
        QVERIFY(panel);
        const auto inPanel = [panel] { return panel->isAncestorOf(QApplication::focusWidget()); };
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(nameEditor()));
        // On through the fields to the buttons, never leaving the panel.
        QStringList stops;
        // Forty steps bound the walk in case Tab never reaches the save button. The order check
        // below then fails as well: indexOf gives -1 for the missing button, and no position is
        // smaller than that.
        for (int i = 0; i < 40 && stops.count(QStringLiteral("saveButton")) == 0; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QVERIFY(inPanel());
            stops << QApplication::focusWidget()->objectName();
        }
        // On failure the message lists the object names of all stops, which shows where the focus
        // went.
        QVERIFY2(stops.contains(QStringLiteral("validateButton")), qPrintable(stops.join(u',')));
        QVERIFY(stops.indexOf(QStringLiteral("validateButton")) < stops.indexOf(QStringLiteral("saveButton")));
        // From the last stop round to the first field, and back.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(inPanel());
        // Qt reports Shift+Tab as its own key, Key_Backtab, with the Shift modifier. One step back
        // from where the round began must land on the save button, which shows that it is the last
        // stop.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("saveButton"));
    }

    // Editing several records is all or nothing. Three rounds on one desk: a lock refused by the
    // server, a lock already known to the client, and a selection that can be locked whole.
    void lockAll()
    {
        Desk desk;
        QVERIFY(desk.logIn(QStringLiteral("demo")));
        ZVAdministrationApp* app = desk.open(QStringLiteral("zv-users-app"));
        QVERIFY(app);
        const QStringList ids { "#25:1900", "#25:1901", "#25:1902" };
        Desk::select(app, ids);
        // Another session holds the second.
        QVERIFY(desk.session.server()
                    .records()
                    .lock({ ids.at(1), QStringLiteral("User"), QStringLiteral("#21:0"), QStringLiteral("#25:5"),
                        QStringLiteral("other-session") })
                    .taken);
        // Set up before the first click and kept through all rounds, so its count goes from 0 to 1
        // only when the last round opens the editor.
        QSignalSpy launched(app, &ZVAdministrationApp::slideoutLaunched);
        // Clicked without waiting for the client to hear of the foreign lock, so here it is the
        // server that refuses. The second round waits for that news on purpose.
        app->_ON_EditClick();
        // The language follows the machine's locale, so the messages are compared in whichever of
        // the two is in use.
        const bool dutch = MelvaneText::of(app).isDutch();
        QTRY_COMPARE(desk.errors.size(), 1);
        QCOMPARE(desk.errors.constFirst(),
            dutch ? QStringLiteral("Niet alle records konden worden vergrendeld")
                  : QStringLiteral("Not all entities could be locked"));
        // Two, not three: only the locks that were obtained, on the first and the third record,
        // are given back. Unlocking the second would touch a lock that belongs to the other
        // session.
        QTRY_COMPARE(desk.requests(QStringLiteral("zv.entity.locks.unlock")).size(), 2);
        QStringList unlocked;
        for (const TestRequest& request : desk.requests(QStringLiteral("zv.entity.locks.unlock")))
            unlocked << JsonObjectV2::fromJsonUtf8(request.body).getString(QStringLiteral("id"));
        // Sorted because the order in which the locks are released is of no importance here.
        unlocked.sort();
        QCOMPARE(unlocked, (QStringList { ids.at(0), ids.at(2) }));
        // The other session keeps its lock; ours are gone; nothing opened.
        QCOMPARE(desk.session.server().records().lockOf(ids.at(1))->sessionId, QStringLiteral("other-session"));
        QTRY_VERIFY(!desk.session.server().records().lockOf(ids.at(0)));
        QVERIFY(!desk.session.server().records().lockOf(ids.at(2)));
        QCOMPARE(launched.size(), 0);

        // With the first one cached as locked, nothing is asked of the server.
        Desk::select(app, { ids.at(1), ids.at(0) });
        // The cached user has to show the lock before the click, otherwise the application would
        // go to the server as in the first round.
        QTRY_VERIFY(ServiceRegistry::get<UsersStore>().fetch(ids.at(1))->isLocked());
        // Counted after the first round's requests and before the click, so that any new lock
        // request shows as a difference.
        const qsizetype locks = desk.requests(QStringLiteral("zv.entity.locks.lock")).size();
        app->_ON_EditClick();
        QTRY_COMPARE(desk.errors.size(), 2);
        QCOMPARE(desk.errors.constLast(),
            dutch ? QStringLiteral("Element is vergrendeld") : QStringLiteral("Item is locked"));
        // A lock request sent in spite of the cached lock would need a moment to arrive; after a
        // full round trip the unchanged count means something.
        QVERIFY(serverRoundTrip());
        QCOMPARE(desk.requests(QStringLiteral("zv.entity.locks.lock")).size(), locks);

        // All locked: the batch editor gets the locked ids and the fields.
        desk.session.server().records().unlock(ids.at(1), QStringLiteral("other-session"));
        QTRY_VERIFY(!ServiceRegistry::get<UsersStore>().fetch(ids.at(1))->isLocked());
        Desk::select(app, { ids.at(0), ids.at(2) });
        app->_ON_EditClick();
        QTRY_COMPARE(launched.size(), 1);
        // The signal carries the tag of the slideout first and its payload, as JSON text, second.
        QCOMPARE(launched.at(0).at(0).toString(), QStringLiteral("zv-batch-record-editor-slideout"));
        const JsonObjectV2 payload = JsonObjectV2::fromJsonString(launched.at(0).at(1).toString());
        QCOMPARE(payload.getStrings(QStringLiteral("ids")), (QStringList { ids.at(0), ids.at(2) }));
        QCOMPARE(payload.getStrings(QStringLiteral("fields")), (QStringList { "name", "email" }));
        // Unlike the failed round, the locks stay held once the editor has opened, because they
        // protect the records while they are being edited.
        QVERIFY(desk.session.server().records().lockOf(ids.at(0)));
    }

    // Users and definitions of the customer switched to, none of the one before.
    void switchShowsTheOtherCustomersRecords_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::newRow("users") << QStringLiteral("zv-users-app");
        QTest::newRow("definitions") << QStringLiteral("zv-metadata-definitions-app");
    }
    void switchShowsTheOtherCustomersRecords()
    {
        QFETCH(QString, tag);
        Desk desk;
        QVERIFY(desk.logIn(QStringLiteral("demo")));
        ZVAdministrationApp* app = desk.open(tag);
        QVERIFY(app);
        // Collects the customers found on the current page. Comparing with a set of exactly one id
        // catches both a leftover record of the old customer and an empty page, which would give
        // an empty set.
        const auto customers = [app] {
            QSet<QString> found;
            for (const DatabaseObject& record : app->recordList()->pageRecords())
                found << record.getString(QStringLiteral("customer"));
            return found;
        };
        QCOMPARE(customers(), QSet<QString> { QStringLiteral("#21:0") });
        // Although it has the window as parent, the picker lives on the stack. Being declared
        // after the desk, it is destroyed first and takes itself out of the window's children, so
        // it is not deleted twice.
        ZVCustomerPicker picker(desk.window.get());
        QTRY_VERIFY(picker.dropdown());
        picker._ON_CustomerClick(QStringLiteral("#21:1"));
        // Allows more than the usual five seconds, as the switch has to replace all records of the
        // list and not just one.
        QTRY_VERIFY_WITH_TIMEOUT(customers() == QSet<QString> { QStringLiteral("#21:1") }, 10000);
        QVERIFY(desk.errors.isEmpty());
    }

    void exportOfTwoUsers()
    {
        Desk desk;
        QVERIFY(desk.logIn(QStringLiteral("demo")));
        ZVAdministrationApp* app = desk.open(QStringLiteral("zv-users-app"));
        QVERIFY(app);
        // The ids are given here in the opposite order to the selection made further down, yet the
        // file written there must hold the same text: the export does not depend on the order of
        // selection.
        const QString text = app->exportText({ QStringLiteral("#25:1902"), QStringLiteral("#25:1901") });
        // Only the fixture is trimmed, because a text file usually ends in a line break. The
        // exported text itself must have no white space around it.
        QCOMPARE(text, fixture(QFINDTESTDATA("fixtures/administration_users_export.json")).trimmed());
        QVERIFY(!text.contains(QStringLiteral("password")));
        // A fixed moment shows the padding: 5 March 2024, 14:05:00.123 becomes
        // 2024-03-05_14-05-00-123. There are hyphens where a time has colons, which some file
        // systems refuse in names.
        QCOMPARE(app->exportFileName(QDateTime(QDate(2024, 3, 5), QTime(14, 5, 0, 123))),
            QStringLiteral("Morvelt_users_2024-03-05_14-05-00-123.json"));

        // The drawer's Export writes the selection into the Downloads folder.
        QDir downloads(FileIo::downloadFolder());
        // The folder may already hold exports from elsewhere. This list lets the loop below check
        // and remove only what this test wrote.
        const QStringList before = downloads.entryList({ QStringLiteral("Morvelt_users_*.json") });
        Desk::select(app, { QStringLiteral("#25:1901"), QStringLiteral("#25:1902") });
        app->_ON_JsonExportClick();
        QStringList written;
        // The assignment inside the condition keeps the listing that ended the wait, so the loop
        // works on the same files that satisfied it.
        QTRY_VERIFY((written = downloads.entryList({ QStringLiteral("Morvelt_users_*.json") })).size() > before.size());
        for (const QString& name : std::as_const(written)) {
            if (before.contains(name))
                continue;
            QFile file(downloads.filePath(name));
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(QString::fromUtf8(file.readAll()), text);
            // Can be called while the file is still open, since QFile closes it before removing
            // it.
            file.remove();
        }
    }

    // The joker is the user named "*", record #25:1900 in the fixtures. A new user starts from its
    // values; once it is removed, a new user starts nearly empty.
    void addMergesTheJoker()
    {
        Desk desk;
        QVERIFY(desk.logIn(QStringLiteral("demo")));
        ZVAdministrationApp* app = desk.open(QStringLiteral("zv-users-app"));
        QVERIFY(app);
        QSignalSpy launched(app, &ZVAdministrationApp::slideoutLaunched);

        app->_ON_AddClick();
        QCOMPARE(launched.size(), 1);
        QCOMPARE(launched.at(0).at(0).toString(), QStringLiteral("zv-user-record-editor-slideout"));
        const DatabaseObject user = DatabaseObject::fromJsonString(launched.at(0).at(1).toString());
        QCOMPARE(user.klass(), QStringLiteral("User"));
        // The joker's own name "*" must not be passed on, or the new user would become a second
        // joker.
        QCOMPARE(user.getString(QStringLiteral("name")), QString());
        QCOMPARE(user.userGroups(), (QStringList { "#27:2", "#27:4" }));
        QCOMPARE(user.getString(QStringLiteral("werkplek")), QStringLiteral("Verkoop"));
        QCOMPARE(user.customer(), QStringLiteral("#21:0"));
        QCOMPARE(user.getInteger(QStringLiteral("active")), 1);
        QCOMPARE(user.metadataDefinitions(), (QStringList { "#33:21", "#33:20", "#33:1901" }));
        ZVUserRecordEditorSlideout* editor = nullptr;
        // The slideout is built after the signal, so it has to be waited for. Its record is
        // checked as well, to show that the merged values survive the way from the payload into
        // the editor.
        QTRY_VERIFY((editor = desk.window->findChild<ZVUserRecordEditorSlideout*>()));
        QCOMPARE(editor->record().getString(QStringLiteral("werkplek")), QStringLiteral("Verkoop"));

        // Without the joker the new user is named after the class.
        desk.session.server().records().remove(QStringLiteral("#25:1900"));
        // Removing the record on the server is not enough: the application asks the client's store
        // for the joker, so the store must have dropped it before the second add.
        QTRY_VERIFY(!ServiceRegistry::get<UsersStore>().fetchByName(QStringLiteral("*")));
        app->_ON_AddClick();
        const DatabaseObject plain = DatabaseObject::fromJsonString(launched.at(1).at(1).toString());
        QCOMPARE(plain.getString(QStringLiteral("name")),
            MelvaneText::of(app).isDutch() ? QStringLiteral("Gebruiker") : QStringLiteral("User"));
        // The key must be missing altogether, not merely hold an empty list.
        QVERIFY(!plain.containsKey(QStringLiteral("userGroups")));
        // The cached records were left as the server sent them.
        QCOMPARE(ServiceRegistry::get<UsersStore>().fetch(QStringLiteral("#25:1902"))->metadataDefinitions(),
            (QStringList { "#33:21", "#33:20" }));
    }

    // The list keeps its rows beside an open viewer.
    void rowsStayBesideTheViewer()
    {
        Desk desk;
        QVERIFY(desk.logIn(QStringLiteral("demo")));
        ZVAdministrationApp* app = desk.open(QStringLiteral("zv-users-app"));
        QVERIFY(app);
        const auto grid = [app] { return app->recordList()->findChild<ZVRecordGridView*>(); };
        // More than two rows are needed because the test clicks the row at index 1 and watches the
        // line under the row at index 2.
        QTRY_VERIFY(grid() && grid()->builtRows().size() > 2);
        // The line under a row, as the window shows it.
        const auto lineShown = [&desk, grid] {
            // A row that is not built at the moment gives nullptr; that counts as "not shown" so
            // that the wait can try again.
            ZVRecordGridRow* row = grid()->rowWidget(2);
            if (!row)
                return false;
            // Takes the lowest pixel line of the row, 20 pixels from its left edge, in window
            // coordinates. Reading the colour from a picture of the whole window also notices a
            // row that exists but is covered by something else.
            const QPoint at = row->mapTo(desk.window.get(), QPoint(20, row->height() - 1));
            return desk.window->grab().toImage().pixelColor(at) == QColor(0xE0, 0xE0, 0xE0);
        };
        // Establishes that the line is there before the viewer opens; otherwise a failure at the
        // end could not be blamed on the viewer.
        QTRY_VERIFY(lineShown());
        ZVRecordGridRow* clicked = grid()->rowWidget(1);
        QWidget* info = clicked->cells().last();
        // The click is delivered to exactly the widget it is given, so it is aimed at whatever
        // lies in the middle of the last cell, or at the cell itself if nothing does.
        QWidget* target = info->childAt(info->rect().center()) ? info->childAt(info->rect().center()) : info;
        QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center());
        QTRY_VERIFY(desk.window->findChild<ZVUserRecordViewerSlideout*>());
        // Checked once the viewer is open and laid out beside the rows.
        QTRY_VERIFY(app->isSlideoutOpen() && desk.window->findChild<ZVUserRecordViewerSlideout*>()->isVisible());
        // Works off the layout requests still in the queue, so that the line is not judged in its
        // position from before the viewer opened.
        QCoreApplication::sendPostedEvents();
        QTRY_VERIFY(lineShown());
    }

    // The check boxes of the rows made again for the next page stand whole in their cells, as on the first.
    void checkBoxesStayWholeOnTheNextPage()
    {
        Desk desk;
        QVERIFY(desk.logIn(QStringLiteral("demo")));
        ZVAdministrationApp* app = desk.open(QStringLiteral("zv-metadata-definitions-app"));
        QVERIFY(app);
        const auto grid = [app] { return app->recordList()->findChild<ZVRecordGridView*>(); };
        QTRY_VERIFY(grid() && grid()->builtRows().size() > 5);
        // Describes every check box that is cut off or squeezed, with its row and the sizes
        // involved. An empty list means that all are whole, but also that there are none, so
        // callers first wait until some exist.
        const auto cutMarks = [grid] {
            QStringList cut;
            for (const qsizetype index : grid()->builtRows()) {
                ZVRecordGridRow* row = grid()->rowWidget(index);
                for (const ZVBooleanViewer* mark :
                    row ? row->findChildren<ZVBooleanViewer*>() : QList<ZVBooleanViewer*>()) {
                    // Every widget between the mark and the row holds it whole.
                    QRect shown(QPoint(0, 0), mark->size());
                    // Climbs from the mark to the row, moving the rectangle into each parent's
                    // coordinates on the way. A mark 20 pixels high at y 6 covers 6 to 25; in a
                    // cell 24 pixels high, which ends at 23, it counts as cut.
                    for (const QWidget* inner = mark; inner != row; inner = inner->parentWidget()) {
                        shown.translate(inner->pos());
                        if (!inner->parentWidget()->rect().contains(shown))
                            cut << QStringLiteral("%1: cut by %2 of %3 px")
                                       .arg(index)
                                       .arg(QString::fromLatin1(inner->parentWidget()->metaObject()->className()))
                                       .arg(inner->parentWidget()->height());
                    }
                    // A mark can fit inside its parents because the layout pressed it flat, so its
                    // height is also held against its size hint. Visibility is asked relative to
                    // the row, which leaves out whatever hides the row itself.
                    if (!mark->isVisibleTo(row) || mark->height() < mark->sizeHint().height())
                        cut << QStringLiteral("%1: %2 high").arg(index).arg(mark->height());
                }
            }
            return cut;
        };
        QTRY_VERIFY(!app->findChildren<ZVBooleanViewer*>().isEmpty());
        QTRY_COMPARE(cutMarks(), QStringList {});
        auto* pager = app->findChild<ZVDataPager*>();
        QVERIFY(pager && pager->nextButton());
        // The next button can only be used once the pager knows that there is another page; a
        // click before that would do nothing.
        QTRY_VERIFY(!pager->nextButton()->isDisabledState() && pager->nextButton()->isVisible());
        QTest::mouseClick(pager->nextButton(), Qt::LeftButton);
        // The first page begins with the definition named "active", so a different first name
        // shows that the page has turned.
        QTRY_VERIFY(app->recordList()->pageRecords().value(0).name() != QLatin1String("active"));
        QTRY_VERIFY(!app->findChildren<ZVBooleanViewer*>().isEmpty());
        // Compared at once, where the first page was given time to settle: rows made again have to
        // be right as soon as they are there. Joining the list puts every description into the
        // failure message.
        QCOMPARE(cutMarks().join(u'|'), QString());
    }

    // Another language chosen while the list is open: its headers and its count in the status line follow.
    void theListFollowsTheLanguage()
    {
        // Set before the desk is built, so that the application starts in Dutch and the change to
        // English below is a real one.
        QLocale::setDefault(QLocale(QStringLiteral("nl_NL")));
        // Runs on any way out, including a failed check that returns early, so the tests that
        // follow do not inherit the Dutch locale. Declared before the desk, it takes effect after
        // the desk is gone.
        const auto restore = qScopeGuard([] { QLocale::setDefault(QLocale(QStringLiteral("en_US"))); });
        Desk desk;
        QVERIFY(desk.logIn(QStringLiteral("demo")));
        QStringList status;
        // Subscribed before the application opens, so that the first count it reports is not
        // missed.
        ServiceRegistry::get<LocalEventBus>().StatusMessageEventHandling.OnStatusMessage(
            desk.context.get(), "status", [&status](const StatusMessageEvent& event) { status << event.message; });
        ZVAdministrationApp* app = desk.open(QStringLiteral("zv-users-app"));
        QVERIFY(app);
        const QString count = QString::number(app->recordList()->filteredCount());
        const auto headers = [app] {
            const auto* grid = app->recordList()->findChild<ZVRecordGridView*>();
            QStringList titles;
            for (const ZVRecordListColumn& column : grid ? grid->options().columns : QList<ZVRecordListColumn>()) {
                // Columns that stand for no field, such as those for selection or actions, have no
                // place in the comparison.
                if (column.isField)
                    titles << column.title;
            }
            return titles;
        };
        QTRY_COMPARE(headers(), (QStringList { "Naam", "E-mail" }));
        // Only the latest message counts. While there is none yet, value(-1) gives an empty
        // string, so the wait can start before the first message arrives.
        QTRY_COMPARE(status.value(status.size() - 1), count + QStringLiteral(" Gebruikers"));

        QLocale::setDefault(QLocale(QStringLiteral("en_US")));
        // Changing the default locale tells nobody; the posted event is what makes the widgets
        // translate themselves again. The event queue takes ownership of the event, hence the
        // plain new.
        QCoreApplication::postEvent(qApp, new QEvent(QEvent::LanguageChange));
        QTRY_COMPARE(headers(), (QStringList { "Name", "E-mail" }));
        QTRY_COMPARE(status.value(status.size() - 1), count + QStringLiteral(" Users"));
    }

    // The edit button follows the selection, stays away while a panel is open, also through a resize, and comes
    // back in its place.
    void editButtonFollowsSelectionAndPanel()
    {
        Desk desk;
        QVERIFY(desk.logIn(QStringLiteral("demo")));
        ZVAdministrationApp* app = desk.open(QStringLiteral("zv-users-app"));
        QVERIFY(app);
        auto* fab = app->findChild<ZVEditFab*>(QStringLiteral("editFab"));
        QVERIFY(fab);
        // Visible alone is not enough: the button must also have a real size and lie wholly inside
        // the frame, so one left outside after a resize is found.
        const auto placed = [app, fab] {
            return fab->isVisible() && fab->width() > 20 && fab->height() > 20
                && app->scaffold()->rect().contains(fab->geometry());
        };
        Desk::select(app, { QStringLiteral("#25:0") });
        QTRY_VERIFY(placed());
        app->_ON_ItemInfo(QStringLiteral("#25:0"));
        QTRY_VERIFY(desk.window->findChild<ZVUserRecordViewerSlideout*>());
        QTRY_VERIFY(!fab->isVisible());
        // The window is made 40 pixels narrower, and the test waits for the frame to follow, so
        // that the code reacting to the resize has run before the button is looked at.
        const int wide = app->scaffold()->width();
        desk.window->resize(desk.window->width() - 40, desk.window->height());
        QTRY_VERIFY(app->scaffold()->width() < wide);
        QCoreApplication::sendPostedEvents();
        // Checked once and without waiting, after the queued events are done: a resize that places
        // the button again must not bring it back while the panel is open.
        QVERIFY(!fab->isVisible());
        desk.window->findChild<ZVUserRecordViewerSlideout*>()->_ON_CloseClick();
        QTRY_VERIFY(!desk.window->findChild<ZVUserRecordViewerSlideout*>());
        // The frame is narrower now than at the first check, so the button has to find its place
        // anew and not return to the old coordinates.
        QTRY_VERIFY(placed());
    }

    // An application started by tag gets its page before the page is in the window; it builds its frame once
    // it can reach the window's model.
    void filesAppStartedInTheContainerBuildsItsFrame()
    {
        Desk desk;
        QVERIFY(desk.logIn(QStringLiteral("demo")));
        const QString id = QStringLiteral("files-1");
        // Started through the event bus, the way the container learns of any application to open.
        // The same id is used for the component and as its unique key, and the container is asked
        // for it below.
        ServiceRegistry::get<LocalEventBus>().ApplicationEventHandling.FireApplicationStart(id,
            ZVApplicationInfo {
                .componentId = id, .componentTag = QStringLiteral("zv-file-system-app"), .componentUnique = id });
        ZVFileSystemApp* app = nullptr;
        // Stays null while the container has no such component, and also if the page holds an
        // application of another type, so a wrong start ends in a timeout.
        QTRY_VERIFY((app = qobject_cast<ZVFileSystemApp*>(desk.container->component(id))));
        QTRY_VERIFY(app->scaffold() && app->scaffold()->isVisible());
    }

    void viewerFollowsTheRecord()
    {
        Desk desk;
        QVERIFY(desk.logIn(QStringLiteral("demo")));
        ZVAdministrationApp* app = desk.open(QStringLiteral("zv-users-app"));
        QVERIFY(app);
        app->_ON_ItemInfo(QStringLiteral("#25:1901"));
        ZVUserRecordViewerSlideout* viewer = nullptr;
        QTRY_VERIFY((viewer = desk.window->findChild<ZVUserRecordViewerSlideout*>()));
        QTRY_VERIFY(app->isSlideoutOpen());
        QVERIFY(!app->editFab()->isVisible());
        QCOMPARE(viewer->record().getString(QStringLiteral("name")), QStringLiteral("Lotte Bakker"));
        QVERIFY(viewer->record().metadataDefinitions().contains(QStringLiteral("#33:1901")));
        QVERIFY(viewer->userGroupsField());
        // Another session's save.
        (void)desk.session.server().records().update(
            QStringLiteral("#25:1901"), JsonObjectV2::fromJsonString(QStringLiteral(R"({"name":"Lotte de Boer"})")));
        // Nothing in the test touches the viewer after the update, so the new name can only have
        // come through the news from the server.
        QTRY_COMPARE(viewer->record().getString(QStringLiteral("name")), QStringLiteral("Lotte de Boer"));
        viewer->findChild<ZVCloseButton*>(QStringLiteral("closeButton"))->click();
        QTRY_VERIFY(!desk.window->findChild<ZVUserRecordViewerSlideout*>());
        // Closing the viewer is not the end of it: the frame must also notice that its panel is
        // free, since the edit button depends on that.
        QTRY_VERIFY(!app->isSlideoutOpen());
    }

    void settingViewer_data()
    {
        QTest::addColumn<QString>("rid");
        QTest::addColumn<bool>("valueViewer");
        QTest::addColumn<bool>("disabled");
        QTest::newRow("value not listed") << "#40:1900" << true << false;
        QTest::newRow("value listed") << "#40:1901" << false << false;
        QTest::newRow("inactive") << "#40:1902" << true << true;
    }

    void settingViewer()
    {
        QFETCH(QString, rid);
        QFETCH(bool, valueViewer);
        QFETCH(bool, disabled);
        // A session without a desk is enough here: the viewer is created directly from its
        // parameters and examined without ever being shown.
        MetadataSession session;
        QVERIFY(session.logIn(QStringLiteral("demo"), QStringLiteral("demo")));
        // The payload carries just the id, so the viewer has to find the record in the session's
        // data while it is being created.
        QVERIFY(session.record(rid));
        JsonObjectV2 parameters;
        parameters.put(QStringLiteral("componentId"), QStringLiteral("viewer"));
        parameters.put(QStringLiteral("payload"), rid);
        std::unique_ptr<ZVUserSettingRecordViewerSlideout> viewer(
            ZVUserSettingRecordViewerSlideout::create({}, parameters));
        QCOMPARE(bool(viewer->valueViewer()), valueViewer);
        QVERIFY(viewer->record().metadataDefinitions().contains(QStringLiteral("#0:0")));
        // For the two active settings both parts must hold: the container is enabled and the
        // record is active.
        QCOMPARE(viewer->container()->isEnabled() && !viewer->record().isNotActive(), !disabled);
    }

    // "refused" is a yes as well, except that the setting has changed hands before the answer; the
    // server must then keep the record.
    void deleteSettings_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("deleted");
        QTest::newRow("yes") << "yes" << true;
        QTest::newRow("no") << "no" << false;
        QTest::newRow("refused") << "refused" << false;
    }

    void deleteSettings()
    {
        QFETCH(QString, answer);
        QFETCH(bool, deleted);
        Desk desk;
        // This user is not an administrator, so the delete is subject to the check on whose
        // setting it is.
        QVERIFY(desk.logIn(QStringLiteral("torvin")));
        JsonObjectV2 setting;
        setting.put(QStringLiteral("name"), QStringLiteral("theme"));
        setting.put(QStringLiteral("value"), QStringLiteral("dark"));
        setting.put(QStringLiteral("user"), QStringLiteral("#25:1"));
        setting.put(QStringLiteral("customer"), QStringLiteral("#21:1"));
        setting.put(QStringLiteral("active"), 1);
        // Created before the application opens, for the same user #25:1 that the application then
        // selects by itself, so the setting appears without further steps.
        const QString rid = desk.session.server()
                                .records()
                                .create(QStringLiteral("UserSetting"), setting)
                                .getString(QStringLiteral("@rid"));
        ZVAdministrationApp* app = desk.open(QStringLiteral("zv-user-settings-app"));
        QVERIFY(app);
        QTRY_COMPARE(app->selectedUserId(), QStringLiteral("#25:1"));
        QTRY_VERIFY(app->recordList()->getFilteredIds().contains(rid));
        Desk::select(app, { rid });
        app->_ON_DeleteClick();
        ZVYesNoDialog* dialog = nullptr;
        // The dialog can hang under the desk's window or under a window of its own, so both places
        // are searched on each try.
        QTRY_VERIFY((dialog = desk.window->window()->findChild<ZVYesNoDialog*>())
            || (dialog = qApp->activeWindow() ? qApp->activeWindow()->findChild<ZVYesNoDialog*>() : nullptr));
        QVERIFY(dialog->questionText().startsWith(MelvaneText::of(app).isDutch()
                ? QStringLiteral("Verwijder gebruikers instelling 'theme'")
                : QStringLiteral("Delete user setting 'theme'")));
        // The lock is taken before the question is put, so nobody else can edit the setting while
        // the dialog waits for its answer.
        QVERIFY(desk.session.server().records().lockOf(rid));
        if (answer == QLatin1String("refused")) {
            // Meanwhile an administrator gave the setting to another user: the delete is refused.
            (void)desk.session.server().records().update(
                rid, JsonObjectV2::fromJsonString(QStringLiteral(R"({"user":"#25:10"})")));
        }
        if (answer == QLatin1String("no"))
            dialog->_ON_No();
        else
            dialog->_ON_Yes();
        // Whatever the answer, the lock must be gone afterwards; a refused delete that kept it
        // would block the setting for everyone.
        QTRY_VERIFY(!desk.session.server().records().lockOf(rid));
        QCOMPARE(desk.session.server().records().contains(rid), !deleted);
        // No sends nothing to the server, while yes and refused each send exactly one request: the
        // refusal comes from the server and is not tried again.
        QCOMPARE(desk.requests(QStringLiteral("zv.user.setting.persister.delete.user.setting.by.id")).size(),
            answer == QLatin1String("no") ? 0 : 1);
    }

    void unknownUserListsNothing()
    {
        Desk desk;
        QVERIFY(desk.logIn(QStringLiteral("demo")));
        ZVAdministrationApp* app = desk.open(QStringLiteral("zv-user-settings-app"));
        QVERIFY(app);
        // There must be rows first, otherwise the 0 below would be met by a list that had simply
        // not loaded yet.
        QTRY_VERIFY(app->recordList()->filteredCount() > 0);
        app->_ON_UserSelect(QStringLiteral("#25:99999"));
        QTRY_COMPARE(app->recordList()->filteredCount(), 0);
        app->_ON_UserSelect(QStringLiteral("#25:1901"));
        // Root customer: the inactive one too.
        QTRY_COMPARE(app->recordList()->filteredCount(), 2);
    }
};

// Supplies a main function with a QApplication, which the widgets need. The moc file included
// below is required because the class with Q_OBJECT is declared in a source file and not in a
// header.
QTEST_MAIN(TstAdministrationApps)

#include "tst_administration_apps.moc"
