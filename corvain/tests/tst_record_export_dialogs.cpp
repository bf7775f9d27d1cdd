/*
 * Drives the spreadsheet export and the DNA history export dialogs from their form to the saved
 * file, against a test server inside the process. Before each test a new fixture signs in a user
 * and registers new stores; the test then sets values in the form's editors, presses Export or
 * Cancel and checks the request body, the dialog's result and what lies in Downloads under a
 * temporary home folder. Tests that depend on delays swap in a clock they move by hand, and
 * cleanup puts the default back before the fixture goes.
 */
#include "demo_login.h"
#include "screen_checks.h"
#include "server_round_trip.h"
#include "store_fixture.h"

#include "base/dialogs/zv_dna_history_export_dialog.h"
#include "base/dialogs/zv_spreadsheet_export_dialog.h"
#include "core/flux/applications_store.h"
#include "core/flux/files_store.h"
#include "core/flux/metadata_definitions_store.h"
#include "core/flux/record_store.h"
#include "core/intl/intl.h"
#include "core/providers/melvane_providers.h"
#include "core/metadata/metadata_contract.h"
#include "widgets/buttons/zv_labelled_buttons.h"
#include "widgets/metadata/zv_metadata_container.h"
#include "widgets/metadata/zv_metadata_container_state.h"

#include "pkg_core/filesystem/zv_paths.h"
#include "pkg_melvane_api/api/file_persister.h"
#include "pkg_melvane_api/api/melvane.h"
#include "pkg_vantle_flux/microtasks.h"
#include "pkg_rate_limit/zv_timer_source.h"
#include "pkg_widgets/buttons/zv_icon_button.h"
#include "pkg_widgets/dialog/zv_dialog.h"
#include "pkg_widgets/display/zv_label.h"
#include "widgets/zv_form_field.h"

#include <QDir>
#include <QLabel>
#include <QPointer>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <ctime>

namespace {

// These two ids have to match the demo fixtures. The customer's id is also spelled out in the bus
// addresses further down, so a change here has to be made there too.
const QString torvinCustomer = QStringLiteral("#21:1");
const QString torvinUser = QStringLiteral("#25:1");

JsonObjectV2 json(const QString& text)
{
    return JsonObjectV2::fromJsonString(text);
}

// Lists plain files and no folders, so the home folder can be compared with an empty list although
// Downloads lies in it. Sorting makes the answer independent of the order in the file system.
QStringList sortedEntries(const QString& folder)
{
    QStringList names = QDir(folder).entryList(QDir::Files | QDir::NoDotAndDotDot);
    names.sort();
    return names;
}

} // namespace

// The fixture, the stores and the status list are shared members, set anew by init before each
// test and each data row. The home folder is the exception: it serves the whole run, and init
// empties its Downloads folder instead.
class TstRecordExportDialogs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void spreadsheetRequestInKeyOrderAndFileInDownloads();
    void xlsOfferedBelow250Columns_data();
    void xlsOfferedBelow250Columns();
    void shrunkOptionsFallBackToTsv();
    void failedExportStaysOpen_data();
    void failedExportStaysOpen();
    void fileNamesStayInDownloads_data();
    void fileNamesStayInDownloads();

    void periodAndDayCount_data();
    void periodAndDayCount();
    void addressesAreUniquePerDialog();
    void historyExportRunsToTheDownload();
    void progressReachesTheFooterDebounced();
    void refusedHistoryExportEndsTheWait_data();
    void refusedHistoryExportEndsTheWait();
    void withoutWebSocketRefusedAtOnce();
    void cancelWhileWaiting();

    void dialogsSpeakTheirWindowsLanguage_data();
    void dialogsSpeakTheirWindowsLanguage();

private:
    // A folder of Torvin with one file that uses count new active definitions, in the client's caches.
    DatabaseObject folderWithColumns(int count, const QString& name = QStringLiteral("Posters"));
    // Clicks the form's check box of the field.
    void tick(ZVRecordExportDialog& dialog, const QString& field, bool value);
    // Picks the format in the form as tick does for a check box. The field has to be there
    // already, so tests that have just changed another option first wait for its editor.
    void choose(ZVRecordExportDialog& dialog, const QString& format);
    [[nodiscard]] QStringList downloads() const { return sortedEntries(m_downloads); }

    // Deleted with its contents when the test object goes, so exported files do not outlive the
    // run.
    QTemporaryDir m_home;
    QString m_downloads;
    std::unique_ptr<StoreFixture> m_fixture;
    // These four pointers own nothing: the stores are handed over to the service registry and kept
    // here for easy use. They are valid from init until the fixture is torn down.
    RecordStore* m_records = nullptr;
    FilesStore* m_files = nullptr;
    MetadataDefinitionsStore* m_definitions = nullptr;
    ApplicationsStore* m_applications = nullptr;
    // Gathers the status messages of all channels as they come in; a test filters out the channel
    // it is about.
    QList<StatusMessageEvent> m_status;
};

void TstRecordExportDialogs::initTestCase()
{
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.info=false"));
    QVERIFY(m_home.isValid());
    // On Unix QDir::home follows this variable, so Downloads below resolves to the temporary
    // folder. It has to be set before init asks for that path.
    qputenv("HOME", m_home.path().toUtf8());
    // Days with a clock change happen here.
    qputenv("TZ", "Europe/Amsterdam");
    // Makes the C library read the zone again; changing the environment variable by itself need
    // not reach a zone that was already loaded.
    tzset();
}

