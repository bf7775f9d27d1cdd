/*
 * Runs the customer, import definition and debug user group pickers against real stores and a
 * loopback server. Before each test a new bed is built, filled from a JSON fixture and registered
 * with the stores, and bus events are written to one list so that their order can be compared. A
 * test then triggers a picker, flushes the bed's clock so that pending store updates get through,
 * and waits for the server's effect on the session or the dropdown. Switching customers empties
 * the record cache, so tests that go on after a switch fetch the customers again.
 */
#include "server_round_trip.h"
#include "store_test_support.h"

#include "core/application/application.h"
#include "core/flux/customers_store.h"
#include "core/flux/import_definitions_store.h"
#include "core/flux/user_groups_store.h"
#include "widgets/zv_listbox.h"
#include "widgets/zv_picklist.h"
#include "widgets/pickers/zv_customer_picker.h"
#include "widgets/pickers/zv_debug_user_groups_picker.h"
#include "widgets/pickers/zv_import_definition_picker.h"
#include "base/dialogs/zv_debug_user_groups_picker_dialog.h"

#include <pkg_widgets/animations/zv_circular_progress_indicator.h>
#include <pkg_widgets/dropdown/zv_dropdown.h>
#include <pkg_widgets/input/zv_check_box.h>
#include <pkg_widgets/display/zv_label.h>

#include <QApplication>
#include <QComboBox>
#include <QTest>

