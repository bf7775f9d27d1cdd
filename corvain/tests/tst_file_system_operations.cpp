/*
 * Runs the drawer operations of a file-system application (add, delete, download, upload, copy,
 * move) against a loopback test server and compares what the user is told with what the server's
 * records hold. A test usually logs in through logIn, which makes the session and subscribes to
 * the local event bus, opens the application with open or openIn, and then calls the state's click
 * handlers directly. Errors, notices, alerts, launches and status messages collect in member lists
 * that the tests wait on and cleanup empties. Much is answered asynchronously, so checks use
 * waiting macros, and the absence of a request is mostly asserted after a server round trip.
 * Server replies can be stalled, held or replaced to reach states that would otherwise pass too
 * quickly.
 */
#include "metadata_session.h"
#include "server_round_trip.h"

#include "application/zv_application_scaffold.h"
#include "base/applications/zv_file_system_app.h"
#include "base/dialogs/zv_delete_files_dialog.h"
#include "base/dialogs/zv_file_overwrite_dialog.h"
#include "base/dialogs/zv_not_available_dialog.h"
#include "base/dialogs/zv_yes_no_dialog.h"
#include "base/slideouts/zv_file_copy_to_slideout.h"
#include "core/flux/files_store.h"
#include "core/flux/folders_store.h"
#include "core/io/file_io.h"
#include "core/io/local_event_bus.h"
#include "core/io/local_events.h"
#include "widgets/buttons/zv_labelled_buttons.h"
#include "widgets/lists/zv_record_grid_view.h"
#include "widgets/lists/zv_record_list.h"
#include "widgets/lists/zv_record_tile_view.h"
#include "widgets/platform/zv_browse_file_and_upload_button.h"
#include "widgets/platform/zv_drag_drop_file_upload.h"
#include "widgets/zv_folder_path.h"
#include "widgets/zv_input_error.h"
#include "widgets/zv_upload_dialog.h"

#include "pkg_core/filesystem/zv_paths.h"
#include "pkg_core_vantle/channels/message_channel.h"
#include "pkg_core_vantle/utils/service_registry.h"
#include "pkg_melvane_api/stubs/i_configuration.h"
#include "pkg_platform_qt/qt_file_drop_channel.h"
#include "pkg_rate_limit/zv_timer_source.h"
#include "pkg_widgets/buttons/zv_icon_button.h"
#include "pkg_widgets/dialog/zv_dialog.h"
#include "testserver/zip_archive.h"

#include <pkg_state_management/zv_provider.h>
#include <pkg_widgets/scaffold/zv_scaffold_model.h>

#include <QCheckBox>
#include <QLabel>
#include <QDir>
#include <QLineEdit>
#include <QMimeData>
#include <QStandardPaths>
#include <QTemporaryDir>
#include "pkg_melvane_api/io/vertx_event_bus.h"

#include <QPointer>
#include <QTest>
#include <QVBoxLayout>

#include <memory>
#include <optional>

namespace {

// Record ids that must agree with the data the test server holds: the #30 ones are used as
// folders, the #31 ones as files. Several tests change or delete these records, so they rely on
// the new session that logIn makes.
const QString kWerkplaats = QStringLiteral("#30:2400");
const QString kOntwerpen = QStringLiteral("#30:2401");
const QString kDrukwerk = QStringLiteral("#30:2402");
const QString kLeeg = QStringLiteral("#30:2403");
const QString kArchief = QStringLiteral("#30:2404");
const QString kKwartaal = QStringLiteral("#30:2405");
const QString kSjablonen = QStringLiteral("#30:2406");
// The folder that drawerGates uses for the approval lock, once selected from outside and once
// entered; kOverzicht is the file selected inside it.
const QString kVrijgegeven = QStringLiteral("#30:2408");
const QString kPoster = QStringLiteral("#31:2400");
const QString kFlyer = QStringLiteral("#31:2401");
const QString kBanner = QStringLiteral("#31:2402");
const QString kOverzicht = QStringLiteral("#31:2406");

// The drawer's entries as "Entry: Sub, Sub", in order.
QStringList drawerTexts(ZVFileSystemAppState* s)
{
    QStringList texts;
    for (const ZVDrawerMenuItem& item : s->_renderDrawerItems()) {
        QStringList subs;
        for (const ZVDrawerSubMenuItem& sub : item.subMenuItems)
            subs << sub.label();
        // An entry without sub-entries is written alone, as "Edit", and one with them as "Delete:
        // Delete file". A changed order, a lost sub-entry or an entry left without its sub-entries
        // therefore all show up in one list comparison.
        texts << (subs.isEmpty() ? item.label() : item.label() + QStringLiteral(": ") + subs.join(QStringLiteral(", ")));
    }
    return texts;
}

} // namespace

// The operations of the files-and-folders application's drawer against the loopback server.
class TstFileSystemOperations : public QObject
{
    Q_OBJECT

    std::unique_ptr<MetadataSession> m_session;
    // Owns the application and the copy panels made on it, and is where shown() looks for dialogs.
    // cleanup destroys it before the session, so the widgets do not outlive the session they talk
    // to.
    std::unique_ptr<QWidget> m_host;
    // Filled by the upload test alone. MessageChannels gets just a raw pointer to it, so this
    // member keeps the ownership.
    std::unique_ptr<QtFileDropChannel> m_dropChannel;
    // Plain and fatal errors together, in order of arrival. A test that ends with "m_errors is
    // empty" thus covers both kinds.
    QStringList m_errors;
    // The details of the errors that came with some.
    QStringList m_errorDetails;
    // Collects both "ok" and "info" notices, so a test need not know by which of the two a closing
    // message such as "3 files copied" is sent.
    QStringList m_told;
    QStringList m_alerts;
    // Launches the application asked for. No container acts on them here: a test reads the payload
    // itself, or builds the panel from it as copyPanelInto does.
    QList<ZVApplicationInfo> m_starts;
    // Keeps the whole history, empty messages included, because a status line is cleared by an
    // empty message on its channel and deleteFolderRecursive looks for exactly that.
    QList<StatusMessageEvent> m_status;
    // One temporary home directory for the whole run, removed with the fixture. It is not renewed
    // between tests, so files written into it by one test are still there for the next.
    QTemporaryDir m_home;

    // Makes a new session, logs in and then subscribes to the bus, so events fired during the
    // login itself are not recorded. Returns false without subscribing when the login fails;
    // callers stop there.
    bool logIn(const QString& user)
    {
        m_session = std::make_unique<MetadataSession>();
        if (!m_session->logIn(user, user))
            return false;
        auto& bus = ServiceRegistry::get<LocalEventBus>();
        bus.ErrorEventHandling.OnError(this, "errors", [this](const auto& event) {
            m_errors << event.message;
            // Details are added just for errors that carry some, so m_errorDetails can be shorter
            // than m_errors and the positions in the two lists do not correspond.
            if (event.details)
                m_errorDetails << *event.details;
        });
        bus.ErrorEventHandling.OnFatalError(this, "fatal", [this](const auto& event) { m_errors << event.message; });
        bus.AlertEventHandling.OnAlert(this, "alerts", [this](const AlertEvent& event) { m_alerts << event.message; });
        bus.ErrorEventHandling.OnOk(this, "oks", [this](const auto& event) { m_told << event.message; });
        bus.ErrorEventHandling.OnInfo(this, "infos", [this](const auto& event) { m_told << event.message; });
        bus.ApplicationEventHandling.OnApplicationStart(
            this, "starts", [this](const ZVApplicationStartEvent& event) { m_starts << event.info; });
        bus.StatusMessageEventHandling.OnStatusMessage(
            this, "status", [this](const StatusMessageEvent& event) { m_status << event; });
        return true;
    }

    // Builds the host, a scaffold model provider and the application in it, and shows them. The
    // returned application belongs to m_host and is usually not settled yet; callers wait on
    // settled() before they use its state. An empty payload stands for a plain launch.
    ZVFileSystemApp* open(const QString& payload = {})
    {
        // Assigning a new host destroys an earlier one together with its application, so pointers
        // from a former call end here.
        m_host = std::make_unique<QWidget>();
        // Pins the language, since the tests compare visible English texts and must not depend on
        // the machine's locale. Qt passes a widget's locale on to its children, which is why tests
        // switch to Dutch by setting it on the host later.
        m_host->setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
        new ZVProvider<ZVScaffoldModel>(m_host.get(), [](QObject*) { return new ZVScaffoldModel; });
        auto* layout = new QVBoxLayout(m_host.get());
        JsonObjectV2 parameters;
        // This id comes back as the parentId of the launches the application fires; addWithJoker
        // compares it.
        parameters.put(QStringLiteral("componentId"), QStringLiteral("file-system-under-test"));
        parameters.put(QStringLiteral("payload"), payload);
        auto* app = new ZVFileSystemApp(parameters, nullptr, m_host.get());
        layout->addWidget(app);
        m_host->resize(1280, 800);
        m_host->show();
        return app;
    }

    // True when the cookie settings are done and the application is not busy. Both are needed: not
    // being busy says nothing about whether the settings have been read.
    static bool settled(ZVFileSystemApp* app)
    {
        return app->state()->isCookieSettingsDone() && !app->state()->_isBusy;
    }

    // The app with its folder pane inside "Werkplaats" and the folder selected, its files listed.
    ZVFileSystemApp* openIn(const QString& folder, const QString& selected = {})
    {
        ZVFileSystemApp* app = open();
        // The QTRY macros leave a function without a value, so the helpers that return something
        // wait with qWaitFor and report a failure as null or false. Callers must check the result
        // before using it.
        if (!QTest::qWaitFor([app] { return settled(app); }, 10000)) {
            qWarning("the application did not settle");
            return nullptr;
        }
        ZVFileSystemAppState* s = app->state();
        // Just a warning for the log: without the record the click below leads nowhere and the
        // wait after it gives null, and this line then tells why.
        if (!m_session->record(folder))
            qWarning("no folder %s", qPrintable(folder));
        s->_ON_ChildFolderClick(folder);
        // The folder id is awaited before settled() is asked again, because settled() alone could
        // still answer for the state before the click.
        if (!QTest::qWaitFor([s, folder] { return s->_folderForFolders.recordId() == folder; }, 10000)) {
            qWarning("did not go into %s but %s", qPrintable(folder), qPrintable(s->_folderForFolders.recordId()));
            return nullptr;
        }
        if (!QTest::qWaitFor([app] { return settled(app); }, 10000))
            return nullptr;
        // Without a selected folder the pane stays as entering the folder left it. With one, the
        // selection moves the file pane, which _folderForFiles tells, and the application has to
        // settle once more.
        if (!selected.isEmpty()) {
            if (!m_session->record(selected))
                qWarning("no folder %s", qPrintable(selected));
            s->_ON_FolderSelectionChanged({ selected });
            if (!QTest::qWaitFor([s, selected] { return s->_folderForFiles.recordId() == selected; }, 10000))
                return nullptr;
            if (!QTest::qWaitFor([app] { return settled(app); }, 10000))
                return nullptr;
        }
        return app;
    }