void TstRecordExportDialogs::init()
{
    m_downloads = QDir::home().filePath(QStringLiteral("Downloads"));
    // Starts from an empty folder, so that one file found after an export can only come from the
    // test that is running.
    QDir(m_downloads).removeRecursively();
    QVERIFY(QDir().mkpath(m_downloads));
    ZVPaths::resetForTests();
    m_fixture = std::make_unique<StoreFixture>(false);
    connectAsDemoUser(*m_fixture, QStringLiteral("torvin"), torvinUser, torvinCustomer);
    // The exported files begin with this name, as in 'Torvin_Posters_'.
    m_fixture->user->setCustomerName(QStringLiteral("Torvin"));
    // The record store comes first, because the stores for files and for definitions are built on
    // a pointer to it.
    m_records = ServiceRegistry::registerSingleton<RecordStore>(std::make_unique<RecordStore>());
    m_records->doConnect();
    m_files = ServiceRegistry::registerSingleton<FilesStore>(std::make_unique<FilesStore>(m_records));
    m_definitions = ServiceRegistry::registerSingleton<MetadataDefinitionsStore>(
        std::make_unique<MetadataDefinitionsStore>(m_records));
    m_applications = ServiceRegistry::registerSingleton<ApplicationsStore>(std::make_unique<ApplicationsStore>());
    ServiceRegistry::registerSingleton<MelvaneProviders>(std::make_unique<MelvaneProviders>());
    m_status.clear();
    // The name 'status' belongs to this subscription; cleanup uses the same name to end it.
    m_fixture->localBus->StatusMessageEventHandling.OnStatusMessage(
        this, "status", [this](const StatusMessageEvent& event) { m_status << event; });
}

void TstRecordExportDialogs::cleanup()
{
    // Several tests install a clock that is a local of the test function. The default must not go
    // on pointing at it once that function has returned, also when a failed check made it return
    // early.
    ZVTimerSource::setDefault(nullptr);
    // The bus belongs to the fixture, so the subscription is ended while the fixture still exists.
    m_fixture->localBus->_disconnectNamed(this, "status");
    m_fixture.reset();
}

// Creates the records directly in the server's database and then loads them through the client's
// stores, as the dialogs read from those. The definitions are named kolom0, kolom1 and so on; with
// a count of 3 the last is kolom2. A load that does not settle gives back an empty object instead
// of the folder.
DatabaseObject TstRecordExportDialogs::folderWithColumns(int count, const QString& name)
{
    RecordDatabase& db = m_fixture->server.records();
    JsonObjectV2 folder;
    folder.put(QStringLiteral("name"), name);
    folder.put(QStringLiteral("customer"), torvinCustomer);
    folder.put(QStringLiteral("active"), 1);
    const QString folderId = db.create(QStringLiteral("Folder"), folder).getString(QStringLiteral("@rid"));
    JsonValue ids = JsonValue::list();
    for (int i = 0; i < count; ++i) {
        JsonObjectV2 definition;
        definition.put(QStringLiteral("name"), QStringLiteral("kolom%1").arg(i));
        definition.put(QStringLiteral("customer"), torvinCustomer);
        definition.put(QStringLiteral("active"), 1);
        definition.put(QStringLiteral("inputType"), QStringLiteral("TextInput"));
        // toList gives access to the list inside ids, so the append changes ids itself and the
        // file below gets every definition.
        ids.toList()->append(db.create(QStringLiteral("MetadataDefinition"), definition).getString(QStringLiteral("@rid")));
    }
    JsonObjectV2 file;
    file.put(QStringLiteral("name"), QStringLiteral("a.pdf"));
    file.put(QStringLiteral("folder"), folderId);
    file.put(QStringLiteral("customer"), torvinCustomer);
    file.put(QStringLiteral("active"), 1);
    file.put(QStringLiteral("metadataDefinitions"), ids);
    db.create(QStringLiteral("File"), file);
    // The folder has to be in the record store before its files can be asked for, since that call
    // takes the cached folder and not an id.
    if (!::settle(m_definitions->actions.fetch.call()) || !::settle(m_records->actions.fetch.call(folderId)))
        return DatabaseObject();
    const DatabaseObject cached = m_records->fetch(folderId).value_or(DatabaseObject());
    if (!::settle(m_files->actions.fetch.call(cached)))
        return DatabaseObject();
    return cached;
}

// Sets the editor's value in code and then calls the dialog's handler for a change itself. The
// events are processed afterwards, so updates the dialog has queued are done before the test reads
// it. A failed QVERIFY in here leaves this helper and not the calling test.
void TstRecordExportDialogs::tick(ZVRecordExportDialog& dialog, const QString& field, bool value)
{
    IMetadataEditorState* editor = dialog.container()->state()->getEditor(field);
    QVERIFY(editor);
    editor->setValue(value);
    dialog._ON_ValueChanged();
    QCoreApplication::processEvents();
}

void TstRecordExportDialogs::choose(ZVRecordExportDialog& dialog, const QString& format)
{
    IMetadataEditorState* editor = dialog.container()->state()->getEditor(QStringLiteral("fileExtension"));
    QVERIFY(editor);
    editor->setValue(format);
    dialog._ON_ValueChanged();
    QCoreApplication::processEvents();
}

