/*
 * Drives the JSON import application through its own handlers, as a user would, while a test
 * server answers, records the requests and can hold back the result pushes. A test gets its
 * application from open(), feeds it files through upload() and starts a run with _ON_Import(),
 * then reads the log, the file list and the requests the server received. init() and cleanup()
 * give every test its own session, and m_host owns the widget under test. Much of what is checked
 * arrives through the event loop, so those checks wait with the QTRY macros, while state that has
 * already settled is compared directly.
 */
#include "metadata_session.h"
#include "screen_checks.h"
#include "server_round_trip.h"

#include "base/applications/zv_json_import_app.h"
#include "base/dialogs/zv_plumetta_formatter_dialog.h"
#include "core/flux/folders_store.h"
#include "core/flux/record_store.h"
#include "widgets/platform/zv_browse_file_and_upload_button.h"
#include "widgets/zv_folder_path.h"

#include "pkg_core_vantle/utils/service_registry.h"

#include <pkg_state_management/zv_provider.h>
#include <pkg_widgets/scaffold/zv_scaffold_model.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace {

// The folder used as import target. Its path reads "/ Beeldbank / Huisstijl", which is why the
// path widget is expected to show two entries.
const QString kHuisstijl = QStringLiteral("#30:12");
const QString kImportAddress = QStringLiteral("zv.json.importer.import");
// Only the beginning of the address a result push comes in on: the tests append "#21:0." and the
// application's reply address to get the one it subscribes to.
const QString kResultBase = QStringLiteral("zv.json.importer.import.result.message.");

QString blockOf(const QString& name, int records)
{
    // arg() applies to the last literal only, so a percent sign in name is left alone.
    // blockOf("folders.json", 2) gives a newline, "folders.json", an empty line and "2 records
    // imported, 0 skipped".
    return u'\n' + name + QStringLiteral("\n\n%1 records imported, 0 skipped").arg(records);
}

} // namespace

// The JSON import application against the loopback server, logged in as demo: uploads, the one-by-one import with
// its result pushes, and the ways a run ends.
class TstJsonImportApp : public QObject
{
    Q_OBJECT

    std::unique_ptr<MetadataSession> m_session;
    // Owns the application and the model provider. Declared after m_session, so it is destroyed
    // before the session even when cleanup() has not run.
    std::unique_ptr<QWidget> m_host;
    // One directory for the whole class, removed with the test object. Files stay between tests,
    // and writing the same name again replaces the content.
    QTemporaryDir m_files;
    // Messages of the error events since init(). They are gathered rather than judged on arrival,
    // so one test can expect none and another exactly one.
    QStringList m_errors;

    TestServer& server() const { return m_session->server(); }
    QList<TestRequest> requests(const QString& address) const { return m_session->session->requestsTo(address); }

    // Writes content under name and returns the full path. The stream closes when it goes out of
    // scope, so the bytes are on disk before the caller uses the path. The path is returned even
    // when the file could not be opened.
    QString file(const QString& name, const QByteArray& content) const
    {
        const QString path = QDir(m_files.path()).filePath(name);
        QFile out(path);
        if (out.open(QIODevice::WriteOnly))
            out.write(content);
        return path;
    }

    // The records of a JSON file: count files named after it.
    QString records(const QString& name, int count) const
    {
        QByteArray list = "[";
        // The comma goes before every record but the first. records("los", 2) would write
        // [{"name":"los-0.pdf"},{"name":"los-1.pdf"}], and a count of 0 an empty list.
        for (int i = 0; i < count; ++i)
            list += (i ? "," : "") + QStringLiteral("{\"name\":\"%1-%2.pdf\"}").arg(name).arg(i).toUtf8();
        return file(name + QStringLiteral(".json"), list + ']');
    }

    // The application as the launcher makes it; with a folder the payload names it.
    ZVJsonImportApp* open(const std::optional<QString>& folder)
    {
        // Assigning a new host deletes an earlier one together with its application, so pointers
        // from a previous open() are then dead.
        m_host = std::make_unique<QWidget>();
        m_host->setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
        // The provider is a child of the host and exists before the application is constructed
        // beneath it, so the scaffold model can be found from there.
        new ZVProvider<ZVScaffoldModel>(m_host.get(), [](QObject*) { return new ZVScaffoldModel; });
        auto* layout = new QVBoxLayout(m_host.get());
        JsonObjectV2 parameters;
        parameters.put(QStringLiteral("componentId"), QStringLiteral("json-import-under-test"));
        // Without a folder the application gets no parameters at all, not even the componentId put
        // in above.
        if (folder)
            parameters.put(QStringLiteral("payload"), ZVJsonImportAppPayload(*folder).toString());
        auto* app = new ZVJsonImportApp(QString(), folder ? std::optional(parameters) : std::nullopt, nullptr, m_host.get());
        layout->addWidget(app);
        m_host->resize(1024, 768);
        m_host->show();
        // Null means that the application was not laid out, or had no browse button, within 10
        // seconds. Callers check for it before going on, as upload() uses the button
        // unconditionally.
        if (!QTest::qWaitFor([app] { return app->maximumContentLength() > 0 && app->browseButton(); }, 10000))
            return nullptr;
        return app;
    }

