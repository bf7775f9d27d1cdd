#include "metadata_session.h"
#include "screen_checks.h"
#include "server_round_trip.h"
#include "server_waits.h"
#include "timer_waits.h"

#include "base/applications/zv_file_system_app.h"
#include "base/applications/zv_file_system_json_export.h"
#include "base/dialogs/zv_plumetta_formatter_dialog.h"
#include "base/dialogs/zv_yes_no_dialog.h"
#include "base/slideouts/zv_spreadsheet_import_slideout.h"
#include "widgets/platform/zv_browse_file_and_upload_button.h"
#include "core/factories/zv_widget_factory.h"
#include "core/flux/files_store.h"
#include "core/flux/folders_store.h"
#include "core/io/file_io.h"
#include "core/io/local_event_bus.h"
#include "core/io/local_events.h"
#include "core/models/zv_user_model.h"
#include "core/providers/melvane_providers.h"
#include "customer/drumm/drumm_providers.h"
#include "widgets/buttons/zv_labelled_buttons.h"
#include "widgets/zv_folder_path.h"
#include "widgets/zv_form_field.h"

#include "pkg_core/filesystem/zv_paths.h"
#include "pkg_core_vantle/utils/service_registry.h"
#include "pkg_rate_limit/zv_timer_source.h"
#include "pkg_widgets/display/zv_label.h"

#include <pkg_state_management/zv_provider.h>
#include <pkg_widgets/scaffold/zv_scaffold_model.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QScopeGuard>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

namespace {

const QString kProductfotos = QStringLiteral("#30:1801");
const QString kBulkwerk = QStringLiteral("#30:3100");
const QString kUitvoer = QStringLiteral("#30:3101");
const QString kFormules = QStringLiteral("#30:3102");
const QString kArtikel = QStringLiteral("#31:3100");
const QString kLogo = QStringLiteral("#31:3101");
const QString kSjabloon = QStringLiteral("#31:3102");
const QString kKapot = QStringLiteral("#31:3103");
const QString kMerkA = QStringLiteral("#31:3110");
const QString kMerkB = QStringLiteral("#31:3111");
const QString kMerkC = QStringLiteral("#31:3112");
const QString kSaveAddress = QStringLiteral("zv.file.persister.save");
const QString kDrukwerk = QStringLiteral("#30:13");
const QString kImportmap = QStringLiteral("#30:3120");
const QString kTarieven = QStringLiteral("#34:20");
const QString kImportAddress = QStringLiteral("zv.spreadsheet.processor.import");

QString readUtf8(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The tag a launch shows: the stand-in while no panel is registered under it.
QString shownTag(const QString& tag)
{
    return ZVWidgetFactory::tags().contains(tag) ? tag : ZVWidgetFactory::tagOf(QStringLiteral("ZVUnknownSlideout"));
}

} // namespace

// The bulk entries of the files-and-folders drawer against the loopback server: the JSON exports, the formulas
// touch-up, the connectors and the PDF templates.
class TstFileSystemBulkOperations : public QObject
{
    Q_OBJECT

    std::unique_ptr<MetadataSession> m_session;
    std::unique_ptr<QWidget> m_host;
    // The language the next host is made in.
    QLocale m_hostLocale { QLocale::English, QLocale::UnitedStates };
    QStringList m_errors;
    QStringList m_details; // of the errors, empty where one has none
    QStringList m_oks;
    QList<ZVApplicationInfo> m_starts;
    QList<StatusMessageEvent> m_status;
    QStringList m_stops;
    QTemporaryDir m_home;
    QTemporaryDir m_sheets;

    bool logIn(const QString& user)
    {
        m_session = std::make_unique<MetadataSession>();
        // The "Bulkwerk" files whose values an import wrote in other forms, and their definitions, kept out of the
        // demo data.
        m_session->session->extraFixtures << QFINDTESTDATA("fixtures/bulk_operations_imported.json");
        if (!m_session->logIn(user, user))
            return false;
        auto& bus = ServiceRegistry::get<LocalEventBus>();
        bus.ErrorEventHandling.OnError(this, "errors", [this](const auto& event) {
            m_errors << event.message;
            m_details << event.details.value_or(QString());
        });
        bus.ErrorEventHandling.OnFatalError(this, "fatal", [this](const auto& event) { m_errors << event.message; });
        bus.ErrorEventHandling.OnOk(this, "oks", [this](const auto& event) { m_oks << event.message; });
        bus.ApplicationEventHandling.OnApplicationStart(
            this, "starts", [this](const ZVApplicationStartEvent& event) { m_starts << event.info; });
        bus.ApplicationEventHandling.OnApplicationStop(
            this, "stops", [this](const ZVApplicationStopEvent& event) { m_stops << event.componentId; });
        bus.StatusMessageEventHandling.OnStatusMessage(
            this, "status", [this](const StatusMessageEvent& event) { m_status << event; });
        return true;
    }

    static bool settled(ZVFileSystemApp* app) { return app->state()->isCookieSettingsDone() && !app->state()->_isBusy; }

    // The app inside folder with selected chosen in the folder pane and its files listed.
    ZVFileSystemApp* openIn(const QString& folder, const QString& selected)
    {
        m_host = std::make_unique<QWidget>();
        m_host->setLocale(m_hostLocale);
        new ZVProvider<ZVScaffoldModel>(m_host.get(), [](QObject*) { return new ZVScaffoldModel; });
        auto* layout = new QVBoxLayout(m_host.get());
        JsonObjectV2 parameters;
        parameters.put(QStringLiteral("componentId"), QStringLiteral("file-system-under-test"));
        auto* app = new ZVFileSystemApp(parameters, nullptr, m_host.get());
        layout->addWidget(app);
        m_host->resize(1280, 800);
        m_host->show();
        ZVFileSystemAppState* s = app->state();
        if (!QTest::qWaitFor([app] { return settled(app); }, ServerWaits::screenMs) || !m_session->record(selected))
            return nullptr;
        s->_ON_ChildFolderClick(folder);
        if (!QTest::qWaitFor([s, folder] { return s->_folderForFolders.recordId() == folder; }, ServerWaits::screenMs)
            || !QTest::qWaitFor([app] { return settled(app); }, ServerWaits::screenMs))
            return nullptr;
        s->_ON_FolderSelectionChanged({ selected });
        if (!QTest::qWaitFor(
                [s, selected] { return s->_folderForFiles.recordId() == selected; }, ServerWaits::screenMs)
            || !QTest::qWaitFor([app] { return settled(app); }, ServerWaits::screenMs))
            return nullptr;
        return app;
    }