void TstRecordExportDialogs::spreadsheetRequestInKeyOrderAndFileInDownloads()
{
    const DatabaseObject folder = folderWithColumns(3);
    // Two rows without the filter, one with it, and one field taken over from the list. Each
    // number in the footer can thus be traced to one option.
    ZVSpreadsheetExportDialog dialog({ .folder = folder,
        .filteredIds = { QStringLiteral("#31:6") },
        .unfilteredIds = { QStringLiteral("#31:6"), QStringLiteral("#31:7") },
        .fields = { QStringLiteral("kolom1") } });
    dialog.show();
    // With neither option on, all rows and the three definitions of the file count. Ticking the
    // filter brings the rows from 2 to 1, ticking the selected fields brings the columns from 3 to
    // 1.
    QCOMPARE(dialog.footerText(), QStringLiteral("2 Rows, 3 Fields"));
    tick(dialog, QStringLiteral("filtered"), true);
    QCOMPARE(dialog.footerText(), QStringLiteral("1 Row, 3 Fields"));
    tick(dialog, QStringLiteral("selected"), true);
    QCOMPARE(dialog.footerText(), QStringLiteral("1 Row, 1 Field"));
    QTest::mouseClick(dialog.exportButton(), Qt::LeftButton);
    // Read straight after the click, before the server's answer can be handled.
    QVERIFY(dialog.isProcessing());
    QVERIFY(dialog.frame()->isBusy());
    QTRY_VERIFY(dialog.isClosed());
    QCOMPARE(dialog.result().result(), QStringLiteral("yes"));
    // The dialog has closed, so its request has certainly been recorded; a size of 1 shows that
    // one click sent one export.
    const QList<TestRequest> sent = m_fixture->requestsTo(QStringLiteral("zv.file.persister.export"));
    QCOMPARE(sent.size(), 1);
    const JsonObjectV2 body = JsonObjectV2::fromJsonUtf8(sent.first().body);
    // keys() is compared as a list, so the order of the keys in the body counts and not merely
    // their presence.
    QCOMPARE(body.keys(),
        (QStringList { "customer", "sessionId", "ids", "headers", "fileExtension", "_withSelectedFields" }));
    QCOMPARE(body.getString(QStringLiteral("customer")), torvinCustomer);
    QCOMPARE(body.getStrings(QStringLiteral("ids")), QStringList { QStringLiteral("#31:6") });
    // Without a DNA tree, three empty header objects; the list's field with its definition.
    QCOMPARE(body[QStringLiteral("headers")].textForm(), QStringLiteral("[{}, {}, {}]"));
    // The name and the DNA branch and region fields first, each only with an active definition of the customer.
    QCOMPARE(body.getStrings(QStringLiteral("_withSelectedFields")),
        (QStringList { "name", "filiaalnaam", "regio", "kolom1" }));
    // The dialog can close before the file is completely written, so the folder is polled.
    QTRY_COMPARE(downloads().size(), 1);
    QVERIFY2(downloads().first().startsWith(QLatin1String("Torvin_Posters_")), qPrintable(downloads().first()));
    QVERIFY(downloads().first().endsWith(QLatin1String(".tsv")));
}

void TstRecordExportDialogs::xlsOfferedBelow250Columns_data()
{
    QTest::addColumn<int>("columns");
    QTest::addColumn<bool>("selected");
    QTest::addColumn<bool>("xls");
    // The limit lies between these two rows: 249 columns still allow xls, 250 do not. The third
    // row has 250 as well, but with the selected fields option on the twelve fields of the list
    // count instead.
    QTest::newRow("249 columns") << 249 << false << true;
    QTest::newRow("250 columns") << 250 << false << false;
    QTest::newRow("250 columns, selected fields") << 250 << true << true;
}

void TstRecordExportDialogs::xlsOfferedBelow250Columns()
{
    QFETCH(int, columns);
    QFETCH(bool, selected);
    QFETCH(bool, xls);
    const DatabaseObject folder = folderWithColumns(columns);
    // Twelve of the created columns, kolom0 to kolom11, stand for the fields shown in the list.
    QStringList fields;
    for (int i = 0; i < 12; ++i)
        fields << QStringLiteral("kolom%1").arg(i);
    // The folder's own file, whose definitions the server counts as columns too.
    const QString file = m_files->fetchAll(folder).value(0).recordId();
    QVERIFY(!file.isEmpty());
    ZVSpreadsheetExportDialog dialog({ .folder = folder, .unfilteredIds = { file }, .fields = fields });
    dialog.show();
    // The largest number of columns follows the definitions in use and does not depend on the
    // option that is ticked below.
    QCOMPARE(dialog.maximumColumnCount(), columns);
    if (selected) {
        tick(dialog, QStringLiteral("selected"), true);
        QCOMPARE(dialog.footerText(), QStringLiteral("1 Row, 12 Fields"));
    }
    QCOMPARE(dialog.offeredFormats().contains(QStringLiteral("xls")), xls);
    // The form's combo box offers what the dialog says.
    QTRY_VERIFY(dialog.container()->state()->getEditor(QStringLiteral("fileExtension")));
    if (xls) {
        choose(dialog, QStringLiteral("xls"));
        QCOMPARE(dialog.entity().getString(QStringLiteral("fileExtension")), QStringLiteral("xls"));
    }
    QTest::mouseClick(dialog.exportButton(), Qt::LeftButton);
    QTRY_VERIFY(dialog.isClosed());
    const JsonObjectV2 body = JsonObjectV2::fromJsonUtf8(m_fixture->requestsTo(QStringLiteral("zv.file.persister.export")).first().body);
    // Where xls is not offered the test picks no format at all, so tsv in the request is the
    // dialog's own starting value.
    QCOMPARE(body.getString(QStringLiteral("fileExtension")), xls ? QStringLiteral("xls") : QStringLiteral("tsv"));
    if (!xls) {
        // The server refuses what the dialog no longer offers.
        FilePersisterExportParameters refused;
        // This request goes to the server directly, past the dialog. It is for the same file with
        // its 250 columns, with xls as format and no selection of fields to bring the number down.
        refused.customer(torvinCustomer);
        refused.sessionId(m_fixture->sessionId);
        refused.ids(QStringList { file });
        refused.headers(JsonValue::list());
        refused.fileExtension(QStringLiteral("xls"));
        refused.withSelectedFields(QStringList());
        QFuture<FilePersisterExportResult> answer = Melvane::_singleton().FilePersister().Export(refused);
        // settle is true for a refused call too, as it tells that an answer came. The refusal
        // itself appears when result() throws the error stored in the future.
        QVERIFY(::settle(answer));
        QVERIFY_THROWS_EXCEPTION(ErrorResult, static_cast<void>(answer.result()));
    }
}