    // Browse as the user does: the dialog's choice is uploaded file after file.
    static bool upload(ZVJsonImportApp* app, const QStringList& paths)
    {
        // Set before the files are chosen, so that the upload sequence runs with the short delay
        // from its first file on.
        app->browseButton()->desktop()->sequence().setDelay(1);
        app->_ON_BrowseStart();
        app->browseButton()->desktop()->_ON_Chosen(paths);
        // True only says that the application is no longer busy, which also holds after a failed
        // upload. qWaitFor tests the condition before it waits, so this relies on isProcessing()
        // already being true when _ON_Chosen returns.
        return QTest::qWaitFor([app] { return !app->isProcessing(); }, 10000);
    }

private slots:
    void initTestCase() { QVERIFY(m_files.isValid()); }

    void init()
    {
        // A static that endsWhenNoResultComes shortens, so it is put back for every test. With 60
        // seconds no other run ends on the wait by accident.
        ZVJsonImportApp::resultWaitMs = 60000;
        m_session = std::make_unique<MetadataSession>();
        QVERIFY(m_session->logIn(QStringLiteral("demo"), QStringLiteral("demo")));
        // The target is cached as the file system browser would have it.
        QVERIFY(m_session->record(kHuisstijl));
        ServiceRegistry::get<LocalEventBus>().ErrorEventHandling.OnError(
            this, "errors", [this](const auto& event) { m_errors << event.message; });
    }

    // The application goes first, while the session and server it talks to still exist. The errors
    // are cleared last, so one raised during the teardown does not count in the next test.
    void cleanup()
    {
        m_host.reset();
        m_session.reset();
        m_errors.clear();
    }

    // The target's path keeps to one line where the column has room, and the screen reads whole.
    void targetPathReadsOnOneLine()
    {
        ZVJsonImportApp* app = open(kHuisstijl);
        QVERIFY(app);
        auto* path = app->findChild<ZVFolderPath*>(QStringLiteral("jsonImportTarget"));
        QVERIFY(path);
        // The entries may appear only after the path has been resolved, so their number is waited
        // for before they are measured.
        QTRY_COMPARE(path->findChildren<QLabel*>(QStringLiteral("folderPathEntry")).size(), 2);
        // Placed: every entry stands behind its divider.
        const QList<QLabel*> entries = path->findChildren<QLabel*>(QStringLiteral("folderPathEntry"));
        QTRY_VERIFY(std::all_of(entries.cbegin(), entries.cend(), [](const QLabel* entry) { return entry->x() > 0; }));
        // Takes in every label of the path, not just the entries, and holds each to the height of
        // the first entry. A wrapped path would put one of them lower.
        for (const QLabel* entry : path->findChildren<QLabel*>())
            QCOMPARE(entry->y(), entries.constFirst()->y());
        QTRY_COMPARE(ScreenChecks::clipped(app), QString());
    }