    TestServer& server() const { return m_session->server(); }
    QList<TestRequest> requests(const QString& address) const { return m_session->session->requestsTo(address); }

    QStringList downloads(const QString& pattern) const
    {
        QDir folder(FileIo::downloadFolder());
        QStringList names = folder.entryList({ pattern }, QDir::Files, QDir::Name);
        for (QString& name : names)
            name = folder.filePath(name);
        return names;
    }

    template <typename T> T* shown() const
    {
        const QList<T*> all = m_host->findChildren<T*>();
        return all.isEmpty() ? nullptr : all.constLast();
    }

    bool answer(bool yes)
    {
        if (!QTest::qWaitFor([this] { return shown<ZVYesNoDialog>() && !shown<ZVYesNoDialog>()->isClosed(); }, 5000))
            return false;
        QPointer<ZVYesNoDialog> dialog = shown<ZVYesNoDialog>();
        if (yes)
            dialog->_ON_Yes();
        else
            dialog->_ON_No();
        return QTest::qWaitFor([dialog] { return !dialog || dialog->result().isFinished(); }, 5000);
    }

    // The files of the file pane's folder in the cache, and the selection set to ids.
    bool selectFiles(ZVFileSystemAppState* s, const QStringList& ids, const QStringList& cached)
    {
        for (const QString& id : cached) {
            if (!QTest::qWaitFor([s, id] { return s->_filesStore->fetch(id).has_value(); }, 10000))
                return false;
        }
        s->_doUpdateFocus(ZVFileSystemAppFocusMode::FILES);
        s->_selectedFileRecordIds = ids;
        return true;
    }


    // A spreadsheet file of the given rows (and the header row) to upload.
    QString sheet(const QString& name, const QStringList& rows) const
    {
        const QString path = QDir(m_sheets.path()).filePath(name);
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write((QStringList { QStringLiteral("naam,code,omschrijving") } + rows).join(u'\n').toUtf8() + '\n');
        return path;
    }

    // An empty file to upload, which the server takes for no spreadsheet; empty when it cannot be made.
    QString emptyFile(const QString& name) const
    {
        const QString path = QDir(m_sheets.path()).filePath(name);
        QFile file(path);
        return file.open(QIODevice::WriteOnly) ? path : QString();
    }

    // The import panel that the drawer's entry opened over the locked folder.
    ZVSpreadsheetImportSlideout* openImportPanel()
    {
        ZVFileSystemApp* app = openIn(kDrukwerk, kImportmap);
        if (!app)
            return nullptr;
        ZVFileSystemAppState* s = app->state();
        s->_doUpdateFocus(ZVFileSystemAppFocusMode::FOLDERS);
        if (!s->_shouldRenderSpreadsheetImport())
            return nullptr;
        s->_ON_SpreadsheetImportClick();
        if (!QTest::qWaitFor([this] { return !m_starts.isEmpty(); }, 10000))
            return nullptr;
        // The panel as the application container makes it from the launch.
        const std::optional<ZVWidgetFactory::Creator> creator
            = ServiceRegistry::get<ZVWidgetFactory>().factory(m_starts.constLast().componentTag);
        QWidget* panel = creator ? (*creator)(QString(), JsonObjectV2(JsonValue(m_starts.constLast().toMap()))) : nullptr;
        if (!panel)
            return nullptr;
        panel->setParent(m_host.get());
        panel->resize(640, 700);
        panel->show();
        // Its header asks for the caption; the answer comes from the event loop.
        (void)timerAfter(0);
        return qobject_cast<ZVSpreadsheetImportSlideout*>(panel);
    }

    // Chooses the definition and uploads the files as Browse does, once the server's maximum is known.
    bool upload(ZVSpreadsheetImportSlideout* panel, const QStringList& paths)
    {
        panel->_ON_ImportDefinitionSelected(kTarieven);
        const bool maximumKnown = server().uploadLimit() == 0
            || QTest::qWaitFor([panel] { return panel->maximumContentLength() > 0; }, 10000);
        if (!maximumKnown || !panel->isBrowseEnabled())
            return false;
        panel->browseButton()->desktop()->sequence().setDelay(1);
        panel->_ON_BrowseStart();
        panel->browseButton()->desktop()->_ON_Chosen(paths);
        return QTest::qWaitFor([panel] { return !panel->isProcessing(); }, 10000);
    }

    // Close as the user does: the panel asks to stop, and the container removes it.
    bool close(ZVSpreadsheetImportSlideout* panel)
    {
        const QString id = panel->id();
        panel->_ON_CloseClick();
        if (!QTest::qWaitFor([this, id] { return m_stops.contains(id); }, 5000))
            return false;
        delete panel;
        return true;
    }

    static QString block(int rows, int created, const QString& message)
    {
        return QStringLiteral("Ok\nRows read: %1\nItems created: %2\nItems updated: 0\nItems skipped: 0\n%3\n")
                   .arg(rows)
                   .arg(created)
                   .arg(message)
            + QString(80, u'-') + u'\n';
    }

    // The spreadsheet import panel's launch into the import folder.
    static JsonObjectV2 importPanelParameters()
    {
        JsonObjectV2 parameters;
        parameters.put(QStringLiteral("componentId"), QStringLiteral("import-under-test"));
        parameters.put(QStringLiteral("parentId"), QStringLiteral("host-under-test"));
        parameters.put(QStringLiteral("payload"), kImportmap);
        return parameters;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        qputenv("HOME", m_home.path().toUtf8());
    }

