// The panels that attach user groups and metadata definitions to one record or to many, opened by tag as the
// applications open them, against the loopback server with the demo fixtures and a few records of their own.
#include "connector_desk.h"
#include "server_round_trip.h"

#include "base/slideouts/zv_batch_record_connector_slideout.h"
#include "base/slideouts/zv_record_connector_slideout.h"
#include "core/flux/entity_store.h"
#include "core/vo/batch_record_parameters.h"
#include "widgets/buttons/zv_labelled_buttons.h"
#include "widgets/filters/zv_list_filter_simple.h"
#include "widgets/slideout/zv_slideout_scaffold.h"
#include "widgets/zv_linear_progress_indicator.h"

#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QStandardPaths>

namespace {

// Both batch panels, the one for groups and the one for definitions, are opened with this one
// payload type, so the tests differ in the tag and not in how the ids travel. An empty list is a
// legal payload too; emptyPayload relies on it.
QString idsPayload(const QStringList& ids)
{
    ZVBatchUserGroupConnectorParameters parameters;
    parameters.setIds(ids);
    return parameters.toString();
}

// Looks at whether the key is present and not at its value, so an empty password in a save body
// would be found as well. It gives one entry per matching request, with the id of the saved
// record, so a failing check names the records. An empty list means that no save so far carried
// the key.
QStringList savedBodiesWithKey(const ConnectorDesk& desk, const QString& key)
{
    QStringList found;
    for (const TestRequest& request : desk.requests(QStringLiteral("zv.generic.persister.save"))) {
        if (JsonObjectV2::fromJsonUtf8(request.body).containsKey(key))
            found << JsonObjectV2::fromJsonUtf8(request.body).getString(QStringLiteral("@rid"));
    }
    return found;
}

} // namespace

