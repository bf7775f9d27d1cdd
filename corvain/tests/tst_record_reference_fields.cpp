/*
 * These tests drive the record reference fields, their picker dialogs, a view type dropdown, two
 * small viewers and the stored settings through real widgets, and check both what the record holds
 * and what the user sees. Qt Test calls init before and cleanup after each test function, and
 * again for each data row, so a test starts from a newly built bed with both stores fetched.
 * Inside a test, control runs from a click or a direct slot call into the dialog and its picklist,
 * from there into the record, and back to the field's owner through a callback. Expected log
 * messages are announced before the step that prints them.
 */
#include "store_test_support.h"
#include "timer_waits.h"

#include "base/dialogs/zv_debug_user_groups_picker_dialog.h"
#include "base/dialogs/zv_metadata_definitions_picker_dialog.h"
#include "base/dialogs/zv_user_groups_picker_dialog.h"
#include "core/application/application.h"
#include "core/flux/metadata_definitions_store.h"
#include "core/flux/user_groups_store.h"
#include "core/mixins/zv_cookie_settings_mixin.h"
#include "widgets/buttons/zv_labelled_buttons.h"
#include "widgets/pickers/zv_debug_user_groups_picker.h"
#include "widgets/zv_boolean_viewer.h"
#include "widgets/zv_input_error.h"
#include "widgets/zv_listbox.h"
#include "widgets/zv_metadata_definitions_field.h"
#include "widgets/zv_picklist.h"
#include "widgets/zv_user_groups_field.h"
#include "widgets/zv_view_type_selector.h"

#include <pkg_widgets/buttons/zv_icon_button.h>
#include <pkg_widgets/dialog/zv_dialog.h>
#include <pkg_widgets/dropdown/zv_dropdown.h>

#include <QLabel>
#include <QTest>

namespace {

// Keeps the order and any repeats of the input, so a comparison with the result checks the order
// of a list as well as its members.
QStringList namesOf(const QList<DatabaseObject>& records)
{
    QStringList names;
    for (const DatabaseObject& record : records)
        names << record.name();
    return names;
}

// A screen component that keeps its settings under a name made by its owner.
class SettingsHost : public ZVCookieSettingsMixin
{
public:
    explicit SettingsHost(QString name)
        : m_name(std::move(name))
    { }

    // This is the base name, not the whole key: a host named "zv-file-select-dialog-Morvelt" ends
    // up stored as "zv-file-select-dialog-Morvelt-vantle".
    QString cookieSettingsName() const override { return m_name; }

private:
    QString m_name;
};

} // namespace

// The record fields, their picker dialogs and the per-user settings against the loopback server, logged in as
// "ann" of the root customer Morvelt (#3:1), with its user groups and metadata definitions fetched.
class TstRecordReferenceFields : public QObject
{
    Q_OBJECT

private slots:
    // The order matters: the fixture records are loaded before the stores fetch, and the record
    // store is registered before the stores built on it. A QVERIFY that fails here leaves init
    // early, and Qt Test then skips the test function itself.
    void init()
    {
        m_bed = std::make_unique<StoreTestBed>();
        StoreFixture& f = m_bed->fixture;
        QVERIFY(m_bed->loaded);
        QVERIFY(loadStoreRecords(f, QFINDTESTDATA("fixtures/picker_records.json")));
        f.user->setCustomerName(QStringLiteral("Morvelt"));
        f.user->setUserName(QStringLiteral("ann"));
        ServiceRegistry::registerExternal<RecordStore>(&m_bed->records);
        // Ownership moves into the registry with the unique_ptr; the pointer kept here is just a
        // way to reach the store.
        m_groups = ServiceRegistry::registerSingleton<UserGroupsStore>(
            std::make_unique<UserGroupsStore>(&m_bed->records));
        m_definitions = ServiceRegistry::registerSingleton<MetadataDefinitionsStore>(
            std::make_unique<MetadataDefinitionsStore>(&m_bed->records));
        // Has to come before the fetches that log the text. Qt Test also fails the test if an
        // announced message does not arrive.
        QTest::ignoreMessage(QtInfoMsg, QRegularExpression(QStringLiteral("CALLS READY")));
        QVERIFY(settle(m_groups->actions.fetch.call()));
        QVERIFY(settle(m_definitions->actions.fetch.call()));
        m_bed->clock.flush();
    }