    void init()
    {
        QStandardPaths::setTestModeEnabled(true);
        ZVPaths::resetForTests();
        // Only what these tests write goes, and only from a real Downloads folder.
        const QString folder = FileIo::downloadFolder();
        if (!folder.isEmpty() && QDir::isAbsolutePath(folder) && QDir(folder).dirName() != QLatin1String("build")) {
            QDir downloads(folder);
            for (const QString& name : downloads.entryList(
                     { QStringLiteral("*_files_*.json"), QStringLiteral("*_folders_*.json"), QStringLiteral("*_data_*.txt") },
                     QDir::Files))
                QFile::remove(downloads.filePath(name));
        }
    }

    void cleanup()
    {
        m_host.reset();
        m_session.reset();
        m_details.clear();
        m_errors.clear();
        m_oks.clear();
        m_starts.clear();
        m_status.clear();
        m_stops.clear();
    }

    // The value-type repair of the export: texts to numbers where they read as such, empty marks to zero.
    void repairValues_data()
    {
        QTest::addColumn<QString>("valueType");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("integer cut at the point") << "Integer" << R"("12.7")" << "12";
        QTest::newRow("integer cut at the comma") << "Integer" << R"("7,9")" << "7";
        QTest::newRow("integer point before comma") << "Integer" << R"("1,5.2")" << R"("1,5.2")";
        QTest::newRow("integer not a number") << "Integer" << R"("12x")" << R"("12x")";
        QTest::newRow("integer empty mark") << "Integer" << R"("n_v_t")" << "0";
        QTest::newRow("integer null") << "Integer" << "null" << "0";
        QTest::newRow("integer missing") << "Integer" << "" << "0";
        QTest::newRow("integer other value") << "Integer" << "true" << "true";
        QTest::newRow("float text") << "Float" << R"("3.5")" << "3.5";
        QTest::newRow("float empty") << "Float" << R"("")" << "0.0";
        QTest::newRow("float not a number") << "Float" << R"("abc")" << R"("abc")";
        QTest::newRow("long whole text") << "Long" << R"("42")" << "42";
        QTest::newRow("long keeps a fraction") << "Long" << R"("4.2")" << R"("4.2")";
        QTest::newRow("string missing") << "String" << "" << R"("")";
        QTest::newRow("string number") << "String" << "42" << R"("42")";
        QTest::newRow("string empty stays") << "String" << R"("")" << R"("")";
        QTest::newRow("boolean text stays") << "Boolean" << R"("ja")" << R"("ja")";
        QTest::newRow("unstored type") << "" << "5" << "5";
    }
    void repairValues()
    {
        QFETCH(QString, valueType);
        QFETCH(QString, value);
        QFETCH(QString, expected);
        const bool present = !value.isEmpty();
        const JsonValue input = present ? JsonObjectV2::fromJsonString(QStringLiteral("{\"v\":%1}").arg(value))[QStringLiteral("v")]
                                        : JsonValue();
        JsonObjectV2 out;
        out.put(QStringLiteral("v"), ZVFileSystemJsonExport::resolveDefaultValue(input, present, valueType));
        QCOMPARE(out.toString(), QStringLiteral("{\"v\":%1}").arg(expected));
    }

    // The file export of chosen files against the golden file: system fields gone, defaults and repairs, groups and
    // definitions by name, links and template images by path (a failed lookup: null, or the image keeps its id), a
    // broken canvas as "[]". Two exports in a row give two complete files; the cache keeps its records.
    void jsonExportFiles()
    {
        QVERIFY(logIn(QStringLiteral("drumm.admin")));
        ZVFileSystemApp* app = openIn(kProductfotos, kBulkwerk);
        QVERIFY(app);
        ZVFileSystemAppState* s = app->state();
        QVERIFY(selectFiles(s, { kKapot, kArtikel, kSjabloon, kLogo }, { kArtikel, kLogo, kSjabloon, kKapot }));
        const QFuture<QString> first = s->_ON_JsonExportFilesClick();
        const QFuture<QString> second = s->_ON_JsonExportFilesClick();
        QTRY_VERIFY_WITH_TIMEOUT(first.isFinished() && second.isFinished(), 10000);
        const QString golden = readUtf8(QFINDTESTDATA("fixtures/file_system_json_export.json")).trimmed();
        QCOMPARE(first.result(), golden);
        QCOMPARE(second.result(), golden);
        const QString customer = ServiceRegistry::get<ZVUserModel>().customerName();
        QTRY_COMPARE(downloads(customer + QStringLiteral("_files_*.json")).size(), 2);
        for (const QString& path : downloads(customer + QStringLiteral("_files_*.json")))
            QCOMPARE(readUtf8(path), golden);
        const std::optional<DatabaseObject> cached = s->_filesStore->fetch(kArtikel);
        QVERIFY(cached);
        QCOMPARE(cached->recordId(), kArtikel);
        QVERIFY(cached->metadataDefinitions().contains(QStringLiteral("#33:3100")));
        QCOMPARE(cached->getString(QStringLiteral("ex_bijlage")), kLogo);
        // Two groups of lookups: the template's three images, then the links of the files.
        QCOMPARE(requests(QStringLiteral("zv.file.persister.get.physical.path.fragment.by.id")).size(), 2 * (3 + 2));
        QCOMPARE(requests(QStringLiteral("zv.folder.persister.get.physical.path.fragment.by.id")).size(), 2);
    }