    // What the copy panel asks about a copy of file from Ontwerpen into Drukwerk, logged in as a Drumm administrator.
    std::optional<ZVFileOverwriteDialogPayload> overwriteQuestion(const QString& file)
    {
        if (!logIn(QStringLiteral("drumm.admin")))
            return std::nullopt;
        // All three records are dereferenced in the payload below, so a missing one ends here with
        // nullopt. Tests check the result with QVERIFY and fail there.
        for (const QString& id : { file, kOntwerpen, kDrukwerk }) {
            if (!m_session->record(id))
                return std::nullopt;
        }
        return ZVFileOverwriteDialogPayload().copyWith(
            *m_session->record(file), *m_session->record(kOntwerpen), *m_session->record(kDrukwerk));
    }

    // The loopback server itself. Its records() are read and changed without passing through the
    // client, which makes them the reference for what really happened.
    TestServer& server() const { return m_session->server(); }
    // The requests recorded for one event bus address, counted or read by the tests. A count of
    // zero proves something only after a round trip has given a request the time to arrive.
    QList<TestRequest> requests(const QString& address) const { return m_session->session->requestsTo(address); }

    // The copy or move panel of the files as the application container makes it from the launch: the files locked,
    // Ontwerpen the source and the target chosen in it. Null when a step does not come.
    ZVFileCopyToSlideout* copyPanelInto(
        ZVFileSystemAppState* s, const QStringList& files, const QString& mode, const QString& target)
    {
        // Selection first, then the focus on the files: the copy and move handlers act on the
        // state as it is at the click, and the same drawer serves folders and files.
        s->_ON_FileSelectionChanged(files);
        s->_doUpdateFocus(ZVFileSystemAppFocusMode::FILES);
        if (mode == QLatin1String("copy"))
            s->_ON_CopyToClick();
        else
            s->_ON_MoveToClick();
        // Expects the launch to be the first of the test, with m_starts empty before the call. A
        // test that launched something earlier would find two entries or more and get null.
        if (!QTest::qWaitFor([this] { return m_starts.size() == 1; })
            || m_starts.constFirst().componentTag != QLatin1String("zv-file-copy-to-slideout"))
            return nullptr;
        // The locks are checked on the server and not in the client, so the panel is built only
        // when the files are really held.
        for (const QString& file : files) {
            if (!server().records().lockOf(file))
                return nullptr;
        }
        // The launch information is turned into a map and then into JSON parameters, so the panel
        // gets what the launch carried and not values put together by the test.
        JsonObjectV2 parameters(JsonValue(m_starts.constFirst().toMap()));
        auto* panel = new ZVFileCopyToSlideout(parameters, nullptr, m_host.get());
        panel->resize(640, 700);
        panel->show();
        // At the start the panel knows its source but has no valid target, so the copy or move
        // button has to be off.
        if (panel->sourceFolder().recordId() != kOntwerpen || panel->isCopyOrMoveEnabled())
            return nullptr;
        // Goes to Werkplaats, the parent of source and target, and waits until the folders store
        // knows the target, because the selection below names it by id only.
        panel->_ON_FolderPathClick(*m_session->record(kWerkplaats));
        if (!QTest::qWaitFor([s, target] { return s->_foldersStore->fetch(target).has_value(); }))
            return nullptr;
        panel->_ON_FolderSelectionChanged({ target });
        return panel->isCopyOrMoveEnabled() ? panel : nullptr;
    }

    // The names as the server holds them, not as the client's list shows them. They are sorted by
    // character code, so expected lists must be too: "flyer (1).txt" stands before "flyer.txt"
    // because a blank comes before a dot, and "poster-nieuw.pdf" before "poster.pdf" because a
    // hyphen does.
    QStringList namesIn(const QString& folder) const
    {
        QStringList names;
        for (const JsonObjectV2& file : server().records().children(QStringLiteral("File"), folder))
            names << file.getString(QStringLiteral("name"));
        names.sort();
        return names;
    }

    // Takes the last match below the host, because a closed dialog of the same type may still
    // exist when the next one opens. Null when there is none. A match can be closed already, so
    // callers also look at isClosed().
    template <typename T> T* shown() const
    {
        const QList<T*> all = m_host->findChildren<T*>();
        return all.isEmpty() ? nullptr : all.constLast();
    }

    // Answers the delete question once it is there.
    bool answer(bool yes)
    {
        // A dialog that is still there from an earlier question but closed does not count,
        // otherwise the second question of a test would be answered on the first one's dialog.
        if (!QTest::qWaitFor([this] { return shown<ZVYesNoDialog>() && !shown<ZVYesNoDialog>()->isClosed(); }, 5000))
            return false;
        // The dialog may be gone once it answered.
        QPointer<ZVYesNoDialog> dialog = shown<ZVYesNoDialog>();
        if (yes)
            dialog->_ON_Yes();
        else
            dialog->_ON_No();
        // Done when the result is in or the dialog has been destroyed; the QPointer turns null in
        // that case. What the application does with the answer comes later and is awaited by the
        // caller.
        return QTest::qWaitFor([dialog] { return !dialog || dialog->result().isFinished(); }, 5000);
    }

    // Gives just the path in the download folder; the file need not exist yet, and the callers
    // wait for it.
    QString downloaded(const QString& name) const { return QDir(FileIo::downloadFolder()).filePath(name); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        // Set once for the process and before the first login, so that paths derived from the home
        // directory end up in the temporary one.
        qputenv("HOME", m_home.path().toUtf8());
    }

    void init()
    {
        // Qt's test mode moves the standard config, data and cache locations away from the user's
        // own. It is switched on before ZVPaths is reset, and before the test touches a path.
        QStandardPaths::setTestModeEnabled(true);
        ZVPaths::resetForTests();
    }

    // Takes the fixture down from the outside in: widgets, drop channel, connection setting,
    // session. The recorded lists come last.
    void cleanup()
    {
        m_host.reset();
        if (m_dropChannel) {
            // The registry holds a raw pointer to the channel, so it is emptied before the channel
            // is destroyed.
            MessageChannels::reset();
            m_dropChannel.reset();
        }
        // drawerGates may have switched this on, and it would carry over into the next test. The
        // lookup allows for null, because tests such as freeNames never log in.
        if (auto* configuration = ServiceRegistry::find<IConfiguration>())
            configuration->setUseRestForSocket(false);
        m_session.reset();
        // Emptied after the widgets and the session are gone, so events that arrive during the
        // teardown are not counted for the next test.
        m_errors.clear();
        m_errorDetails.clear();
        m_told.clear();
        m_alerts.clear();
        m_starts.clear();
        m_status.clear();
    }

    // What the drawer offers, by the user's groups, the launch, the connection, the focus, the selection and the
    // approval lock.
    void drawerGates_data()
    {
        // One row is one combination of state with the complete drawer expected for it, in order.
        // The column "folders" chooses the focus: true for the folder pane, false for the file
        // pane. An empty selectedFolders makes the shown folder the folder of the file pane too.
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("payload");
        QTest::addColumn<bool>("rest");
        QTest::addColumn<bool>("folders");
        QTest::addColumn<QString>("shownFolder");
        QTest::addColumn<QStringList>("selectedFolders");
        QTest::addColumn<QStringList>("selectedFiles");
        QTest::addColumn<QStringList>("expected");
        // The last entry in the three rows where files are selected for a manager or an
        // administrator outside the approval lock; it is appended so that it stays last.
        const QStringList pdf { "PDF Templates: Format, Replace template" };
        // Two selected files give the plural "Delete files". "Duplicate", "Move/Copy" and the JSON
        // entries appear in none of the rows for this user.
        QTest::newRow("manager, two files") << "drumm" << "" << false << false << kWerkplaats
                                            << QStringList { kOntwerpen } << QStringList { kPoster, kFlyer }
                                            << (QStringList { "Edit", "Add file", "Transfer: Upload, Download",
                                                    "Import/Export: Export spreadsheet", "Delete: Delete files",
                                                    "Management: Metadata, User-groups, Touch-up formulas" }
                                                + pdf);
        // One file gives the singular "Delete file". User and number of files both differ from the
        // row above, so the two rows together do not tell which of them brings in "Duplicate" or
        // "Move/Copy".
        QTest::newRow("admin, one file") << "drumm.admin" << "" << false << false << kWerkplaats
                                         << QStringList { kOntwerpen } << QStringList { kPoster }
                                         << (QStringList { "Edit", "Add file", "Duplicate",
                                                 "Move/Copy: Copy to ..., Move to ...", "Transfer: Upload, Download",
                                                 "Import/Export: Export spreadsheet, JSON export", "Delete: Delete file",
                                                 "Management: Metadata, User-groups, Touch-up formulas" }
                                             + pdf);
        // The focus on folders exchanges the file entries for folder ones: "Add folder", two ways
        // to delete and the imports, while "Touch-up formulas" and the PDF templates are gone.
        QTest::newRow("admin, a folder") << "drumm.admin" << "" << false << true << kWerkplaats
                                         << QStringList { kArchief } << QStringList {}
                                         << QStringList { "Edit", "Add folder", "Duplicate", "Transfer: Upload, Download",
                                                "Import/Export: Import spreadsheet, Export spreadsheet, JSON import, "
                                                "JSON export",
                                                "Delete: Delete folder, Delete folder recursive",
                                                "Management: Metadata, User-groups" };
        // Same user, folder and selection as above, only launched read-only: what remains takes
        // data out and changes nothing on the server.
        QTest::newRow("read only") << "drumm.admin" << R"({"readOnly":true})" << false << true << kWerkplaats
                                   << QStringList { kArchief } << QStringList {}
                                   << QStringList { "Transfer: Download", "Import/Export: Export spreadsheet, JSON export" };
        // Again the folder row, now over REST: compared with it, "Download", "Import spreadsheet"
        // and the whole "Delete" entry are missing.
        QTest::newRow("rest") << "drumm.admin" << "" << true << true << kWerkplaats << QStringList { kArchief }
                              << QStringList {}
                              << QStringList { "Edit", "Add folder", "Duplicate", "Transfer: Upload",
                                     "Import/Export: Export spreadsheet, JSON import, JSON export",
                                     "Management: Metadata, User-groups" };
        // Without a selection only adding remains. That single entry does not enable the menu
        // icon, as the last check of drawerGates states.
        QTest::newRow("nothing selected") << "drumm" << "" << false << false << kOntwerpen << QStringList {}
                                          << QStringList {} << QStringList { "Add file" };
        // Seen from outside, the locked folder can still be edited and exported, but not added to,
        // duplicated, deleted or uploaded into.
        QTest::newRow("approval root selected")
            << "drumm.admin" << "" << false << true << kWerkplaats << QStringList { kVrijgegeven } << QStringList {}
            << QStringList { "Edit", "Import/Export: Export spreadsheet, JSON export" };
        // Within the locked folder even "Edit" is gone, also for an administrator; the JSON export
        // is all that remains.
        QTest::newRow("inside the approval lock")
            << "drumm.admin" << "" << false << false << kVrijgegeven << QStringList {} << QStringList { kOverzicht }
            << QStringList { "Import/Export: JSON export" };
        // In this folder the same commands have other names, "Create shop" for "Add file" and
        // "Delete shops" for "Delete files", and the exports begin with one of its own.
        QTest::newRow("dna shops") << "drumm" << "" << false << false << "#30:20" << QStringList { "#30:20" }
                                   << QStringList { "#31:1800", "#31:1801" }
                                   << (QStringList { "Edit", "Create shop", "Transfer: Upload, Download",
                                           "Import/Export: DNA History export, Export spreadsheet",
                                           "Delete: Delete shops",
                                           "Management: Metadata, User-groups, Touch-up formulas" }
                                       + pdf);
        // Nothing is selected here, and still a management entry is offered, because the folder
        // itself brings its own report.
        QTest::newRow("shop root") << "drumm" << "" << false << true << "#30:22" << QStringList {} << QStringList {}
                                   << QStringList { "Add folder", "Management: Shop item duplicates report" };
    }
    // Writes the application's state directly instead of clicking through it. That keeps each
    // combination exact and independent of what the panes have listed, but the fields must agree
    // with each other the way real navigation would leave them.
    void drawerGates()
    {
        QFETCH(QString, user);
        QFETCH(QString, payload);
        QFETCH(bool, rest);
        QFETCH(bool, folders);
        QFETCH(QString, shownFolder);
        QFETCH(QStringList, selectedFolders);
        QFETCH(QStringList, selectedFiles);
        QFETCH(QStringList, expected);
        QVERIFY(logIn(user));
        ZVFileSystemApp* app = open(payload);
        QTRY_VERIFY_WITH_TIMEOUT(settled(app), 10000);
        ZVFileSystemAppState* s = app->state();
        const std::optional<DatabaseObject> shownRecord = m_session->record(shownFolder);
        QVERIFY(shownRecord);
        // Checks the ids first, because the first selected folder is dereferenced a few lines
        // below.
        for (const QString& id : selectedFolders + selectedFiles)
            QVERIFY(m_session->record(id));
        // The name of the root folder comes from an asynchronous lookup and has to be set before
        // the drawer is asked. Without a root it becomes an empty string.
        const QFuture<std::optional<DatabaseObject>> root = s->_foldersStore->fetchRoot(shownFolder);
        QTRY_VERIFY(root.isFinished());
        s->_rootFolder = root.result() ? root.result()->name() : QString();
        s->_folderForFolders = *shownRecord;
        s->_folderForFiles = selectedFolders.isEmpty() ? *shownRecord : *m_session->record(selectedFolders.constFirst());
        s->_focus = folders ? ZVFileSystemAppFocusMode::FOLDERS : ZVFileSystemAppFocusMode::FILES;
        s->_selectedFolderRecordIds = selectedFolders;
        s->_selectedFileRecordIds = selectedFiles;
        // Switched only now: the application has opened and settled over its normal connection,
        // and just the drawer should see the REST setting. cleanup turns it off again.
        ServiceRegistry::get<IConfiguration>().setUseRestForSocket(rest);
        QCOMPARE(drawerTexts(s), expected);
        // The menu icon is on when the drawer holds more than the bare "Add file". An empty drawer
        // and that single entry both leave it off.
        QCOMPARE(s->_shouldRenderMenuIconEnabled(), !expected.isEmpty() && expected != QStringList { "Add file" });
    }