    // Runs after a failed test function too, so no state of the bed carries over. The next init
    // sets the two store pointers afresh.
    void cleanup() { m_bed.reset(); }

    void userGroupNames_data()
    {
        QTest::addColumn<QStringList>("ids");
        QTest::addColumn<QStringList>("lines");

        // The record lists Dev (#6:2) before Admin (#6:1), yet Admin is shown first, and #6:99
        // leaves no line behind. When no name is left at all, the field shows "--", as in the rows
        // below.
        QTest::newRow("in the store's order, unknown ids left out")
            << QStringList { "#6:2", "#6:99", "#6:1" } << QStringList { "\u2022\u2002Admin", "\u2022\u2002Dev" };
        QTest::newRow("a group of another customer is not cached") << QStringList { "#6:3" } << QStringList { "--" };
        QTest::newRow("none") << QStringList {} << QStringList { "--" };
    }

    void userGroupNames()
    {
        QFETCH(QStringList, ids);
        QFETCH(QStringList, lines);
        DatabaseObject record;
        record.setUserGroups(ids);
        // Built without options, the field is read-only, which is why no picker button is expected
        // below.
        ZVUserGroupsField field(record);
        QCOMPARE(field.shownLines(), lines);
        QVERIFY(!field.pickerButton());
    }

    // Two different ids carry the same name, so the merging goes by the shown name and not by the
    // id. The records are made by hand, so the stores play no part.
    void repeatedNamesAreListedOnce()
    {
        DatabaseObject a;
        a.put(QStringLiteral("@rid"), QStringLiteral("#6:1"));
        a.put(QStringLiteral("name"), QStringLiteral("Shop"));
        DatabaseObject b;
        b.put(QStringLiteral("@rid"), QStringLiteral("#6:2"));
        b.put(QStringLiteral("name"), QStringLiteral("Shop"));
        QCOMPARE(ZVRecordReferenceField::prettyNames({ a, b }, { QStringLiteral("#6:1"), QStringLiteral("#6:2") }),
            QStringList { QStringLiteral("Shop") });
    }