    // With the focus on the folders the drawer's entry exports every child folder of the folder pane's folder.
    void jsonExportFolders()
    {
        QVERIFY(logIn(QStringLiteral("drumm.admin")));
        ZVFileSystemApp* app = openIn(kBulkwerk, kUitvoer);
        QVERIFY(app);
        ZVFileSystemAppState* s = app->state();
        QTRY_VERIFY(s->_foldersStore->fetch(kFormules));
        s->_doUpdateFocus(ZVFileSystemAppFocusMode::FOLDERS);
        s->_ON_JsonExportClick();
        const QString customer = ServiceRegistry::get<ZVUserModel>().customerName();
        QTRY_COMPARE(downloads(customer + QStringLiteral("_folders_*.json")).size(), 1);
        const JsonObjectV2 exported
            = JsonObjectV2::fromJsonString(readUtf8(downloads(customer + QStringLiteral("_folders_*.json")).constFirst()));
        QCOMPARE(exported.length(), 2);
        JsonObjectV2 formules = JsonObjectV2(exported[0]);
        JsonObjectV2 uitvoer = JsonObjectV2(exported[1]);
        QCOMPARE(formules.getString(QStringLiteral("name")), QStringLiteral("Formules"));
        QCOMPARE(uitvoer.toString(),
            QStringLiteral(R"({"active":1,"@class":"Folder","name":"Uitvoer","metadataDefinitions":["active","ex_notitie","name"],)"
                           R"("userGroups":["dna"],"ex_notitie":"map","locked":false})"));
    }

    // The touch-up report lists every changed formula target, skips a file missing from the cache, and "no" saves
    // nothing; "yes" saves the changed files and its message counts the saves the server took, the refused one
    // reported. Outside the root folders of the formulas nothing is compared.
    void formulasTouchUp()
    {
        QVERIFY(logIn(QStringLiteral("drumm")));
        // The edition's scaffold installs its rules; there is none here.
        ServiceRegistry::get<MelvaneProviders>().importFrom(*makeDrummProviders());
        ZVFileSystemApp* app = openIn(kBulkwerk, kFormules);
        QVERIFY(app);
        ZVFileSystemAppState* s = app->state();
        QCOMPARE(s->_rootFolder, QStringLiteral("Media"));
        QVERIFY(selectFiles(s, { kMerkA, QStringLiteral("#31:3198"), kMerkB, kMerkC }, { kMerkA, kMerkB, kMerkC }));
        const qint64 versionA = s->_filesStore->fetch(kMerkA)->version();
        const qint64 versionC = s->_filesStore->fetch(kMerkC)->version();
        (void)s->_ON_FormulasTouchUpClick();
        QTRY_VERIFY(shown<ZVYesNoDialog>());
        ZVYesNoDialog* dialog = shown<ZVYesNoDialog>();
        QCOMPARE(dialog->questionText(), QStringLiteral("This will change 2 records (out of 4).\nUpdate?"));
        QVERIFY(dialog->exportButton());
        dialog->_ON_Export();
        QTRY_COMPARE(downloads(QStringLiteral("*_data_*.txt")).size(), 1);
        const QString report = readUtf8(downloads(QStringLiteral("*_data_*.txt")).constFirst());
        QCOMPARE(report,
            QStringLiteral("Name\tVersion\tField\tValue\n"
                           "merk-a.txt\t%1\tau_merk\toud => Merk A\n"
                           "merk-a.txt\t%1\tau_inhoud\tnull => 1 kg\n"
                           "merk-a.txt\t%1\thas changes\t\n"
                           "merk-b.txt\t%2\tno changes\t\n"
                           "merk-c.txt\t%3\tau_merk\tweg => null\n"
                           "merk-c.txt\t%3\thas changes\t\n"
                           ".\ntotal:\t4\nchanged:\t2\nunchanged:\t2")
                .arg(versionA)
                .arg(s->_filesStore->fetch(kMerkB)->version())
                .arg(versionC));
        QVERIFY(answer(false));
        QVERIFY(serverRoundTrip());
        QCOMPARE(requests(kSaveAddress).size(), 0);
        QVERIFY(m_oks.isEmpty());

        // A cache that missed another save: the server refuses that one.
        const QFuture<void> saved = s->_ON_FormulasTouchUpClick();
        QTRY_VERIFY(shown<ZVYesNoDialog>() && !shown<ZVYesNoDialog>()->isClosed());
        m_session->record(kMerkC)->put(QStringLiteral("@version"), qint64(0));
        QVERIFY(answer(true));
        QTRY_VERIFY_WITH_TIMEOUT(saved.isFinished(), 10000);
        QCOMPARE(requests(kSaveAddress).size(), 2);
        QTRY_COMPARE(m_oks, QStringList { "Formulas touched-up on 1 record" });
        QTRY_COMPARE(m_errors.size(), 1);
        QCOMPARE(server().records().record(kMerkA)->getString(QStringLiteral("au_merk")), QStringLiteral("Merk A"));
        QCOMPARE(server().records().record(kMerkC)->getString(QStringLiteral("au_merk")), QStringLiteral("weg"));

        m_oks.clear();
        s->_rootFolder = QStringLiteral("Shop");
        (void)s->_ON_FormulasTouchUpClick();
        QTRY_COMPARE(m_oks, QStringList { "All calculated fields are up-to-date" });
    }