// Each test runs on a ConnectorDesk of its own, a local that starts a server session, launches a
// panel by tag and gathers the requests, warnings, errors and fatals. What one row writes is
// therefore gone before the next, and the expected lists can count on the fixture's starting
// values. A panel is followed by the desk's lastId: once that is no longer open, the panel has
// closed itself, which the tests take as the end of its work.
class TstRecordConnectors : public QObject
{
    Q_OBJECT

private slots:
    // Sends the standard paths for settings and caches to Qt's test locations, so a run leaves
    // those of the person running it alone.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // One record: what the panel shows, what Save writes back (the shown choice first, then what it could not show,
    // in stored order), without the password; the lock goes back.
    void connectorSave_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("listKey");
        QTest::addColumn<QStringList>("attachedAtStart");
        QTest::addColumn<QStringList>("add");
        QTest::addColumn<QStringList>("remove");
        QTest::addColumn<QStringList>("saved");
        // These ids must be missing from the left list. Some of them are attached to the record
        // all the same, which is why they come back at the end of the saved list.
        QTest::addColumn<QStringList>("notOffered");
        // #25:3200 lists an inactive group, another customer's group and an id that names no group.
        QTest::newRow("groups: nothing changed")
            << "zv-user-group-connector-slideout" << "userGroups" << QStringList { "#27:2", "#27:1" } << QStringList()
            << QStringList() << QStringList { "#27:2", "#27:1", "#27:3201", "#27:3202", "geen-groep" }
            << QStringList { "#27:3201", "#27:3202" };
        // Shown at first are 27:2 and 27:1. Adding 27:3200 puts it last and removing 27:2 leaves
        // 27:1, 27:3200. The three ids the panel could not show follow in their stored order, so
        // five ids are saved.
        QTest::newRow("groups: one added, one removed")
            << "zv-user-group-connector-slideout" << "userGroups" << QStringList { "#27:2", "#27:1" }
            << QStringList { "#27:3200" } << QStringList { "#27:2" }
            << QStringList { "#27:1", "#27:3200", "#27:3201", "#27:3202", "geen-groep" }
            << QStringList { "#27:3201", "#27:3202" };
        // It lists an inactive definition, one only allowed on folders and an unknown id.
        QTest::newRow("definitions: nothing changed")
            << "zv-metadata-connector-slideout" << "metadataDefinitions" << QStringList { "#33:20", "#33:3202" }
            << QStringList() << QStringList() << QStringList { "#33:20", "#33:3202", "#33:3201", "#33:3299" }
            << QStringList { "#33:3201" };
        // The folder-only definition 33:3202 is shown because it is attached, and so it can be
        // taken off. Shown after the moves are 33:20 and 33:3200; the inactive 33:3201 and the
        // unknown 33:3299 are appended behind them.
        QTest::newRow("definitions: the folder-only one removed, one added")
            << "zv-metadata-connector-slideout" << "metadataDefinitions" << QStringList { "#33:20", "#33:3202" }
            << QStringList { "#33:3200" } << QStringList { "#33:3202" }
            << QStringList { "#33:20", "#33:3200", "#33:3201", "#33:3299" }
            << QStringList { "#33:3201" };
    }
    void connectorSave()
    {
        QFETCH(QString, tag);
        QFETCH(QString, listKey);
        QFETCH(QStringList, attachedAtStart);
        QFETCH(QStringList, add);
        QFETCH(QStringList, remove);
        QFETCH(QStringList, saved);
        QFETCH(QStringList, notOffered);
        ConnectorDesk desk;
        QVERIFY(desk.start());
        const QString rid = QStringLiteral("#25:3200");
        std::optional<DatabaseObject> user = desk.cached(rid);
        QVERIFY(user);
        // The lock is taken here as an application would before it opens the panel. Without it the
        // check at the end, that no lock is left, would hold for a panel that releases nothing.
        QVERIFY(desk.lock(rid, QStringLiteral("User")));
        auto* panel = desk.launch<ZVRecordConnectorSlideout>(tag, user->toString());
        QVERIFY(panel);
        // Checked before the event loop runs again, so no answer can have been handled yet. The
        // picklist is read further down, after the loading has ended.
        QVERIFY(panel->isLoading());
        QVERIFY(panel->cancelButton()->isDisabledState());
        QTRY_VERIFY(!panel->isLoading());
        QVERIFY(panel->picklist());
        QCOMPARE(idsOf(panel->picklist()->itemsRight()), attachedAtStart);
        // Inactive, foreign and class-bound records are not offered.
        for (const QString& hidden : notOffered)
            QVERIFY2(!idsOf(panel->picklist()->itemsLeft()).contains(hidden), qPrintable(hidden));
        // Additions go first, so an added id lands behind those already attached; the expected
        // lists depend on that order. The false in the next call moves items the other way, from
        // the attached list back to the offered one.
        movePicked(panel->picklist(), add);
        movePicked(panel->picklist(), remove, false);
        panel->_ON_SaveClick();
        // Read in the same turn as the click, before any reply can be processed. Save is off from
        // then on, so a second click cannot send the record twice.
        QVERIFY(panel->isSaving());
        QVERIFY(panel->saveButton()->isDisabledState());
        // The panel closes when its save is done, so the server's list is compared after this
        // point and not before.
        QTRY_VERIFY(!desk.isOpen(desk.lastId));
        QCOMPARE(desk.stored(rid, listKey), saved);
        QVERIFY(savedBodiesWithKey(desk, QStringLiteral("password")).isEmpty());
        // The release of the lock is a request of its own and can reach the server after the panel
        // has gone, hence the wait.
        QTRY_VERIFY(!desk.session.server().records().lockOf(rid));
        // The cache follows the server.
        QTRY_COMPARE(ServiceRegistry::get<RecordStore>().fetch(rid)->getStrings(listKey), saved);
    }

    // The label of a group or definition follows the class of the connected record.
    void labels_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("rid");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("label");
        // The same group, 27:3200, is read in three rows. It is 'Vertaalteam' when the connected
        // record is a user or a definition and 'Vertalers' when it is itself a group, so the item
        // alone does not decide the text.
        QTest::newRow("groups of a user") << "zv-user-group-connector-slideout" << "#25:3203" << "#27:3200" << "Vertaalteam";
        QTest::newRow("groups of a group") << "zv-user-group-connector-slideout" << "#27:1" << "#27:3200" << "Vertalers";
        QTest::newRow("groups of a definition")
            << "zv-user-group-connector-slideout" << "#33:3210" << "#27:3200" << "Vertaalteam";
        QTest::newRow("definitions of a user")
            << "zv-metadata-connector-slideout" << "#25:3203" << "#33:3200" << "Koppeltekst";
        QTest::newRow("definitions of the session's customer")
            << "zv-metadata-connector-slideout" << "#21:0" << "#33:3200" << "Koppeltekst";
        QTest::newRow("definitions of a definition")
            << "zv-metadata-connector-slideout" << "#33:3210" << "#33:3200" << "connectorTekst";
    }
    void labels()
    {
        QFETCH(QString, tag);
        QFETCH(QString, rid);
        QFETCH(QString, shown);
        QFETCH(QString, label);
        ConnectorDesk desk;
        QVERIFY(desk.start());
        std::optional<DatabaseObject> record = desk.cached(rid);
        QVERIFY(record);
        auto* panel = desk.launch<ZVRecordConnectorSlideout>(tag, record->toString());
        QVERIFY(panel);
        QTRY_VERIFY(!panel->isLoading());
        // The item comes from the panel's own store, filled by its load, and is handed straight to
        // the label function. The text is compared without searching the widgets of the list for
        // it.
        const std::optional<DatabaseObject> item = panel->privateStore()->fetch(shown);
        QVERIFY(item);
        QCOMPARE(panel->_labelProvider()(*item), label);
    }

    // The definitions are the connected record's customer's; an empty or refused load still lets the user out.
    void emptyStore_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("customer");
        // Here the load succeeds and brings nothing. In the next row the server turns the request
        // down, as the user asks for definitions of customer 21:0. Both must end in the same state
        // of the panel.
        QTest::newRow("a customer without definitions") << "demo" << "#21:3299";
        QTest::newRow("another customer's, refused") << "torvin" << "#21:0";
    }
    void emptyStore()
    {
        QFETCH(QString, user);
        QFETCH(QString, customer);
        ConnectorDesk desk;
        QVERIFY(desk.start(user));
        // This record is written out by hand and not fetched, so its customer can be set per row.
        // It lists 33:20 as attached, although neither load brings that definition.
        JsonObjectV2 record = JsonObjectV2::fromJsonString(
            QStringLiteral(R"({"@rid":"#31:3200","@class":"File","metadataDefinitions":["#33:20"]})"));
        record.put(QStringLiteral("customer"), customer);
        auto* panel = desk.launch<ZVRecordConnectorSlideout>(QStringLiteral("zv-metadata-connector-slideout"), record.toString());
        QVERIFY(panel);
        QTRY_VERIFY(!panel->isLoading());
        QVERIFY(!panel->frame()->isLoading());
        // Both lists are empty even though the record lists 33:20: an id without a loaded
        // definition has nothing to show.
        QVERIFY(panel->picklist()->itemsLeft().isEmpty());
        QVERIFY(panel->picklist()->itemsRight().isEmpty());
        QVERIFY(!panel->cancelButton()->isDisabledState());
        // With Save off, the empty right list cannot replace the record's stored list. Cancel
        // stays usable as the way out.
        QVERIFY(panel->saveButton()->isDisabledState());
        panel->_ON_CancelClick();
        QTRY_VERIFY(!desk.isOpen(desk.lastId));
        QVERIFY(desk.requests(QStringLiteral("zv.generic.persister.save")).isEmpty());
    }

    // A filter narrows both lists; Save still writes every attached item.
    void filterKeepsChoice()
    {
        // The record starts with the groups 27:2, 27:1 and 27:3200. The filter leaves one of them
        // in sight, and the saved list must still hold all three in the same order.
        ConnectorDesk desk;
        QVERIFY(desk.start());
        const QString rid = QStringLiteral("#25:3203");
        auto* panel = desk.launch<ZVRecordConnectorSlideout>(
            QStringLiteral("zv-user-group-connector-slideout"), desk.cached(rid)->toString());
        QVERIFY(panel);
        QTRY_VERIFY(!panel->isLoading());
        QVERIFY(panel->picklist());
        // On a user's panel this group is labelled 'Vertaalteam', which does not contain 'vertal';
        // its other text, 'Vertalers', does. The shown items are polled because the filter need
        // not work within the key press.
        QTest::keyClicks(panel->listFilter()->findChild<QLineEdit*>(), QStringLiteral("vertal"));
        QTRY_COMPARE(idsOf(panel->picklist()->rightList()->shownItems()), QStringList { "#27:3200" });
        panel->_ON_SaveClick();
        QTRY_VERIFY(!desk.isOpen(desk.lastId));
        QCOMPARE(desk.stored(rid, QStringLiteral("userGroups")), (QStringList { "#27:2", "#27:1", "#27:3200" }));
    }

    // The batch over several records: what each record's list becomes, which records are saved, and the closing.
    void batch_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("listKey");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QStringList>("picked");
        QTest::addColumn<QStringList>("ids");
        // An empty text means that the stored list of that id is not compared, as for an id that
        // has no record to look at.
        QTest::addColumn<QStringList>("expected"); // per id: the stored list joined by ","
        // Counts the save requests the whole batch may send. It is lower than the number of ids
        // when a record is skipped or its list would not change.
        QTest::addColumn<int>("saves");
        QTest::addColumn<QStringList>("warnings");
        QTest::newRow("add in picked order, a record that has them all is not saved")
            << "zv-batch-user-group-connector-slideout" << "userGroups" << "add" << QStringList { "#27:3200", "#27:1" }
            << QStringList { "#25:3201", "#25:3203" }
            << QStringList { "#27:2,#27:3200,#27:1", "#27:2,#27:1,#27:3200" } << 1 << QStringList();
        // The first record holds 27:1, 27:3200, 27:1, so both ends go and 27:3200 remains. The
        // second holds 27:2 alone, has nothing to remove and is not saved, which makes one save
        // for two records.
        QTest::newRow("remove takes every occurrence")
            << "zv-batch-user-group-connector-slideout" << "userGroups" << "remove" << QStringList { "#27:1" }
            << QStringList { "#25:3202", "#25:3201" } << QStringList { "#27:3200", "#27:2" } << 1 << QStringList();
        // Of three ids one is not in the cache and one already has the group, so a single save
        // remains. The skipped id shows up in the warning; the unchanged record is passed over
        // without a word.
        QTest::newRow("an uncached id is skipped and counted")
            << "zv-batch-user-group-connector-slideout" << "userGroups" << "add" << QStringList { "#27:3200" }
            << QStringList { "#25:3201", "#25:3299", "#25:3203" } << QStringList { "#27:2,#27:3200", "", "#27:2,#27:1,#27:3200" }
            << 1 << QStringList { "1 record was skipped: it was not loaded" };
        QTest::newRow("definitions: remove duplicates, nothing to remove elsewhere")
            << "zv-batch-metadata-connector-slideout" << "metadataDefinitions" << "remove" << QStringList { "#33:3200" }
            << QStringList { "#25:3202", "#25:3201" } << QStringList { "#33:20", "#33:20" } << 1 << QStringList();
        // The second record already carries 33:3203, so its list stays as it is and the one save
        // belongs to the first.
        QTest::newRow("definitions: add")
            << "zv-batch-metadata-connector-slideout" << "metadataDefinitions" << "add" << QStringList { "#33:3203" }
            << QStringList { "#25:3201", "#25:3203" } << QStringList { "#33:20,#33:3203", "#33:20,#33:3200,#33:3203" }
            << 1 << QStringList();
    }
    void batch()
    {
        QFETCH(QString, tag);
        QFETCH(QString, listKey);
        QFETCH(QString, mode);
        QFETCH(QStringList, picked);
        QFETCH(QStringList, ids);
        QFETCH(QStringList, expected);
        QFETCH(int, saves);
        QFETCH(QStringList, warnings);
        ConnectorDesk desk;
        QVERIFY(desk.start());
        for (const QString& rid : ids) {
            // This id is deliberately left out of the cache and unlocked, since the row that uses
            // it is about a record the client does not know.
            if (rid != QLatin1String("#25:3299")) {
                QVERIFY(desk.cached(rid));
                QVERIFY(desk.lock(rid, QStringLiteral("User")));
            }
        }
        auto* panel = desk.launch<ZVBatchRecordConnectorSlideout>(tag, idsPayload(ids));
        QVERIFY(panel);
        QVERIFY(panel->saveButton()->isDisabledState());
        // A button's id in the group is the position of its mode in the modes list, so the test
        // looks the mode up instead of relying on the buttons' order on screen.
        panel->modeButtons()->button(int(ZVBatchRecordConnectorSlideout::modes.indexOf(mode)))->click();
        QCOMPARE(panel->mode(), mode);
        movePicked(panel->picklist(), picked);
        QCOMPARE(idsOf(panel->picked()), picked);
        QVERIFY(!panel->saveButton()->isDisabledState());
        // Taken just before Save and subtracted later, so saves sent while the desk was being
        // prepared do not count.
        const qsizetype before = desk.requests(QStringLiteral("zv.generic.persister.save")).size();
        QList<QPair<int, int>> progress;
        // Connected before Save is pressed, because the first step is reported as soon as the
        // batch starts.
        connect(panel, &ZVBatchRecordConnectorSlideout::progressChanged, this,
            [&progress](int done, int total) { progress << qMakePair(done, total); });
        panel->_ON_SaveClick();
        // The record in hand counts: 1 / N while the first is saved.
        QCOMPARE(panel->progressText()->text(), QStringLiteral("1 / %1").arg(ids.size()));
        QTRY_VERIFY(!desk.isOpen(desk.lastId));
        // Skipped and unchanged records count as done too: three ids with one save still end at 3
        // of 3.
        QCOMPARE(progress.last(), qMakePair(int(ids.size()), int(ids.size())));
        for (qsizetype i = 0; i < ids.size(); ++i) {
            if (!expected.at(i).isEmpty())
                QCOMPARE(desk.stored(ids.at(i), listKey).join(u','), expected.at(i));
        }
        QCOMPARE(desk.requests(QStringLiteral("zv.generic.persister.save")).size() - before, qsizetype(saves));
        QVERIFY(savedBodiesWithKey(desk, QStringLiteral("password")).isEmpty());
        QCOMPARE(desk.warnings, warnings);
        // The locks of records that needed no save must go back as well, such as 25:3203 in the
        // first row, which already has both groups.
        for (const QString& rid : ids)
            QTRY_VERIFY2(!desk.session.server().records().lockOf(rid), qPrintable(rid));
    }

    // Cancel while a save is on its way lets that record finish and leaves the rest as they were.
    void cancelDuringSave()
    {
        ConnectorDesk desk;
        QVERIFY(desk.start());
        const QStringList ids { "#25:3201", "#25:3203" };
        for (const QString& rid : ids)
            QVERIFY(desk.cached(rid));
        auto* panel = desk.launch<ZVBatchRecordConnectorSlideout>(
            QStringLiteral("zv-batch-user-group-connector-slideout"), idsPayload(ids));
        QVERIFY(panel);
        // No mode button is pressed here. That 27:6 is appended to the first record below shows
        // that the panel opens in the adding mode.
        movePicked(panel->picklist(), { "#27:6" });
        panel->_ON_SaveClick();
        QVERIFY(panel->isSaving());
        // Cancel follows Save without the event loop in between, so the first save is certainly
        // still on its way. The panel must stay open for it and close by itself afterwards,
        // without a second Cancel.
        panel->_ON_CancelClick();
        QVERIFY(desk.isOpen(desk.lastId));
        QTRY_VERIFY(!desk.isOpen(desk.lastId));
        // The first record got 27:6 and the second kept its three groups, so the batch ended
        // between the two.
        QCOMPARE(desk.stored(QStringLiteral("#25:3201"), QStringLiteral("userGroups")), (QStringList { "#27:2", "#27:6" }));
        QCOMPARE(desk.stored(QStringLiteral("#25:3203"), QStringLiteral("userGroups")),
            (QStringList { "#27:2", "#27:1", "#27:3200" }));
    }

    // A refused save stops the batch at its record: the user is told which one and why, as an error and not as a
    // fault of the program, the records after it stay as they were, the panel says where it stopped, and one Cancel
    // closes it.
    void refusedSaveStopsTheBatch_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("stoppedAt");
        QTest::addColumn<QString>("told");
        QTest::addColumn<QStringList>("firstGroups");
        // The first of the three records is saved before the refusal, so it keeps 27:6. In the
        // next row the refusal comes at the first record already and its groups stay at 27:2.
        QTest::newRow("a newer version on the server")
            << "demo"
            << "Stopped at record 2 of 3"
            << "Stopped at record 2 of 3, 'connector.vier' was not saved: The record #25:3203 was changed meanwhile"
            << QStringList { "#27:2", "#27:6" };
        QTest::newRow("a user who may not change users")
            << "editor.twee"
            << "Stopped at record 1 of 3"
            << "Stopped at record 1 of 3, 'connector.twee' was not saved: Only administrators change User records"
            << QStringList { "#27:2" };
    }
    void refusedSaveStopsTheBatch()
    {
        QFETCH(QString, user);
        QFETCH(QString, stoppedAt);
        QFETCH(QString, told);
        QFETCH(QStringList, firstGroups);
        ConnectorDesk desk;
        QVERIFY(desk.start(user));
        // The record that will be refused is in the middle. There is one before it that must stay
        // saved and one behind it that must not be touched.
        const QStringList ids { "#25:3201", "#25:3203", "#25:3202" };
        for (const QString& rid : ids) {
            QVERIFY(desk.cached(rid));
            QVERIFY(desk.lock(rid, QStringLiteral("User")));
        }
        // A newer version on the server that the cache has not heard of: the server refuses the stale save.
        {
            // With the signals of the server's records blocked, the update is stored but announced
            // to nobody, so the client's cache keeps the older version. The block ends with these
            // braces, before the panel opens, and the batch itself runs with signals on.
            const QSignalBlocker quiet(&desk.session.server().records());
            QCOMPARE(desk.session.server().records().update(QStringLiteral("#25:3203"),
                         JsonObjectV2::fromJsonString(QStringLiteral(R"({"email":"vier@example.com"})"))),
                RecordDatabase::SaveOutcome::Saved);
        }
        auto* panel = desk.launch<ZVBatchRecordConnectorSlideout>(
            QStringLiteral("zv-batch-user-group-connector-slideout"), idsPayload(ids));
        QVERIFY(panel);
        movePicked(panel->picklist(), { "#27:6" });
        panel->_ON_SaveClick();
        // The whole list is compared, so the refusal must be told exactly once. The next check
        // makes sure that it did not also arrive as a fatal.
        QTRY_COMPARE(desk.errors, QStringList { told });
        QVERIFY(desk.fatals.isEmpty());
        QVERIFY(panel->isStopped());
        QVERIFY(!panel->isSaving());
        QCOMPARE(panel->progressText()->text(), stoppedAt);
        QVERIFY(!panel->findChild<QWidget*>(QStringLiteral("processingAnimation"))->isVisible());
        // An emptied queue means that nothing is left for the batch to resume with; the third
        // record keeps its stored list, with 27:1 in it twice.
        QVERIFY(panel->queue().isEmpty());
        panel->_ON_CancelClick();
        QTRY_VERIFY(!desk.isOpen(desk.lastId));
        QCOMPARE(desk.stored(QStringLiteral("#25:3201"), QStringLiteral("userGroups")), firstGroups);
        QCOMPARE(desk.stored(QStringLiteral("#25:3202"), QStringLiteral("userGroups")),
            (QStringList { "#27:1", "#27:3200", "#27:1" }));
        // All three locks must be gone, also that of the third record, which the batch did not
        // reach.
        for (const QString& rid : ids)
            QTRY_VERIFY2(!desk.session.server().records().lockOf(rid), qPrintable(rid));
    }

    // Without ids the panel offers what every class may carry and closes at once on Save.
    void emptyPayload()
    {
        ConnectorDesk desk;
        QVERIFY(desk.start());
        auto* panel = desk.launch<ZVBatchRecordConnectorSlideout>(
            QStringLiteral("zv-batch-metadata-connector-slideout"), idsPayload({}));
        QVERIFY(panel);
        // Without ids there is no record to take a class from, so the panel falls back to its
        // unknown class.
        QCOMPARE(panel->_entityClass(), ZVBatchRecordConnectorSlideout::unknownClass);
        // Offered is 33:3200, which has no class bound to it. The folder-only 33:3202 and the
        // inactive 33:3201 stay out.
        const QStringList offered = idsOf(panel->picklist()->itemsLeft());
        QVERIFY(offered.contains(QStringLiteral("#33:3200")));
        QVERIFY(!offered.contains(QStringLiteral("#33:3202")));
        QVERIFY(!offered.contains(QStringLiteral("#33:3201")));
        movePicked(panel->picklist(), { "#33:3200" });
        panel->_ON_SaveClick();
        QTRY_VERIFY(!desk.isOpen(desk.lastId));
        QVERIFY(desk.requests(QStringLiteral("zv.generic.persister.save")).isEmpty());
    }
};

// The Q_OBJECT class stands in this .cpp, so its moc output is included here, after the class, or
// the program would not link.
QTEST_MAIN(TstRecordConnectors)
#include "tst_record_connectors.moc"