    // Three files go out one after the other, each only after the push of the one before, with their own tempfile
    // ids and the instance's reply address; each push adds its block to the log. The odd name is uploaded and shown
    // as it is.
    void importsFilesOneByOne()
    {
        ZVJsonImportApp* app = open(kHuisstijl);
        QVERIFY(app);
        QCOMPARE(app->targetText(), QStringLiteral("/ Beeldbank / Huisstijl"));
        // Four files are chosen but three are expected below: notities.txt holds valid JSON, yet
        // is left out because of its name.
        const QStringList paths
            = { records(QStringLiteral("folders"), 2), file(QStringLiteral("prijs #1?.json"), R"([{"name":"prijs.pdf"}])"),
                  records(QStringLiteral("posters"), 3), file(QStringLiteral("notities.txt"), "[]") };
        QVERIFY(upload(app, paths));
        QCOMPARE(app->filesLabel(), QStringLiteral("Files"));
        QCOMPARE(app->filesText(), QStringLiteral("folders.json\nprijs #1?.json\nposters.json"));
        QVERIFY(app->isImportEnabled());

        // Set before the import starts, so that even the first push is held and the state between
        // two files can be looked at.
        server().setWithholdJsonImportResults(true);
        app->_ON_Import();
        QVERIFY(app->isProcessing());
        QVERIFY(!app->isImportEnabled());
        QTRY_COMPARE(requests(kImportAddress).size(), 1);
        QTRY_COMPARE(server().withheldPushCount(), 1);
        // A round trip gives a second request, sent too early, the chance to reach the server.
        // Without it the count of 1 could simply be read too soon.
        QVERIFY(serverRoundTrip());
        QCOMPARE(requests(kImportAddress).size(), 1);
        QCOMPARE(app->log(), QString());

        QVERIFY(server().releaseWithheldPushes() > 0);
        QTRY_COMPARE(app->log(), blockOf(QStringLiteral("folders.json"), 2));
        QTRY_COMPARE(requests(kImportAddress).size(), 2);
        // The second push must be in the server's hands before withholding ends. It is then
        // released by hand, and the third file runs through without being held.
        QTRY_COMPARE(server().withheldPushCount(), 1);
        server().setWithholdJsonImportResults(false);
        QVERIFY(server().releaseWithheldPushes() > 0);
        QTRY_VERIFY(!app->isProcessing());

        QCOMPARE(app->log(),
            blockOf(QStringLiteral("folders.json"), 2) + blockOf(QStringLiteral("prijs #1?.json"), 1)
                + blockOf(QStringLiteral("posters.json"), 3));
        QVERIFY(app->copyButton());
        QVERIFY(app->fileInfo().isEmpty());
        // The ids of all files add up: 2 from folders, 1 from prijs and 3 from posters.
        QCOMPARE(app->recordIds().size(), 6);
        QVERIFY(!app->isListening());

        const QList<TestRequest> sent = requests(kImportAddress);
        QCOMPARE(sent.size(), 3);
        QStringList tempfiles;
        for (const TestRequest& request : sent) {
            const JsonObjectV2 body = JsonObjectV2::fromJsonUtf8(request.body);
            // Compares the order of the keys as well as their names, so a field added to the
            // request or moved within it fails here.
            QCOMPARE(body.keys(),
                QStringList({ "customer", "targetId", "tempfileId", "tempfileExtension", "sessionId", "_signal",
                    "_trigger", "replyAddress" }));
            QCOMPARE(body.getString(QStringLiteral("targetId")), kHuisstijl);
            QCOMPARE(body.getString(QStringLiteral("replyAddress")), app->replyAddress());
            QCOMPARE(body.getBoolean(QStringLiteral("_signal")), true);
            QCOMPARE(body.getBoolean(QStringLiteral("_trigger")), false);
            tempfiles << body.getString(QStringLiteral("tempfileId"));
        }
        // Three ids must remain once duplicates are gone, which proves that no two requests named
        // the same tempfile.
        tempfiles.removeDuplicates();
        QCOMPARE(tempfiles.size(), 3);
        // The second request belongs to the oddly named file, since requests follow the order of
        // the chosen paths.
        const std::optional<TestTempFile> odd = server().tempFile(
            JsonObjectV2::fromJsonUtf8(sent.at(1).body).getString(QStringLiteral("tempfileId")));
        QVERIFY(odd);
        QCOMPARE(odd->content, QByteArray(R"([{"name":"prijs.pdf"}])"));
        QCOMPARE(m_errors, QStringList());
    }

    // A file name with no place to break it, wider than its column, reads to its end in the Files row and in the log.
    void logReadsLongLines()
    {
        ZVJsonImportApp* app = open(kHuisstijl);
        QVERIFY(app);
        const QString name
            = QStringLiteral("huisstijl_voorjaarscampagne_2027_alle_filialen_posters_en_flyers_definitief_v12.json");
        QVERIFY(upload(app, { file(name, R"([{"name":"campagne.pdf"}])") }));
        const auto* files = app->findChild<QLabel*>(QStringLiteral("jsonImportFiles"));
        QVERIFY(files);
        QCOMPARE(files->text(), name);
        // Waits, because the label gets its final size only after layout. An empty string means
        // that no part of the text is out of reach.
        QTRY_COMPARE(ScreenChecks::unreachable(files, app), QString());
        app->_ON_Import();
        QTRY_VERIFY(!app->isProcessing());
        QCOMPARE(app->log(), blockOf(name, 1));
        const auto* report = app->findChild<QLabel*>(QStringLiteral("jsonImportResult"));
        QVERIFY(report);
        // Ties the label on screen to log(), so the check after it covers the entire report.
        QCOMPARE(report->text(), app->log());
        QTRY_COMPARE(ScreenChecks::unreachable(report, app), QString());
    }