    // One record opens the connector with that record, several the batch connector with their locked ids; the
    // records stay locked for the connector.
    void connectors_data()
    {
        QTest::addColumn<bool>("userGroups");
        QTest::addColumn<bool>("folders");
        QTest::addColumn<QStringList>("ids");
        QTest::addColumn<QString>("tag");
        QTest::newRow("metadata of a folder") << false << true << QStringList { kUitvoer } << "zv-metadata-connector-slideout";
        QTest::newRow("metadata of three files") << false << false << QStringList { kLogo, kArtikel, kSjabloon }
                                                 << "zv-batch-metadata-connector-slideout";
        QTest::newRow("user groups of a file") << true << false << QStringList { kArtikel } << "zv-user-group-connector-slideout";
        QTest::newRow("user groups of two files") << true << false << QStringList { kSjabloon, kLogo }
                                                  << "zv-batch-user-group-connector-slideout";
    }
    void connectors()
    {
        QFETCH(bool, userGroups);
        QFETCH(bool, folders);
        QFETCH(QStringList, ids);
        QFETCH(QString, tag);
        QVERIFY(logIn(QStringLiteral("drumm.admin")));
        ZVFileSystemApp* app = openIn(kProductfotos, kBulkwerk);
        QVERIFY(app);
        ZVFileSystemAppState* s = app->state();
        if (folders) {
            s->_ON_ChildFolderClick(kBulkwerk);
            QTRY_COMPARE(s->_folderForFolders.recordId(), kBulkwerk);
            QTRY_VERIFY(s->_foldersStore->fetch(kUitvoer));
            s->_doUpdateFocus(ZVFileSystemAppFocusMode::FOLDERS);
            s->_selectedFolderRecordIds = ids;
        } else {
            QVERIFY(selectFiles(s, ids, ids));
        }
        if (userGroups)
            s->_ON_UserGroupsClick();
        else
            s->_ON_MetadataClick();
        QTRY_COMPARE(m_starts.size(), 1);
        const ZVApplicationInfo started = m_starts.constFirst();
        QCOMPARE(started.componentTag, shownTag(tag));
        QCOMPARE(started.parentId.value_or(QString()), QStringLiteral("file-system-under-test"));
        QVERIFY(started.modal);
        QVERIFY(!started.fullWidth);
        const JsonObjectV2 payload = JsonObjectV2::fromJsonString(started.payload);
        if (ids.size() == 1) {
            QCOMPARE(payload.getString(QStringLiteral("@rid")), ids.constFirst());
            // The record as editors get it: with the system definitions added.
            QVERIFY(payload.getStrings(QStringLiteral("metadataDefinitions")).contains(QStringLiteral("#33:1801")));
        } else {
            QCOMPARE(payload.keys(), QStringList { "ids" });
            QCOMPARE(payload.getStrings(QStringLiteral("ids")), ids);
        }
        for (const QString& id : ids)
            QVERIFY(server().records().lockOf(id));
    }

    // A refused lock launches nothing and releases what was granted; a record that left the cache once its lock
    // came is unlocked again.
    void connectorLocks()
    {
        QVERIFY(logIn(QStringLiteral("drumm.admin")));
        ZVFileSystemApp* app = openIn(kProductfotos, kBulkwerk);
        QVERIFY(app);
        ZVFileSystemAppState* s = app->state();
        QVERIFY(selectFiles(s, { kArtikel, kLogo }, { kArtikel, kLogo }));
        QVERIFY(server().records().lock({ kLogo, QStringLiteral("File"), QStringLiteral("#21:3"), QStringLiteral("#25:3"),
                                            QStringLiteral("another-session") })
                    .taken);
        s->_ON_MetadataClick();
        QTRY_COMPARE(m_errors, QStringList { "Not all entities could be locked: logo.png (Locked by drumm)" });
        QTRY_VERIFY(!server().records().lockOf(kArtikel));
        QCOMPARE(server().records().lockOf(kLogo)->sessionId, QStringLiteral("another-session"));

        m_errors.clear();
        s->_selectedFileRecordIds = { kLogo };
        s->_ON_UserGroupsClick();
        QTRY_COMPARE(m_errors.size(), 1);

        // Known to the server, never fetched here.
        s->_selectedFileRecordIds = { kMerkB };
        s->_ON_MetadataClick();
        QTRY_COMPARE(requests(QStringLiteral("zv.entity.locks.unlock")).size(), 2);
        QTRY_VERIFY(!server().records().lockOf(kMerkB));
        QVERIFY(serverRoundTrip());
        QVERIFY(m_starts.isEmpty());
    }

    // The formatter gets the selected templates that are not locked, and opens also with none; Replace template
    // starts nothing.
    void formatPdfTemplates()
    {
        QVERIFY(logIn(QStringLiteral("drumm.admin")));
        ZVFileSystemApp* app = openIn(kProductfotos, kBulkwerk);
        QVERIFY(app);
        ZVFileSystemAppState* s = app->state();
        QVERIFY(selectFiles(s, { kArtikel, kSjabloon, QStringLiteral("#31:3197") }, { kArtikel, kSjabloon }));
        (void)s->_ON_FormatPdfTemplatesClick();
        QTRY_VERIFY(shown<ZVPlumettaFormatterDialog>());
        QCOMPARE(shown<ZVPlumettaFormatterDialog>()->total(), 1);
        QCOMPARE(shown<ZVPlumettaFormatterDialog>()->remainingIds(), QStringList { kSjabloon });
        const QFuture<void> first = s->_ON_FormatPdfTemplatesClick();
        QTRY_COMPARE(m_host->findChildren<ZVPlumettaFormatterDialog*>().size(), 2);
        for (ZVPlumettaFormatterDialog* dialog : m_host->findChildren<ZVPlumettaFormatterDialog*>())
            dialog->_ON_CloseClick();
        QTRY_VERIFY_WITH_TIMEOUT(first.isFinished(), 10000);
        QTRY_VERIFY(!shown<ZVPlumettaFormatterDialog>());

        QVERIFY(server().records().lock({ kSjabloon, QStringLiteral("File"), QStringLiteral("#21:3"),
                                            QStringLiteral("#25:3"), QStringLiteral("another-session") })
                    .taken);
        QTRY_VERIFY(m_session->record(kSjabloon)->isLocked());
        const QFuture<void> closed = s->_ON_FormatPdfTemplatesClick();
        QTRY_VERIFY(shown<ZVPlumettaFormatterDialog>());
        QCOMPARE(shown<ZVPlumettaFormatterDialog>()->total(), 0);
        shown<ZVPlumettaFormatterDialog>()->_ON_CloseClick();
        QTRY_VERIFY_WITH_TIMEOUT(closed.isFinished(), 10000);

        s->_ON_ReplaceTemplateClick();
        QVERIFY(serverRoundTrip());
        QVERIFY(m_starts.isEmpty());
    }

