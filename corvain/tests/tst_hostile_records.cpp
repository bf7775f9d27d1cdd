/*
 * Opens folders, dialogs and tabs on records with wrong field kinds, ids, classes or customers,
 * and checks that a bad value costs no more than itself. A test announces the warnings it expects,
 * logs in with a session of its own, and then drives the application through its state object as
 * clicks would. Replies are altered on the server by rewriteReplies(), and pushes are sent from
 * there as well. Work in the application is asynchronous, so the tests wait for settled() or for a
 * known good record before they conclude that something is absent. cleanup() takes down the window
 * and then the session after each row.
 */
#include "metadata_session.h"
#include "rewritten_record.h"

#include "base/applications/zv_file_content_viewer_app.h"
#include "base/applications/zv_file_system_app.h"
#include "base/dialogs/zv_metadata_definitions_picker_dialog.h"
#include "base/dialogs/zv_spreadsheet_export_dialog.h"
#include "base/dialogs/zv_user_groups_picker_dialog.h"
#include "base/dialogs/zv_user_settings_dialog.h"
#include "base/dialogs/zv_workflow_executor_dialog.h"
#include "core/flux/record_store.h"
#include "widgets/lists/zv_record_grid_view.h"
#include "widgets/lists/zv_record_list.h"
#include "widgets/buttons/zv_workflow_executor_button.h"
#include "widgets/lists/zv_record_tile_view.h"
#include "widgets/metadata/zv_metadata_container.h"
#include "widgets/zv_boolean_viewer.h"
#include "widgets/zv_folder_path.h"
#include "widgets/zv_picklist.h"

#include "pkg_core_vantle/utils/service_registry.h"
#include "pkg_widgets/display/zv_label.h"

#include <pkg_state_management/zv_provider.h>
#include <pkg_widgets/scaffold/zv_scaffold_model.h>

#include <QFile>
#include <QLabel>
#include <QRegularExpression>
#include <QTest>
#include <QVBoxLayout>

#include <functional>
#include <memory>

namespace {

const QString kFolder = QStringLiteral("#30:9200"); // "Onleesbaar"
const QString kValues = QStringLiteral("#30:9210"); // "Vreemde waarden"
const QString kReadable = QStringLiteral("#31:9200"); // "leesbaar.txt"
const QString kElsewhere = QStringLiteral("#31:2600"); // "notities.md" in the folder "Inhoud"
// The customer whose id ends the push address the session acts on, "zv.entity.deleted.#21:3".
const QString kDrumm = QStringLiteral("#21:3");

} // namespace

// Records that the server should not have sent, through the files-and-folders application against the loopback
// server, logged in as a Drumm user: list fields of another kind, answers with another id or class, pushes for
// other customers or on other addresses, records of another customer and values of the wrong kind.
class TstHostileRecords : public QObject
{
    Q_OBJECT

    std::unique_ptr<MetadataSession> m_session;
    // Owns the window of the latest open(); a new call or cleanup() deletes it, and the
    // application inside with it.
    std::unique_ptr<QWidget> m_host;

    TestServer& server() const { return m_session->server(); }

    // Called by the tests and not from an init(), so that a row can announce a warning, or prepare
    // its data, before the first request goes out.
    void logIn()
    {
        m_session = std::make_unique<MetadataSession>();
        QVERIFY(server().loadFixtureFile(QStringLiteral(HOSTILE_RECORDS)));
        QVERIFY(m_session->logIn(QStringLiteral("drumm"), QStringLiteral("drumm")));
    }

