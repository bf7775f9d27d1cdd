#include "metadata_session.h"
#include "server_round_trip.h"

#include "base/applications/zv_file_system_app.h"
#include "core/flux/data_paging_store.h"
#include "core/flux/files_store.h"
#include "core/flux/folders_store.h"
#include "core/flux/record_store.h"
#include "core/io/local_event_bus.h"
#include "widgets/data_paging/zv_data_pager_limit_select.h"
#include "application/zv_application_scaffold.h"
#include "base/dialogs/zv_field_select_dialog.h"
#include "base/sheets/zv_list_filter_edit_sheet.h"
#include "widgets/filters/zv_list_filter_simple.h"
#include "widgets/fabs/zv_edit_fab.h"
#include "widgets/fabs/zv_folder_fab.h"
#include "widgets/lists/zv_record_grid_view.h"
#include "widgets/lists/zv_record_list.h"
#include "widgets/lists/zv_record_tile_view.h"
#include "widgets/zv_folder_path.h"
#include "widgets/zv_resource_lock_icon.h"

#include "pkg_core_vantle/utils/service_registry.h"
#include "pkg_rate_limit/zv_timer_source.h"

#include <pkg_state_management/zv_provider.h>
#include <pkg_widgets/animations/zv_circular_progress_indicator.h>
#include <pkg_widgets/display/zv_label.h>
#include <pkg_widgets/dropdown/zv_dropdown.h>
#include <pkg_widgets/scaffold/zv_scaffold_model.h>

#include <QFile>
#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryFile>
#include <QTest>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

Q_DECLARE_METATYPE(ZVFileSystemAppPayload)

// The files-and-folders application against the loopback server, logged in as a user of the Drumm edition.
class TstFileSystemApp : public QObject
{
    Q_OBJECT

    std::unique_ptr<MetadataSession> m_session;
    std::unique_ptr<QWidget> m_host;
    QStringList m_errors;
    QStringList m_details; // of the errors, empty where one has none

    ZVFileSystemApp* open(const QString& payload, ZVTimerSource* timers = nullptr)
    {
        m_host = std::make_unique<QWidget>();
        new ZVProvider<ZVScaffoldModel>(m_host.get(), [](QObject*) { return new ZVScaffoldModel; });
        auto* layout = new QVBoxLayout(m_host.get());
        JsonObjectV2 parameters;
        parameters.put(QStringLiteral("componentId"), QStringLiteral("file-system-under-test"));
        parameters.put(QStringLiteral("payload"), payload);
        auto* app = new ZVFileSystemApp(parameters, timers, m_host.get());
        layout->addWidget(app);
        m_host->resize(1280, 800);
        m_host->show();
        return app;
    }

    bool logIn(const QString& user)
    {
        m_session = std::make_unique<MetadataSession>();
        if (!m_session->logIn(user, user))
            return false;
        auto& bus = ServiceRegistry::get<LocalEventBus>();
        bus.ErrorEventHandling.OnError(this, "errors", [this](const auto& event) {
            m_errors << event.message;
            m_details << event.details.value_or(QString());
        });
        return true;
    }

    static bool settled(ZVFileSystemApp* app)
    {
        ZVFileSystemAppState* s = app->state();
        return s->isCookieSettingsDone() && !s->_isBusy;
    }

    QStringList fileNames(ZVFileSystemApp* app) const
    {
        QStringList names;
        if (app->fileList()) {
            for (const DatabaseObject& record : app->fileList()->pageRecords())
                names << record.name();
        }
        return names;
    }

    QList<TestRequest> requests(const QString& address) const { return m_session->session->requestsTo(address); }

    // The value the server keeps for the user's setting of that name.
    QString storedSetting(const QString& name) const
    {
        for (const JsonObjectV2& setting : m_session->server().records().records(QStringLiteral("UserSetting"))) {
            if (setting.getString(QStringLiteral("name")) == name)
                return setting.getString(QStringLiteral("value"));
        }
        return QString();
    }

    qsizetype settingWrites() const
    {
        return requests(QStringLiteral("zv.user.setting.persister.save")).size()
            + requests(QStringLiteral("zv.user.setting.persister.create")).size();
    }

    // The app in a window of the given size with Beeldbank selected and the folders in focus, so the folder button
    // shows on the app bar.
    void beeldbankWithItsFolderButton(QSize window, ZVFileSystemApp*& app)
    {
        app = open(QString());
        m_host->resize(window);
        QTRY_VERIFY_WITH_TIMEOUT(settled(app) && app->folderList(), 10000);
        const QString beeldbank = QStringLiteral("#30:8");
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                const QList<DatabaseObject> records = app->folderList()->pageRecords();
                return std::any_of(records.cbegin(), records.cend(),
                    [&](const DatabaseObject& record) { return record.recordId() == beeldbank; });
            }(),
            10000);
        ZVFileSystemAppState* s = app->state();
        s->_ON_FolderSelectionChanged({ beeldbank });
        QTRY_COMPARE_WITH_TIMEOUT(s->_folderForFiles.recordId(), beeldbank, 10000);
        QTRY_VERIFY(settled(app));
        s->_doUpdateFocus(ZVFileSystemAppFocusMode::FOLDERS);
        QTRY_VERIFY(app->fab()->findChild<ZVFolderFab*>() && app->fab()->isVisible());
    }