    void importPanelFollowsTheLanguage_data()
    {
        QTest::addColumn<QLocale>("from");
        QTest::addColumn<QLocale>("to");
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<QString>("size");
        const QLocale english(QLocale::English, QLocale::UnitedStates);
        const QLocale dutch(QLocale::Dutch, QLocale::Netherlands);
        QTest::newRow("English to Dutch")
            << english << dutch
            << QStringList { "Grootte", "Bestemming", "Import definitie",
                   "Dry-run (geen records worden bewaard of aangepast)", "Bestanden", "Resultaat" }
            << "Maximale bestandsgrootte";
        QTest::newRow("Dutch to English") << dutch << english
                                          << QStringList { "Size", "Target", "Import definition",
                                                 "Dry-run (no records are stored or modified)", "Files", "Result" }
                                          << "Maximum upload size";
    }

    // The language switched as the app switches it while the panel is open: its labels and size line follow.
    void importPanelFollowsTheLanguage()
    {
        QFETCH(QLocale, from);
        QFETCH(QLocale, to);
        QFETCH(QStringList, labels);
        QFETCH(QString, size);
        QVERIFY(logIn(QStringLiteral("demo")));
        m_hostLocale = from;
        const auto restore = qScopeGuard([this] { m_hostLocale = QLocale(QLocale::English, QLocale::UnitedStates); });
        ZVSpreadsheetImportSlideout* panel = openImportPanel();
        QVERIFY(panel);
        const auto shown = [panel] {
            QStringList found;
            for (const ZVFormField* field : panel->findChildren<ZVFormField*>()) {
                if (field->isVisible() && field->labelWidget())
                    found << field->labelWidget()->shownText();
            }
            return found;
        };
        const auto sizeLine = [panel] { return panel->findChild<QLabel*>(QStringLiteral("importSize"))->text(); };
        QTRY_VERIFY(!shown().isEmpty());
        QVERIFY(shown() != labels);
        m_host->setLocale(to);
        QCoreApplication::postEvent(qApp, new QEvent(QEvent::LanguageChange));
        QTRY_COMPARE(shown(), labels);
        QTRY_VERIFY2(sizeLine().startsWith(size), qPrintable(sizeLine()));
        QVERIFY(close(panel));
    }

    // The drawer locks the folder and opens the panel over it; three files are imported one after another in upload
    // order, each request after the answer before, with the dry-run flag and the server's progress in the footer;
    // closing the panel unlocks the folder.
    void spreadsheetImport()
    {
        QVERIFY(m_sheets.isValid());
        QVERIFY(logIn(QStringLiteral("demo")));
        ZVSpreadsheetImportSlideout* panel = openImportPanel();
        QVERIFY(panel);
        QCOMPARE(m_starts.constLast().payload, kImportmap);
        QVERIFY(server().records().lockOf(kImportmap));
        QCOMPARE(panel->targetId(), kImportmap);
        QVERIFY(panel->target());
        QCOMPARE(panel->target()->name(), QStringLiteral("Importmap"));
        QVERIFY(!panel->isBrowseEnabled());
        QVERIFY(!panel->isImportEnabled());
        QCOMPARE(panel->filesLabel(), QStringLiteral("Files"));
        QVERIFY(!panel->copyButton());
        QVERIFY(upload(panel, { sheet(QStringLiteral("een.csv"), { "Kaart,1,groot" }),
                                 sheet(QStringLiteral("notities.txt"), { "Los,2," }),
                                 sheet(QStringLiteral("twee.csv"), { "Folder,2,klein", "Poster,3," }),
                                 sheet(QStringLiteral("drie.tsv"), {}) }));
        QCOMPARE(panel->files().size(), 3);
        QCOMPARE(panel->filesText(), QStringLiteral("een.csv\ntwee.csv\ndrie.tsv"));
        QVERIFY(panel->isImportEnabled());
        panel->_ON_DryRunChanged(true);
        panel->_ON_DryRunChanged(std::nullopt);
        QVERIFY(panel->dryRun());

        server().setWorkStepInterval(5);
        server().setStallReplies(true);
        panel->_ON_Import();
        QVERIFY(panel->isProgressShown());
        QVERIFY(!panel->isCloseEnabled());
        for (int i = 0; i < 3; ++i) {
            QTRY_COMPARE(server().stalledAddresses(), QStringList { kImportAddress });
            QCOMPARE(requests(kImportAddress).size(), i + 1);
            server().releaseStalledReplies();
        }
        server().setStallReplies(false);
        QTRY_VERIFY_WITH_TIMEOUT(!panel->isProcessing(), 10000);
        QStringList sent;
        for (const TestRequest& request : requests(kImportAddress)) {
            const JsonObjectV2 body = JsonObjectV2::fromJsonUtf8(request.body);
            QVERIFY(body.getBoolean(QStringLiteral("dryRun")));
            QCOMPARE(body.getString(QStringLiteral("targetId")), kImportmap);
            QCOMPARE(body.getString(QStringLiteral("talkBackAddress")), panel->talkBackAddress());
            sent << server().tempFile(body.getString(QStringLiteral("tempfileId")))->targetFilename;
        }
        QCOMPARE(sent, (QStringList { "een.csv", "twee.csv", "drie.tsv" }));
        const QString trial = QStringLiteral("Trial run: nothing was stored");
        QCOMPARE(panel->log(), block(1, 1, trial) + block(2, 2, trial) + block(0, 0, trial));
        QVERIFY(panel->files().isEmpty());
        QVERIFY(panel->copyButton());
        QVERIFY(server().records().children(QStringLiteral("File"), kImportmap).isEmpty());
        QTRY_VERIFY(std::any_of(m_status.cbegin(), m_status.cend(), [](const StatusMessageEvent& event) {
            return event.id == QStringLiteral("file-system-under-test")
                && event.channel == ZVSpreadsheetImportSlideout::statusChannel
                && event.message == QStringLiteral("Row 2 of 2");
        }));

        QVERIFY(close(panel));
        QTRY_VERIFY(!server().records().lockOf(kImportmap));
    }