void TstRecordExportDialogs::shrunkOptionsFallBackToTsv()
{
    // With 300 columns xls is out; with the one selected field it is in. The test goes in and out
    // again, so the chosen format loses its place among the options after it was picked.
    const DatabaseObject folder = folderWithColumns(300);
    ZVSpreadsheetExportDialog dialog({ .folder = folder, .unfilteredIds = { QStringLiteral("#31:6") },
        .fields = { QStringLiteral("kolom1") } });
    dialog.show();
    QVERIFY(!dialog.offeredFormats().contains(QStringLiteral("xls")));
    tick(dialog, QStringLiteral("selected"), true);
    QVERIFY(dialog.offeredFormats().contains(QStringLiteral("xls")));
    QTRY_VERIFY(dialog.container()->state()->getEditor(QStringLiteral("fileExtension")));
    choose(dialog, QStringLiteral("xls"));
    // Back to 300 columns while xls is chosen. The dialog must then change the stored format
    // itself, or Export would send one that is no longer offered.
    tick(dialog, QStringLiteral("selected"), false);
    QCOMPARE(dialog.entity().getString(QStringLiteral("fileExtension")), QStringLiteral("tsv"));
    // The editor is looked up again and not kept from before, since a change of options can give
    // the form a new one. Both the stored value and the shown one must have gone back to tsv.
    QTRY_VERIFY(dialog.container()->state()->getEditor(QStringLiteral("fileExtension")));
    QCOMPARE(dialog.container()->state()->getEditor(QStringLiteral("fileExtension"))->getValue().toText(),
        QStringLiteral("tsv"));
}

void TstRecordExportDialogs::failedExportStaysOpen_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("shown");
    // In English the server's text follows the opening words directly, and the statuses error and
    // unavailable read the same.
    QTest::newRow("error") << "en_US" << QByteArray(R"({"status":"error","result":"Disk full"})")
                           << "The export failed: Disk full";
    QTest::newRow("unavailable") << "en_US" << QByteArray(R"({"status":"unavailable","result":"No such folder"})")
                                 << "The export failed: No such folder";
    // In Dutch the reason is said in general words, the server's own text beneath it.
    QTest::newRow("error, Dutch") << "nl_NL" << QByteArray(R"({"status":"error","result":"Disk full"})")
                                  << "De export is mislukt: De server kon dit niet uitvoeren.\n\nDisk full";
    QTest::newRow("denied, Dutch") << "nl_NL"
                                   << QByteArray(R"({"status":"denied","result":"No export for customer #21:1"})")
                                   << "De export is mislukt: U hebt hiervoor niet de rechten.\n\nNo export for "
                                      "customer #21:1";
    // This reply is known to the translation as a whole: the count 300 is carried over into the
    // Dutch sentence and no server text stands beneath it.
    QTest::newRow("too many columns, Dutch")
        << "nl_NL"
        << QByteArray(R"({"status":"error","result":"Too many columns for xls: 300; choose another format or the )"
                      R"(selected fields only"})")
        << "De export is mislukt: Te veel kolommen voor xls: 300; kies een ander formaat of alleen de geselecteerde "
           "velden";
}

void TstRecordExportDialogs::failedExportStaysOpen()
{
    QFETCH(QString, language);
    QFETCH(QByteArray, reply);
    QFETCH(QString, shown);
    const DatabaseObject folder = folderWithColumns(2);
    // Every export in this test gets this answer, so the second try fails like the first.
    m_fixture->server.setFixedReply(QStringLiteral("zv.file.persister.export"), reply);
    QWidget window;
    // The language is set on the window before the dialog opens over it; the dialog is given none
    // of its own.
    window.setLocale(QLocale(language));
    window.resize(900, 700);
    window.show();
    // Over the window as the list opens it.
    QPointer<ZVSpreadsheetExportDialog> dialog = ZVSpreadsheetExportDialog::openOver(
        &window, { .folder = folder, .unfilteredIds = { QStringLiteral("#31:6") } });
    dialog->_ON_ExportClick();
    QTRY_COMPARE(dialog->errorText(), shown);
    // An empty text means that nothing is cut off. This matters for the Dutch messages, which take
    // several lines where the English ones take one.
    QTRY_COMPARE(ScreenChecks::clipped(dialog), QString());
    // After a failure the dialog has to be fully usable again: open, not busy, Export enabled and
    // nothing written to Downloads.
    QVERIFY(!dialog->isClosed());
    QVERIFY(!dialog->isProcessing());
    QVERIFY(!dialog->frame()->isBusy());
    QVERIFY(!dialog->exportButton()->isDisabledState());
    QVERIFY(downloads().isEmpty());
    // Another try, then Cancel: "no".
    dialog->_ON_ExportClick();
    QTRY_COMPARE(m_fixture->requestsTo(QStringLiteral("zv.file.persister.export")).size(), 2);
    QTRY_VERIFY(!dialog->isProcessing());
    // Installed after both exports have failed, so those ran on the normal timers and just the
    // closing delay is moved by hand.
    ZVManualTimerSource clock;
    ZVTimerSource::setDefault(&clock);
    // Cancel does not close at once. The dialog is still open right after the click and closed
    // when exactly closeDelayMs has passed.
    dialog->_ON_CancelClick();
    QVERIFY(!dialog->isClosed());
    clock.advance(ZVRecordExportDialog::closeDelayMs);
    QVERIFY(dialog->isClosed());
    QCOMPARE(dialog->result().result(), QStringLiteral("no"));
}