    // Switches the language after the application has opened in English, so the entries must be
    // translated when the drawer is built and not once at the start. Folder #30:20 with one
    // selected file also checks the singular shop wording, "Verwijder filiaal".
    void drawerTextsFollowTheLocale()
    {
        QVERIFY(logIn(QStringLiteral("drumm")));
        ZVFileSystemApp* app = open();
        QTRY_VERIFY_WITH_TIMEOUT(settled(app), 10000);
        ZVFileSystemAppState* s = app->state();
        s->_folderForFiles = *m_session->record(QStringLiteral("#30:20"));
        s->_focus = ZVFileSystemAppFocusMode::FILES;
        s->_selectedFolderRecordIds = { QStringLiteral("#30:20") };
        s->_selectedFileRecordIds = { QStringLiteral("#31:1800") };
        m_host->setLocale(QLocale(QLocale::Dutch, QLocale::Netherlands));
        const QStringList texts = drawerTexts(s);
        QVERIFY2(texts.contains(QStringLiteral("Verwijderen: Verwijder filiaal")), qPrintable(texts.join(u'|')));
        QVERIFY(texts.contains(QStringLiteral("Maak filiaal")));
        // The notice of an entry whose screen is not there yet carries its title.
        s->_ON_NotAvailableClick(QStringLiteral("JSON exporteren"));
        QTRY_VERIFY(app->findChild<ZVNotAvailableDialog*>());
        QVERIFY(!app->findChild<ZVNotAvailableDialog*>()->messageText().isEmpty());
    }

    // The drawer as the frame opens it: the header and the entries, or only "not open" without the event bus.
    void drawerWidget()
    {
        QVERIFY(logIn(QStringLiteral("drumm.admin")));
        ZVFileSystemApp* app = openIn(kWerkplaats, kOntwerpen);
        QVERIFY(app);
        app->scaffold()->openDrawer();
        auto* menu = qobject_cast<ZVDrawerMenu*>(app->scaffold()->drawerContent());
        QVERIFY(menu);
        // Compares the widget with the list it is made from; what that list should contain is the
        // business of drawerGates.
        QCOMPARE(menu->entryCount(), int(app->state()->_renderDrawerItems().size()));
        QVERIFY(menu->findChild<QWidget*>(QStringLiteral("drawerHeader")));
        app->scaffold()->doCloseDrawerOrSlideout();
        QTRY_VERIFY(!app->scaffold()->isDrawerOpen());
        // The bus needs a moment to close, so its state is awaited before the drawer is opened a
        // second time. The content must then be made anew for a closed connection, a plain label
        // in place of the menu.
        Melvane::_singleton().disconnect();
        QTRY_VERIFY(!ServiceRegistry::get<VertxEventBus>().isOpen());
        app->scaffold()->openDrawer();
        auto* closed = qobject_cast<QLabel*>(app->scaffold()->drawerContent());
        QVERIFY(closed);
        QCOMPARE(closed->text(), QStringLiteral("not open"));
    }

    // The joker "*" of a folder gives a new record its connected values and user groups, never its name.
    void addWithJoker()
    {
        QVERIFY(logIn(QStringLiteral("drumm.admin")));
        ZVFileSystemApp* app = openIn(kWerkplaats, kSjablonen);
        QVERIFY(app);
        ZVFileSystemAppState* s = app->state();
        // The values expected below come from the joker record, so the files store has to know it
        // before Add is clicked.
        QTRY_VERIFY(s->_filesStore->fetchByName(s->_folderForFiles));
        s->_doUpdateFocus(ZVFileSystemAppFocusMode::FILES);
        s->_ON_AddClick();
        QTRY_COMPARE(m_starts.size(), 1);
        // The launch carries the whole new record as JSON. Nothing is saved at this point, so the
        // record is read from the payload and not from the server.
        DatabaseObject file = DatabaseObject::fromJsonString(m_starts.constLast().payload);
        QCOMPARE(file.klass(), QStringLiteral("File"));
        QCOMPARE(file.getString(QStringLiteral("filiaalnaam")), QStringLiteral("Sjabloonfiliaal"));
        QCOMPARE(file.userGroups(), QStringList { "#27:21" });
        // The fallback "absent" tells a missing name from an empty one: the key must be there with
        // an empty text, and the joker's own "*" must not have come along.
        QCOMPARE(file.getString(QStringLiteral("name"), QStringLiteral("absent")), QString());
        // The joker's sort key is no connected field of it.
        QVERIFY(!file.containsKey(QStringLiteral("sortKey")));
        QCOMPARE(file.parent().value_or(QString()), kSjablonen);
        QCOMPARE(file.customer(), QStringLiteral("#21:3"));
        // A list comparison, so the order of the definitions counts as well as their presence.
        QCOMPARE(file.metadataDefinitions(), (QStringList { "#33:51", "#33:50", "#33:1801" }));
        QCOMPARE(m_starts.constLast().parentId.value_or(QString()), QStringLiteral("file-system-under-test"));

        // Inside the folder with nothing selected: a child of it, made from its child folder "*".
        s->_ON_ChildFolderClick(kSjablonen);
        QTRY_COMPARE(s->_folderForFolders.recordId(), kSjablonen);
        // The second joker is a child folder named "*" and not a file; it too must be in its store
        // before the click.
        QTRY_VERIFY(s->_foldersStore->fetchByName(s->_folderForFolders, QStringLiteral("*")));
        s->_doUpdateFocus(ZVFileSystemAppFocusMode::FOLDERS);
        s->_ON_AddClick();
        QTRY_COMPARE(m_starts.size(), 2);
        DatabaseObject folder = DatabaseObject::fromJsonString(m_starts.constLast().payload);
        QCOMPARE(folder.klass(), QStringLiteral("Folder"));
        QCOMPARE(folder.parent().value_or(QString()), kSjablonen);
        // Another user group than that of the new file above, which shows that the folder's joker
        // was used here and not the file's.
        QCOMPARE(folder.userGroups(), QStringList { "#27:22" });
        QVERIFY(!folder.containsKey(QStringLiteral("filiaalnaam")));
        QCOMPARE(folder.getString(QStringLiteral("name"), QStringLiteral("absent")), QString());
    }

    // Delete folder: cached files keep it; "no" releases exactly the locked ids, whatever is selected by then; an
    // empty folder goes.
    void deleteFolder()
    {
        QVERIFY(logIn(QStringLiteral("drumm.admin")));
        ZVFileSystemApp* app = openIn(kWerkplaats, kOntwerpen);
        QVERIFY(app);
        ZVFileSystemAppState* s = app->state();
        // The refusal rests on the files the client has cached for the folder, so they must be
        // there before the delete is asked.
        QTRY_VERIFY(!s->_filesStore->fetchAll(*s->_foldersStore->fetch(kOntwerpen)).isEmpty());
        s->_doUpdateFocus(ZVFileSystemAppFocusMode::FOLDERS);
        s->_ON_DeleteFolderClick();
        QVERIFY(answer(true));
        QTRY_COMPARE(m_errors, QStringList { "Folder is not empty" });
        // The lock was taken before the question was put, and it has to go back although the
        // answer was "yes".
        QTRY_VERIFY(!server().records().lockOf(kOntwerpen));
        // The client refused by itself: no delete was sent to the server at all.
        QCOMPARE(requests(QStringLiteral("zv.folder.persister.delete.folder.by.id")).size(), 0);

        s->_ON_FolderSelectionChanged({ kLeeg });
        QTRY_COMPARE(s->_folderForFiles.recordId(), kLeeg);
        QTRY_VERIFY(settled(app));
        s->_doUpdateFocus(ZVFileSystemAppFocusMode::FOLDERS);
        s->_ON_DeleteFolderClick();
        // Waits until the lock is held, because the next step is about what happens to it while
        // the question is still open.
        QTRY_VERIFY(server().records().lockOf(kLeeg));
        // The selection moves on while the question is open: the answer releases what was locked.
        s->_selectedFolderRecordIds = { kArchief };
        QVERIFY(answer(false));
        QTRY_VERIFY(!server().records().lockOf(kLeeg));
        // Looks for the id in the raw body of every unlock request so far. Had the answer used the
        // current selection, kArchief would stand in one of them and kLeeg would still be locked.
        for (const TestRequest& request : requests(QStringLiteral("zv.entity.locks.unlock")))
            QVERIFY(!request.body.contains(kArchief.toUtf8()));

        s->_selectedFolderRecordIds = { kLeeg };
        s->_ON_DeleteFolderClick();
        QVERIFY(answer(true));
        QTRY_VERIFY(!server().records().record(kLeeg));
    }