    // From the drawer there is no target: "--", and the import names none.
    void importsWithoutTarget()
    {
        ZVJsonImportApp* app = open(std::nullopt);
        QVERIFY(app);
        QCOMPARE(app->targetText(), QStringLiteral("--"));
        // No files yet: the plural is used for none, and the singular only once the single file is
        // there.
        QCOMPARE(app->filesLabel(), QStringLiteral("Files"));
        QVERIFY(upload(app, { records(QStringLiteral("los"), 1) }));
        QCOMPARE(app->filesLabel(), QStringLiteral("File"));
        app->_ON_Import();
        QTRY_VERIFY(!app->isProcessing());
        QCOMPARE(app->log(), blockOf(QStringLiteral("los.json"), 1));
        // constFirst() needs a request to exist. The log compared just before shows that the
        // import was answered.
        QCOMPARE(JsonObjectV2::fromJsonUtf8(requests(kImportAddress).constFirst().body).getString(QStringLiteral("targetId")),
            QString());
    }

    // No push within the wait: the run ends with a message, the handler goes and Import is offered again once
    // files are uploaded anew.
    void endsWhenNoResultComes()
    {
        // Short enough to keep the test quick, but it has to outlast the subscription check below,
        // since QSignalSpy::wait only notices a signal emitted while it waits.
        ZVJsonImportApp::resultWaitMs = 300;
        ZVJsonImportApp* app = open(kHuisstijl);
        QVERIFY(app);
        QVERIFY(upload(app, { records(QStringLiteral("stil"), 1), records(QStringLiteral("later"), 1) }));
        server().setWithholdJsonImportResults(true);
        QSignalSpy ended(app, &ZVJsonImportApp::runEnded);
        app->_ON_Import();
        QTRY_COMPARE(server().subscriptionCount(kResultBase + QStringLiteral("#21:0.") + app->replyAddress()), 1);
        QVERIFY(ended.wait(5000));
        QVERIFY(!app->isProcessing());
        // The 300 ms wait is expected to read as 1 s in the message.
        QCOMPARE(app->log(), QStringLiteral("No result from the server for stil.json within 1 s"));
        QVERIFY(app->fileInfo().isEmpty());
        QVERIFY(!app->isListening());
        QTRY_COMPARE(server().subscriptionCount(kResultBase + QStringLiteral("#21:0.") + app->replyAddress()), 0);
        // The second file, later.json, is never sent: a missing result ends the whole run, not
        // just the file it belongs to.
        QCOMPARE(requests(kImportAddress).size(), 1);

        // The push that comes after all changes nothing.
        server().setWithholdJsonImportResults(false);
        (void)server().releaseWithheldPushes();
        // Gives the released push time to arrive, so the unchanged log and the single runEnded are
        // not read too early.
        QVERIFY(serverRoundTrip());
        QCOMPARE(app->log(), QStringLiteral("No result from the server for stil.json within 1 s"));
        QCOMPARE(ended.size(), 1);
    }

    // A closed application listens no more: a late push finds no subscription.
    void dropsItsHandlerWhenClosed()
    {
        ZVJsonImportApp* app = open(kHuisstijl);
        QVERIFY(app);
        QVERIFY(upload(app, { records(QStringLiteral("weg"), 1) }));
        server().setWithholdJsonImportResults(true);
        app->_ON_Import();
        // Built while the application still exists, because the reply address is asked from it and
        // is needed after it is deleted.
        const QString address = kResultBase + QStringLiteral("#21:0.") + app->replyAddress();
        QTRY_COMPARE(server().subscriptionCount(address), 1);
        // Without a held push the release at the end would return 0 in any case and prove nothing.
        QTRY_COMPARE(server().withheldPushCount(), 1);
        QPointer<ZVJsonImportApp> gone(app);
        delete app;
        // The QPointer is null as soon as the object is destroyed. Deleting also takes the
        // application out of its host, so cleanup() does not delete it again.
        QVERIFY(!gone);
        QTRY_COMPARE(server().subscriptionCount(address), 0);
        // The return value counts deliveries, so 0 means the held push found nobody listening.
        QCOMPARE(server().releaseWithheldPushes(), 0);
    }