void TstRecordExportDialogs::fileNamesStayInDownloads_data()
{
    QTest::addColumn<QString>("customer");
    QTest::addColumn<QString>("folder"); // empty: a folder without a name
    QTest::addColumn<QString>("extension");
    QTest::addColumn<QString>("start"); // of the name as made
    // Start and end are compared separately, as the time of the export stands between them.
    QTest::addColumn<QString>("end");
    QTest::newRow("the example") << "Acme" << "Posters" << "xlsx" << "Acme_Posters_" << ".xlsx";
    // A folder without a name is written as two dashes, so the name keeps its three parts.
    QTest::newRow("folder without a name") << "Acme" << "" << "tsv" << "Acme_--_" << ".tsv";
    // The name as made still holds the slash. Turning it into a single file name is left to the
    // saving, which is checked at the end of the test.
    QTest::newRow("customer with a slash") << "A/B" << "Posters" << "tsv" << "A/B_Posters_" << ".tsv";
    QTest::newRow("extension with ../") << "Acme" << "Posters" << "../../x" << "Acme_Posters_" << ".../../x";
}

void TstRecordExportDialogs::fileNamesStayInDownloads()
{
    QFETCH(QString, customer);
    QFETCH(QString, folder);
    QFETCH(QString, extension);
    QFETCH(QString, start);
    QFETCH(QString, end);
    m_fixture->user->setCustomerName(customer);
    DatabaseObject record;
    // The record is made by hand and is not in any store. Its name is left unset, and not set to
    // an empty text, in the row for a folder without one.
    record.setRecordId(QStringLiteral("#30:1"));
    if (!folder.isEmpty())
        record.setName(folder);
    ZVSpreadsheetExportDialog dialog({ .folder = record, .unfilteredIds = { QStringLiteral("#31:6") } });
    // A fixed moment down to the milliseconds, so the middle part of the name can be compared
    // literally.
    const QDateTime at(QDate(2024, 3, 5), QTime(14, 7, 9, 123));
    const QString name = dialog._getExportFilename(extension, at);
    QVERIFY2(name.startsWith(start) && name.endsWith(end), qPrintable(name));
    QVERIFY2(name.contains(QLatin1String("2024-03-05_14-07-09-123")), qPrintable(name));
    // What the server's answer names is saved inside the Downloads folder, and nowhere else.
    const TestTempFile temp = m_fixture->server.addTempFile("a;b\n", extension, QStringLiteral("export"));
    // The answer points at the temporary file just added, whose content is 4 bytes long. Both
    // values go into one arg call, so a percent sign in the first could not be taken for a place
    // marker of the second.
    m_fixture->server.setFixedReply(QStringLiteral("zv.file.persister.export"),
        QStringLiteral(R"({"status":"ok","result":{"tempfileId":"%1","tempfileExtension":"%2","tempfileSize":4}})")
            .arg(temp.id, extension)
            .toUtf8());
    dialog._ON_ExportClick();
    QTRY_VERIFY(dialog.isClosed());
    // Three places are looked at: one file in Downloads, no file beside it in the home folder, and
    // no new folder in Downloads, which a name like 'A/B' could have produced.
    QTRY_COMPARE(downloads().size(), 1);
    QVERIFY2(!downloads().first().contains(u'/'), qPrintable(downloads().first()));
    QCOMPARE(sortedEntries(m_home.path()), QStringList());
    QCOMPARE(QDir(m_downloads).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList());
}

void TstRecordExportDialogs::periodAndDayCount_data()
{
    QTest::addColumn<QDateTime>("start");
    QTest::addColumn<QDateTime>("end");
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<qint64>("days");
    const QDate day(2026, 3, 5);
    QTest::newRow("same day") << QDateTime(day, QTime(9, 0)) << QDateTime(day, QTime(17, 0)) << day << day << qint64(1);
    // From 23:00 on the 5th to 01:00 on the 7th is 26 hours, yet three calendar days are touched.
    // Days are counted by date and not by dividing the hours.
    QTest::newRow("three days") << QDateTime(day, QTime(23, 0)) << QDateTime(day.addDays(2), QTime(1, 0)) << day
                                << day.addDays(2) << qint64(3);
    // The swap concerns the days and the times of day fall away: the period runs from the start of
    // the 5th to the end of the 9th, which makes 5 days.
    QTest::newRow("end before the start is swapped")
        << QDateTime(day.addDays(4), QTime(8, 0)) << QDateTime(day, QTime(20, 0)) << day << day.addDays(4) << qint64(5);
    // The clocks go forward in the night to 29 March 2026: that day has 23 hours.
    QTest::newRow("across a clock change") << QDateTime(QDate(2026, 3, 28), QTime(0, 0))
                                           << QDateTime(QDate(2026, 3, 30), QTime(0, 0)) << QDate(2026, 3, 28)
                                           << QDate(2026, 3, 30) << qint64(3);
    // Two invalid dates stand for two cleared fields. Each becomes today, so the period is one day
    // long.
    QTest::newRow("a cleared date counts as today") << QDateTime() << QDateTime() << QDate::currentDate()
                                                    << QDate::currentDate() << qint64(1);
}