    // An empty payload opens the application without a folder. The result is borrowed from m_host
    // and must not be deleted or kept past the next open().
    ZVFileSystemApp* open(const QString& payload)
    {
        m_host = std::make_unique<QWidget>();
        // The scaffold model is provided on the host before the application is built as its child.
        new ZVProvider<ZVScaffoldModel>(m_host.get(), [](QObject*) { return new ZVScaffoldModel; });
        auto* layout = new QVBoxLayout(m_host.get());
        JsonObjectV2 parameters;
        parameters.put(QStringLiteral("componentId"), QStringLiteral("file-system-under-test"));
        parameters.put(QStringLiteral("payload"), payload);
        auto* app = new ZVFileSystemApp(parameters, nullptr, m_host.get());
        layout->addWidget(app);
        m_host->resize(1280, 800);
        m_host->show();
        return app;
    }

    // The app with the folder's files listed in its file pane.
    ZVFileSystemApp* openFolder(const QString& folder)
    {
        // Two waits of ten seconds each, null when either runs out. The start has to be over
        // before a folder is chosen. The second wait also asks for the folder's id, as settled()
        // alone may still be true from before the choice.
        ZVFileSystemApp* app = open(QString());
        if (!QTest::qWaitFor([app] { return settled(app); }, 10000))
            return nullptr;
        app->state()->_ON_FolderSelectionChanged({ folder });
        if (!QTest::qWaitFor([&] { return settled(app) && app->state()->_folderForFiles.recordId() == folder; }, 10000))
            return nullptr;
        return app;
    }

    // True once the stored settings have been dealt with and nothing is being loaded. It says
    // nothing about which folder is open, so callers check that id as well.
    static bool settled(ZVFileSystemApp* app)
    {
        ZVFileSystemAppState* s = app->state();
        return s->isCookieSettingsDone() && !s->_isBusy;
    }

    // The ids of the records on the list's current page, in its order. A list that does not exist
    // yet gives an empty result, so this can be polled while the pane is being built.
    static QStringList ids(ZVRecordList* list)
    {
        QStringList found;
        if (list) {
            for (const DatabaseObject& record : list->pageRecords())
                found << record.recordId();
        }
        return found;
    }

    // The record as the fixture holds it.
    static DatabaseObject fixtureRecord(const QString& rid)
    {
        // Read straight from the file, so that a dialog gets the odd fields exactly as written and
        // not as the client has already treated them. An id that is not there, or a file that does
        // not open, gives an empty record.
        QFile file(QStringLiteral(HOSTILE_RECORDS));
        if (!file.open(QIODevice::ReadOnly))
            return DatabaseObject();
        const JsonObjectV2 fixture = JsonObjectV2::fromJsonUtf8(file.readAll());
        for (const JsonObjectV2& record : fixture.getObjects(QStringLiteral("records"))) {
            if (record.getString(QStringLiteral("@rid")) == rid)
                return DatabaseObject::fromMap(record);
        }
        return DatabaseObject();
    }

    // The value a record's panel shows for the field: a label's text, a mark as "checked" or "unchecked".
    QString shown(const QString& rid, const QString& field)
    {
        // Builds a panel for this one question and deletes it on return. What goes wrong comes
        // back as a text in angle brackets, which no row expects, so the failed comparison itself
        // tells whether the record, the field or the label was missing.
        const std::unique_ptr<ZVMetadataContainer> panel
            = m_session->panel(rid, ZVMetadataContainerMode::view, QSize(800, 1000));
        if (!panel)
            return QStringLiteral("<no record>");
        QWidget* frame = nullptr;
        // The condition looks the frame up afresh each time and keeps it in the variable, so it is
        // set as soon as the wait succeeds.
        if (!QTest::qWaitFor(
                [&] { return (frame = panel->findChild<QWidget*>(QStringLiteral("field_") + field)) != nullptr; },
                5000))
            return QStringLiteral("<no field>");
        // A mark is looked for first; a field without one is read from its label named "value".
        if (auto* mark = frame->findChild<ZVBooleanViewer*>())
            return mark->value() ? QStringLiteral("checked") : QStringLiteral("unchecked");
        auto* label = frame->findChild<ZVLabel*>(QStringLiteral("value"));
        return label ? label->shownText() : QStringLiteral("<no label>");
    }

private slots:
    void cleanup()
    {
        // The window goes first, because its widgets work with the session's records and server
        // until they are deleted.
        m_host.reset();
        m_session.reset();
    }