private slots:
    void cleanup()
    {
        m_host.reset();
        m_session.reset();
        m_errors.clear();
        m_details.clear();
    }

    void payloadAndCaption_data()
    {
        QTest::addColumn<QString>("payload");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("dutch");
        QTest::addColumn<QString>("view");
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<bool>("readOnly");
        QTest::newRow("empty") << QString() << "Files and folders" << "Bestanden en mappen" << "table"
                               << QStringList { "name" } << false;
        QTest::newRow("image bank") << R"({"readOnly":false,"path":"Beeldbank","viewtype":"tile"})" << "Imagebank"
                                    << "Beeldbank" << "tile" << QStringList { "name" } << false;
        QTest::newRow("dna") << R"({"readOnly":false,"path":"DNA","fields":["regio","filiaalnaam"]})" << "Shop DNA"
                             << "Winkel DNA" << "table" << QStringList { "name", "regio", "filiaalnaam" } << false;
        QTest::newRow("dna read only") << R"({"readOnly":true,"path":"DNA"})" << "Shop DNA (read only)"
                                       << "Winkel DNA (lezen)" << "table" << QStringList { "name" } << true;
        QTest::newRow("former grid name") << R"({"viewtype":"datagrid"})" << "Files and folders"
                                          << "Bestanden en mappen" << "grid" << QStringList { "name" } << false;
        QTest::newRow("not json") << "{nope" << "Files and folders" << "Bestanden en mappen" << "table"
                                  << QStringList { "name" } << false;
    }
    void payloadAndCaption()
    {
        QFETCH(QString, payload);
        QFETCH(QString, english);
        QFETCH(QString, dutch);
        QFETCH(QString, view);
        QFETCH(QStringList, fields);
        QFETCH(bool, readOnly);
        const ZVFileSystemAppPayload parsed = ZVFileSystemAppPayload::parse(payload);
        QCOMPARE(ZVFileSystemApp::captionOf(parsed, false), english);
        QCOMPARE(ZVFileSystemApp::captionOf(parsed, true), dutch);
        QCOMPARE(viewTypeName(ZVFileSystemAppPayload::viewTypeOf(parsed.viewtype)), view);
        QCOMPARE(QStringList { "name" } + parsed.fields, fields);
        QCOMPARE(parsed.readOnly, readOnly);
    }

    void folderDependentComponent_data()
    {
        QTest::addColumn<QString>("choice");
        QTest::addColumn<bool>("inImageBank");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain") << "zv-a" << true << "zv-a";
        QTest::newRow("folder part applies") << "zv-a,Beeldbank:zv-b" << true << "zv-b";
        QTest::newRow("folder part elsewhere") << "zv-a,Beeldbank:zv-b" << false << "zv-a";
        QTest::newRow("case ignored") << "zv-a,bEELDBANK:zv-b" << true << "zv-b";
        QTest::newRow("level holds") << "zv-a,Beeldbank[<3]:zv-b" << true << "zv-b";
        QTest::newRow("level fails") << "zv-a,Beeldbank[<2]:zv-b" << true << "zv-a";
        QTest::newRow("level equal") << "zv-a,Beeldbank[=2]:zv-b" << true << "zv-b";
        QTest::newRow("level greater") << "zv-a,Beeldbank[>1]:zv-b" << true << "zv-b";
        QTest::newRow("unknown operator") << "zv-a,Beeldbank[!1]:zv-b" << true << "zv-a";
        QTest::newRow("level not a number") << "zv-a,Beeldbank[<x]:zv-b" << true << "zv-a";
        QTest::newRow("alone outside") << "Beeldbank:zv-b" << false << "Beeldbank:zv-b";
        QTest::newRow("last applying wins") << "Beeldbank:zv-b,zv-c" << true << "zv-c";
    }
    void folderDependentComponent()
    {
        QFETCH(QString, choice);
        QFETCH(bool, inImageBank);
        QFETCH(QString, expected);
        QVERIFY(logIn(QStringLiteral("torvin")));
        ZVFileSystemApp* app = open(QString());
        QTRY_VERIFY_WITH_TIMEOUT(settled(app), 10000);
        ZVFileSystemAppState* s = app->state();
        if (inImageBank) {
            // Into the top-level folder "Beeldbank": the path holds the top-level entry and the folder.
            const std::optional<DatabaseObject> bank = s->_foldersStore->fetchByName(std::nullopt, "Beeldbank");
            QVERIFY(bank);
            s->_ON_ChildFolderClick(bank->recordId());
            QTRY_COMPARE(s->_folderForFolders.recordId(), bank->recordId());
            QTRY_COMPARE(s->folderPathEntries().size(), 2);
        }
        QCOMPARE(s->_getFolderDependentComponent(choice), expected);
    }

    void editorTags_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("application");
        QTest::addColumn<QString>("expected");
        QTest::newRow("imposition") << "imposition" << true << "zv-file-record-editor-imposition-app";
        QTest::newRow("pdf template") << "pdf-template" << false << "zv-file-record-editor-pdf-template-slideout";
    }
    void editorTags()
    {
        QFETCH(QString, type);
        QFETCH(bool, application);
        QFETCH(QString, expected);
        QCOMPARE(ZVFileSystemAppState::editorTagOf(QStringLiteral("zv-file-record-editor-slideout"), type, application),
            expected);
    }

    // Selecting, opening, going back and the path, with the server's answers in and out of order.
    void navigation()
    {
        QVERIFY(logIn(QStringLiteral("drumm")));
        ZVFileSystemApp* app = open(QString());
        QTRY_VERIFY_WITH_TIMEOUT(settled(app), 10000);
        ZVFileSystemAppState* s = app->state();
        QVERIFY(!s->_folderForFolders.isRecord());
        // At the top level the file pane shows nothing.
        QVERIFY(!app->toolbar() || !app->toolbar()->isVisible());

        // Selecting "Media" lists its files; the folder pane stays at the top level.
        s->_ON_FolderSelectionChanged({ QStringLiteral("#30:21") });
        QTRY_COMPARE(s->_folderForFiles.recordId(), QStringLiteral("#30:21"));
        QVERIFY(!s->_folderForFolders.isRecord());
        QCOMPARE(s->_selectedFolderRecordIds, QStringList { "#30:21" });
        QCOMPARE(s->_rootFolder, QStringLiteral("Media"));
        QTRY_VERIFY(settled(app));
        QTRY_COMPARE(fileNames(app).size(), 2);

        // Opening it moves both panes; the inactive sub-folder is not listed for a user who is not root.
        s->_ON_ChildFolderClick(QStringLiteral("#30:21"));
        QTRY_COMPARE(s->_folderForFolders.recordId(), QStringLiteral("#30:21"));
        QVERIFY(s->_selectedFolderRecordIds.isEmpty());
        QTRY_COMPARE(app->folderList()->pageRecords().size(), 2);
        QStringList listed;
        for (const DatabaseObject& folder : app->folderList()->pageRecords())
            listed << folder.recordId();
        QCOMPARE(listed, (QStringList { QStringLiteral("#30:3700"), QStringLiteral("#30:1801") }));

        // Back to the top level.
        s->_ON_ParentNavigatorClick(s->_folderForFolders);
        QTRY_VERIFY(!s->_folderForFolders.isRecord());

        // Two changes overlap and the server answers the later first: the later one stays. "Noord" is not cached,
        // so its root is asked of the server; the top-level "DNA" is its own root at once.
        const quint64 before = s->folderChangeCount();
        QVERIFY(!s->_foldersStore->fetch(QStringLiteral("#30:23")));
        const DatabaseObject noord = DatabaseObject::fromMap(*m_session->server().records().record("#30:23"));
        const std::optional<DatabaseObject> dna = s->_foldersStore->fetch(QStringLiteral("#30:20"));
        QVERIFY(dna);
        m_session->server().setStallReplies(true);
        s->_doUpdateFolders(noord, noord);
        QTRY_VERIFY(!m_session->server().stalledAddresses().isEmpty());
        m_session->server().setStallReplies(false);
        s->_doUpdateFolders(*dna, *dna);
        QCOMPARE(s->folderChangeCount(), before + 2);
        QTRY_COMPARE(s->_folderForFiles.recordId(), QStringLiteral("#30:20"));
        m_session->server().releaseStalledReplies();
        QVERIFY(serverRoundTrip());
        QCOMPARE(s->_folderForFiles.recordId(), QStringLiteral("#30:20"));
        QCOMPARE(s->_folderForFolders.recordId(), QStringLiteral("#30:20"));
    }

    void settingsPrefix_data()
    {
        QTest::addColumn<QString>("root");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<bool>("perRoot");
        QTest::addColumn<QString>("prefix");
        QTest::newRow("top level") << "" << "" << true << "";
        QTest::newRow("per root folder") << "Beeldbank" << "Voorjaar" << true << "beeldbank_";
        QTest::newRow("per folder") << "Beeldbank" << "Voorjaar" << false << "voorjaar_";
        QTest::newRow("root unknown") << "" << "Campagnes" << true << "campagnes_";
    }
    void settingsPrefix()
    {
        QFETCH(QString, root);
        QFETCH(QString, folder);
        QFETCH(bool, perRoot);
        QFETCH(QString, prefix);
        QVERIFY(logIn(QStringLiteral("torvin")));
        ZVFileSystemApp* app = open(QString());
        QTRY_VERIFY_WITH_TIMEOUT(settled(app), 10000);
        ZVFileSystemAppState* s = app->state();
        s->_rootFolder = root;
        s->_settingsPerRootFolder = perRoot;
        s->_folderForFiles = DatabaseObject::forKlass(QStringLiteral("Folder"));
        if (!folder.isEmpty())
            s->_folderForFiles.put(QStringLiteral("name"), folder);
        QCOMPARE(s->settingsPrefix(), prefix);
        QCOMPARE(s->_cookieSettingsName, QStringLiteral("zv-file-system-app-Torvin"));
    }

    // What a loaded document does to the fields, and that the settings return at the next login.
    void settingsApplyAndReturn()
    {
        QVERIFY(logIn(QStringLiteral("torvin")));
        ZVFileSystemApp* app = open(R"({"path":"Beeldbank","viewtype":"tile","fields":["omschrijving"]})");
        QTRY_VERIFY_WITH_TIMEOUT(settled(app) && app->state()->_folderForFiles.name() == "Beeldbank", 10000);
        ZVFileSystemAppState* s = app->state();
        QCOMPARE(s->_focus, ZVFileSystemAppFocusMode::FILES);
        QCOMPARE(s->settingsPrefix(), QStringLiteral("beeldbank_"));

        JsonObjectV2 stored;
        stored.put("splitterWeight", 0.45);
        stored.put("beeldbank_showInactive", true);
        stored.put("beeldbank_viewType", "grid");
        stored.put("beeldbank_fields", textListValue({ "name", "name", "sortKey" }));
        stored.put("beeldbank_filters", "[]");
        stored.put("beeldbank_multipleSelect", "not a bool");
        s->_ON_CookieSettings(stored);
        QCOMPARE(s->_splitterWeight, 0.45);
        QCOMPARE(s->_showInactive, true);
        QCOMPARE(s->_multipleSelect, true);
        QCOMPARE(viewTypeName(s->_viewtype), QStringLiteral("grid"));
        // The payload's fields come back, repeated names go.
        QCOMPARE(s->_fields, (QStringList { "name", "sortKey", "omschrijving" }));
        // An empty stored list becomes one neutral condition.
        QCOMPARE(s->_filters.size(), 1);
        QCOMPARE(s->_filters.constFirst().field().value_or(QString()), QStringLiteral("name"));

        s->_ON_ViewTypeChanged(ViewType::table);
        const QString name = app->state()->cookieSettingsFullName();
        QTRY_VERIFY(storedSetting(name).contains("\"beeldbank_viewType\":\"table\""));
        m_host.reset();

        // The next session of the same user reads them back.
        ZVFileSystemApp* again = open(R"({"path":"Beeldbank","viewtype":"tile"})");
        QTRY_VERIFY_WITH_TIMEOUT(
            settled(again) && again->state()->_folderForFiles.name() == "Beeldbank", 10000);
        QTRY_COMPARE(viewTypeName(again->state()->_viewtype), QStringLiteral("table"));
        QCOMPARE(again->state()->_showInactive, true);
    }

    // The divider stores the settings once, 300 ms after the last move.
    void splitterDebounce()
    {
        QVERIFY(logIn(QStringLiteral("torvin")));
        ZVManualTimerSource clock;
        ZVFileSystemApp* app = open(QString(), &clock);
        QTRY_VERIFY_WITH_TIMEOUT(settled(app), 10000);
        ZVFileSystemAppState* s = app->state();
        const auto saves = [this] { return settingWrites(); };
        QVERIFY(serverRoundTrip());
        const qsizetype before = saves();
        s->_ON_SplitterChanged({ 0.2, 0.8 });
        clock.advance(200);
        s->_ON_SplitterChanged({ 0.25, 0.75 });
        clock.advance(200);
        QVERIFY(serverRoundTrip());
        QCOMPARE(saves(), before);
        clock.advance(100);
        QTRY_COMPARE(saves(), before + 1);
        QCOMPARE(s->_splitterWeight, 0.25);
        s->_ON_SplitterChanged({});
        clock.advance(400);
        QVERIFY(serverRoundTrip());
        QCOMPARE(saves(), before + 1);
    }

    // A check of a file's content that the server refuses: the user reads whose content could not be opened and why,
    // in his own language, with the server's own text as the details.
    void refusedContentCheckIsTold_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("details");
        QTest::newRow("English") << QLocale(QLocale::English, QLocale::UnitedStates)
                                 << QStringLiteral("The content of 'filiaal-assen' could not be opened: No access to "
                                                   "customer #21:3")
                                 << QString();
        QTest::newRow("Dutch") << QLocale(QLocale::Dutch, QLocale::Netherlands)
                               << QStringLiteral(
                                      "De inhoud van 'filiaal-assen' kon niet worden geopend: U hebt hiervoor "
                                      "niet de rechten.")
                               << QStringLiteral("No access to customer #21:3");
    }

    void refusedContentCheckIsTold()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, message);
        QFETCH(QString, details);
        QVERIFY(logIn(QStringLiteral("drumm")));
        ZVFileSystemApp* app = open(R"({"path":"DNA"})");
        m_host->setLocale(locale);
        QTRY_VERIFY_WITH_TIMEOUT(settled(app) && app->state()->_folderForFiles.recordId() == "#30:20", 10000);
        m_session->server().setFixedReply(QStringLiteral("zv.file.persister.exists"),
            "{\"status\":\"denied\",\"result\":\"No access to customer #21:3\"}");
        (void)app->state()->_ON_FileItemContent(
            QStringLiteral("#31:1801"), QStringLiteral("filiaal-assen"), QStringLiteral("text"));
        QTRY_COMPARE(m_errors, QStringList { message });
        QCOMPARE(m_details, QStringList { details });
    }

    // Files the server will not lock for want of rights: the message names them with that reason in Dutch, and the
    // server's own words, one file a line, are its details.
    void refusedLocksAreToldInDutch()
    {
        QVERIFY(logIn(QStringLiteral("drumm")));
        ZVFileSystemApp* app = open(R"({"path":"DNA"})");
        m_host->setLocale(QLocale(QLocale::Dutch, QLocale::Netherlands));
        QTRY_VERIFY_WITH_TIMEOUT(settled(app) && app->state()->_folderForFiles.recordId() == "#30:20", 10000);
        ZVFileSystemAppState* s = app->state();
        QTRY_VERIFY(fileNames(app).size() >= 3);
        m_session->server().setFixedReply(
            QStringLiteral("zv.entity.locks.lock"), R"({"status":"denied","result":"Not an editor of DNA"})");
        s->_ON_FileSelectionChanged({ "#31:1800", "#31:1801" });
        s->_ON_EditClick();
        QTRY_COMPARE(m_errors,
            QStringList { "Niet alle records konden worden vergrendeld: filiaal-groningen (U hebt hiervoor niet de "
                          "rechten.), filiaal-assen (U hebt hiervoor niet de rechten.)" });
        QCOMPARE(
            m_details, QStringList { "filiaal-groningen: Not an editor of DNA\nfiliaal-assen: Not an editor of DNA" });
    }

    // Three files are edited while another session holds the lock of one: the message names that file and its holder,
    // and only the granted locks go back.
    void lockingThreeWithOneHeld()
    {
        QVERIFY(logIn(QStringLiteral("drumm")));
        ZVFileSystemApp* app = open(R"({"path":"DNA"})");
        QTRY_VERIFY_WITH_TIMEOUT(settled(app) && app->state()->_folderForFiles.recordId() == "#30:20", 10000);
        ZVFileSystemAppState* s = app->state();
        QTRY_VERIFY(fileNames(app).size() >= 3);
        const QString other = m_session->server().openSession(QStringLiteral("drumm"));
        QVERIFY(m_session->server()
                    .records()
                    .lock({ "#31:1801", "File", "#21:3", "#25:3", other })
                    .taken);
        s->_ON_FileSelectionChanged({ "#31:1800", "#31:1801", "#31:1802" });
        s->_ON_EditClick();
        QTRY_COMPARE(m_errors.size(), 1);
        QCOMPARE(
            m_errors.constFirst(), QStringLiteral("Not all entities could be locked: filiaal-assen (Locked by drumm)"));
        QTRY_COMPARE(requests(QStringLiteral("zv.entity.locks.lock")).size(), 3);
        QTRY_COMPARE(requests(QStringLiteral("zv.entity.locks.unlock")).size(), 2);
        QStringList unlocked;
        for (const TestRequest& request : requests(QStringLiteral("zv.entity.locks.unlock")))
            unlocked << JsonObjectV2::fromJsonUtf8(request.body).getString(QStringLiteral("id"));
        unlocked.sort();
        QCOMPARE(unlocked, (QStringList { "#31:1800", "#31:1802" }));
        // The other session's lock stands.
        QVERIFY(m_session->server().records().lockOf(QStringLiteral("#31:1801")));
        QVERIFY(!m_session->server().records().lockOf(QStringLiteral("#31:1800")));
    }

    void editChecks()
    {
        QVERIFY(logIn(QStringLiteral("drumm")));
        ZVFileSystemApp* app = open(R"({"path":"DNA"})");
        QTRY_VERIFY_WITH_TIMEOUT(settled(app) && app->state()->_folderForFiles.recordId() == "#30:20", 10000);
        ZVFileSystemAppState* s = app->state();
        s->_ON_FileSelectionChanged({});
        s->_ON_EditClick();
        QTRY_COMPARE(m_errors, QStringList { "Select something first" });
        QCOMPARE(requests(QStringLiteral("zv.entity.locks.lock")).size(), 0);

        // One free file: locked, and its editor (a stand-in until the editors come) gets a copy with the three
        // system definitions; the cached record keeps what the server sent.
        s->_ON_FileSelectionChanged({ "#31:1800" });
        s->_ON_EditClick();
        QTRY_COMPARE(requests(QStringLiteral("zv.entity.locks.lock")).size(), 1);
        QTRY_VERIFY(m_session->server().records().lockOf(QStringLiteral("#31:1800")));
        const std::optional<DatabaseObject> cached = s->_filesStore->fetch(QStringLiteral("#31:1800"));
        QVERIFY(cached);
        const DatabaseObject transformed = s->_doTransformRecord(*cached);
        // The fixture's file lists the sort key already; the transform adds nothing twice.
        QCOMPARE(transformed.metadataDefinitions().count(QStringLiteral("#33:1801")), 1);
        DatabaseObject bare = DatabaseObject(*cached).clone();
        bare.put(QStringLiteral("metadataDefinitions"), textListValue({}));
        QCOMPARE(s->_doTransformRecord(bare).metadataDefinitions(), (QStringList { "#33:51", "#33:50", "#33:1801" }));
        QVERIFY(bare.metadataDefinitions().isEmpty());
        QCOMPARE(s->_filesStore->fetch(QStringLiteral("#31:1800"))->metadataDefinitions(), cached->metadataDefinitions());
    }

    // The region of the DNA folder: chosen, normalised, left behind outside the folder, fixed by the user record.
    // Another folder's files open on their first page, whichever page the folder before was left on.
    void anotherFolderOpensOnItsFirstPage()
    {
        QVERIFY(logIn(QStringLiteral("drumm")));
        // "Batchbewerking" with sixteen files, two pages of ten.
        auto files = std::make_shared<JsonList>();
        for (int i = 0; i < 12; ++i) {
            JsonObjectV2 file;
            file.put(QStringLiteral("@rid"), QStringLiteral("#31:29%1").arg(i, 2, 10, QLatin1Char('0')));
            file.put(QStringLiteral("@class"), QStringLiteral("File"));
            file.put(QStringLiteral("name"), QStringLiteral("extra-%1.txt").arg(i));
            file.put(QStringLiteral("customer"), QStringLiteral("#21:3"));
            file.put(QStringLiteral("folder"), QStringLiteral("#30:3500"));
            file.put(QStringLiteral("active"), 1);
            files->append(JsonValue(file));
        }
        QString error;
        QVERIFY2(m_session->server().records().load(JsonValue(files), &error), qPrintable(error));
        ZVFileSystemApp* app = open(R"({"path":"DNA"})");
        QTRY_VERIFY_WITH_TIMEOUT(settled(app) && app->state()->_folderForFiles.recordId() == "#30:20", 10000);
        ZVFileSystemAppState* s = app->state();
        // The twenty files of "Inhoud", on their second page.
        QVERIFY(m_session->record(QStringLiteral("#30:2600")));
        s->_ON_FolderSelectionChanged({ QStringLiteral("#30:2600") });
        QTRY_COMPARE(s->_folderForFiles.recordId(), QStringLiteral("#30:2600"));
        QTRY_VERIFY(settled(app));
        QTRY_COMPARE(s->_datapaging->pageCount, 2);
        s->_datapaging->actions.gotoPage.call(1);
        QTRY_COMPARE(s->_datapaging->currentPage, 1);
        QVERIFY(m_session->record(QStringLiteral("#30:3500")));
        s->_ON_FolderSelectionChanged({ QStringLiteral("#30:3500") });
        QTRY_COMPARE(s->_folderForFiles.recordId(), QStringLiteral("#30:3500"));
        QTRY_VERIFY(settled(app));
        QTRY_COMPARE(s->_datapaging->dataCount, 16);
        QCOMPARE(s->_datapaging->pageCount, 2);
        QCOMPARE(s->_datapaging->currentPage, 0);
    }

    // A server that keeps the connection and answers nothing: once another folder is chosen, the last folder's
    // rows give way to the progress circle, until the new folder's files are in.
    void anotherFolderShowsItIsLoadingWhileTheServerIsSilent()
    {
        QVERIFY(logIn(QStringLiteral("drumm")));
        ZVFileSystemApp* app = open(QString());
        QTRY_VERIFY_WITH_TIMEOUT(settled(app), 10000);
        ZVFileSystemAppState* s = app->state();
        const auto circleShown = [app] {
            const QWidget* pane = app->findChild<QWidget*>(QStringLiteral("filePane"));
            const QList<ZVCircularProgressIndicator*> circles
                = pane ? pane->findChildren<ZVCircularProgressIndicator*>() : QList<ZVCircularProgressIndicator*>();
            return std::any_of(circles.begin(), circles.end(), [](const QWidget* c) { return c->isVisible(); });
        };
        s->_ON_FolderSelectionChanged({ QStringLiteral("#30:21") });
        QTRY_VERIFY(settled(app) && app->fileList() && app->fileList()->isVisible());
        QTRY_COMPARE(fileNames(app).size(), 2);
        QVERIFY(!circleShown());

        m_session->server().setStallReplies(true);
        s->_ON_FolderSelectionChanged({ QStringLiteral("#30:20") });
        QTRY_VERIFY(!m_session->server().stalledAddresses().isEmpty());
        QVERIFY2(circleShown(), qPrintable(m_session->server().stalledAddresses().join(u' ')));
        QVERIFY(!app->fileList()->isVisible());

        m_session->server().setStallReplies(false);
        m_session->server().releaseStalledReplies();
        QTRY_VERIFY(settled(app));
        QCOMPARE(s->_folderForFiles.recordId(), QStringLiteral("#30:20"));
        QTRY_VERIFY(app->fileList()->isVisible());
        QVERIFY(!circleShown());
    }

    // The page-size select of a folder whose files all fit on the smallest page is off in every view, also when
    // the toolbar is drawn again for another view.
    void pageSizeSelectAgreesInEveryView()
    {
        QVERIFY(logIn(QStringLiteral("drumm")));
        ZVFileSystemApp* app = open(R"({"path":"DNA"})");
        QTRY_VERIFY_WITH_TIMEOUT(settled(app) && app->state()->_folderForFiles.recordId() == "#30:20", 10000);
        QTRY_COMPARE(app->state()->_datapaging->dataCount, 9);
        for (ViewType view : { ViewType::table, ViewType::grid, ViewType::tile, ViewType::table }) {
            app->state()->_ON_ViewTypeChanged(view);
            QTRY_VERIFY(app->toolbar() && app->toolbar()->findChild<ZVDataPagerLimitSelect*>());
            QVERIFY2(
                app->toolbar()->findChild<ZVDataPagerLimitSelect*>()->isDisabled(), qPrintable(viewTypeName(view)));
        }
    }

    void dnaRegion()
    {
        QVERIFY(logIn(QStringLiteral("drumm")));
        ZVFileSystemApp* app = open(R"({"path":"DNA","fields":["regio","filiaalnaam"]})");
        QTRY_VERIFY_WITH_TIMEOUT(settled(app) && app->state()->_folderForFiles.recordId() == "#30:20", 10000);
        ZVFileSystemAppState* s = app->state();
        QVERIFY(s->_isFolderForFilesDNA());
        QTRY_VERIFY(app->regioSelector());
        QTRY_COMPARE(fileNames(app).size(), 9);
        s->_ON_DnaRegioChanged(JsonValue(QStringLiteral("zuid")));
        QTRY_COMPARE(fileNames(app), (QStringList { "filiaal-eindhoven", "filiaal-maastricht" }));
        const QString name = s->cookieSettingsFullName();
        QTRY_VERIFY(storedSetting(name).contains("\"dna_dnaRegio\":\"zuid\""));
        s->_ON_DnaRegioChanged(JsonValue(QStringLiteral("n_v_t")));
        QTRY_COMPARE(fileNames(app).size(), 9);
        QCOMPARE(ZVFileSystemAppState::_getNormalizedDnaRegio("--"), QString());
        QCOMPARE(ZVFileSystemAppState::_getNormalizedDnaRegio("Noord "), QStringLiteral("Noord "));
    }

    // The region selector shows the chosen region in the toolbar, and a click opens its choices.
    void regionSelectorShowsAndOpens()
    {
        QVERIFY(logIn(QStringLiteral("drumm")));
        ZVFileSystemApp* app = open(R"({"path":"DNA"})");
        QTRY_VERIFY_WITH_TIMEOUT(settled(app) && app->state()->_folderForFiles.recordId() == "#30:20", 10000);
        QTRY_VERIFY(app->regioSelector());
        QTRY_VERIFY(app->regioSelector()->findChild<ZVDropdownBase*>());
        auto* dropdown = app->regioSelector()->findChild<ZVDropdownBase*>();
        QTRY_VERIFY(dropdown->isVisible());
        // No region chosen: every shop shows, and the selector says so, whole, rather than naming a default region.
        QTRY_COMPARE(fileNames(app).size(), 9);
        auto* face = dropdown->findChild<ZVDropdownSelectedItem*>();
        QVERIFY(face);
        QCOMPARE(face->label()->shownText(), QStringLiteral("--"));
        QTRY_VERIFY2(dropdown->width() >= dropdown->sizeHint().width() && dropdown->sizeHint().width() > 20,
            qPrintable(QString::number(dropdown->width())));
        QCOMPARE(dropdown->visibleRegion().boundingRect().width(), dropdown->width());
        QTest::mouseClick(dropdown, Qt::LeftButton);
        QTRY_VERIFY(dropdown->isMenuOpen());
        QStringList choices;
        for (const ZVDropdownEntryData& entry : dropdown->menu()->entryData())
            choices << entry.label();
        QCOMPARE(choices, (QStringList { "--", "Noord", "Zuid" }));
        QTest::mouseClick(dropdown->menu()->entries().at(2), Qt::LeftButton);
        QTRY_COMPARE(fileNames(app), (QStringList { "filiaal-eindhoven", "filiaal-maastricht" }));
    }

    void fixedRegion()
    {
        QVERIFY(logIn(QStringLiteral("drumm.noord")));
        ZVFileSystemApp* app = open(R"({"path":"DNA"})");
        QTRY_VERIFY_WITH_TIMEOUT(settled(app) && app->state()->_folderForFiles.recordId() == "#30:20", 10000);
        ZVFileSystemAppState* s = app->state();
        QVERIFY(s->_fixedRegio);
        QCOMPARE(s->_dnaRegio, QStringLiteral("noord"));
        QVERIFY(serverRoundTrip());
        QVERIFY(!app->regioSelector());
        QTRY_COMPARE(fileNames(app), (QStringList { "filiaal-assen", "filiaal-groningen", "filiaal-leeuwarden" }));
        JsonObjectV2 stored;
        stored.put("dna_dnaRegio", "zuid");
        s->_ON_CookieSettings(stored);
        QCOMPARE(s->_dnaRegio, QStringLiteral("noord"));
    }

    // The floating button follows the focused selection, and a read-only launch never has one.
    void floatingButton_data()
    {
        QTest::addColumn<QString>("payload");
        QTest::addColumn<bool>("shown");
        QTest::newRow("writable") << R"({"path":"DNA"})" << true;
        QTest::newRow("read only") << R"({"path":"DNA","readOnly":true})" << false;
    }
    void floatingButton()
    {
        QFETCH(QString, payload);
        QFETCH(bool, shown);
        QVERIFY(logIn(QStringLiteral("drumm")));
        ZVFileSystemApp* app = open(payload);
        QTRY_VERIFY_WITH_TIMEOUT(settled(app) && app->state()->_folderForFiles.recordId() == "#30:20", 10000);
        ZVFileSystemAppState* s = app->state();
        const auto button = [app]() -> QAbstractButton* {
            if (auto* edit = app->fab()->findChild<ZVEditFab*>())
                return edit->button();
            if (auto* folder = app->fab()->findChild<ZVFolderFab*>())
                return folder->button();
            return nullptr;
        };
        // Focus on the files, none selected: nothing to press.
        QTRY_VERIFY(!button());
        s->_ON_FileSelectionChanged({ "#31:1800", "#31:1802" });
        QTRY_COMPARE(bool(button()), shown);
        if (shown)
            QVERIFY(app->fab()->findChild<ZVEditFab*>());
        // The fixed folder is selected in the (hidden) folder pane: the folder button shows for it.
        s->_doUpdateFocus(ZVFileSystemAppFocusMode::FOLDERS);
        QTRY_COMPARE(bool(app->fab()->findChild<ZVFolderFab*>() && button()), shown);
        s->_ON_SlideoutOpened(true);
        QTRY_VERIFY(!button());
    }

    // The floating button straddles the app bar in the middle of the frame; the folder path on the app bar is not
    // under it: a short path beside the search, a long one wrapped to the button's right. Where the frame is too
    // narrow for that, the path still shows all of its lines on the app bar.
    void folderPathClearOfTheFloatingButton_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QStringList>("opened");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QStringList>("selectedFiles");
        QTest::addColumn<QString>("last");
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("clear");
        const QStringList werkplaats { QStringLiteral("#30:21"), QStringLiteral("#30:1801"), QStringLiteral("#30:2400") };
        const QStringList twoFiles { QStringLiteral("#31:2400"), QStringLiteral("#31:2401") };
        QTest::newRow("short path, folder button") << QStringLiteral("drumm") << QStringList() << QStringLiteral("#30:21")
                                                   << QStringList() << QStringLiteral("Media") << 1366 << true;
        QTest::newRow("long path, wide file button") << QStringLiteral("drumm.admin") << werkplaats
                                                     << QStringLiteral("#30:2401") << twoFiles
                                                     << QStringLiteral("Ontwerpen") << 1366 << true;
        QTest::newRow("long path, narrow frame") << QStringLiteral("drumm.admin") << werkplaats
                                                 << QStringLiteral("#30:2401") << twoFiles << QStringLiteral("Ontwerpen")
                                                 << 1000 << false;
    }
    void folderPathClearOfTheFloatingButton()
    {
        QFETCH(QString, user);
        QFETCH(QStringList, opened);
        QFETCH(QString, chosen);
        QFETCH(QStringList, selectedFiles);
        QFETCH(QString, last);
        QFETCH(int, width);
        QFETCH(bool, clear);
        QVERIFY(logIn(user));
        ZVFileSystemApp* app = open(QString());
        m_host->resize(width, 768);
        QTRY_VERIFY_WITH_TIMEOUT(settled(app), 10000);
        ZVFileSystemAppState* s = app->state();
        for (const QString& folder : std::as_const(opened)) {
            QTRY_VERIFY(s->_foldersStore && s->_foldersStore->fetch(folder));
            s->_ON_ChildFolderClick(folder);
            QTRY_VERIFY(s->_folderForFolders.recordId() == folder && !s->_isBusy);
        }
        // The folder pane lists the chosen folder before it is chosen: a list that comes later chooses nothing.
        const auto listed = [app, &chosen] {
            if (!app->folderList())
                return false;
            const QList<DatabaseObject> records = app->folderList()->pageRecords();
            return std::any_of(records.cbegin(), records.cend(),
                [&chosen](const DatabaseObject& record) { return record.recordId() == chosen; });
        };
        QTRY_VERIFY_WITH_TIMEOUT(listed() && settled(app), 10000);
        s->_ON_FolderSelectionChanged({ chosen });
        QTRY_COMPARE_WITH_TIMEOUT(s->_folderForFiles.recordId(), chosen, 10000);
        QTRY_VERIFY(settled(app));
        if (selectedFiles.isEmpty()) {
            s->_doUpdateFocus(ZVFileSystemAppFocusMode::FOLDERS);
        } else {
            s->_ON_FileSelectionChanged(selectedFiles);
            s->_doUpdateFocus(ZVFileSystemAppFocusMode::FILES);
        }
        QTRY_VERIFY(app->folderPath()->text().endsWith(last));
        // The button is made again as the selection settles: the one that stays is measured.
        const auto shownButton = [app]() -> QRect {
            const QAbstractButton* button = app->fab()->findChild<QAbstractButton*>();
            return button && button->isVisible() ? QRect(button->mapTo(app, QPoint(0, 0)), button->size()) : QRect();
        };
        // Measured once the button and the path entries have kept their places over a few turns: on a loaded
        // machine the button can come again, and the path's room follow it, later than any fixed wait.
        const auto placement = [app, &shownButton] {
            QList<QRect> places { shownButton() };
            for (const QLabel* entry : app->folderPath()->findChildren<QLabel*>())
                places << (entry->isVisible() ? QRect(entry->mapTo(app, QPoint(0, 0)), entry->size()) : QRect());
            return places;
        };
        QList<QRect> seen;
        int unchanged = 0;
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                const QList<QRect> now = placement();
                unchanged = (now == seen && !now.constFirst().isEmpty()) ? unchanged + 1 : 0;
                seen = now;
                return unchanged >= 3;
            }(),
            10000);
        const QRect button = shownButton();
        QVERIFY(!button.isEmpty());
        const QWidget* appBar = app->scaffold()->findChild<QWidget*>(QStringLiteral("title"))->parentWidget();
        const QRect bar(appBar->mapTo(app, QPoint(0, 0)), appBar->size());
        int entries = 0;
        for (const QLabel* entry : app->folderPath()->findChildren<QLabel*>()) {
            if (!entry->isVisible() || entry->text().isEmpty())
                continue;
            ++entries;
            const QRect shown(entry->mapTo(app, QPoint(0, 0)), entry->size());
            if (clear)
                QVERIFY2(!shown.intersects(button), qPrintable(entry->text()));
            // Wrapped or not, every entry is on the app bar.
            QVERIFY2(shown.top() >= bar.top() && shown.bottom() <= bar.bottom(), qPrintable(entry->text()));
        }
        QVERIFY(entries >= 3);
    }

    void floatingButtonCentredOnTheFrame_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::newRow("wide") << QSize(1600, 1000);
        QTest::newRow("narrow") << QSize(1024, 700);
    }

    // As demo with Beeldbank selected, the folder button stands in the middle of the frame, straddling the app bar's
    // lower edge, whatever room the folder path beside it would like.
    void floatingButtonCentredOnTheFrame()
    {
        QFETCH(QSize, window);
        QVERIFY(logIn(QStringLiteral("demo")));
        ZVFileSystemApp* app = nullptr;
        beeldbankWithItsFolderButton(window, app);
        if (QTest::currentTestFailed())
            return;
        const ZVApplicationScaffold* frame = app->scaffold();
        const auto placed = [&] { return QRect(app->fab()->mapTo(frame, QPoint(0, 0)), app->fab()->size()); };
        const auto wanted = [&] {
            const QSize size = app->fab()->size();
            const QPointF at = ZVApplicationScaffold::floatingButtonPosition({ .contentTop = 56,
                .buttonWidth = double(size.width()),
                .buttonHeight = double(size.height()),
                .frameWidth = double(frame->width()),
                .frameHeight = double(frame->height()) });
            return QRect(at.toPoint(), size);
        };
        // Measured once the button has kept its place over a few turns, the app bar's items laid out around it.
        QRect seen;
        int unchanged = 0;
        QTRY_VERIFY([&] {
            const QRect now = placed();
            unchanged = now == seen ? unchanged + 1 : 0;
            seen = now;
            return unchanged >= 3;
        }());
        QCOMPARE(placed(), wanted());
        QVERIFY(std::abs(placed().center().x() - frame->width() / 2) <= 1);
    }

    void folderPathGivesWay_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::newRow("smallest window") << QSize(1260, 768);
        QTest::newRow("narrower frame") << QSize(1024, 700);
    }

    // A path too long for its room beside the floating button gives way: it keeps within the app bar, clear of the
    // button and the search label, and the folder the user is on stays readable at its end.
    void folderPathGivesWay()
    {
        QFETCH(QSize, window);
        const QString beeldbank = QStringLiteral("#30:8");
        const QString longName = QStringLiteral("Beeldbank van de voorjaarscampagne voor alle filialen in het noorden");
        JsonObjectV2 renamed;
        renamed.put(QStringLiteral("name"), longName);
        QVERIFY(logIn(QStringLiteral("demo")));
        m_session->server().records().amend(beeldbank, renamed);
        ZVFileSystemApp* app = nullptr;
        beeldbankWithItsFolderButton(window, app);
        if (QTest::currentTestFailed())
            return;

        const ZVApplicationScaffold* frame = app->scaffold();
        auto* path = frame->findChild<ZVFolderPath*>();
        auto* search = frame->findChild<QWidget*>(QStringLiteral("searchLabel"));
        auto* bar = frame->findChild<QWidget*>(QStringLiteral("appBar"));
        QVERIFY(path && search && bar);
        QTRY_VERIFY(!path->path().isEmpty());
        const auto placed
            = [&](const QWidget* widget) { return QRect(widget->mapTo(frame, QPoint(0, 0)), widget->size()); };
        // What the path shows of itself: the part of it its room does not cut away.
        const auto shown = [&] {
            QRect box;
            for (const QWidget* child : path->findChildren<QWidget*>()) {
                if (child->isVisibleTo(path))
                    box |= placed(child);
            }
            return box;
        };
        // Measured once the path and the button have kept their places over a few turns.
        QRect seen;
        int unchanged = 0;
        QTRY_VERIFY([&] {
            const QRect now = shown().united(placed(app->fab()));
            unchanged = now == seen ? unchanged + 1 : 0;
            seen = now;
            return unchanged >= 3;
        }());
        const QRect room = placed(path->parentWidget());
        QVERIFY2(room.contains(shown()), qPrintable(QStringLiteral("%1 outside its room").arg(path->text())));
        QVERIFY2(!shown().intersects(placed(search)), qPrintable(path->text()));
        QVERIFY2(!shown().intersects(placed(app->fab())), qPrintable(path->text()));
        QVERIFY2(placed(bar).contains(shown()), qPrintable(path->text()));
        // Its last entry, the selected folder, is shown (its start at least) and readable.
        QLabel* last = nullptr;
        for (QLabel* label : path->findChildren<QLabel*>()) {
            if (label->isVisibleTo(path)
                && (!last || placed(label).bottom() > placed(last).bottom()
                    || (placed(label).bottom() == placed(last).bottom() && placed(label).x() > placed(last).x())))
                last = label;
        }
        QVERIFY(last);
        QVERIFY2(last->text().startsWith(longName.left(9)), qPrintable(last->text()));
        QVERIFY(room.contains(placed(last)));
    }

    // Files of the fixture folder are what the server serves as those records' contents; nothing outside it.
    void fixtureFileContents()
    {
        QVERIFY(logIn(QStringLiteral("drumm")));
        TestServer& server = m_session->server();
        QFile svg(server.fixtureDirectory() + QStringLiteral("/files/drumm-logo.svg"));
        QVERIFY(svg.open(QIODevice::ReadOnly));
        QCOMPARE(server.recordContent(QStringLiteral("#31:1810")).value_or(QByteArray()), svg.readAll());
        QVERIFY(server.recordContent(QStringLiteral("#31:1813")).value_or(QByteArray()).startsWith("%PDF-1.4"));
        QVERIFY(server.recordContent(QStringLiteral("#31:1811")).value_or(QByteArray()).startsWith("Winkelinstructie"));

        QTemporaryFile fixture(server.fixtureDirectory() + QStringLiteral("/XXXXXX.json.tmp"));
        QVERIFY(fixture.open());
        fixture.write("{\"records\":[{\"@rid\":\"#31:1899\",\"@class\":\"File\",\"name\":\"a.txt\","
                      "\"customer\":\"#21:3\",\"folder\":\"#30:1801\",\"active\":1}],"
                      "\"content\":{\"#31:1899\":{\"file\":\"../CMakeLists.txt\"}}}");
        fixture.close();
        QVERIFY(server.loadFixtureFile(fixture.fileName()));
        QVERIFY(!server.recordContent(QStringLiteral("#31:1899")));
    }

    // A second session's changes show in the list at once.
    void pushesOfAnotherSession()
    {
        QVERIFY(logIn(QStringLiteral("drumm")));
        ZVFileSystemApp* app = open(R"({"path":"DNA"})");
        QTRY_VERIFY_WITH_TIMEOUT(settled(app) && app->state()->_folderForFiles.recordId() == "#30:20", 10000);
        QTRY_COMPARE(fileNames(app).size(), 9);
        JsonObjectV2 renamed;
        renamed.put("name", "filiaal-amersfoort");
        QCOMPARE(m_session->server().records().update("#31:1805", renamed), RecordDatabase::SaveOutcome::Saved);
        QTRY_VERIFY_WITH_TIMEOUT(fileNames(app).contains("filiaal-amersfoort"), 5000);
        m_session->server().records().remove("#31:1804");
        QTRY_VERIFY_WITH_TIMEOUT(!fileNames(app).contains("filiaal-eindhoven"), 5000);
        JsonObjectV2 added;
        added.put("name", "filiaal-zwolle");
        added.put("customer", "#21:3");
        added.put("folder", "#30:20");
        added.put("active", 1);
        added.put("regio", "noord");
        m_session->server().records().create(QStringLiteral("File"), added);
        QTRY_VERIFY_WITH_TIMEOUT(fileNames(app).contains("filiaal-zwolle"), 5000);
        // Another user's session takes a lock: the row's lock closes and names the holder.
        const QString other = m_session->server().openSession(QStringLiteral("drumm.admin"));
        QVERIFY(m_session->server().records().lock({ "#31:1800", "File", "#21:3", "#25:5", other }).taken);
        const auto rowLock = [app]() -> ZVResourceLockIcon* {
            for (ZVResourceLockIcon* icon : app->fileList()->findChildren<ZVResourceLockIcon*>()) {
                if (icon->recordId() == QLatin1String("#31:1800"))
                    return icon;
            }
            return nullptr;
        };
        QTRY_VERIFY_WITH_TIMEOUT(rowLock() && rowLock()->showsClosedLock(), 5000);
        QTRY_COMPARE_WITH_TIMEOUT(rowLock()->lockerName(), QStringLiteral("drumm.admin"), 5000);
    }
};

QTEST_MAIN(TstFileSystemApp)
#include "tst_file_system_app.moc"