    // The field opens the picker, the picker writes the record at every add or remove, and Close, 500 ms after
    // the click, hands the record to the field's owner.
    void userGroupsPickerWritesTheRecord()
    {
        // Declared before the window, and so destroyed after it: the callback holds a reference to
        // this list for as long as the field lives.
        QList<DatabaseObject> changed;
        DatabaseObject record;
        // The starting list has a repeated id and an id the store does not know, to show what the
        // first write makes of each.
        record.setUserGroups({ QStringLiteral("#6:2"), QStringLiteral("#6:2"), QStringLiteral("#6:77") });
        QWidget window;
        auto* field = new ZVUserGroupsField(
            record, { .editable = true, .onChanged = [&changed](const DatabaseObject& r) { changed << r; } }, &window);
        window.show();
        QVERIFY(field->pickerButton());
        QTest::mouseClick(field->pickerButton(), Qt::LeftButton, {}, field->pickerButton()->rect().center());
        // QPointer turns null when the dialog is deleted, which is what the wait further down
        // relies on.
        QPointer<ZVUserGroupsPickerDialog> dialog = qobject_cast<ZVUserGroupsPickerDialog*>(field->openDialog());
        QVERIFY(dialog);
        QVERIFY(dialog->isModal());
        ZVPicklist* picklist = dialog->picklist();
        QCOMPARE(namesOf(picklist->itemsLeft()), QStringList { "Admin" });
        QCOMPARE(namesOf(picklist->itemsRight()), QStringList { "Dev" });

        // The click selects the entry and the add then moves the selection, so the two calls must
        // stay in this order.
        picklist->leftList()->_ON_ItemClick(picklist->itemsLeft().first());
        picklist->_ON_Add();
        // The known groups come first in the order of the right-hand list, with the repeat gone,
        // and the unknown id follows: #6:2, #6:2, #6:77 plus Admin becomes #6:2, #6:1, #6:77.
        QCOMPARE(record.userGroups(), QStringList({ "#6:2", "#6:1", "#6:77" }));
        // The last entry on the right is Admin, just added below Dev, so moving it to the top
        // really changes the order of the list.
        picklist->rightList()->_ON_ItemClick(picklist->itemsRight().last());
        picklist->_ON_MoveToTop();
        // A reorder alone writes nothing.
        QCOMPARE(record.userGroups(), QStringList({ "#6:2", "#6:1", "#6:77" }));

        QTest::ignoreMessage(QtDebugMsg, "USERGROUPSPICKER DIALOG RETURNED true");
        QTest::mouseClick(dialog->closeButton(), Qt::LeftButton, {}, dialog->closeButton()->rect().center());
        // During the closing delay the dialog is still visible but busy, with its button disabled.
        QVERIFY(dialog->isProcessing());
        QVERIFY(dialog->frame()->isBusy());
        QVERIFY(dialog->closeButton()->isDisabledState());
        // A second close during the delay must have no effect. The single entry in the changed
        // list below shows that the owner was told once.
        dialog->_ON_CloseClick();
        QVERIFY(dialog->isVisible());
        // Polls while running the event loop, so the delay timer can fire and the deletion can
        // take place.
        QTRY_VERIFY(!dialog);
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed.first().userGroups(), QStringList({ "#6:2", "#6:1", "#6:77" }));
        // The record now holds Dev before Admin, but the field still shows them in the store's
        // order.
        QCOMPARE(field->shownLines(), QStringList({ "\u2022\u2002Admin", "\u2022\u2002Dev" }));
    }

    // A button needs both the editable flag and an onChanged callback. The first field lacks the
    // callback; the second lacks both.
    void editableFieldWithoutOwnerHasNoButton()
    {
        ZVUserGroupsField field(DatabaseObject(), { .editable = true });
        QVERIFY(!field.pickerButton());
        ZVMetadataDefinitionsField definitions(
            DatabaseObject(), { .editable = false, .label = [] { return QStringLiteral("Shop"); } });
        QVERIFY(!definitions.pickerButton());
    }

    // An inactive definition the record lists is chosen; removed, it is not offered again. Unknown ids stay.
    void metadataDefinitionsPicker()
    {
        DatabaseObject record;
        record.setMetadataDefinitions({ QStringLiteral("#12:99"), QStringLiteral("#12:3") });
        QList<DatabaseObject> changed;
        QWidget window;
        auto* field = new ZVMetadataDefinitionsField(record,
            { .editable = true,
                .label = [] { return QStringLiteral("Definitions"); },
                .onChanged = [&changed](const DatabaseObject& r) { changed << r; } },
            &window);
        window.show();
        QCOMPARE(field->shownLines(), QStringList { "\u2022\u2002legacy" });
        // Calls the slot directly instead of clicking the button; the dialog is then reached
        // through openDialog as before.
        field->_ON_MetadataDefinitionsPickerClick();
        QPointer<ZVPicklistDialog> dialog = qobject_cast<ZVPicklistDialog*>(field->openDialog());
        QVERIFY(dialog);
        ZVPicklist* picklist = dialog->picklist();
        // The definition already chosen is missing from the left side, so an entry is offered on
        // one side at a time.
        QCOMPARE(namesOf(picklist->itemsLeft()), QStringList({ "title", "approved" }));
        QCOMPARE(namesOf(picklist->itemsRight()), QStringList { "legacy" });
        // Closing without a change leaves the list as it was.
        picklist->_ON_RemoveAll();
        QCOMPARE(record.metadataDefinitions(), QStringList { "#12:99" });
        QTest::ignoreMessage(QtDebugMsg, "METADATADEFINITIONSPICKER DIALOG RETURNED true");
        dialog->_ON_CloseClick();
        QTRY_VERIFY(!dialog);
        QCOMPARE(changed.size(), 1);
        // The record still holds #12:99, but that id resolves to no name, so the field falls back
        // to the placeholder.
        QCOMPARE(field->shownLines(), QStringList { "--" });

        // A second dialog over the same record, built without a field, shows what is on offer now
        // that the inactive definition has been removed.
        ZVMetadataDefinitionsPickerDialog again(record, &ZVMetadataDefinitionsPickerDialog::_labelProvider);
        QCOMPARE(namesOf(again.picklist()->itemsLeft()), QStringList({ "title", "approved" }));
    }

    // A logout closes the dialog at once with false; what was chosen stays written.
    void logoutClosesThePicker()
    {
        DatabaseObject record;
        QWidget window;
        // The callback does nothing, but it gives the field an owner to report to.
        auto* field = new ZVUserGroupsField(record, { .editable = true, .onChanged = [](const DatabaseObject&) {} },
            &window);
        window.show();
        field->_ON_UserGroupsPickerClick();
        QPointer<ZVPicklistDialog> dialog = qobject_cast<ZVPicklistDialog*>(field->openDialog());
        dialog->picklist()->_ON_AddAll();
        QCOMPARE(record.userGroups(), QStringList({ "#6:1", "#6:2" }));
        // Starts the closing delay, so that the logout below arrives while a normal close is still
        // pending. The logged result must then be false, not true.
        dialog->_ON_CloseClick();
        QTest::ignoreMessage(QtDebugMsg, "USERGROUPSPICKER DIALOG RETURNED false");
        m_bed->fixture.localBus->UserEventHandling.FireUserLoggedOut();
        QTRY_VERIFY(!dialog);
        // What the dialog's closing delay would still do has been done.
        QVERIFY(timerAfter(ZVPicklistDialog::closeDelayMs));
        QCOMPARE(record.userGroups(), QStringList({ "#6:1", "#6:2" }));
    }

    // Every group moved right makes the debug groups all their values; every group moved back empties them.
    void debugDialogSetsTheSessionsGroups()
    {
        StoreFixture& f = m_bed->fixture;
        // The session's debug groups are held as values such as "dev", not as record ids; the
        // dialog matches that value to the group named Dev.
        f.user->setDebugUserGroups({ QStringLiteral("dev") });
        QWidget window;
        auto* button = new ZVDebugUserGroupsPicker(&window);
        window.show();
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
        auto* dialog = window.findChild<ZVDebugUserGroupsPickerDialog*>();
        QVERIFY(dialog);
        ZVPicklist* picklist = dialog->picklist();
        QCOMPARE(namesOf(picklist->itemsLeft()), QStringList { "Admin" });
        QCOMPARE(namesOf(picklist->itemsRight()), QStringList { "Dev" });
        picklist->_ON_AddAll();
        // Compared as a set, so the order in which the groups were added does not count.
        QCOMPARE(f.user->debugUserGroups(), QSet<QString>({ QStringLiteral("admin"), QStringLiteral("dev") }));
        picklist->_ON_RemoveAll();
        QVERIFY(f.user->debugUserGroups().isEmpty());
        // This dialog logs its result as 1 where the other pickers log true. A plain string must
        // match the whole message exactly.
        QTest::ignoreMessage(QtDebugMsg, "USERGROUPSPICKER DIALOG RETURNED 1");
        dialog->_ON_CloseClick();
        // The lookup is repeated at each poll, so the wait ends once the dialog is no longer a
        // child of the window.
        QTRY_VERIFY(!window.findChild<ZVDebugUserGroupsPickerDialog*>());
    }

    void viewTypeSelector()
    {
        QList<ViewType> chosen;
        ZVViewTypeSelector selector(ViewType::table, { ViewType::table, ViewType::grid, ViewType::tile },
            [&chosen](ViewType type) { chosen << type; });
        selector.show();
        selector.dropdown()->open();
        // The menu may appear only after the event loop has run, so its entries are read after
        // this wait.
        QTRY_VERIFY(selector.dropdown()->menu());
        QStringList labels;
        QList<bool> greyed;
        for (const ZVDropdownEntryData& entry : selector.dropdown()->menu()->entryData()) {
            labels << entry.label();
            greyed << entry.selected;
        }
        QCOMPARE(labels, QStringList({ "Table", "Grid", "Tiles" }));
        // The entry of the current view type is the one flagged as selected, here the table.
        QCOMPARE(greyed, QList<bool>({ true, false, false }));
        QVERIFY(ZVViewTypeSelector::iconOf(ViewType::grid) == ZVIcons::shapeGrid);
        // A type with no icon of its own gets the fallback icon.
        QVERIFY(ZVViewTypeSelector::iconOf(ViewType::form) == ZVIcons::viewUnhandled);
        QVERIFY(ZVViewTypeSelector::iconOf(ViewType::orderLine) == ZVIcons::shoppingCart);
        // The index counts from zero over the offered types, so 2 picks the tile entry. The
        // comparison below also shows that opening the menu reported nothing.
        selector.dropdown()->menu()->choose(2);
        QVERIFY(chosen == QList<ViewType> { ViewType::tile });

        // A view type without a label of its own is offered under the owner's.
        const auto ownLabel
            = [](ViewType type) { return type == ViewType::shop ? QStringLiteral("Shop") : QStringLiteral("Other"); };
        ZVViewTypeSelector shop(ViewType::shop, { ViewType::tile, ViewType::shop }, [](ViewType) {}, nullptr, ownLabel);
        shop.show();
        shop.dropdown()->open();
        QTRY_VERIFY(shop.dropdown()->menu());
        labels.clear();
        for (const ZVDropdownEntryData& entry : shop.dropdown()->menu()->entryData())
            labels << entry.label();
        // With a label function passed in, the tile entry reads "Other", though the first selector
        // showed it as "Tiles".
        QCOMPARE(labels, QStringList({ "Other", "Shop" }));
    }

    void smallViewers()
    {
        // An empty message creates no label and asks for no space, so a form can keep the widget
        // in its layout without a gap.
        ZVInputError none(600, QString());
        QCOMPARE(none.sizeHint(), QSize(0, 0));
        QVERIFY(!none.messageLabel());
        ZVInputError shown(600, QStringLiteral("Name <b>taken</b>"));
        QCOMPARE(shown.messageLabel()->text(), QStringLiteral("Name <b>taken</b>"));
        // Plain text format makes the label show the tags in the message as typed instead of
        // rendering them as markup.
        QCOMPARE(shown.messageLabel()->textFormat(), Qt::PlainText);
        QCOMPARE(shown.messageLabel()->width(), 600);
        ZVBooleanViewer yes(true);
        QVERIFY(yes.findChild<QWidget*>(QStringLiteral("checked")));
        ZVBooleanViewer no(false, true);
        QVERIFY(no.findChild<QWidget*>(QStringLiteral("unchecked")));
    }

    // Two hosts with one settings name share one document; another customer's name is another document. A stored
    // document replaces the host's defaults as a whole.
    void settingsSharedAndKeptPerCustomer()
    {
        StoreFixture& f = m_bed->fixture;
        // Registered in the settings tests alone, before a host loads or saves; the other tests do
        // without an application service.
        ServiceRegistry::registerSingleton<IApplication, Application>(std::make_unique<Application>());
        const QString morvelt = QStringLiteral("zv-file-select-dialog-Morvelt");
        SettingsHost select(morvelt);
        select.cookieSettings().put(QStringLiteral("viewType"), QStringLiteral("tile"));
        select.cookieSettings().put(QStringLiteral("splitterWeight"), 0.3);
        QVERIFY(settle(select.doSaveCookieSettings()));
        // Looks at the server's own records, so the save is shown to have left the client. The
        // stored name is the host's name plus "-vantle".
        QTRY_VERIFY(f.server.records().first(QStringLiteral("UserSetting"), [](const JsonObjectV2& r) {
            return r.getString(QStringLiteral("name")) == QLatin1String("zv-file-select-dialog-Morvelt-vantle");
        }));

        SettingsHost fixedFolder(morvelt);
        // A default that the stored document does not contain. It must be gone after the load,
        // which shows that the two are not merged.
        fixedFolder.cookieSettings().put(QStringLiteral("showInactive"), true);
        QFuture<JsonObjectV2> loaded = fixedFolder.doLoadCookieSettings(this);
        QVERIFY(settle(loaded));
        QVERIFY(fixedFolder.isCookieSettingsDone());
        QCOMPARE(fixedFolder.cookieSettings().getString(QStringLiteral("viewType")), QStringLiteral("tile"));
        QVERIFY(!fixedFolder.cookieSettings().containsKey(QStringLiteral("showInactive")));

        // Nothing was saved under this name, so the load finishes with the default view type still
        // in place.
        SettingsHost torvin(QStringLiteral("zv-file-select-dialog-Torvin"));
        torvin.cookieSettings().put(QStringLiteral("viewType"), QStringLiteral("table"));
        QVERIFY(settle(torvin.doLoadCookieSettings(this)));
        QVERIFY(torvin.isCookieSettingsDone());
        QCOMPARE(torvin.cookieSettings().getString(QStringLiteral("viewType")), QStringLiteral("table"));
    }

    // Each row gives the stored text and the keys expected after a load by a host whose one
    // default is "fields".
    void storedTexts_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QStringList>("keys");

        QTest::newRow("an empty object replaces the defaults") << "{}" << QStringList {};
        QTest::newRow("a text that is not JSON empties them") << "not json" << QStringList {};
        // Unlike "{}", which counts as a document with no keys, an empty text counts as nothing
        // stored, and the default survives.
        QTest::newRow("an empty text changes nothing") << "" << QStringList { "fields" };
        QTest::newRow("a document replaces them") << R"({"value":25})" << QStringList { "value" };
    }

    void storedTexts()
    {
        QFETCH(QString, stored);
        QFETCH(QStringList, keys);
        auto* application
            = ServiceRegistry::registerSingleton<IApplication, Application>(std::make_unique<Application>());
        // Written straight through the application, so the key must be the full one with its
        // suffix; the host below is given the name without it.
        QVERIFY(settle(application->setCookie(QStringLiteral("zv-data-pager-limit-select-files-vantle"), stored)));
        SettingsHost host(QStringLiteral("zv-data-pager-limit-select-files"));
        host.cookieSettings().put(QStringLiteral("fields"), QStringLiteral("name"));
        // Announced for this one row because the other rows log no critical message, and an
        // announced message that stays away fails the test.
        if (stored == QLatin1String("not json"))
            QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral(".*")));
        QVERIFY(settle(host.doLoadCookieSettings(this)));
        QCOMPARE(host.cookieSettings().keys(), keys);
    }

    // A read that fails still ends the load, with the defaults kept.
    void failedReadIsDone()
    {
        ServiceRegistry::registerSingleton<IApplication, Application>(std::make_unique<Application>());
        // An empty user id is what makes the read fail, so it has to be set before the load
        // starts.
        m_bed->fixture.user->setUserId(QString());
        SettingsHost host(QStringLiteral("zv-shop-app-Nobody"));
        host.cookieSettings().put(QStringLiteral("jobName"), QStringLiteral("x"));
        QVERIFY(settle(host.doLoadCookieSettings(this)));
        // Code waiting for the done flag is released after a failure as well, and then works with
        // the defaults.
        QVERIFY(host.isCookieSettingsDone());
        QCOMPARE(host.cookieSettings().keys(), QStringList { "jobName" });
    }

private:
    // Owns the bed with its fixture, records and clock; init builds it and cleanup frees it.
    std::unique_ptr<StoreTestBed> m_bed;
    UserGroupsStore* m_groups = nullptr;
    MetadataDefinitionsStore* m_definitions = nullptr;
};

// Supplies main with a QApplication, which the widgets need. The moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TstRecordReferenceFields)
#include "tst_record_reference_fields.moc"