void TstRecordExportDialogs::periodAndDayCount()
{
    QFETCH(QDateTime, start);
    QFETCH(QDateTime, end);
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(qint64, days);
    // An invalid date is passed on as 0, which is how periodOf is told that a date is cleared.
    const qint64 startMs = start.isValid() ? start.toMSecsSinceEpoch() : 0;
    const qint64 endMs = end.isValid() ? end.toMSecsSinceEpoch() : 0;
    // The calculation is tried by itself first, without a dialog; the second half of the test then
    // checks that the dialog uses the same outcome.
    const ZVDnaHistoryExportDialog::Period period = ZVDnaHistoryExportDialog::periodOf(startMs, endMs);
    QCOMPARE(QDateTime::fromMSecsSinceEpoch(period.start), from.startOfDay());
    // The end is the last millisecond of its day, so changes made during that day are inside the
    // period.
    QCOMPARE(QDateTime::fromMSecsSinceEpoch(period.end), QDateTime(to, QTime(23, 59, 59, 999)));
    QCOMPARE(period.days, days);

    // The dialog stores the period and shows its count.
    ZVDnaHistoryExportDialog dialog({ QStringLiteral("#31:6") });
    // Without any date there is no day count yet and Export is off. Both change with the first
    // date that is set.
    QVERIFY(dialog.exportButton()->isDisabledState());
    QCOMPARE(dialog.dayCountText(), QString());
    auto* state = dialog.container()->state();
    // Both values are set before the handler is called once, so the dialog sees the finished pair
    // and not a start with an old end.
    state->getEditor(QStringLiteral("start"))->setValue(startMs);
    state->getEditor(QStringLiteral("end"))->setValue(endMs);
    dialog._ON_ValueChanged();
    QCOMPARE(dialog.entity().getInteger(QStringLiteral("start")), period.start);
    QCOMPARE(dialog.entity().getInteger(QStringLiteral("end")), period.end);
    QCOMPARE(dialog.dayCountText(), days == 1 ? QStringLiteral("1 Day") : QStringLiteral("%1 Days").arg(days));
    // The rounded value also goes back into the field: for the row with one day, 9:00 typed as the
    // start has become 0:00.
    QCOMPARE(state->getEditor(QStringLiteral("start"))->getValue().toInteger(), period.start);
    QVERIFY(!dialog.exportButton()->isDisabledState());
    QCOMPARE(dialog.selectedText(), QStringLiteral("1 Selected"));
}

// Two dialogs can be open for the same customer, so the customer's id in the address does not keep
// their messages apart. The part made by each dialog has to do that, and within a dialog the
// progress and the answer need different addresses.
void TstRecordExportDialogs::addressesAreUniquePerDialog()
{
    ZVDnaHistoryExportDialog first({ QStringLiteral("#31:6") });
    // A dialog without ids still gets its addresses; its text for the number of selected files is
    // empty.
    ZVDnaHistoryExportDialog second({});
    const QSet<QString> addresses { first.talkBackAddress(), first.replyAddress(), second.talkBackAddress(),
        second.replyAddress() };
    QCOMPARE(addresses.size(), 4);
    QCOMPARE(second.selectedText(), QString());
    for (const ZVDnaHistoryExportDialog* dialog : { &first, &second }) {
        // The subscriptions travel to the server after the dialog is made, so the count is polled.
        // It must be exactly 1 for each address.
        QTRY_COMPARE(m_fixture->server.subscriptionCount(
                         QStringLiteral("zv.entity.talk.back.#21:1.") + dialog->talkBackAddress()),
            1);
        QTRY_COMPARE(m_fixture->server.subscriptionCount(
                         QStringLiteral("zv.dna.utilities.get.history.changes.message.#21:1.") + dialog->replyAddress()),
            1);
    }
}

void TstRecordExportDialogs::historyExportRunsToTheDownload()
{
    RecordDatabase& db = m_fixture->server.records();
    // Makes a change in one of the exported fields now, which falls within the two days asked for
    // below.
    QVERIFY(db.update(QStringLiteral("#31:6"), json(QStringLiteral("{\"filiaalnaam\":\"Noord\"}")))
        == RecordDatabase::SaveOutcome::Saved);
    // Paced so that each file's status line lasts longer than a poll on a loaded machine.
    m_fixture->server.setWorkStepInterval(250);
    ZVDnaHistoryExportDialog dialog({ QStringLiteral("#31:6"), QStringLiteral("#31:7") });
    dialog.show();
    // The answer comes over the bus to this address. Export is pressed once the server knows the
    // subscription, so the answer cannot be sent before anyone listens.
    QTRY_COMPARE(m_fixture->server.subscriptionCount(
                     QStringLiteral("zv.dna.utilities.get.history.changes.message.#21:1.") + dialog.replyAddress()),
        1);
    const QDate today = QDate::currentDate();
    auto* state = dialog.container()->state();
    // Just the start is filled in, with yesterday. The cleared end counts as today, which gives
    // the 2 days checked below.
    state->getEditor(QStringLiteral("start"))->setValue(today.addDays(-1).startOfDay().toMSecsSinceEpoch());
    dialog._ON_ValueChanged();
    QCOMPARE(dialog.dayCountText(), QStringLiteral("2 Days"));
    QTest::mouseClick(dialog.exportButton(), Qt::LeftButton);
    QVERIFY(dialog.isProcessing());
    QCOMPARE(dialog.frame()->height(), int(ZVDnaHistoryExportDialog::processingHeight) + 22);
    // Unlike the spreadsheet export, this one does not mark the frame as busy: it can take long,
    // and Cancel has to stay within reach.
    QVERIFY(!dialog.frame()->isBusy());
    QVERIFY(!dialog.cancelButton()->isDisabledState());
    QTRY_COMPARE(dialog.statusText(), QStringLiteral("Changes of #31:6"));
    QTRY_VERIFY(dialog.isClosed());
    QCOMPARE(dialog.result().result(), QStringLiteral("yes"));
    const JsonObjectV2 body = JsonObjectV2::fromJsonUtf8(
        m_fixture->requestsTo(QStringLiteral("zv.dna.utilities.get.history.changes")).first().body);
    QCOMPARE(body.keys(),
        (QStringList { "customer", "user", "sessionId", "startDate", "endDate", "fields", "fileExtension",
            "talkBackAddress", "replyAddress", "ids" }));
    QCOMPARE(body.getStrings(QStringLiteral("fields")),
        (QStringList { QStringLiteral("name"), QStringLiteral("filiaalnaam") }));
    // The end was not typed, and the request still carries the end of today: the dialog sends the
    // completed period and not the bare values of the form.
    QCOMPARE(body.getInteger(QStringLiteral("endDate")), today.endOfDay().toMSecsSinceEpoch());
    QTRY_COMPARE(downloads().size(), 1);
    QVERIFY2(downloads().first().startsWith(QLatin1String("Torvin_DNA_")), qPrintable(downloads().first()));
    QFile saved(QDir(m_downloads).filePath(downloads().first()));
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QVERIFY(saved.readAll().contains("prijslijst.xlsx"));
}