    // A list field of another kind: a record with unreadable definitions is listed with what can be shown, one with
    // unreadable groups is left out; each with one warning, and the application goes on.
    void unreadableListFields_data()
    {
        QTest::addColumn<QString>("rid");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("pane"); // "files" of the folder, "folders" in it, "roots" at the top
        QTest::addColumn<bool>("listed");
        const struct
        {
            const char* tag;
            const char* rid;
            const char* field;
            const char* pane;
            bool listed;
        } rows[] = {
            { "file, definitions a text", "#31:9201", "metadataDefinitions", "files", true },
            { "file, definitions numbers", "#31:9202", "metadataDefinitions", "files", true },
            { "file, definitions a map", "#31:9203", "metadataDefinitions", "files", true },
            { "file, groups a text", "#31:9204", "userGroups", "files", false },
            { "file, groups numbers", "#31:9205", "userGroups", "files", false },
            { "file, groups a map", "#31:9206", "userGroups", "files", false },
            { "folder, definitions a text", "#30:9201", "metadataDefinitions", "folders", true },
            { "folder, definitions numbers", "#30:9202", "metadataDefinitions", "folders", true },
            { "folder, definitions a map", "#30:9203", "metadataDefinitions", "folders", true },
            { "folder, groups a text", "#30:9204", "userGroups", "folders", false },
            { "folder, groups numbers", "#30:9205", "userGroups", "folders", false },
            { "folder, groups a map", "#30:9206", "userGroups", "folders", false },
            { "root folder, definitions a text", "#30:9207", "metadataDefinitions", "roots", true },
            { "root folder, groups numbers", "#30:9208", "userGroups", "roots", false },
        };
        for (const auto& row : rows)
            QTest::newRow(row.tag) << QString::fromLatin1(row.rid) << QString::fromLatin1(row.field)
                                   << QString::fromLatin1(row.pane) << row.listed;
    }
    void unreadableListFields()
    {
        QFETCH(QString, rid);
        QFETCH(QString, field);
        QFETCH(QString, pane);
        QFETCH(bool, listed);
        // Put together from the row, for example "The userGroups of the record #31:9204 cannot be
        // read". It stands before logIn() and open(), so the warning is caught however early the
        // record arrives.
        QTest::ignoreMessage(QtWarningMsg,
            QRegularExpression(QStringLiteral("^The %1 of the record %2 cannot be read").arg(field, rid)));
        logIn();
        ZVFileSystemApp* app = open(QString());
        QTRY_VERIFY_WITH_TIMEOUT(settled(app), 10000);
        ZVFileSystemAppState* s = app->state();
        ZVRecordList* list = nullptr;
        QString readable;
        // Three ways to bring the record into a list: the roots are there from the start, choosing
        // a folder fills the file pane, and clicking a child folder goes into it and lists its
        // subfolders. Each has a readable neighbour to wait for.
        if (pane == QLatin1String("roots")) {
            list = app->folderList();
            readable = kFolder;
        } else if (pane == QLatin1String("files")) {
            s->_ON_FolderSelectionChanged({ kFolder });
            QTRY_VERIFY_WITH_TIMEOUT(settled(app) && s->_folderForFiles.recordId() == kFolder, 10000);
            list = app->fileList();
            readable = kReadable;
        } else {
            s->_ON_ChildFolderClick(kFolder);
            QTRY_VERIFY_WITH_TIMEOUT(settled(app) && s->_folderForFolders.recordId() == kFolder, 10000);
            list = app->folderList();
            // The neighbour must not be the record under test. So #30:9203 is used, except in the
            // row about #30:9203 itself, which takes #30:9202. Both have unreadable definitions,
            // which do not keep a folder off the list.
            readable = QStringLiteral("#30:9203");
            if (rid == readable)
                readable = QStringLiteral("#30:9202");
        }
        QVERIFY(list);
        // The neighbour comes first: until it is listed, a missing record could just mean that the
        // list is not filled yet.
        QTRY_VERIFY_WITH_TIMEOUT(ids(list).contains(readable), 10000);
        QCOMPARE(ids(list).contains(rid), listed);
        // The session goes on: another folder opens and lists its files.
        s->_ON_FolderSelectionChanged({ kValues });
        QTRY_VERIFY_WITH_TIMEOUT(ids(app->fileList()).contains(QStringLiteral("#31:9212")), 10000);
    }