    // A failure on the second file keeps the first block, drops the third file and leaves the panel idle; a failed
    // upload ends the browse with the error so that Close works.
    void spreadsheetImportFailures()
    {
        QVERIFY(m_sheets.isValid());
        QVERIFY(logIn(QStringLiteral("demo")));
        ZVSpreadsheetImportSlideout* panel = openImportPanel();
        QVERIFY(panel);
        const QString empty = emptyFile(QStringLiteral("leeg.csv"));
        QVERIFY(!empty.isEmpty());
        QVERIFY(upload(panel, { sheet(QStringLiteral("een.csv"), { "Kaart,1,groot" }), empty,
                                 sheet(QStringLiteral("drie.csv"), { "Map,3," }) }));
        QCOMPARE(panel->files().size(), 3);
        panel->_ON_Import();
        QTRY_VERIFY_WITH_TIMEOUT(!panel->isProcessing(), 10000);
        QCOMPARE(requests(kImportAddress).size(), 2);
        QCOMPARE(panel->log(), block(1, 1, QStringLiteral("Import done")));
        QVERIFY(panel->files().isEmpty());
        // The bus hands the error to its listeners a microtask after the import has ended.
        QTRY_COMPARE(m_errors, QStringList { "Import of leeg.csv failed: Not a spreadsheet" });
        QCOMPARE(server().records().children(QStringLiteral("File"), kImportmap).size(), 1);

        m_errors.clear();
        server().setUploadAnswer(500, "Broken");
        QVERIFY(upload(panel, { sheet(QStringLiteral("vier.csv"), { "Vier,4," }) }));
        QVERIFY(panel->files().isEmpty());
        QVERIFY(panel->isCloseEnabled());
        QTRY_COMPARE(m_errors.size(), 1);
        QCOMPARE(panel->log(), QString());
        QVERIFY(close(panel));
        QTRY_VERIFY(!server().records().lockOf(kImportmap));
    }

    // A file the server will not import is named in the user's language, with the reason in general words and the
    // server's own text as the details; the next file is not sent.
    void refusedSpreadsheetImportNamesTheFile_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("details");
        QTest::newRow("English") << QLocale(QLocale::English, QLocale::UnitedStates)
                                 << QStringLiteral("Import of leeg.csv failed: Not a spreadsheet") << QString();
        QTest::newRow("Dutch") << QLocale(QLocale::Dutch, QLocale::Netherlands)
                               << QStringLiteral(
                                      "Importeren van leeg.csv is mislukt: De server kon dit niet uitvoeren.")
                               << QStringLiteral("Not a spreadsheet");
    }