void TstRecordExportDialogs::progressReachesTheFooterDebounced()
{
    // The status line is sent under the id of the active application, so one has to be open and
    // active before the dialog reports anything.
    m_applications->actions.add.call(ZVOpenApplication { QStringLiteral("fsb"), {} });
    m_applications->actions.activate.call(QStringLiteral("fsb"));
    // The store's actions are carried out in microtasks. Draining them here makes the new state
    // readable on the next line.
    Microtasks::drain();
    QCOMPARE(m_applications->activeApplicationId(), std::optional<QString>(QStringLiteral("fsb")));
    // In place before the dialog exists, so the delay for the footer runs on this clock from the
    // first message on.
    ZVManualTimerSource clock;
    ZVTimerSource::setDefault(&clock);
    // Gives id and message of each event on the dialog's own channel, so an empty message still
    // leaves a visible 'fsb:' in the list.
    const auto statusOf = [this] {
        QStringList texts;
        for (const StatusMessageEvent& event : std::as_const(m_status)) {
            if (event.channel == ZVDnaHistoryExportDialog::statusChannelName)
                texts << event.id + u':' + event.message;
        }
        return texts;
    };
    {
        ZVDnaHistoryExportDialog dialog({ QStringLiteral("#31:6") });
        QStringList shown;
        // The handler for progress is called directly with the message a server would send; no
        // request is running and the bus is not involved.
        dialog._KW_GetHistoryChangesTalkBack({ json(QStringLiteral("{\"message\":\"one\"}")), {} });
        shown << dialog.statusText();
        clock.advance(10);
        dialog._KW_GetHistoryChangesTalkBack({ json(QStringLiteral("{\"message\":\"two\"}")), {} });
        shown << dialog.statusText();
        // In the dialog itself both messages appear at once. To the footer nothing has gone yet,
        // as the next check shows.
        QCOMPARE(shown, (QStringList { QStringLiteral("one"), QStringLiteral("two") }));
        QCOMPARE(statusOf(), QStringList());
        // After the delay just 'two' arrives. The first message was replaced while waiting and is
        // not sent later either.
        clock.advance(ZVDnaHistoryExportDialog::statusDebounceMs);
        QTRY_COMPARE(statusOf(), QStringList { QStringLiteral("fsb:two") });
    }
    // The dialog takes its line away when it goes.
    QTRY_COMPARE(statusOf(), (QStringList { QStringLiteral("fsb:two"), QStringLiteral("fsb:") }));
}

void TstRecordExportDialogs::refusedHistoryExportEndsTheWait_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("shown");
    QTest::newRow("en") << "en_US"
                        << "The export failed: Not your records";
    QTest::newRow("nl") << "nl_NL"
                        << "De export is mislukt: U hebt hiervoor niet de rechten.\n\nNot your records";
}

void TstRecordExportDialogs::refusedHistoryExportEndsTheWait()
{
    QFETCH(QString, language);
    QFETCH(QString, shown);
    m_fixture->server.setFixedReply(QStringLiteral("zv.dna.utilities.get.history.changes"),
        R"({"status":"denied","result":"Not your records"})");
    ZVDnaHistoryExportDialog dialog({ QStringLiteral("#31:6") });
    dialog.setLocale(QLocale(language));
    dialog.show();
    // As with the export that succeeds, the test waits for the subscription before it starts the
    // export.
    QTRY_COMPARE(m_fixture->server.subscriptionCount(
                     QStringLiteral("zv.dna.utilities.get.history.changes.message.#21:1.") + dialog.replyAddress()),
        1);
    dialog._ON_ExportClick();
    // The wait has really begun at this point, so the checks below show that the refusal ends it
    // and leaves the dialog open for another try.
    QVERIFY(dialog.isProcessing());
    QTRY_COMPARE(dialog.errorText(), shown);
    QTRY_COMPARE(ScreenChecks::clipped(&dialog), QString());
    QVERIFY(!dialog.isProcessing());
    QVERIFY(!dialog.isClosed());
    // One line of failure fits the room kept for it; the server's words beneath make the dialog higher.
    if (language == QLatin1String("en_US"))
        QCOMPARE(dialog.frame()->height(), ZVDnaHistoryExportDialog::height + 22);
}

// The progress and the result of this export come over the socket. Without one the dialog must say
// so itself and send nothing, as the user would otherwise wait for an answer that has no way back.
void TstRecordExportDialogs::withoutWebSocketRefusedAtOnce()
{
    Melvane::_singleton().disconnect();
    QTRY_VERIFY(!m_fixture->eventBus->isOpen());
    ZVDnaHistoryExportDialog dialog({ QStringLiteral("#31:6") });
    dialog._ON_ExportClick();
    // Checked without waiting: the refusal is made in the click and does not come from a timeout.
    QVERIFY(!dialog.isProcessing());
    QCOMPARE(dialog.errorText(), QStringLiteral("The history export works only over a WebSocket connection"));
    // Nor is it sent once the socket is back.
    m_fixture->connectBus();
    // Makes one complete exchange with the server, so a request held back until the socket
    // returned would have arrived before the next line looks for it.
    QVERIFY(serverRoundTrip());
    QVERIFY(m_fixture->requestsTo(QStringLiteral("zv.dna.utilities.get.history.changes")).isEmpty());
}