// The pickers against the loopback server, logged in as "ann" of the root customer Morvelt (#3:1).
class TstPickers : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs before every test. If a check in here fails, Qt Test does not run the test itself.
    void init()
    {
        m_bed = std::make_unique<StoreTestBed>();
        StoreFixture& f = m_bed->fixture;
        QVERIFY(loadStoreRecords(f, QFINDTESTDATA("fixtures/picker_records.json")));
        // The record store stays a member of the bed and is registered as external, while the two
        // stores below are handed over to the registry; the pointers kept here are borrowed.
        ServiceRegistry::registerExternal<RecordStore>(&m_bed->records);
        m_customers = ServiceRegistry::registerSingleton<CustomersStore>(
            std::make_unique<CustomersStore>(&m_bed->records));
        m_imports = ServiceRegistry::registerSingleton<ImportDefinitionsStore>(
            std::make_unique<ImportDefinitionsStore>(&m_bed->records));
        f.user->setCustomerName(QStringLiteral("Morvelt"));
        // At the start the real customer is also the current one. A switch changes the current
        // customer and leaves the real one alone.
        f.user->setRealCustomerId(QStringLiteral("#3:1"));
        f.user->setRealCustomerName(QStringLiteral("Morvelt"));
        f.user->setUserName(QStringLiteral("ann"));
        f.user->setCustomerUserGroups({ QStringLiteral("admin"), QStringLiteral("dev") });
        // All five handlers write to the same list, which makes the order between different kinds
        // of events visible.
        f.localBus->AlertEventHandling.OnAlert(
            this, "alert", [this](const AlertEvent& e) { m_events << QStringLiteral("alert: ") + e.message; });
        f.localBus->WebSocketEventHandling.OnWebSocketDisconnected(
            this, "disconnected", [this](const WebSocketDisconnectedEvent&) { m_events << "disconnected"; });
        f.localBus->WebSocketEventHandling.OnWebSocketConnected(
            this, "connected", [this](const WebSocketConnectedEvent&) { m_events << "connected"; });
        f.localBus->_connectNamed<CustomerChangingEvent>(
            this, "changing", [this](const CustomerChangingEvent&) { m_events << "customerChanging"; });
        f.localBus->UserEventHandling.OnUserChanged(
            this, "changed", [this](const UserChangedEvent&) { m_events << "userChanged"; });
    }

    void cleanup()
    {
        m_events.clear();
        // The picker goes before the bed, since it works on records and a session that the bed
        // holds.
        m_picker.reset();
        m_bed.reset();
    }

    // The whole road of a switch, in order, and what it leaves behind.
    void switchSequence()
    {
        StoreFixture& f = m_bed->fixture;
        ZVCustomerPicker& picker = loadedPicker();
        QComboBox* dropdown = picker.dropdown();
        QCOMPARE(dropdown->count(), 2); // Drumm is inactive
        QCOMPARE(dropdown->currentText(), QStringLiteral("Morvelt"));
        // Set beforehand so that the check further down can show the switch clearing them.
        f.user->setDebugUserGroups({ QStringLiteral("dev") });
        // Drops what loading the picker may have logged, so the list holds the events of the
        // switch alone.
        m_events.clear();

        // On the closed box the Down key chooses the next entry, which moves from Morvelt to
        // Torvin.
        QTest::keyClick(dropdown, Qt::Key_Down);
        QTRY_COMPARE(picker.customerId(), QStringLiteral("#3:2"));
        QCOMPARE(f.user->customerId(), QStringLiteral("#3:2"));
        QCOMPARE(f.user->customerName(), QStringLiteral("Torvin"));
        // The customer the user really belongs to must survive the switch, and so must the user id
        // checked below.
        QCOMPARE(f.user->realCustomerId(), QStringLiteral("#3:1"));
        QVERIFY(f.user->debugUserGroups().isEmpty());
        QCOMPARE(f.user->userId(), QStringLiteral("#5:1"));

        // Waits for the number of events first, since they arrive over time; the comparison after
        // it then checks their order.
        QTRY_COMPARE(m_events.size(), 5);
        QCOMPARE(m_events,
            QStringList({ QStringLiteral("alert: Switching to customer 'Torvin'"), QStringLiteral("disconnected"),
                QStringLiteral("connected"), QStringLiteral("customerChanging"), QStringLiteral("userChanged") }));
        const QList<JsonObjectV2> asked
            = requestBodiesTo(f.server, QStringLiteral("zv.user.group.persister.get.user.groups"));
        // One switch asks for the groups once, and for the new customer instead of the old one.
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked.first().getString(QStringLiteral("customer")), QStringLiteral("#3:2"));
        // The group without a value is left out.
        QCOMPARE(f.user->customerUserGroups(), QSet<QString>({ QStringLiteral("shop"), QStringLiteral("manager") }));

        // Every cached record went: the picker waits until the customers arrive again.
        m_bed->clock.flush();
        // The record switched to was dropped as well, so the picker has no name to show and
        // displays the progress indicator.
        QVERIFY(!m_bed->records.fetch(QStringLiteral("#3:2")));
        QTRY_VERIFY(picker.findChild<ZVCircularProgressIndicator*>());
        fetchCustomers();
        QTRY_VERIFY(picker.dropdown());
        // The selection outlives the empty cache: once the customers are back, Torvin is still
        // chosen.
        QCOMPARE(picker.dropdown()->currentText(), QStringLiteral("Torvin"));
    }

    void choosingTheSelectedCustomerDoesNothing()
    {
        StoreFixture& f = m_bed->fixture;
        ZVCustomerPicker& picker = loadedPicker();
        m_events.clear();
        // The handler is called directly with the current id and then with an empty one; neither
        // may start a switch.
        picker._ON_CustomerClick(QStringLiteral("#3:1"));
        picker._ON_CustomerClick(QString());
        // A request sent by mistake would need time to reach the server. Without this round trip,
        // finding none would prove little.
        QVERIFY(serverRoundTrip());
        QVERIFY(m_events.isEmpty());
        QCOMPARE(requestsTo(f.server, QStringLiteral("zv.user.group.persister.get.user.groups")), 0);
    }

    // A customer that is no longer cached leaves the session and the selection where they were.
    void vanishedCustomerSwitchesNothing()
    {
        StoreFixture& f = m_bed->fixture;
        ZVCustomerPicker& picker = loadedPicker();
        m_events.clear();
        // No cached record has this id. The call must end before it touches the session, so the
        // checks that follow need no wait.
        picker._ON_CustomerClick(QStringLiteral("#3:9"));
        QCOMPARE(picker.customerId(), QStringLiteral("#3:1"));
        QCOMPARE(f.user->customerId(), QStringLiteral("#3:1"));
        QTRY_VERIFY(picker.dropdown());
        QCOMPARE(picker.dropdown()->currentText(), QStringLiteral("Morvelt"));
        QVERIFY(m_events.isEmpty());
    }

    // A customer the session may not use: the server refuses its user groups. The groups stay, the refusal is
    // reported, and the events follow all the same.
    void refusedSwitch()
    {
        StoreFixture& f = m_bed->fixture;
        // Cached while the root session could still read every customer.
        fetchCustomers();
        // Tom of Torvin may use his own customer only.
        f.server.addUser({ QStringLiteral("tom"), QStringLiteral("secret"), QStringLiteral("tom@example.com"),
            QStringLiteral("#5:1"), QStringLiteral("#3:2"), QStringLiteral("Torvin") });
        // The session's user is made to match Tom on the server: his customer is both the current
        // and the real one, and "shop" is the group that has to survive the refusal.
        f.user->setCustomerId(QStringLiteral("#3:2"));
        f.user->setCustomerName(QStringLiteral("Torvin"));
        f.user->setRealCustomerId(QStringLiteral("#3:2"));
        f.user->setCustomerUserGroups({ QStringLiteral("shop") });
        const QString session = f.server.openSession(QStringLiteral("tom"));
        f.sessionId = session;
        f.user->setSessionId(session);
        // The bus was connected under the root session, so it is disconnected and connected again
        // after the session id has changed.
        Melvane::_singleton().disconnect();
        f.connectBus();
        ZVCustomerPicker& picker = loadedPicker();
        m_events.clear();

        picker._ON_CustomerClick(QStringLiteral("#3:1"));
        // userChanged is the last event of a switch, so once it has come the groups have their
        // final value.
        QTRY_VERIFY(m_events.contains(QStringLiteral("userChanged")));
        // The refused answer brings no groups, and the old ones must not be emptied because of it.
        QCOMPARE(f.user->customerUserGroups(), QSet<QString>({ QStringLiteral("shop") }));
        QTRY_VERIFY(f.fatalErrors.contains(QStringLiteral("No access to customer #3:1")));
        QVERIFY(m_events.indexOf(QStringLiteral("customerChanging")) < m_events.indexOf(QStringLiteral("userChanged")));
    }

    // Two switches in a row: the answer of the first, arriving last, changes nothing.
    void onlyTheLatestSwitchApplies()
    {
        StoreFixture& f = m_bed->fixture;
        ZVCustomerPicker& picker = loadedPicker();
        // Holds back the answer to the first switch, so that it can be delivered after the second
        // one has finished.
        f.server.setStallReplies(true);
        picker._ON_CustomerClick(QStringLiteral("#3:2"));
        // Makes sure that the request is at the server while replies are still held; otherwise its
        // answer would come through normally.
        QTRY_COMPARE(requestsTo(f.server, QStringLiteral("zv.user.group.persister.get.user.groups")), 1);
        // Later requests are answered again, while the reply already held stays back until it is
        // released.
        f.server.setStallReplies(false);
        m_bed->clock.flush();
        // The first switch emptied the cache, and without the customer's record the way back would
        // be ignored as a vanished customer.
        fetchCustomers();
        QTRY_VERIFY(picker.dropdown());
        m_events.clear();

        picker._ON_CustomerClick(QStringLiteral("#3:1"));
        QTRY_COMPARE(m_events.count(QStringLiteral("userChanged")), 1);
        QCOMPARE(f.user->customerUserGroups(), QSet<QString>({ QStringLiteral("admin"), QStringLiteral("dev") }));
        // The late answer belongs to #3:2. If it were applied, the groups would turn into those of
        // Torvin although Morvelt is selected, and userChanged would be sent a second time.
        f.server.releaseStalledReplies();
        QVERIFY(serverRoundTrip());
        QCOMPARE(f.user->customerId(), QStringLiteral("#3:1"));
        QCOMPARE(f.user->customerUserGroups(), QSet<QString>({ QStringLiteral("admin"), QStringLiteral("dev") }));
        QCOMPARE(m_events.count(QStringLiteral("userChanged")), 1);
    }

    // Hidden inactive customers: an inactive current customer shows the progress indicator until they are shown.
    // The check box's choice is stored at once and read by the next picker.
    void showInactiveIsKeptPerUser()
    {
        StoreFixture& f = m_bed->fixture;
        ServiceRegistry::registerSingleton<IApplication, Application>(std::make_unique<Application>());
        f.user->setCustomerId(QStringLiteral("#3:3"));
        f.user->setCustomerName(QStringLiteral("Drumm"));
        fetchCustomers();
        // Built by hand, because loadedPicker waits for a dropdown that does not appear while the
        // current customer is hidden.
        auto picker = std::make_unique<ZVCustomerPicker>();
        // The stored choice is read asynchronously, so the test waits for it before judging what
        // the picker shows.
        QTRY_VERIFY(picker->isCookieSettingsDone());
        m_bed->clock.flush();
        QTRY_VERIFY(picker->findChild<ZVCircularProgressIndicator*>());
        QVERIFY(!picker->dropdown());

        picker->_ON_ShowInactive(true);
        QTRY_VERIFY(picker->dropdown());
        // Three entries instead of two: the inactive Drumm has joined the list.
        QCOMPARE(picker->dropdown()->count(), 3);
        QCOMPARE(picker->dropdown()->currentText(), QStringLiteral("Drumm"));
        // Inactive customers are listed in light grey, with 220 for red, green and blue.
        QCOMPARE(picker->dropdown()->itemData(picker->dropdown()->currentIndex(), Qt::ForegroundRole).value<QColor>(),
            QColor(0xFFDCDCDC));
        // The next picker reads this record, so it must have arrived at the server before that
        // picker is created.
        QTRY_VERIFY(m_bed->fixture.server.records().first(QStringLiteral("UserSetting"), [](const JsonObjectV2& r) {
            return r.getString(QStringLiteral("name")) == QLatin1String("zv-customer-picker-settings-Drumm-vantle");
        }));

        // With the first picker gone, the next one cannot take the choice from it.
        picker.reset();
        ZVCustomerPicker next;
        QTRY_VERIFY(next.showsInactive());
        QTRY_VERIFY(next.dropdown());
    }

    void importDefinitionPicker()
    {
        QStringList chosen;
        ZVImportDefinitionPicker picker(false, [&chosen](const QString& id) { chosen << id; });
        // Unlike the customer picker, this one has its dropdown from the start and merely keeps it
        // from opening while it loads.
        QVERIFY(picker.isLoading());
        QVERIFY(!picker.dropdown()->canOpen());
        QTRY_VERIFY(!picker.isLoading());
        m_bed->clock.flush();
        QTRY_VERIFY(picker.dropdown()->canOpen());

        picker.dropdown()->open();
        QTRY_VERIFY(picker.dropdown()->menu());
        QStringList labels;
        for (const ZVDropdownMenuEntry* entry : picker.dropdown()->menu()->entries())
            labels << entry->data().label();
        // The inactive definition is never offered.
        QCOMPARE(labels, QStringList({ QStringLiteral("--"), QStringLiteral("Branches"), QStringLiteral("Stock") }));
        // Entry 0 is the "--" for no choice and entry 1 is Branches, so entry 2 is Stock with the
        // id #7:3.
        picker.dropdown()->menu()->entries().at(2)->data().choose();
        // Choosing the same definition again is not reported, so the list still has one entry.
        picker._ON_ImportDefinitionClick(QStringLiteral("#7:3"));
        QCOMPARE(chosen, QStringList({ QStringLiteral("#7:3") }));
        QTRY_COMPARE(picker.selectedName(), QStringLiteral("Stock"));
        // An empty id is a real choice here and is reported, whereas the customer picker ignores
        // it.
        picker._ON_ImportDefinitionClick(QString());
        QCOMPARE(chosen, QStringList({ QStringLiteral("#7:3"), QString() }));

        picker.setDisabledState(true);
        QTRY_VERIFY(!picker.dropdown()->canOpen());
        picker._ON_ImportDefinitionClick(QStringLiteral("#7:1"));
        m_bed->records.actions.clear.call();
        m_bed->clock.flush();
        // The chosen definition is gone from the store.
        QTRY_COMPARE(picker.selectedName(), QStringLiteral("--"));
    }

    void debugUserGroupsPickerSetsTheSessionsGroups()
    {
        StoreFixture& f = m_bed->fixture;
        // init does not register this store, so the test adds it before the dialog needs the
        // groups.
        auto* groups = ServiceRegistry::registerSingleton<UserGroupsStore>(
            std::make_unique<UserGroupsStore>(&m_bed->records));
        // Announces a log line that has to appear during the fetch; Qt Test fails the test if it
        // does not.
        QTest::ignoreMessage(QtInfoMsg, QRegularExpression(QStringLiteral("CALLS READY")));
        QVERIFY(settle(groups->actions.fetch.call()));
        m_bed->clock.flush();
        QWidget window;
        auto* button = new ZVDebugUserGroupsPicker(&window);
        window.show();
        QVERIFY(button->hasTooltip());
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
        // The dialog is looked up as a descendant of the window, so it has to be created with a
        // parent inside it.
        auto* dialog = window.findChild<ZVDebugUserGroupsPickerDialog*>();
        QVERIFY(dialog);
        QVERIFY(dialog->isModal());
        ZVPicklist* picklist = dialog->picklist();
        QCOMPARE(picklist->itemsLeft().size(), 2);
        // The second group on the left is "dev", the value expected in the session below.
        picklist->leftList()->_ON_ItemClick(picklist->itemsLeft().at(1));
        picklist->_ON_Add();
        // The session changes as soon as the group is added, while the dialog is still open.
        QCOMPARE(f.user->debugUserGroups(), QSet<QString>({ QStringLiteral("dev") }));
        // Must be set before the dialog closes, as the message is written then. The 0 is
        // QDialog::Rejected.
        QTest::ignoreMessage(QtDebugMsg, "USERGROUPSPICKER DIALOG RETURNED 0");
        dialog->reject();
    }