    // Delete folder recursive: the server's progress on the status line, cleared at the end; nothing left.
    void deleteFolderRecursive()
    {
        QVERIFY(logIn(QStringLiteral("drumm.admin")));
        ZVFileSystemApp* app = openIn(kWerkplaats, kArchief);
        QVERIFY(app);
        ZVFileSystemAppState* s = app->state();
        // Slows the server's work down, so that progress messages arrive while the deletion is
        // still running.
        server().setWorkStepInterval(60);
        s->_doUpdateFocus(ZVFileSystemAppFocusMode::FOLDERS);
        s->_ON_DeleteFolderRecursiveClick();
        QVERIFY(answer(true));
        // The address on which the server reports back exists for as long as the work lasts.
        // Exactly one is expected now and none at the end, otherwise a listener would be left
        // behind.
        QTRY_COMPARE(s->talkBackAddresses().size(), 1);
        // Searches the whole history, because a progress message may be replaced before the test
        // looks at the status line. "Kwartaal" belongs to a subfolder, so the message proves that
        // the work went down into the tree.
        const auto shownProgress = [this] {
            for (const StatusMessageEvent& event : m_status) {
                if (event.channel == QLatin1String("delete-folder") && event.message.contains(QLatin1String("Kwartaal")))
                    return true;
            }
            return false;
        };
        QTRY_VERIFY_WITH_TIMEOUT(shownProgress(), 5000);
        QTRY_VERIFY_WITH_TIMEOUT(!server().records().record(kArchief), 5000);
        QTRY_VERIFY(s->talkBackAddresses().isEmpty());
        // Walks backwards to the latest message on this channel and asks whether it is empty;
        // messages on other channels are passed over. Without any message on the channel the
        // answer is false.
        const auto cleared = [this] {
            for (qsizetype i = m_status.size() - 1; i >= 0; --i) {
                if (m_status.at(i).channel == QLatin1String("delete-folder"))
                    return m_status.at(i).message.isEmpty();
            }
            return false;
        };
        QTRY_VERIFY(cleared());
        // A subfolder and a record further down are looked up as well, since deleting just the top
        // folder would leave them without a parent.
        QVERIFY(!server().records().record(kKwartaal));
        QVERIFY(!server().records().record(QStringLiteral("#31:2407")));
        QVERIFY(m_errors.isEmpty());
    }

    // Delete file and delete files: one at once, several through the progress dialog; the locks go back.
    void deleteFiles()
    {
        QVERIFY(logIn(QStringLiteral("drumm.admin")));
        ZVFileSystemApp* app = openIn(kWerkplaats, kOntwerpen);
        QVERIFY(app);
        ZVFileSystemAppState* s = app->state();
        s->_ON_FileSelectionChanged({ kBanner });
        s->_doUpdateFocus(ZVFileSystemAppFocusMode::FILES);
        s->_ON_DeleteFileClick();
        QVERIFY(answer(true));
        QTRY_VERIFY(!server().records().record(kBanner));

        // The handler calls follow the same order as before, selection and then focus, because
        // Delete works on whichever pane has the focus.
        s->_ON_FileSelectionChanged({ kPoster, kFlyer });
        s->_doUpdateFocus(ZVFileSystemAppFocusMode::FILES);
        s->_ON_DeleteFilesClick();
        QTRY_VERIFY(shown<ZVYesNoDialog>() && !shown<ZVYesNoDialog>()->isClosed());
        QCOMPARE(shown<ZVYesNoDialog>()->questionText(), QStringLiteral("Delete 2 files?"));
        QVERIFY(answer(true));
        QTRY_VERIFY(shown<ZVDeleteFilesDialog>());
        // The progress dialog may be closed or already destroyed when the wait looks at it; both
        // count as finished.
        QTRY_VERIFY_WITH_TIMEOUT(!shown<ZVDeleteFilesDialog>() || shown<ZVDeleteFilesDialog>()->isClosed(), 5000);
        QVERIFY(!server().records().record(kPoster));
        QVERIFY(!server().records().record(kFlyer));
        // Two unlock requests stand against three deleted files. The check for three requests
        // further down builds on this number.
        QTRY_COMPARE(requests(QStringLiteral("zv.entity.locks.unlock")).size(), 2);

        // A file the cache does not hold is locked, found missing and let go; nothing is asked or deleted.
        const qsizetype deletes = requests(QStringLiteral("zv.file.persister.delete.file.by.id")).size();
        s->_ON_FileSelectionChanged({ kOverzicht });
        s->_doUpdateFocus(ZVFileSystemAppFocusMode::FILES);
        s->_ON_DeleteFileClick();
        QTRY_VERIFY(requests(QStringLiteral("zv.entity.locks.unlock")).size() == 3);
        QVERIFY(!server().records().lockOf(kOverzicht));
        // Gives a delete that was sent by mistake the time to reach the server, so that the
        // unchanged count below means something.
        QVERIFY(serverRoundTrip());
        QVERIFY(!shown<ZVYesNoDialog>() || shown<ZVYesNoDialog>()->isClosed());
        QCOMPARE(requests(QStringLiteral("zv.file.persister.delete.file.by.id")).size(), deletes);
    }

    // The progress dialog on a controllable clock: a second's wait, then one file after another.
    void deleteFilesDialog_data()
    {
        // The column "left" holds the names that remain in Ontwerpen, "sent" the number of delete
        // requests the server saw.
        QTest::addColumn<QStringList>("ids");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QStringList>("left");
        QTest::addColumn<int>("sent");
        QTest::newRow("three") << QStringList { kPoster, kFlyer, kBanner } << "" << QStringList {} << 3;
        QTest::newRow("cancel in the first second") << QStringList { kPoster, kFlyer } << "cancel"
                                                    << QStringList { "banner.txt", "flyer.txt", "poster.pdf" } << 0;
        // The poster is deleted, the request for #31:2499 fails, and the banner is no longer asked
        // for. That makes two requests and leaves the banner beside the flyer that was never in
        // the list.
        QTest::newRow("missing file stops") << QStringList { kPoster, "#31:2499", kBanner } << ""
                                            << QStringList { "banner.txt", "flyer.txt" } << 2;
        // With nothing to delete the dialog still opens at "0 / 0" and closes by itself without a
        // request.
        QTest::newRow("empty list") << QStringList {} << "" << QStringList { "banner.txt", "flyer.txt", "poster.pdf" } << 0;
        QTest::newRow("logout") << QStringList { kPoster } << "logout"
                                << QStringList { "banner.txt", "flyer.txt", "poster.pdf" } << 0;
    }
    void deleteFilesDialog()
    {
        QFETCH(QStringList, ids);
        QFETCH(QString, action);
        QFETCH(QStringList, left);
        QFETCH(int, sent);
        QVERIFY(logIn(QStringLiteral("drumm.admin")));
        // The dialog's timer moves only through advance(), so the first second can be stopped at
        // any point. The clock is declared before the dialog and therefore outlives it.
        ZVManualTimerSource clock;
        ZVDeleteFilesDialog dialog(ids, false, &clock);
        dialog.show();
        QCOMPARE(dialog.headerText(), QStringLiteral("Delete files"));
        QCOMPARE(dialog.counterText(), QStringLiteral("0 / ") + QString::number(ids.size()));
        // One millisecond short of the second nothing may have been sent. The advance by 1 further
        // down completes it, unless the dialog was cancelled or closed by then.
        clock.advance(999);
        QVERIFY(serverRoundTrip());
        QCOMPARE(requests(QStringLiteral("zv.file.persister.delete.file.by.id")).size(), 0);
        if (action == QLatin1String("cancel"))
            dialog._ON_CancelClick();
        if (action == QLatin1String("logout")) {
            ServiceRegistry::get<LocalEventBus>().UserEventHandling.FireUserLoggedOut();
            // The event loop hands the logout to the dialog, as it does before any later timer of the dialog runs.
            QTRY_VERIFY(dialog.isClosed());
        }
        clock.advance(1);
        // Read directly after the tick, before the event loop has run: a file is counted when it
        // is taken in hand and not when the server has answered for it.
        if (ids.size() == 3 && sent == 3)
            QCOMPARE(dialog.counterText(), QStringLiteral("1 / 3"));
        // The clock is not advanced again, so the remaining files follow on the server's answers
        // and not on a timer.
        QTRY_VERIFY_WITH_TIMEOUT(dialog.isClosed(), 5000);
        QCOMPARE(requests(QStringLiteral("zv.file.persister.delete.file.by.id")).size(), sent);
        QCOMPARE(namesIn(kOntwerpen), left);
        if (sent == 3)
            QCOMPARE(dialog.counterText(), QStringLiteral("3 / 3"));
        // The result is "no" in all five rows, also after a complete deletion, so it does not tell
        // whether files were deleted; the server's records do.
        QCOMPARE(dialog.result().result(), QStringLiteral("no"));
    }

    // Downloads: one file as itself, two files and a folder as zips made by the server, into Downloads.
    void downloads()
    {
        QVERIFY(logIn(QStringLiteral("drumm.admin")));
        ZVFileSystemApp* app = openIn(kWerkplaats, kOntwerpen);
        QVERIFY(app);
        ZVFileSystemAppState* s = app->state();
        // Slows the packing down, so that the "zip" line has progress to show before the file is
        // saved.
        server().setWorkStepInterval(40);
        s->_ON_FileSelectionChanged({ kFlyer });
        s->_doUpdateFocus(ZVFileSystemAppFocusMode::FILES);
        s->_ON_DownloadClick();
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(downloaded(QStringLiteral("flyer.txt"))), 5000);
        QFile flyer(downloaded(QStringLiteral("flyer.txt")));
        QVERIFY(flyer.open(QIODevice::ReadOnly));
        QCOMPARE(flyer.readAll(), QByteArray("Flyer voorjaar\n"));
        // A single file is fetched as it is, so the server was not asked to make an archive.
        QCOMPARE(requests(QStringLiteral("zv.temp.file.create.from.folder.id")).size(), 0);