    void refusedSpreadsheetImportNamesTheFile()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, message);
        QFETCH(QString, details);
        QVERIFY(m_sheets.isValid());
        QVERIFY(logIn(QStringLiteral("demo")));
        m_hostLocale = locale;
        const auto restore = qScopeGuard([this] { m_hostLocale = QLocale(QLocale::English, QLocale::UnitedStates); });
        ZVSpreadsheetImportSlideout* panel = openImportPanel();
        QVERIFY(panel);
        const QString empty = emptyFile(QStringLiteral("leeg.csv"));
        QVERIFY(!empty.isEmpty());
        QVERIFY(upload(panel, { empty, sheet(QStringLiteral("twee.csv"), { "Map,2," }) }));
        panel->_ON_Import();
        QTRY_VERIFY_WITH_TIMEOUT(!panel->isProcessing(), 10000);
        QTRY_COMPARE(m_errors, QStringList { message });
        QCOMPARE(m_details, QStringList { details });
        QCOMPARE(requests(kImportAddress).size(), 1);
        QVERIFY(close(panel));
    }

    // Every character of the report shows in the 640 wide panel: its separator lines of 80 "-" are wider than the
    // panel's value column, and the copied text is what the panel shows.
    void spreadsheetReportReadsWhole()
    {
        QVERIFY(m_sheets.isValid());
        QVERIFY(logIn(QStringLiteral("demo")));
        ZVSpreadsheetImportSlideout* panel = openImportPanel();
        QVERIFY(panel);
        QVERIFY(upload(panel, { sheet(QStringLiteral("een.csv"), { "Kaart,1,groot" }) }));
        panel->_ON_Import();
        QTRY_VERIFY_WITH_TIMEOUT(!panel->isProcessing(), 10000);
        QVERIFY(panel->log().contains(QString(80, u'-')));
        const auto* report = panel->findChild<QLabel*>(QStringLiteral("importResult"));
        QVERIFY(report);
        QCOMPARE(report->text(), panel->log());
        QTRY_COMPARE(ScreenChecks::clipped(panel), QString());
        // Where the report scrolls sideways, its short lines read at once, the scrolling reaches its last column and
        // its height shows whole.
        if (const auto* view = qobject_cast<const QAbstractScrollArea*>(report->parentWidget()->parentWidget())) {
            int shortLines = 0;
            for (const QString& line : panel->log().split(u'\n'))
                if (!line.startsWith(u'-'))
                    shortLines = std::max(shortLines, report->fontMetrics().horizontalAdvance(line));
            QVERIFY2(view->viewport()->width() >= shortLines,
                qPrintable(QStringLiteral("%1 < %2").arg(view->viewport()->width()).arg(shortLines)));
            QVERIFY(view->viewport()->height() >= report->height());
            QVERIFY(view->horizontalScrollBar()->maximum() >= report->width() - view->viewport()->width());
        }
        QVERIFY(close(panel));
    }

    // Browse needs a definition, not the server's maximum, which shows once it is known; the choice of no definition
    // turns Browse and Import off again.
    void spreadsheetImportShowsTheMaximum()
    {
        QVERIFY(logIn(QStringLiteral("demo")));
        server().setStallReplies(true);
        const JsonObjectV2 parameters = importPanelParameters();
        m_host = std::make_unique<QWidget>();
        auto* panel = new ZVSpreadsheetImportSlideout(parameters, nullptr, m_host.get());
        QVERIFY(!panel->isBrowseEnabled());
        panel->_ON_ImportDefinitionSelected(kTarieven);
        QCOMPARE(panel->sizeText(), QStringLiteral("Maximum upload size is 0 B per file"));
        QCOMPARE(panel->targetText(), QStringLiteral("--"));
        QVERIFY(panel->isBrowseEnabled());
        server().setStallReplies(false);
        server().releaseStalledReplies();
        QTRY_COMPARE(panel->sizeText(), QStringLiteral("Maximum upload size is 104.9 MB per file"));
        QVERIFY(panel->isBrowseEnabled());
        panel->_ON_ImportDefinitionSelected(QString());
        QVERIFY(!panel->isBrowseEnabled());
        QVERIFY(!panel->isImportEnabled());
    }

    // A server that takes no file of any size: Browse still opens, and a chosen file is refused as too large, with the
    // reason in the user's language; nothing goes up and the panel is idle again.
    void spreadsheetImportRefusesFilesOverTheMaximum_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("English") << QLocale(QLocale::English, QLocale::UnitedStates)
                                 << QStringLiteral("Upload of een.csv failed: File too large. Maximum size is 0 bytes");
        QTest::newRow("Dutch") << QLocale(QLocale::Dutch, QLocale::Netherlands)
                               << QStringLiteral("Uploaden van een.csv is mislukt: Bestand is te groot. Maximale "
                                                 "grootte is 0 bytes");
    }

    void spreadsheetImportRefusesFilesOverTheMaximum()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, refusal);
        QVERIFY(m_sheets.isValid());
        QVERIFY(logIn(QStringLiteral("demo")));
        server().setUploadLimit(0);
        m_hostLocale = locale;
        const auto restore = qScopeGuard([this] { m_hostLocale = QLocale(QLocale::English, QLocale::UnitedStates); });
        ZVSpreadsheetImportSlideout* panel = openImportPanel();
        QVERIFY(panel);
        QVERIFY(!panel->browseButton()->desktop()->button()->isEnabled());
        QVERIFY(upload(panel, { sheet(QStringLiteral("een.csv"), { "Kaart,1,groot" }) }));
        QVERIFY(panel->browseButton()->desktop()->button()->isEnabled());
        QCOMPARE(panel->maximumContentLength(), qint64(0));
        QTRY_COMPARE(m_errors, QStringList { refusal });
        QVERIFY(panel->files().isEmpty());
        QVERIFY(!panel->isImportEnabled());
        QVERIFY(panel->isCloseEnabled());
        for (const TestHttpRequest& request : server().httpRequests())
            QVERIFY2(!request.path.contains("/upload/"), request.path.constData());
        QVERIFY(close(panel));
    }

    // The panel reads whole in both languages: the long dry-run label goes on over more lines within the panel's label
    // column, and the size sentence keeps to one line where the column has room for it.
    void spreadsheetImportReadsWhole_data()
    {
        ScreenChecks::languageRows();
    }

    void spreadsheetImportReadsWhole()
    {
        QFETCH(QLocale, locale);
        QVERIFY(logIn(QStringLiteral("demo")));
        QVERIFY(m_session->record(kImportmap));
        m_host = std::make_unique<QWidget>();
        m_host->setLocale(locale);
        auto* layout = new QVBoxLayout(m_host.get());
        layout->setContentsMargins(0, 0, 0, 0);
        const JsonObjectV2 parameters = importPanelParameters();
        auto* panel = new ZVSpreadsheetImportSlideout(parameters, nullptr, m_host.get());
        layout->addWidget(panel);
        m_host->resize(640, 640);
        m_host->show();
        QTRY_VERIFY(panel->maximumContentLength() > 0);
        QTRY_VERIFY(panel->findChild<ZVFolderPath*>() && panel->findChild<ZVFolderPath*>()->path().size() > 1);
        QTRY_COMPARE(ScreenChecks::clipped(panel), QString());
        // The rows, built before the panel placed them, use the panel's columns.
        const QList<ZVFormField*> rows = panel->findChildren<ZVFormField*>();
        QVERIFY(!rows.isEmpty());
        for (const ZVFormField* row : rows)
            QCOMPARE(row->labelWidth(), 225.0);
        const auto* size = panel->findChild<QLabel*>(QStringLiteral("importSize"));
        QVERIFY(size);
        QVERIFY2(size->width() >= size->fontMetrics().horizontalAdvance(size->text()), qPrintable(size->text()));
    }

    // Progress pushes 10 ms apart post only the last one, 30 ms after it, under the opener's id.
    void spreadsheetImportStatusDebounce()
    {
        QVERIFY(logIn(QStringLiteral("demo")));
        ZVManualTimerSource clock;
        const JsonObjectV2 parameters = importPanelParameters();
        auto panel = std::make_unique<ZVSpreadsheetImportSlideout>(parameters, &clock);
        const auto push = [&panel](const QString& text) {
            JsonObjectV2 message;
            message.put(QStringLiteral("message"), text);
            panel->_KW_TalkBack(message);
        };
        push(QStringLiteral("Row 1 of 3"));
        clock.advance(10);
        push(QStringLiteral("Row 2 of 3"));
        clock.advance(10);
        push(QStringLiteral("Row 3 of 3"));
        clock.advance(29);
        QVERIFY(timerAfter(0));
        QVERIFY(m_status.isEmpty());
        clock.advance(1);
        QTRY_COMPARE(m_status.size(), 1);
        QCOMPARE(m_status.constFirst().id, QStringLiteral("host-under-test"));
        QCOMPARE(m_status.constFirst().channel, ZVSpreadsheetImportSlideout::statusChannel);
        QCOMPARE(m_status.constFirst().message, QStringLiteral("Row 3 of 3"));
        // Going away clears the line and drops what still waits.
        push(QStringLiteral("late"));
        panel.reset();
        clock.advance(100);
        QTRY_COMPARE(m_status.size(), 2);
        QCOMPARE(m_status.constLast().message, QString());
    }
};

QTEST_MAIN(TstFileSystemBulkOperations)
#include "tst_file_system_bulk_operations.moc"