private:
    void fetchCustomers()
    {
        // A failed check returns from this helper alone: the test is marked as failed, but its
        // caller carries on.
        QVERIFY(settle(m_customers->actions.fetch.call()));
        m_bed->clock.flush();
    }

    // Fetches the customers first and builds the picker afterwards, so that it has records to
    // list. The reference is valid until cleanup or until the next call replaces the picker.
    ZVCustomerPicker& loadedPicker()
    {
        fetchCustomers();
        m_picker = std::make_unique<ZVCustomerPicker>();
        m_bed->clock.flush();
        // The QTRY macros return without a value and cannot be used in a function that returns a
        // reference. After five seconds without a dropdown this only warns, and dropdown() is then
        // null for the caller.
        if (!QTest::qWaitFor([this] { return m_picker->dropdown() != nullptr; }, 5000))
            qWarning("the picker shows no dropdown");
        return *m_picker;
    }

    std::unique_ptr<StoreTestBed> m_bed;
    // Declared after the bed, so it is also destroyed before it if cleanup has not run.
    std::unique_ptr<ZVCustomerPicker> m_picker;
    // Owned by the registry and set anew by each init.
    CustomersStore* m_customers = nullptr;
    ImportDefinitionsStore* m_imports = nullptr;
    QStringList m_events;
};

// The pickers are widgets, so the tests run under a QApplication.
QTEST_MAIN(TstPickers)
#include "tst_pickers.moc"