        // Two files of a folder the folder pane shows from inside: the request names the file pane's folder.
        s->_ON_ChildFolderClick(kOntwerpen);
        QTRY_COMPARE(s->_folderForFolders.recordId(), kOntwerpen);
        QTRY_VERIFY(settled(app));
        // Having entered the folder, the folder pane has no selection. An archive request built
        // from that selection would have no folder to name.
        QVERIFY(s->_selectedFolderRecordIds.isEmpty());
        s->_ON_FileSelectionChanged({ kPoster, kBanner });
        s->_doUpdateFocus(ZVFileSystemAppFocusMode::FILES);
        s->_ON_DownloadClick();
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(downloaded(QStringLiteral("Ontwerpen.zip"))), 5000);
        const JsonObjectV2 zipRequest
            = JsonObjectV2::fromJsonUtf8(requests(QStringLiteral("zv.temp.file.create.from.folder.id")).constLast().body);
        QCOMPARE(zipRequest.getString(QStringLiteral("folder")), kOntwerpen);
        // The fallback is true, so a request that leaves the field out fails here too; "deepZip"
        // must be sent as false.
        QCOMPARE(zipRequest.getBoolean(QStringLiteral("deepZip"), true), false);
        // The ids must come in the order in which they were selected.
        QCOMPARE(zipRequest.getStrings(QStringLiteral("files")), (QStringList { kPoster, kBanner }));
        QFile pair(downloaded(QStringLiteral("Ontwerpen.zip")));
        QVERIFY(pair.open(QIODevice::ReadOnly));
        const auto entries = ZipArchive::read(pair.readAll());
        QVERIFY(entries);
        QCOMPARE(entries->size(), 2);

        // A folder, deep, with the server's progress on the "zip" line until it is saved.
        s->_ON_ParentNavigatorClick(s->_folderForFolders);
        QTRY_COMPARE(s->_folderForFolders.recordId(), kWerkplaats);
        QTRY_VERIFY(settled(app));
        s->_ON_FolderSelectionChanged({ kArchief });
        QTRY_COMPARE(s->_folderForFiles.recordId(), kArchief);
        s->_doUpdateFocus(ZVFileSystemAppFocusMode::FOLDERS);
        s->_ON_DownloadClick();
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(downloaded(QStringLiteral("Archief 2025.zip"))), 5000);
        QFile tree(downloaded(QStringLiteral("Archief 2025.zip")));
        QVERIFY(tree.open(QIODevice::ReadOnly));
        const auto deep = ZipArchive::read(tree.readAll());
        QVERIFY(deep);
        QStringList names;
        for (const ZipArchive::Entry& entry : *deep)
            names << entry.name;
        names.sort();
        // Paths in the archive begin with the folder itself, and the file of the subfolder is
        // there: the archive goes deep. Entries for bare directories would make the list longer
        // and fail.
        QCOMPARE(names, (QStringList { "Archief 2025/Kwartaal 1/verslag.txt", "Archief 2025/overzicht.txt" }));
        bool progress = false;
        // The message is gone from the status line by now, so the recorded history is searched for
        // one on the "zip" channel that begins with "Packing".
        for (const StatusMessageEvent& event : m_status)
            progress = progress || (event.channel == QLatin1String("zip") && event.message.startsWith(QLatin1String("Packing")));
        QVERIFY(progress);
        QTRY_VERIFY(s->talkBackAddresses().isEmpty());
        QVERIFY(m_errors.isEmpty());
    }

    // Files dropped from the desktop onto the upload dialog arrive one by one and show in the list; a cancel
    // stops after the file in hand; a refused upload is told and ends the batch.
    void upload()
    {
        QVERIFY(logIn(QStringLiteral("drumm.admin")));
        ZVFileSystemApp* app = openIn(kWerkplaats, kLeeg);
        QVERIFY(app);
        ZVFileSystemAppState* s = app->state();
        // The channel listens on the host, which is why the drop events below are sent there and
        // not to the drop zone.
        m_dropChannel = std::make_unique<QtFileDropChannel>(m_host.get());
        MessageChannels::registerChannel(m_dropChannel.get());
        QStringList paths;
        // Each file is closed when its turn of the loop ends, so its content is on disk before the
        // path is dropped.
        for (const char* name : { "een.txt", "twee.txt", "drie.txt" }) {
            QFile file(QDir(m_home.path()).filePath(QString::fromLatin1(name)));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(QByteArray(name) + " inhoud");
            paths << file.fileName();
        }
        // The server's maximum is not known yet: nothing is refused against it.
        server().setStallReplies(true);
        s->_ON_UploadClick();
        ZVUploadDialog* dialog = shown<ZVUploadDialog>();
        QVERIFY(dialog);
        QCOMPARE(dialog->targetId(), kLeeg);
        // Zero means that the maximum is not known yet and must not be taken for a limit of zero
        // bytes.
        QCOMPARE(dialog->maximumContentLength(), 0);
        dialog->dropZone()->desktop()->sequence().setDelay(5);
        // Plays a drag from the desktop: an enter event, then a drop, both at the centre of the
        // zone in the host's coordinates. sendEvent returns only after the event has been handled,
        // so the mime data may live on the stack.
        const auto drop = [this, dialog](const QStringList& files) {
            QList<QUrl> urls;
            for (const QString& path : files)
                urls << QUrl::fromLocalFile(path);
            QMimeData data;
            data.setUrls(urls);
            QWidget* zone = dialog->dropZone()->desktop();
            const QPoint at = zone->mapTo(m_host.get(), zone->rect().center());
            QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(m_host.get(), &enter);
            QDropEvent event(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(m_host.get(), &event);
        };
        drop(paths.mid(0, 2));
        // Both files go through while the server's replies are stalled, so the upload does not
        // wait for the maximum.
        QTRY_VERIFY_WITH_TIMEOUT(!dialog->isProcessing() && dialog->fileInfo().size() == 2, 5000);
        QCOMPARE(namesIn(kLeeg), (QStringList { "een.txt", "twee.txt" }));
        server().setStallReplies(false);
        // Now the answer arrives late, and the dialog that is already open must still take the
        // maximum over.
        server().releaseStalledReplies();
        QTRY_VERIFY(dialog->maximumContentLength() > 0);
        // The new files reach the list through the server's pushes.
        QTRY_COMPARE(app->fileList()->pageRecords().size(), 2);

        // Cancel while the first of two is on its way.
        dialog->dropZone()->desktop()->sequence().setDelay(200);
        // Drops "twee.txt", which the folder already has, and "drie.txt". Cancelled after the
        // first, the batch adds no name, so "drie.txt" in the folder would show that it went on.
        drop(paths.mid(1, 2));
        QTRY_VERIFY(dialog->isProcessing());
        // Escape closes nothing while files are on their way: there is no Close then, and the batch goes on.
        QTest::keyClick(dialog, Qt::Key_Escape);
        QVERIFY(dialog->isProcessing());
        QVERIFY(!dialog->result().isFinished());
        dialog->_ON_CancelClick();
        QTRY_VERIFY_WITH_TIMEOUT(!dialog->isProcessing(), 5000);
        QTRY_COMPARE(m_alerts, QStringList { "Upload cancelled" });
        // One entry and not three: the list began anew with this batch and holds just the file
        // that was in hand at the cancel.
        QCOMPARE(dialog->fileInfo().size(), 1);
        QCOMPARE(namesIn(kLeeg), (QStringList { "een.txt", "twee.txt" }));

        // A refused upload: the error is shown and the dialog can be closed again.
        server().setUploadAnswer(500, "Internal Server Error");
        dialog->dropZone()->desktop()->sequence().setDelay(5);
        drop(paths.mid(2, 1));
        QTRY_VERIFY_WITH_TIMEOUT(!m_errors.isEmpty(), 5000);
        QTRY_VERIFY(!dialog->isProcessing());
        QVERIFY(m_errors.constFirst().contains(QLatin1String("drie.txt")));
        // The future is fetched before the click, so the result can still be read when the dialog
        // has closed.
        QFuture<bool> closed = dialog->result();
        dialog->_ON_CloseClick();
        QVERIFY(closed.isFinished() && closed.result());
    }

    // Opened after the server went away, the dialog names its target from the folders the client already holds.
    void uploadTargetWhileTheServerIsDown()
    {
        QVERIFY(logIn(QStringLiteral("drumm.admin")));
        ZVFileSystemApp* app = openIn(kWerkplaats, kLeeg);
        QVERIFY(app);
        // The server goes away after the application has settled, so the folders needed for the
        // path are in the client already.
        server().close();
        app->state()->_ON_UploadClick();
        ZVUploadDialog* dialog = shown<ZVUploadDialog>();
        QVERIFY(dialog);
        QCOMPARE(dialog->target().recordId(), kLeeg);
        auto* target = dialog->findChild<ZVFolderPath*>();
        QVERIFY(target);
        QTRY_COMPARE(target->text(), QStringLiteral("/ Media / Productfoto's / Werkplaats / Leeg"));
        // The label for a missing target exists but stays hidden, because the target is known even
        // without a server.
        QVERIFY(!dialog->findChild<QLabel*>(QStringLiteral("noTarget"))->isVisible());
    }

    // The drop zone stands across the whole body of the dialog, 56 high.
    void uploadDropZoneSpansTheDialog()
    {
        QVERIFY(logIn(QStringLiteral("drumm.admin")));
        ZVFileSystemApp* app = openIn(kWerkplaats, kLeeg);
        QVERIFY(app);
        app->state()->_ON_UploadClick();
        ZVUploadDialog* dialog = shown<ZVUploadDialog>();
        QVERIFY(dialog);
        auto* body = dialog->findChild<QWidget*>(QStringLiteral("dialogBody"));
        QVERIFY(body);
        QWidget* zone = dialog->dropZone()->desktop();
        // Before the layout has run, the rectangles are empty or provisional, so the comparison
        // waits for a real width.
        QTRY_VERIFY(zone->isVisible() && body->layout()->contentsRect().width() > 0);
        const QRect within = body->layout()->contentsRect();
        // The y of the expected rectangle is taken from the zone itself, so its height of 56, its
        // left edge and its width are checked, while its vertical place is left open.
        QTRY_COMPARE(QRect(zone->mapTo(body, QPoint(0, 0)), zone->size()),
            QRect(within.left(), zone->mapTo(body, QPoint(0, 0)).y(), within.width(), 56));
    }

    // The browse button of the upload dialog says what it does in the user's language, its whole text in view.
    void uploadBrowseButtonIsLabelled_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("label");
        QTest::newRow("English") << QLocale(QLocale::English, QLocale::UnitedStates) << "BROWSE";
        QTest::newRow("Dutch") << QLocale(QLocale::Dutch, QLocale::Netherlands) << "BLADEREN";
    }
    // Sets the language before the dialog is made. Two checks then cover the visible text: the
    // button is at least as wide as it asks to be, and what it asks for is more than the bare
    // label takes up.
    void uploadBrowseButtonIsLabelled()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, label);
        QVERIFY(logIn(QStringLiteral("drumm.admin")));
        ZVFileSystemApp* app = openIn(kWerkplaats, kLeeg);
        QVERIFY(app);
        m_host->setLocale(locale);
        app->state()->_ON_UploadClick();
        ZVUploadDialog* dialog = shown<ZVUploadDialog>();
        QVERIFY(dialog);
        auto* button = dialog->browseButton()->findChild<ZVIconButton*>(QStringLiteral("browseButton"));
        QVERIFY(button);
        QTRY_VERIFY(button->isVisible());
        QCOMPARE(button->labelText(), label);
        QTRY_VERIFY(button->width() >= button->sizeHint().width());
        QVERIFY(button->sizeHint().width() > button->fontMetrics().horizontalAdvance(label));
    }

    // The free-name candidates: a number in parentheses before the last extension, an earlier one dropped.
    void freeNames_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("expected");
        QTest::newRow("extension") << "report.pdf" << 1 << "report (1).pdf";
        QTest::newRow("second") << "report.pdf" << 2 << "report (2).pdf";
        // The "(3)" goes before the new number comes, so the result is not "report (3) (1).pdf".
        QTest::newRow("numbered anew") << "report (3).pdf" << 1 << "report (1).pdf";
        // Only the last dot splits the name: "a.b" is the stem and ".pdf" the extension.
        QTest::newRow("two dots") << "a.b.pdf" << 1 << "a.b (1).pdf";
        QTest::newRow("no extension") << "notes" << 1 << "notes (1)";
        // The stem " plan (12) " loses its blanks and its number, and "plan" then gets the 4.
        QTest::newRow("blanks trimmed") << " plan (12) .txt" << 4 << "plan (4).txt";
        // An empty name keeps the separating blank, so the result begins with one.
        QTest::newRow("empty") << "" << 1 << " (1)";
    }
    // suggestion() is static and needs neither a session nor a dialog, which is why nobody logs in
    // here.
    void freeNames()
    {
        QFETCH(QString, text);
        QFETCH(int, n);
        QFETCH(QString, expected);
        QCOMPARE(ZVFileOverwriteDialog::suggestion(text, n), expected);
    }

    // The search asks the server one candidate after another and reads its answer.
    void freeNameSearch_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("fails");
        // An empty reply leaves the server its own answers. Drukwerk holds "flyer.txt" and "flyer
        // (1).txt", so the first candidate is taken and the second one is free.
        QTest::newRow("the folder decides") << QByteArray() << "flyer (2).txt" << false;
        // With every candidate reported as absent, the search stops at the first, although the
        // folder does hold "flyer (1).txt": the server's answer decides, not a list in the client.
        QTest::newRow("an answer that it does not exist")
            << QByteArray(R"({"status":"ok","result":{"exists":false}})") << "flyer (1).txt" << false;
        QTest::newRow("an error") << QByteArray(R"({"status":"error","result":"Disk failure"})") << "" << true;
    }
    // A future that ends in an exception counts as finished too, so the same wait serves all the
    // rows. Reading its result throws again, which is why the failing row returns before the
    // comparison.
    void freeNameSearch()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QString, expected);
        QFETCH(bool, fails);
        QVERIFY(logIn(QStringLiteral("drumm.admin")));
        if (!reply.isEmpty())
            server().setFixedReply(QStringLiteral("zv.file.persister.exists"), reply);
        QObject context;
        QFuture<std::optional<QString>> found = ZVFileOverwriteDialog::findFreeName(
            &context, QStringLiteral("flyer.txt"), QStringLiteral("#21:3"), kDrukwerk);
        QTRY_VERIFY_WITH_TIMEOUT(found.isFinished(), 5000);
        if (fails) {
            QVERIFY_THROWS_EXCEPTION(ErrorResult, found.result());
            return;
        }
        QCOMPARE(found.result().value_or(QString()), expected);
    }

    // The overwrite dialog's controls follow the name checks; other failures than "no such file" are told.
    void overwriteDialog()
    {
        const std::optional<ZVFileOverwriteDialogPayload> question = overwriteQuestion(kFlyer);
        QVERIFY(question);
        const ZVFileOverwriteDialogPayload& payload = *question;
        // With a single file left there is nothing to apply the choice to, and applyToAll() gives
        // null. Code that uses the box must know the count is larger than one.
        ZVFileOverwriteDialog single(payload, 1);
        QVERIFY(!single.applyToAll());
        ZVFileOverwriteDialog dialog(payload, 3);
        dialog.show();
        QVERIFY(dialog.applyToAll());
        // The dialog opens on a name that exists in the target: overwriting makes sense, renaming
        // to the same name does not.
        QVERIFY(dialog.isOverwriteEnabled());
        QVERIFY(!dialog.isRenameEnabled());
        dialog.setInputText(QStringLiteral("flyer-nieuw.txt"));
        // setInputText is followed by the handler that typing would reach, and that is what starts
        // the check of the name.
        dialog._ON_Input(dialog.inputText());
        QTRY_VERIFY(!dialog.isNameTaken());
        QVERIFY(dialog.isRenameEnabled());
        QVERIFY(!dialog.isOverwriteEnabled());
        dialog.setInputText(QStringLiteral("flyer (1).txt"));
        dialog._ON_Input(dialog.inputText());
        QTRY_VERIFY(dialog.isNameTaken());
        QVERIFY(!dialog.isRenameEnabled());
        // With "apply to all" a taken name no longer blocks Rename; the "all rename" row of
        // copyAndMove shows each file getting a numbered name of its own. A suggestion for this
        // one file then has no use.
        dialog._ON_ApplyToAllClick(true);
        QVERIFY(dialog.isRenameEnabled());
        QVERIFY(!dialog.isSuggestEnabled());

        // A failure other than "no such file" must not be read as "the name is free": the error is
        // told and the name still counts as taken.
        server().setFixedReply(QStringLiteral("zv.file.persister.get.file.by.name"),
            R"({"status":"error","result":"Database offline"})");
        dialog._ON_Input(QStringLiteral("iets.txt"));
        QTRY_VERIFY(!m_errors.isEmpty());
        QVERIFY(dialog.isNameTaken());

        // Cancel answers without "all", whatever the box said.
        dialog._ON_CancelClick();
        // The dialog does not finish at the click but after a short delay, so the result is
        // awaited.
        QTRY_VERIFY_WITH_TIMEOUT(dialog.result().isFinished(), 5000);
        const ZVFileOverwriteDialogPayload answer = dialog.result().result();
        QVERIFY(answer.cancel);
        QVERIFY(!answer.all);
        QCOMPARE(answer.toString(),
            QStringLiteral("ZVFileOverwriteDialog(all=false, rename=false, overwrite=false, skip=false, cancel=true)"));
    }

    // Rename pressed while the server has not yet answered about the name just typed waits for those answers, busy,
    // and acts on them: a taken name gets the first free one, a free name is kept as typed, and a check that
    // brings no answer leaves the dialog open with what was typed.
    void overwriteRenameWaitsForTheShownName_data()
    {
        // Rename must be enabled while the checks of the typed name are still open. The first row
        // gets there by typing a free name before, the other two by ticking "apply to all".
        QTest::addColumn<bool>("all");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected"); // empty: the dialog stays open
        // "flyer.txt" and "flyer (1).txt" are both in Drukwerk, so the first free name is "flyer
        // (2).txt". Acting on the earlier answer about "poster-nieuw.pdf" would have returned
        // "flyer.txt" as it stands.
        QTest::newRow("taken name typed after a free one") << false << "poster-nieuw.pdf"
                                                           << "flyer.txt"
                                                           << "flyer (2).txt";
        QTest::newRow("free name typed after a taken one, for all") << true << ""
                                                                    << "poster-vrij.pdf"
                                                                    << "poster-vrij.pdf";
        QTest::newRow("the check fails") << true << ""
                                         << "iets.txt"
                                         << "";
    }
    void overwriteRenameWaitsForTheShownName()
    {
        QFETCH(bool, all);
        QFETCH(QString, before);
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        const std::optional<ZVFileOverwriteDialogPayload> question = overwriteQuestion(kPoster);
        QVERIFY(question);
        const ZVFileOverwriteDialogPayload& payload = *question;
        ZVManualTimerSource timers;
        ZVFileOverwriteDialog dialog(payload, 3, &timers);
        dialog.show();
        if (all)
            QTest::mouseClick(dialog.applyToAll(), Qt::LeftButton);
        if (!before.isEmpty()) {
            dialog.nameInput()->selectAll();
            QTest::keyClicks(dialog.nameInput(), before);
            // Lets the answers about the first name arrive before replies are held, so that Rename
            // stands enabled on their account.
            QVERIFY(serverRoundTrip());
        }
        const QString held[]
            = { QStringLiteral("zv.file.persister.validate"), QStringLiteral("zv.file.persister.get.file.by.name") };
        server().setHoldReplies({ held[0], held[1] });
        // With the old text selected, the first key replaces it, so the text changes exactly once
        // per typed character.
        dialog.nameInput()->selectAll();
        QTest::keyClicks(dialog.nameInput(), typed);
        // Each character sets off two requests, one for the name rule and one for the lookup by
        // name. For "flyer.txt" that is 9 characters and 18 held replies.
        const qsizetype typedChecks = 2 * typed.size();
        QTRY_COMPARE(server().heldReplyCount(), typedChecks);
        auto* rename = dialog.findChild<ZVRenameButton*>(QStringLiteral("rename"));
        QVERIFY(rename && rename->isEnabled());
        QTest::mouseClick(rename, Qt::LeftButton);
        // Passes the closing delay: a dialog that had acted on the click without waiting would be
        // finished now.
        timers.advance(ZVFileOverwriteDialog::closeDelayMs);
        QVERIFY2(!dialog.result().isFinished(),
            qPrintable(dialog.result().isFinished() ? QStringLiteral("closed with ") + dialog.result().result().newName
                                                    : QString()));
        QVERIFY(dialog.isBusy());
        QVERIFY(dialog.findChild<ZVDialog*>()->progressIndicator());
        // The name shown is asked about again: what was asked while typing may describe another text.
        QTRY_COMPARE(server().heldReplyCount(), typedChecks + 2);
        if (expected.isEmpty())
            server().setFixedReply(held[1], R"({"status":"error","result":"Database offline"})");
        // Holding is lifted before the release, so later requests, such as those of the search for
        // a free name, are answered at once.
        server().setHoldReplies({});
        server().releaseHeldReplies();
        if (expected.isEmpty()) {
            QTRY_VERIFY(!dialog.isBusy());
            QTRY_VERIFY(!m_errors.isEmpty());
            // Passes the closing delay once more and waits for the server, so that a late close
            // would be noticed before the dialog is declared open.
            timers.advance(ZVFileOverwriteDialog::closeDelayMs);
            QVERIFY(serverRoundTrip());
            QVERIFY(!dialog.result().isFinished());
            QCOMPARE(dialog.inputText(), typed);
            return;
        }
        // The timers are not advanced again: with the answers in, the dialog finishes without
        // waiting for another tick.
        QTRY_VERIFY(dialog.result().isFinished());
        const ZVFileOverwriteDialogPayload answer = dialog.result().result();
        QVERIFY(answer.rename);
        QCOMPARE(answer.newName, expected);
        QVERIFY(!namesIn(kDrukwerk).contains(answer.newName));
        QVERIFY(m_errors.isEmpty());
    }

    // Overwrite pressed while the server has not yet answered about the name just typed waits for those answers, busy,
    // and acts on them: the file under a taken name is overwritten, a free name leaves the dialog open on that answer,
    // with Rename offered for it.
    void overwriteWaitsForTheShownName_data()
    {
        // No earlier name is needed here: the dialog opens on "poster.pdf", which is taken, so
        // Overwrite is enabled from the start and stays so while the checks are held.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("overwritten");
        QTest::newRow("another taken name") << "flyer.txt" << true;
        QTest::newRow("a free name") << "poster-vrij.pdf" << false;
    }
    void overwriteWaitsForTheShownName()
    {
        QFETCH(QString, typed);
        QFETCH(bool, overwritten);
        const std::optional<ZVFileOverwriteDialogPayload> question = overwriteQuestion(kPoster);
        QVERIFY(question);
        ZVManualTimerSource timers;
        ZVFileOverwriteDialog dialog(*question, 1, &timers);
        dialog.show();
        server().setHoldReplies(
            { QStringLiteral("zv.file.persister.validate"), QStringLiteral("zv.file.persister.get.file.by.name") });
        dialog.nameInput()->selectAll();
        QTest::keyClicks(dialog.nameInput(), typed);
        const qsizetype typedChecks = 2 * typed.size();
        QTRY_COMPARE(server().heldReplyCount(), typedChecks);
        auto* overwrite = dialog.findChild<ZVOverwriteButton*>(QStringLiteral("overwrite"));
        QVERIFY(overwrite && overwrite->isEnabled());
        QTest::mouseClick(overwrite, Qt::LeftButton);
        timers.advance(ZVFileOverwriteDialog::closeDelayMs);
        QVERIFY2(!dialog.result().isFinished(),
            qPrintable(dialog.result().isFinished() ? dialog.result().result().toString() : QString()));
        QVERIFY(dialog.isBusy());
        QTRY_COMPARE(server().heldReplyCount(), typedChecks + 2);
        server().setHoldReplies({});
        server().releaseHeldReplies();
        if (overwritten) {
            QTRY_VERIFY(dialog.result().isFinished());
            const ZVFileOverwriteDialogPayload answer = dialog.result().result();
            QVERIFY(answer.overwrite && !answer.rename);
            // The answer names the file under the typed name, "flyer.txt", and not the
            // "poster.pdf" the dialog opened with; the wrong one would cost the user another file.
            QCOMPARE(answer.newName, typed);
        } else {
            QTRY_VERIFY(!dialog.isBusy());
            QVERIFY(!dialog.isNameTaken());
            // The late answer turns the buttons round: there is nothing to overwrite under a free
            // name, so only Rename is offered and the user has to decide again.
            QVERIFY(!overwrite->isEnabled());
            QVERIFY(dialog.findChild<ZVRenameButton*>(QStringLiteral("rename"))->isEnabled());
            timers.advance(ZVFileOverwriteDialog::closeDelayMs);
            QVERIFY(serverRoundTrip());
            QVERIFY(!dialog.result().isFinished());
            QCOMPARE(dialog.inputText(), typed);
        }
        QVERIFY(m_errors.isEmpty());
    }

    // A name no file can have is refused in the dialog, in the user's language, and cannot be renamed to, also
    // when the choice would apply to all files. The dialog refuses what the server's name rule refuses, no more.
    void overwriteDialogRefusesPathNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("refused");
        QTest::newRow("a folder in the name") << "sub/naam.json" << true;
        QTest::newRow("a colon") << "c:naam.json" << true;
        QTest::newRow("a star") << "naam*.json" << true;
        QTest::newRow("a question mark") << "naam?.json" << true;
        QTest::newRow("angle brackets") << "<naam>.json" << true;
        QTest::newRow("a bar") << "naam|oud.json" << true;
        // Passes, because the dialog follows the server's rule and that rule does not object to a
        // backslash.
        QTest::newRow("a backslash") << "sub\\naam.json" << false;
        QTest::newRow("a free plain name") << "naam.json" << false;
    }
    void overwriteDialogRefusesPathNames()
    {
        QFETCH(QString, name);
        QFETCH(bool, refused);
        const std::optional<ZVFileOverwriteDialogPayload> question = overwriteQuestion(kFlyer);
        QVERIFY(question);
        const ZVFileOverwriteDialogPayload& payload = *question;
        ZVFileOverwriteDialog dialog(payload, 3);
        // This dialog has no host above it to inherit a language from, so the locale is set on it
        // directly, and before it is shown.
        dialog.setLocale(QLocale(QLocale::Dutch, QLocale::Netherlands));
        dialog.show();
        dialog.nameInput()->selectAll();
        QTest::keyClicks(dialog.nameInput(), name);
        // None of these names is taken in the target, refused or not. Where Rename is off below,
        // it is off because of the name rule alone.
        QTRY_COMPARE(dialog.isNameTaken(), false);
        // The lookup and the name rule are separate requests; the round trip lets the second
        // answer arrive before the report is read.
        QVERIFY(serverRoundTrip());
        QCOMPARE(dialog.validationReport().isEmpty(), !refused);
        const auto* message = dialog.findChild<ZVInputError*>();
        QCOMPARE(message != nullptr, refused);
        if (refused)
            QVERIFY(message->messageLabel()->text().startsWith(QStringLiteral("Een bestandsnaam mag geen")));
        QCOMPARE(dialog.isRenameEnabled(), !refused);
        // Ticking the box lifts the block for a taken name, as overwriteDialog checks, but must
        // not lift the one for a name that is refused.
        dialog._ON_ApplyToAllClick(true);
        QCOMPARE(dialog.isRenameEnabled(), !refused);
    }

    // Copy and move of three files into a folder that holds two of their names, answered in several ways; the
    // server's records tell what happened.
    void copyAndMove_data()
    {
        // Files are handled in the order poster, flyer, banner. Drukwerk already has "poster.pdf",
        // "flyer.txt" and "flyer (1).txt", so the first two raise a question and the banner goes
        // through without one. An answer is a choice, "all" with a choice, or "rename" with a
        // name.
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<QStringList>("target");
        QTest::addColumn<QStringList>("source");
        // What the panel says as it closes.
        QTest::addColumn<QString>("told");
        const QStringList all { "banner.txt", "flyer.txt", "poster.pdf" };
        // The poster is replaced, the flyer left alone and the banner added: 2 copied and 1
        // skipped.
        QTest::newRow("overwrite, skip") << "copy" << QStringList { "overwrite", "skip" }
                                         << QStringList { "banner.txt", "flyer (1).txt", "flyer.txt", "poster.pdf" } << all
                                         << "2 files copied, 1 skipped";
        // One answer settles both questions, so no second dialog may come.
        QTest::newRow("all overwrite") << "copy" << QStringList { "all overwrite" }
                                       << QStringList { "banner.txt", "flyer (1).txt", "flyer.txt", "poster.pdf" } << all
                                       << "3 files copied";
        // The poster is copied under the typed name, then the cancel at the flyer ends the run, so
        // the banner is missing from the target though it would have raised no question.
        QTest::newRow("typed name, cancel")
            << "copy" << QStringList { "rename poster-nieuw.pdf", "cancel" }
            << QStringList { "flyer (1).txt", "flyer.txt", "poster-nieuw.pdf", "poster.pdf" } << all
            << "Stopped: 1 file copied";
        // Each file gets its own first free number: "poster (1).pdf", but "flyer (2).txt" because
        // "flyer (1).txt" is already there. The banner has no conflict and keeps its name.
        QTest::newRow("all rename") << "copy" << QStringList { "all rename" }
                                    << QStringList { "banner.txt", "flyer (1).txt", "flyer (2).txt", "flyer.txt",
                                           "poster (1).pdf", "poster.pdf" }
                                    << all << "3 files copied";
        // A skipped file stays in the source folder when moving, so the poster is still there
        // while the flyer and the banner have gone.
        QTest::newRow("move: skip, overwrite") << "move" << QStringList { "skip", "overwrite" }
                                               << QStringList { "banner.txt", "flyer (1).txt", "flyer.txt", "poster.pdf" }
                                               << QStringList { "poster.pdf" } << "2 files moved, 1 skipped";
    }
    void copyAndMove()
    {
        QFETCH(QString, mode);
        QFETCH(QStringList, answers);
        QFETCH(QStringList, target);
        QFETCH(QStringList, source);
        QFETCH(QString, told);
        QVERIFY(logIn(QStringLiteral("drumm.admin")));
        ZVFileSystemApp* app = openIn(kWerkplaats, kOntwerpen);
        QVERIFY(app);
        ZVFileSystemAppState* s = app->state();
        QTRY_VERIFY(s->_filesStore->fetch(kBanner));
        ZVFileCopyToSlideout* panel = copyPanelInto(s, { kPoster, kFlyer, kBanner }, mode, kDrukwerk);
        QVERIFY(panel);
        panel->_ON_CopyOrMoveClick();
        for (const QString& step : answers) {
            // A dialog that is still checking its name is busy; answering waits until that is
            // over, since its buttons follow the check.
            QTRY_VERIFY_WITH_TIMEOUT(panel->overwriteDialog() && !panel->overwriteDialog()->isBusy(), 5000);
            QPointer<ZVFileOverwriteDialog> dialog = panel->overwriteDialog();
            // The step is split at blanks and just the second word is used, so names typed in this
            // table cannot contain blanks.
            const QStringList words = step.split(u' ');
            QString choice = words.constFirst();
            if (choice == QLatin1String("all")) {
                dialog->applyToAll()->click();
                choice = words.at(1);
            } else if (words.size() > 1) {
                dialog->nameInput()->clear();
                QTest::keyClicks(dialog->nameInput(), words.at(1));
                // The typed name is checked by the server first; Rename opens up when it turns out
                // to be free.
                QTRY_VERIFY(dialog->isRenameEnabled());
            }
            if (choice == QLatin1String("overwrite"))
                dialog->_ON_OverwriteClick();
            else if (choice == QLatin1String("skip"))
                dialog->_ON_SkipClick();
            else if (choice == QLatin1String("rename"))
                dialog->_ON_RenameClick();
            else
                dialog->_ON_CancelClick();
            // Waits until this question is settled, so that the next turn of the loop does not
            // answer the same dialog again.
            QTRY_VERIFY_WITH_TIMEOUT(!dialog || dialog->result().isFinished(), 5000);
        }
        QTRY_VERIFY_WITH_TIMEOUT(!panel->isBusy(), 10000);
        QTRY_COMPARE(m_told, QStringList { told });
        QCOMPARE(namesIn(kDrukwerk), target);
        QTRY_COMPARE(namesIn(kOntwerpen), source);
        // Meant for the rows in which the poster itself was overwritten. In the move row the first
        // answer is "skip", so the target keeps its old poster and there is nothing to compare.
        if (target.contains(QStringLiteral("poster.pdf")) && answers.constFirst().contains(QLatin1String("overwrite"))) {
            // The copy holds the source's content.
            const auto copied = server().records().first(QStringLiteral("File"), [](const JsonObjectV2& file) {
                // Looks the copy up by folder and name, because its record id is not known
                // beforehand.
                return file.getString(QStringLiteral("folder")) == kDrukwerk
                    && file.getString(QStringLiteral("name")) == QLatin1String("poster.pdf");
            });
            QVERIFY(copied);
            const std::optional<QByteArray> content = server().recordContent(copied->getString(QStringLiteral("@rid")));
            // The "%PDF" header is checked first, since two missing or empty contents would also
            // be equal to each other.
            QVERIFY(content && content->startsWith("%PDF"));
            QCOMPARE(content, server().recordContent(kPoster));
        }
        // Going away, the panel gives back the locks of the files still there.
        delete panel;
        QTRY_VERIFY(!server().records().lockOf(kBanner) || !server().records().record(kBanner));
        QTRY_VERIFY(!server().records().lockOf(kPoster));
        QVERIFY(m_errors.isEmpty());
    }

    // A file the server refuses to copy or move is named with the reason in the user's language, the server's own
    // words as the details where they add something; the run goes on to its count.
    void aRefusedCopySaysWhy_data()
    {
        // Each row expects two errors: one naming the file and the reason, and one with the count
        // of the run. The details belong to the first.
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("file");
        // The copy's answer in place of the server's; none for its own refusal.
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("details");
        QTest::addColumn<QString>("told");
        // The server's "denied" becomes a translated reason, and its own sentence goes along as
        // details because it names the customer.
        QTest::newRow("no rights") << "copy" << kBanner
                                   << QByteArray("{\"status\":\"denied\",\"result\":\"No access to customer #21:3\"}")
                                   << "Het bestand 'banner.txt' kon niet worden gekopieerd: U hebt hiervoor niet de "
                                      "rechten."
                                   << "No access to customer #21:3"
                                   << "0 bestanden gekopieerd, 1 mislukt";
        // Overwritten, the target's poster.pdf is held by another session: its delete is refused.
        QTest::newRow("locked") << "move" << kPoster << QByteArray()
                                << "Het bestand 'poster.pdf' kon niet worden verplaatst: Vergrendeld door drumm"
                                << ""
                                << "0 bestanden verplaatst, 1 mislukt";
        // A reason without a translation gives a general sentence, so the server's words in the
        // details are the only place where the user can read the cause.
        QTest::newRow("a reason not known")
            << "copy" << kBanner << QByteArray("{\"status\":\"error\",\"result\":\"Storage quota reached\"}")
            << "Het bestand 'banner.txt' kon niet worden gekopieerd: De server kon dit niet uitvoeren."
            << "Storage quota reached"
            << "0 bestanden gekopieerd, 1 mislukt";
    }
    void aRefusedCopySaysWhy()
    {
        QFETCH(QString, mode);
        QFETCH(QString, file);
        QFETCH(QByteArray, answer);
        QFETCH(QString, message);
        QFETCH(QString, details);
        QFETCH(QString, told);
        QVERIFY(logIn(QStringLiteral("drumm.admin")));
        ZVFileSystemApp* app = openIn(kWerkplaats, kOntwerpen);
        QVERIFY(app);
        m_host->setLocale(QLocale(QLocale::Dutch, QLocale::Netherlands));
        ZVFileSystemAppState* s = app->state();
        QTRY_VERIFY(s->_filesStore->fetch(file));
        if (answer.isEmpty()) {
            // A second session of another user locks the record in the target before the panel
            // starts, so overwriting it fails on the server itself. The user's name returns in the
            // expected message.
            const QString other = server().openSession(QStringLiteral("drumm"));
            QVERIFY(server()
                        .records()
                        .lock({ QStringLiteral("#31:2403"), QStringLiteral("File"), QStringLiteral("#21:3"),
                            QStringLiteral("#25:3"), other })
                        .taken);
        } else {
            server().setFixedReply(QStringLiteral("zv.file.persister.copy"), answer);
        }
        ZVFileCopyToSlideout* panel = copyPanelInto(s, { file }, mode, kDrukwerk);
        QVERIFY(panel);
        panel->_ON_CopyOrMoveClick();
        // Only the poster exists in the target and raises a question. The banner in the other rows
        // goes straight to the copy request and its fixed answer.
        if (answer.isEmpty()) {
            QTRY_VERIFY_WITH_TIMEOUT(panel->overwriteDialog() && !panel->overwriteDialog()->isBusy(), 5000);
            panel->overwriteDialog()->_ON_OverwriteClick();
        }
        QTRY_VERIFY_WITH_TIMEOUT(!panel->isBusy(), 10000);
        // Both errors are awaited and then looked up by text, so their order does not matter.
        QTRY_COMPARE(m_errors.size(), 2);
        QVERIFY2(m_errors.contains(message), qPrintable(m_errors.join(u'|')));
        QVERIFY2(m_errors.contains(told), qPrintable(m_errors.join(u'|')));
        // At most one entry of details: the count message brings none, and the locked row none
        // either, because its message already says everything.
        QCOMPARE(m_errorDetails, details.isEmpty() ? QStringList() : QStringList { details });
        // Nothing was copied, nothing of the source lost.
        QCOMPARE(namesIn(kDrukwerk), (QStringList { "flyer (1).txt", "flyer.txt", "poster.pdf" }));
        QTRY_COMPARE(namesIn(kOntwerpen), (QStringList { "banner.txt", "flyer.txt", "poster.pdf" }));
        delete panel;
    }

    // The panel's target: never the source folder (by its id, also after a new version came), none after a
    // deselection; a failed look at the target's files ends the busy state.
    void copyTarget()
    {
        QVERIFY(logIn(QStringLiteral("drumm.admin")));
        ZVFileSystemApp* app = openIn(kWerkplaats, kOntwerpen);
        QVERIFY(app);
        // The panel is given just a file id, so the file has to be in the client's store before
        // the panel is made.
        QTRY_VERIFY(app->state()->_filesStore->fetch(kFlyer));
        QVERIFY(m_session->record(kDrukwerk));
        JsonObjectV2 payload;
        payload.put(QStringLiteral("recordIds"), textListValue({ kFlyer }));
        payload.put(QStringLiteral("mode"), QStringLiteral("copy"));
        JsonObjectV2 parameters;
        parameters.put(QStringLiteral("componentId"), QStringLiteral("copy-panel"));
        // The payload travels as JSON text within the parameters. This panel is built by hand and
        // not through copyPanelInto, so no files are locked for it.
        parameters.put(QStringLiteral("payload"), payload.toString());
        ZVFileCopyToSlideout panel(parameters);
        QCOMPARE(panel.mode(), CopyMoveMode::copy);
        // The target starts out as the source folder itself, which is not a valid target, so the
        // button is off.
        QCOMPARE(panel.targetFolder().recordId(), kOntwerpen);
        QVERIFY(!panel.isCopyOrMoveEnabled());
        const auto sourceVersion = panel.sourceFolder().version();
        JsonObjectV2 renamed;
        renamed.put(QStringLiteral("sortKey"), QStringLiteral("A1"));
        // Changes the source folder on the server and waits until the newer version has reached
        // the client. Comparing whole records would then take the source for another folder;
        // comparing ids does not.
        QCOMPARE(server().records().update(kOntwerpen, renamed), RecordDatabase::SaveOutcome::Saved);
        QTRY_VERIFY(app->state()->_foldersStore->fetch(kOntwerpen)->version() > sourceVersion);
        panel._ON_FolderSelectionChanged({ kOntwerpen });
        QVERIFY(!panel.isCopyOrMoveEnabled());
        panel._ON_FolderSelectionChanged({ kDrukwerk });
        QVERIFY(panel.isCopyOrMoveEnabled());
        // Going up to browse elsewhere keeps the chosen target, and says so.
        panel._ON_ParentNavigatorClick(panel.browsedFolder());
        QCOMPARE(panel.browsedFolder().recordId(), kWerkplaats);
        QCOMPARE(panel.targetFolder().recordId(), kDrukwerk);
        QVERIFY(panel.isCopyOrMoveEnabled());
        // The panel is never shown, so isVisible() would be false for all of its children.
        // isVisibleTo asks whether the child would show together with the panel.
        QVERIFY(panel.findChild<QWidget*>(QStringLiteral("targetPath"))->isVisibleTo(&panel));
        panel._ON_FolderSelectionChanged({});
        QVERIFY(panel.targetFolder().isEmpty());
        QVERIFY(!panel.isCopyOrMoveEnabled());
        // No folder for a target: no path that would name the top level.
        QVERIFY(!panel.findChild<QWidget*>(QStringLiteral("targetPath"))->isVisibleTo(&panel));
        QVERIFY(panel.findChild<QWidget*>(QStringLiteral("noTarget"))->isVisibleTo(&panel));

        panel._ON_FolderSelectionChanged({ kDrukwerk });
        // Before copying, the panel looks at what the target holds. This makes that look fail,
        // after which the panel must be usable again with its target kept.
        server().setFixedReply(QStringLiteral("zv.file.persister.get.file.ids"),
            R"({"status":"error","result":"Database offline"})");
        panel._ON_CopyOrMoveClick();
        QTRY_VERIFY(!m_errors.isEmpty());
        QTRY_VERIFY(!panel.isBusy());
        QVERIFY(panel.isCopyOrMoveEnabled());
        // A word that is no mode gives "unknown"; the conversion does not fall back on copying or
        // moving.
        QCOMPARE(copyMoveModeFromString(QStringLiteral("verplaats")), CopyMoveMode::unknown);
    }

    // The Target path asks the server for the path of its folder once, however often the panel is drawn anew while
    // the user browses; another folder for a target is asked for once too.
    void copyTargetPathAskedOncePerFolder()
    {
        QVERIFY(logIn(QStringLiteral("drumm.admin")));
        ZVFileSystemApp* app = openIn(kWerkplaats, kOntwerpen);
        QVERIFY(app);
        QTRY_VERIFY(app->state()->_filesStore->fetch(kFlyer));
        JsonObjectV2 payload;
        payload.put(QStringLiteral("recordIds"), textListValue({ kFlyer }));
        payload.put(QStringLiteral("mode"), QStringLiteral("copy"));
        JsonObjectV2 parameters;
        parameters.put(QStringLiteral("componentId"), QStringLiteral("copy-panel"));
        parameters.put(QStringLiteral("payload"), payload.toString());
        // Counts the path requests that name this folder in their body. Requests for other folders
        // share the address and must not be counted.
        const auto stacksOf = [this](const QString& folder) {
            int count = 0;
            for (const TestRequest& request : requests(QStringLiteral("zv.folder.persister.get.folder.stack"))) {
                const JsonObjectV2 body = JsonObjectV2::fromJsonString(QString::fromUtf8(request.body));
                if (body.getString(QStringLiteral("folder")) == folder)
                    ++count;
            }
            return count;
        };
        // Lets the application's own path requests reach the server before they are counted as the
        // starting value.
        QVERIFY(serverRoundTrip());
        // The application's own paths asked already.
        const int earlier = stacksOf(kOntwerpen);
        auto* panel = new ZVFileCopyToSlideout(parameters, nullptr, m_host.get());
        panel->resize(640, 700);
        panel->show();
        const auto* target = panel->findChild<ZVFolderPath*>(QStringLiteral("targetPath"));
        QVERIFY(target);
        // Browsing up, into a folder, back by the path and picking the same target again: all redraws.
        const auto browseAround = [&] {
            // The last step picks the folder that is the target already, so the walk ends with the
            // same target it began with and no new path is needed.
            panel->_ON_ParentNavigatorClick(panel->browsedFolder());
            panel->_ON_ChildFolderClick(kArchief);
            panel->_ON_ParentNavigatorClick(panel->browsedFolder());
            panel->_ON_FolderPathClick(*m_session->record(kWerkplaats));
            panel->_ON_FolderSelectionChanged({ panel->targetFolder().recordId() });
        };
        QTRY_VERIFY(target->text().endsWith(QLatin1String("/ Werkplaats / Ontwerpen")));
        browseAround();
        // Lets surplus requests arrive before they are counted; without it a repeated request
        // could come too late to be noticed.
        QVERIFY(serverRoundTrip());
        // Once for the Source and once for the Target.
        QCOMPARE(stacksOf(kOntwerpen) - earlier, 2);

        QVERIFY(m_session->record(kDrukwerk));
        panel->_ON_FolderSelectionChanged({ kDrukwerk });
        // This time the walk starts directly after the selection, without waiting for the path, so
        // redraws that come while the answer is still on its way must not ask again either.
        browseAround();
        QTRY_VERIFY(target->text().endsWith(QLatin1String("/ Werkplaats / Drukwerk")));
        QVERIFY(serverRoundTrip());
        QCOMPARE(stacksOf(kDrukwerk), 1);
        // Choosing another target must not have caused the old folder's path to be fetched again.
        QCOMPARE(stacksOf(kOntwerpen) - earlier, 2);
        QVERIFY(m_errors.isEmpty());
    }
};

// Supplies main() with an application object and runs the private slots, a _data slot feeding the
// test of the same name. The moc file is included below because the Q_OBJECT class is defined in a
// source file and not in a header.
QTEST_MAIN(TstFileSystemOperations)
#include "tst_file_system_operations.moc"