    // The screens that read a record's lists show it as far as it can be read, with one warning.
    void screensOfUnreadableLists_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("warning");
        const QString definitions = QStringLiteral("^The metadataDefinitions of the record %1 cannot be read");
        QTest::newRow("user groups picker, groups a text")
            << "groupsPicker" << QStringLiteral("^The userGroups of the record #31:9204 cannot be read");
        QTest::newRow("user groups picker, groups numbers")
            << "groupsPicker" << QStringLiteral("^The userGroups of the record #30:9205 cannot be read");
        QTest::newRow("definitions picker, definitions a map") << "definitionsPicker" << definitions.arg("#31:9203");
        QTest::newRow("spreadsheet export of the folder") << "spreadsheet" << definitions.arg("#31:9201");
        QTest::newRow("workflow of a file, definitions a text") << "workflow" << definitions.arg("#31:9201");
        // The id of the logged-in user is not written out here, so a pattern for any record id
        // takes its place.
        QTest::newRow("user settings, definitions a text") << "userSettings" << definitions.arg("#\\d+:\\d+");
        QTest::newRow("file tab, payload 12") << "fileTab" << QStringLiteral("^The text 12 holds no record");
    }
    void screensOfUnreadableLists()
    {
        QFETCH(QString, screen);
        QFETCH(QString, warning);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(warning));
        logIn();
        // The warning carries the id too: split at blanks and counted from 0, word 5 of "^The
        // userGroups of the record #31:9204 cannot be read" is #31:9204. For the user settings and
        // the file tab this word is no id, and their branches do not use it.
        const QString rid = warning.section(u' ', 5, 5);
        if (screen == QLatin1String("groupsPicker")) {
            ZVUserGroupsPickerDialog dialog(fixtureRecord(rid));
            QVERIFY(dialog.picklist());
            // An unreadable list counts as no choice at all, so nothing stands on the right, while
            // the left must still have groups to choose from.
            QVERIFY(dialog.picklist()->itemsRight().isEmpty());
            QVERIFY(!dialog.picklist()->itemsLeft().isEmpty());
        } else if (screen == QLatin1String("definitionsPicker")) {
            ZVMetadataDefinitionsPickerDialog dialog(
                fixtureRecord(rid), &ZVMetadataDefinitionsPickerDialog::_labelProvider);
            QVERIFY(dialog.picklist());
            QVERIFY(dialog.picklist()->itemsRight().isEmpty());
            QVERIFY(!dialog.picklist()->itemsLeft().isEmpty());
        } else if (screen == QLatin1String("spreadsheet")) {
            ZVFileSystemApp* app = openFolder(kFolder);
            QVERIFY(app);
            // The file with the unreadable definitions must be listed before the export dialog is
            // made, or the dialog might work without having met it.
            QTRY_VERIFY_WITH_TIMEOUT(ids(app->fileList()).contains(rid), 10000);
            // The readable files' definitions are counted.
            const ZVSpreadsheetExportDialog dialog({ app->state()->_folderForFiles });
            QVERIFY(dialog.maximumColumnCount() > 0);
        } else if (screen == QLatin1String("workflow")) {
            // The owner is given by class and id alone. The unreadable definitions can therefore
            // only turn up once the dialog has got the record itself, which the expected warning
            // proves.
            DatabaseObject owner;
            owner.put(QStringLiteral("@class"), QStringLiteral("File"));
            owner.put(QStringLiteral("@rid"), rid);
            DatabaseObject field;
            field.put(QStringLiteral("name"), QStringLiteral("drukworkflow"));
            ZVWorkflowExecutorDialog dialog(
                QStringLiteral("Drukproef"), ZVWorkflowExecutorButton::workflowPayload(owner, field));
            QTRY_VERIFY_WITH_TIMEOUT(dialog.form(), 10000);
            // The job is made from the owner as far as it can be read.
            QTRY_COMPARE_WITH_TIMEOUT(dialog.job().getString(QStringLiteral("status")), QStringLiteral("NEW"), 10000);
            QCOMPARE(dialog.job().getString(QStringLiteral("belongsTo")), rid);
            // The job gets an empty list and not the text that stood in the owner's field.
            QCOMPARE(dialog.job()[QStringLiteral("metadataDefinitions")].toList()->size(), 0);
        } else if (screen == QLatin1String("userSettings")) {
            // Set after the login and before the dialog, so that it is the dialog's own request
            // for the user that gets the altered reply: a bare text where a list belongs.
            server().rewriteReplies(QStringLiteral("zv.user.persister.get.user.by.id"),
                [](const TestRequest&, const QByteArray& reply) {
                    return rewrittenRecord(reply, [](JsonObjectV2& record) {
                        record.put(QStringLiteral("metadataDefinitions"), QStringLiteral("#33:50"));
                    });
                });
            ZVUserSettingsDialog dialog;
            dialog.open();
            // Waiting for both matters: the dialog must stop being busy and must have built its
            // fields in spite of the bad value.
            QTRY_VERIFY_WITH_TIMEOUT(!dialog.isBusy() && dialog.container(), 10000);
            QVERIFY(dialog.passwordEditor());
        } else {
            JsonObjectV2 parameters;
            parameters.put(QStringLiteral("componentId"), QStringLiteral("tab-under-test"));
            parameters.put(QStringLiteral("payload"), QStringLiteral("12"));
            const std::unique_ptr<ZVFileRecordViewerApp> tab(ZVFileRecordViewerApp::create(QString(), parameters));
            // caption() returns something to call, hence the second pair of parentheses. The
            // payload 12 leads to no record, so the name is shown as missing.
            QCOMPARE(tab->caption(tab.get())(), QStringLiteral("File '--'"));
        }
    }

    // An answer that is not the record asked for is refused with a warning and stored nowhere: not under an empty
    // id, not under a number, not over another record.
    void answersOfAnotherRecord_data()
    {
        QTest::addColumn<QString>("change");
        // These texts are compared word for word further down. One that matches no condition there
        // ends in the last branch and is treated as another record's id.
        QTest::newRow("no id") << "no @rid";
        QTest::newRow("id a number") << "@rid 12";
        QTest::newRow("id a text of digits") << "@rid \"12\"";
        QTest::newRow("no class") << "no @class";
        QTest::newRow("another class") << "@class Folder";
        QTest::newRow("another record's id") << "@rid of another";
    }
    void answersOfAnotherRecord()
    {
        QFETCH(QString, change);
        logIn();
        auto& records = ServiceRegistry::get<RecordStore>();
        // Fetched before the replies are altered, so that it is in the store, unharmed, when the
        // last row sends a reply that could overwrite it.
        QVERIFY(m_session->record(kElsewhere));
        server().rewriteReplies(QStringLiteral("zv.generic.persister.get.object.by.id"),
            [change](const TestRequest& request, const QByteArray& reply) {
                // Judged by the id that was asked for, not by the one in the reply; requests for
                // other records get their answers unchanged.
                if (JsonObjectV2::fromJsonUtf8(request.body).getString(QStringLiteral("id")) != kReadable)
                    return reply;
                return rewrittenRecord(reply, [&change](JsonObjectV2& record) {
                    if (change == QLatin1String("no @rid"))
                        record.remove(QStringLiteral("@rid"));
                    else if (change == QLatin1String("@rid 12"))
                        record.put(QStringLiteral("@rid"), 12);
                    else if (change == QLatin1String("@rid \"12\""))
                        record.put(QStringLiteral("@rid"), QStringLiteral("12"));
                    else if (change == QLatin1String("no @class"))
                        record.remove(QStringLiteral("@class"));
                    else if (change == QLatin1String("@class Folder"))
                        record.put(QStringLiteral("@class"), QStringLiteral("Folder"));
                    else
                        record.put(QStringLiteral("@rid"), kElsewhere);
                });
            });
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^A record is refused: ")));
        ZVFileSystemApp* app = openFolder(kFolder);
        QVERIFY(app);
        // A file from the same folder serves as the sign that the listing has come through, before
        // the refused one is looked for.
        QTRY_VERIFY_WITH_TIMEOUT(ids(app->fileList()).contains(QStringLiteral("#31:9201")), 10000);
        QVERIFY(!ids(app->fileList()).contains(kReadable));
        QVERIFY(!records.fetch(kReadable));
        QVERIFY(!records.fetch(QString()));
        QVERIFY(!records.fetch(QStringLiteral("12")));
        const std::optional<DatabaseObject> elsewhere = records.fetch(kElsewhere);
        QVERIFY(elsewhere);
        // In the last row the reply holds the fields of leesbaar.txt under this id, so storing it
        // would show here as a changed name and folder.
        QCOMPARE(elsewhere->name(), QStringLiteral("notities.md"));
        QCOMPARE(elsewhere->parent().value_or(QString()), QStringLiteral("#30:2600"));
    }

    // A push acts only on records of the session's customer, and only when it came on the subscription of its own
    // address.
    void pushesActOnTheirOwn_data()
    {
        QTest::addColumn<QString>("subscription"); // where the message comes in; empty: its own address
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("customer"); // named in the body; empty: none
        QTest::addColumn<bool>("removed");
        QTest::newRow("the customer's own") << QString() << "zv.entity.deleted.#21:3" << QString() << true;
        QTest::newRow("naming the session's customer") << QString() << "zv.entity.deleted.#21:3" << kDrumm << true;
        QTest::newRow("naming another customer") << QString() << "zv.entity.deleted.#21:3"
                                                 << "#21:1" << false;
        QTest::newRow("public") << QString() << "zv.entity.deleted" << QString() << false;
        // Delivered on the subscription of zv.entity.changed while its label names the customer's
        // delete address. The label alone must not be enough to remove a record.
        QTest::newRow("labelled for the customer on a public subscription")
            << "zv.entity.changed"
            << "zv.entity.deleted.#21:3" << QString() << false;
    }
    void pushesActOnTheirOwn()
    {
        QFETCH(QString, subscription);
        QFETCH(QString, address);
        QFETCH(QString, customer);
        QFETCH(bool, removed);
        const QString target = QStringLiteral("#31:9212");
        const QString marker = QStringLiteral("#31:9210");
        logIn();
        ZVFileSystemApp* app = openFolder(kValues);
        QVERIFY(app);
        // Both files must be listed beforehand, since their absence is what the checks at the end
        // look at.
        QTRY_VERIFY_WITH_TIMEOUT(ids(app->fileList()).contains(target) && ids(app->fileList()).contains(marker), 10000);
        JsonObjectV2 body;
        body.put(QStringLiteral("id"), target);
        if (!customer.isEmpty())
            body.put(QStringLiteral("customer"), customer);
        // A refused push is expected to leave one warning, and its text tells the two reasons
        // apart: the wrong customer, or a message that came in on another subscription.
        if (!removed) {
            QTest::ignoreMessage(QtWarningMsg,
                subscription.isEmpty()
                    ? QRegularExpression(QStringLiteral("^A push about #31:9212 of the customer"))
                    : QRegularExpression(QStringLiteral("^A message for zv.entity.deleted.#21:3 came "
                                                        "on the subscription of zv.entity.changed")));
        }
        const int delivered = subscription.isEmpty() ? server().push(address, body.toUtf8())
                                                     : server().pushLabelled(subscription, address, body.toUtf8());
        // At least one subscriber must have received the push. Otherwise a row that expects no
        // removal would pass merely because nobody was listening.
        QVERIFY(delivered > 0);
        // A push the client acts on, after the one under test: once it has acted, so has the one before.
        JsonObjectV2 after;
        after.put(QStringLiteral("id"), marker);
        QVERIFY(server().push(QStringLiteral("zv.entity.deleted.#21:3"), after.toUtf8()) > 0);
        QTRY_VERIFY_WITH_TIMEOUT(!ids(app->fileList()).contains(marker), 10000);
        QCOMPARE(!ids(app->fileList()).contains(target), removed);
        // List and store must agree: a record removed from view may not linger in the store, and
        // one that stays listed must still be there.
        QCOMPARE(!ServiceRegistry::get<RecordStore>().fetch(target).has_value(), removed);
    }

    // A record of another customer is not listed; one whose folder is no record id is listed where the server
    // listed it; values of the wrong kind leave the record where it is.
    void listedWhereTheyBelong()
    {
        logIn();
        // Set before openFolder(), whose requests are the ones to be answered with the altered
        // records.
        server().rewriteReplies(QStringLiteral("zv.generic.persister.get.object.by.id"), recordsOutOfPlace);
        QTest::ignoreMessage(QtWarningMsg,
            QRegularExpression(QStringLiteral("^The record #31:9213 of another customer \\(#21:1\\) is not listed")));
        QTest::ignoreMessage(QtWarningMsg,
            QRegularExpression(QStringLiteral("^The folder of #31:9214 is no record id \\(7\\); it is listed under "
                                              "#30:9210")));
        ZVFileSystemApp* app = openFolder(kValues);
        QVERIFY(app);
        // The file with the folder 7 is the one waited for, since it must appear in spite of that
        // value.
        QTRY_VERIFY_WITH_TIMEOUT(ids(app->fileList()).contains(QStringLiteral("#31:9214")), 10000);
        // Taken once, so that the records which must be there and the one which must not are
        // judged on the same listing.
        const QStringList listed = ids(app->fileList());
        QVERIFY(!listed.contains(QStringLiteral("#31:9213")));
        for (const char* rid : { "#31:9210", "#31:9211", "#31:9212", "#31:9215" })
            QVERIFY2(listed.contains(QString::fromLatin1(rid)), rid);
        // Its folder is kept as the server sent it.
        const std::optional<DatabaseObject> sevenFolder
            = ServiceRegistry::get<RecordStore>().fetch(QStringLiteral("#31:9214"));
        QVERIFY(sevenFolder);
        // Compared with the number 7: the store may neither turn it into a text nor replace it
        // with the folder it is listed under.
        QCOMPARE((*sevenFolder)[QStringLiteral("folder")], JsonValue(7));
    }

    // A value of the wrong kind is shown as a missing one is, never as one made from it.
    void wrongKindsShowAsMissing_data()
    {
        QTest::addColumn<QString>("rid");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("shown");
        // The text "ja" is not read as a yes. The mark is checked because that is the default for
        // a missing value, the same outcome as for the 1 of the next row.
        QTest::newRow("active \"ja\": the default, checked") << "#31:9210"
                                                             << "active"
                                                             << "checked";
        QTest::newRow("active 1") << "#31:9212"
                                  << "active"
                                  << "checked";
        QTest::newRow("year \"tweeduizend\": empty") << "#31:9211"
                                                     << "jaar"
                                                     << "--";
        // The counterpart with a proper value in the same field, so that the "--" above is known
        // to come from the wrong kind and not from a field that never shows anything.
        QTest::newRow("year 2000") << "#31:9212"
                                   << "jaar"
                                   << "2000";
    }
    void wrongKindsShowAsMissing()
    {
        QFETCH(QString, rid);
        QFETCH(QString, field);
        QFETCH(QString, shown);
        logIn();
        // Written with this-> because the fetched column of the same name hides the method.
        QCOMPARE(this->shown(rid, field), shown);
    }

    // A name cannot pass for another: its direction controls are shown.
    void directionControlsShown()
    {
        logIn();
        ZVFileSystemApp* app = openFolder(kValues);
        QVERIFY(app);
        // Looks for the label by the part before the control character, so it is found whether or
        // not that character is shown as text. Until the cell is there the result is empty, which
        // the wait relies on.
        const auto nameCell = [app]() -> QString {
            for (ZVLabel* label : app->fileList()->findChildren<ZVLabel*>()) {
                if (label->shownText().startsWith(QStringLiteral("factuur")))
                    return label->shownText();
            }
            return QString();
        };
        QTRY_VERIFY_WITH_TIMEOUT(!nameCell().isEmpty(), 10000);
        // U+202E makes the text after it run from right to left, so this name would look like
        // "factuurexe.pdf", a document, while it really ends in .exe. Written out as <U+202E>, the
        // rest keeps its true order.
        QCOMPARE(nameCell(), QStringLiteral("factuur<U+202E>fdp.exe"));
        QCOMPARE(shown(QStringLiteral("#31:9215"), QStringLiteral("name")), QStringLiteral("factuur<U+202E>fdp.exe"));

        // The file's tab.
        JsonObjectV2 parameters;
        parameters.put(QStringLiteral("componentId"), QStringLiteral("tab-under-test"));
        parameters.put(QStringLiteral("payload"), QStringLiteral("#31:9215"));
        const std::unique_ptr<ZVFileRecordViewerApp> tab(ZVFileRecordViewerApp::create(QString(), parameters));
        QCOMPARE(tab->caption(tab.get())(), QStringLiteral("File 'factuur<U+202E>fdp.exe'"));

        // The folder path, with the folder chosen in the pane and once it is opened.
        const QString scans = QStringLiteral("#30:9211");
        const QString scansShown = QStringLiteral("scans<U+202E>gpj.exe");
        // True when a label has exactly this text and none holds the raw character. One raw label
        // is enough to fail, even if another shows the name properly.
        const auto pathShows = [app](const QString& text) {
            bool found = false;
            for (const QLabel* label : app->folderPath()->findChildren<QLabel*>()) {
                if (label->text().contains(u'\u202E'))
                    return false;
                found = found || label->text() == text;
            }
            return found;
        };
        ZVFileSystemAppState* s = app->state();
        // Going into the parent first makes the scans folder a child that can be chosen. It is
        // then chosen, and after that opened, as the path is to be right in both states.
        s->_ON_ChildFolderClick(kValues);
        QTRY_VERIFY_WITH_TIMEOUT(settled(app) && s->_folderForFolders.recordId() == kValues, 10000);
        s->_ON_FolderSelectionChanged({ scans });
        QTRY_VERIFY_WITH_TIMEOUT(pathShows(scansShown), 10000);
        s->_ON_ChildFolderClick(scans);
        QTRY_VERIFY_WITH_TIMEOUT(settled(app) && s->_folderForFolders.recordId() == scans, 10000);
        // Looks only at the labels that are entries of the path. Once the folder is opened its
        // name must be one of them, whereas pathShows() accepts any label below the path.
        const auto entries = [app] {
            QStringList texts;
            for (const QLabel* label : app->folderPath()->findChildren<QLabel*>(QStringLiteral("folderPathEntry")))
                texts << label->text();
            return texts;
        };
        QTRY_VERIFY_WITH_TIMEOUT(entries().contains(scansShown), 10000);
        // Repeated for the opened folder, because entries() does not notice a raw character in one
        // of the other labels.
        QVERIFY(pathShows(scansShown));
    }
};

QTEST_MAIN(TstHostileRecords)
#include "tst_hostile_records.moc"