void TstRecordExportDialogs::cancelWhileWaiting()
{
    // The server keeps its replies to itself, so the export stays unanswered for as long as the
    // test needs.
    m_fixture->server.setStallReplies(true);
    ZVDnaHistoryExportDialog dialog({ QStringLiteral("#31:6") });
    dialog._ON_ExportClick();
    // The request has reached the server, so Cancel below comes in the middle of the wait and not
    // ahead of the sending.
    QTRY_COMPARE(m_fixture->server.stalledAddresses().size(), 1);
    ZVManualTimerSource clock;
    ZVTimerSource::setDefault(&clock);
    ZVIconButton* cancel = dialog.cancelButton();
    QVERIFY(!cancel->isDisabledState());
    dialog._ON_CancelClick();
    // Off at once, so that a second click during the closing delay does nothing.
    QVERIFY(cancel->isDisabledState());
    clock.advance(ZVRecordExportDialog::closeDelayMs);
    QVERIFY(dialog.isClosed());
    QCOMPARE(dialog.result().result(), QStringLiteral("no"));
    // The held reply is let go while the closed dialog still exists, so the answer comes late to a
    // dialog that has already given its result.
    m_fixture->server.setStallReplies(false);
    m_fixture->server.releaseStalledReplies();
}

// The function below this line is run as well. The class declares its slots, and the test main
// finds them through the meta-object, wherever their bodies stand.
QTEST_MAIN(TstRecordExportDialogs)
#include "tst_record_export_dialogs.moc"

void TstRecordExportDialogs::dialogsSpeakTheirWindowsLanguage_data()
{
    QTest::addColumn<bool>("history");
    QTest::addColumn<QString>("language");
    // The order has to match how the test reads the dialog: the heading, the labels from top to
    // bottom and the footer last.
    QTest::addColumn<QStringList>("texts"); // header, field labels, footer
    // One id gives 1 row and a folder without definitions gives 0 fields, so the footer shows both
    // the singular and the plural of the language.
    QTest::newRow("spreadsheet, Dutch") << false << "nl_NL"
                                        << QStringList { "Selecteer export opties", "Gefilterde lijst inhoud",
                                               "Geselecteerde velden", "Spreadsheet", "1 Rij, 0 Velden" };
    QTest::newRow("spreadsheet, English") << false << "en_US"
                                          << QStringList { "Select export options", "Filtered list contents",
                                                 "Selected fields only", "Spreadsheet", "1 Row, 0 Fields" };
    QTest::newRow("history, Dutch") << true << "nl_NL"
                                    << QStringList { "Selecteer historie export opties", "Start", "Einde",
                                           "Spreadsheet", "2 Geselecteerd" };
    QTest::newRow("history, English") << true << "en_US"
                                      << QStringList { "Select history export options", "Start", "End",
                                             "Spreadsheet", "2 Selected" };
}

void TstRecordExportDialogs::dialogsSpeakTheirWindowsLanguage()
{
    QFETCH(bool, history);
    QFETCH(QString, language);
    QFETCH(QStringList, texts);
    // The user's language is the window's and the labels'; the process started in the other one.
    const QLocale before;
    // The default of the process is set to the other language on purpose: a text that follows it
    // and not the window would come out wrong in both rows.
    QLocale::setDefault(QLocale(language == QLatin1String("nl_NL") ? QStringLiteral("en_US") : QStringLiteral("nl_NL")));
    Intl::setCurrentLocale(language);
    // Puts both languages back, also when a failed check leaves the function early; otherwise the
    // tests that run later would start in the wrong one. The window is declared after this guard
    // and is therefore destroyed before it runs.
    const auto restore = qScopeGuard([before] {
        QLocale::setDefault(before);
        Intl::setCurrentLocale(std::nullopt);
    });
    QWidget window;
    window.setLocale(QLocale(language));
    window.resize(900, 700);
    // Made before it is placed over the window, as its route does.
    ZVRecordExportDialog* dialog = history
        ? static_cast<ZVRecordExportDialog*>(
              new ZVDnaHistoryExportDialog({ QStringLiteral("#31:6"), QStringLiteral("#31:7") }))
        : new ZVSpreadsheetExportDialog(
              { .folder = folderWithColumns(0), .unfilteredIds = { QStringLiteral("#31:6") } });
    // The dialog gets the window's language just here, after its texts were first made, so they
    // have to follow the change. From now on the window owns the dialog and deletes it.
    dialog->setParent(&window);
    window.show();
    const auto shown = [dialog, history] {
        QStringList seen { dialog->frame()->findChild<ZVHeading*>()->shownText() };
        // The form can still be missing or incomplete at the first look. The list then comes out
        // shorter, and the comparison below, which calls this function again and again, waits for
        // the rest.
        if (ZVMetadataContainer* form = dialog->container()) {
            for (const ZVFormField* field : form->findChildren<ZVFormField*>())
                if (field->labelWidget())
                    seen << field->labelWidget()->shownText();
        }
        // The two dialogs name their footer labels differently, so the label is looked up by the
        // name that belongs to the dialog at hand.
        const QString footer
            = history ? QStringLiteral("historyExportSelected") : QStringLiteral("spreadsheetExportCounts");
        seen << dialog->findChild<QLabel*>(footer)->text();
        return seen;
    };
    QTRY_COMPARE(shown(), texts);
    // The buttons say it too.
    QCOMPARE(dialog->cancelButton()->accessibleName(),
        language == QLatin1String("nl_NL") ? QStringLiteral("ANNULEREN") : QStringLiteral("CANCEL"));
}