    // A refused import ends the run naming the file, with the reason in the user's language and the server's own text
    // beneath it, and forgets the files.
    void endsWithTheRefusal_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("log");
        // In English the server's text itself serves as the reason and appears once. The Dutch row
        // has a translated reason, an empty line and then the server's text.
        QTest::newRow("English") << QLocale(QLocale::English, QLocale::UnitedStates)
                                 << QStringLiteral("Import of object.json failed:\nNot a JSON list of records");
        QTest::newRow("Dutch") << QLocale(QLocale::Dutch, QLocale::Netherlands)
                               << QStringLiteral("Importeren van object.json is mislukt:\nDe server kon dit niet "
                                                 "uitvoeren.\n\nNot a JSON list of records");
    }

    void endsWithTheRefusal()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, log);
        ZVJsonImportApp* app = open(kHuisstijl);
        QVERIFY(app);
        m_host->setLocale(locale);
        // The first file holds an object where the server wants a list. The second is valid and
        // shows, by the single request counted below, that nothing follows a refusal.
        QVERIFY(upload(app, { file(QStringLiteral("object.json"), R"({"name":"geen lijst"})"), records(QStringLiteral("daarna"), 1) }));
        app->_ON_Import();
        QTRY_VERIFY(!app->isProcessing());
        QCOMPARE(app->log(), log);
        QVERIFY(app->fileInfo().isEmpty());
        QVERIFY(app->recordIds().isEmpty());
        QVERIFY(!app->isImportEnabled());
        QVERIFY(!app->isListening());
        QCOMPARE(requests(kImportAddress).size(), 1);
    }

    // A failed upload ends the busy state, so Browse and Import are offered again.
    void leavesBusyAfterAFailedUpload()
    {
        ZVJsonImportApp* app = open(kHuisstijl);
        QVERIFY(app);
        server().setUploadAnswer(500, "Internal Server Error");
        // Passes although the server answers 500, as upload() waits for the end of the busy state
        // and not for success.
        QVERIFY(upload(app, { records(QStringLiteral("mislukt"), 1) }));
        QVERIFY(!app->isProcessing());
        QVERIFY(!app->isBusyShown());
        QVERIFY(app->fileInfo().isEmpty());
        // The error comes through the event bus and may be later than the end of the busy state,
        // so it is waited for.
        QTRY_COMPARE(m_errors.size(), 1);
        // Takes the fixed answer away again, so the next upload is handled normally.
        server().setUploadAnswer(0, {});
        QVERIFY(upload(app, { records(QStringLiteral("gelukt"), 1) }));
        QVERIFY(app->isImportEnabled());
    }

    // Changed PDF templates of a cached target go to the batch formatter; other records only reload the folder.
    void handsChangedTemplatesToTheFormatter()
    {
        ZVJsonImportApp* app = open(kHuisstijl);
        QVERIFY(app);
        QVERIFY(upload(app, { file(QStringLiteral("sjablonen.json"),
                                R"([{"name":"aanbieding.pdf","_fileType":"pdf-template"},{"name":"foto.jpg"}])"),
                                records(QStringLiteral("gewoon"), 1) }));
        // Connected before the import starts, so the hand-over cannot be missed.
        QSignalSpy handed(app, &ZVJsonImportApp::templatesHandedOver);
        app->_ON_Import();
        QVERIFY(handed.wait(10000));
        const QStringList ids = handed.constFirst().constFirst().toStringList();
        // Only aanbieding.pdf carries the _fileType "pdf-template". foto.jpg and the record of the
        // second file are imported but not handed over.
        QCOMPARE(ids.size(), 1);
        const std::optional<DatabaseObject> created = ServiceRegistry::get<RecordStore>().fetch(ids.constFirst());
        QVERIFY(created);
        QCOMPARE(created->getString(QStringLiteral("name")), QStringLiteral("aanbieding.pdf"));
        QPointer<ZVPlumettaFormatterDialog> formatter;
        // Searches all widgets of the process, since the dialog need not be a child of the
        // application. The lambda runs again on each try until the dialog exists.
        QTRY_VERIFY((formatter = [] {
            for (QWidget* widget : QApplication::allWidgets()) {
                if (auto* found = qobject_cast<ZVPlumettaFormatterDialog*>(widget))
                    return found;
            }
            // The cast gives both returns the same type, which the lambda's deduced return type
            // requires.
            return static_cast<ZVPlumettaFormatterDialog*>(nullptr);
        }()));
        QCOMPARE(formatter->total(), 1);
        formatter->_ON_CancelClick();
        // Either outcome counts as closed: the dialog was deleted, which clears the QPointer, or
        // it is merely hidden.
        QTRY_VERIFY(!formatter || !formatter->isVisible());
        // All records of the run are still listed after the hand-over: two from the first file and
        // one from the second.
        QCOMPARE(app->recordIds().size(), 3);
    }
};

QTEST_MAIN(TstJsonImportApp)
#include "tst_json_import_app.moc"
