/*
 * Drives the briefing mapper screen against a loopback server, from picking a file through a run
 * to the report and the downloaded archive. Each test gets a new login from init() and builds its
 * screen with open(); upload() and process() then play the user's steps and wait until the screen
 * is idle or the run has ended. A file has to be uploaded before process() has something to send.
 * Messages from the error bus gather in m_errors, which tests compare as a whole list, so an
 * unexpected message fails them too. The screen is torn down before the session it works with.
 */
#include "metadata_session.h"
#include "screen_checks.h"
#include "server_round_trip.h"
#include "timer_waits.h"

#include "base/applications/zv_vissel_briefing_mapper_app.h"
#include "core/io/file_io.h"
#include "widgets/buttons/zv_download_buttons.h"
#include "widgets/buttons/zv_labelled_buttons.h"
#include "widgets/platform/zv_browse_file_and_upload_button.h"
#include "widgets/platform/zv_drag_drop_file_upload.h"
#include "widgets/zv_form_field.h"
#include "widgets/zv_spreadsheet_viewer.h"

#include "pkg_core/extensions/int_extension.h"
#include "pkg_core/filesystem/zv_paths.h"
#include "pkg_core_vantle/utils/service_registry.h"
#include "pkg_widgets/buttons/zv_icon_button.h"
#include "pkg_widgets/display/zv_label.h"
#include "testserver/zip_archive.h"

#include <pkg_state_management/zv_provider.h>
#include <pkg_widgets/scaffold/zv_scaffold_model.h>

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QVBoxLayout>

#include <memory>

namespace {

// Requests to this address are the runs themselves, so their number tells how often Process
// reached the server.
const QString kBriefingAddress = QStringLiteral("zv.vissel.briefing.mapper");

} // namespace

// The Vissel briefing mapper against the loopback server, logged in as vissel: the run's parameters, its report
// and archive, and its failures.
class TstVisselBriefingMapper : public QObject
{
    Q_OBJECT

    std::unique_ptr<MetadataSession> m_session;
    // Parent of the app and of its provider, so resetting it destroys both.
    std::unique_ptr<QWidget> m_host;
    // One directory for all tests: a second briefing.csv replaces the first, since WriteOnly
    // truncates the file.
    QTemporaryDir m_files;
    // Filled by the handler that init() subscribes, emptied again in cleanup().
    QStringList m_errors;

    TestServer& server() const { return m_session->server(); }
    // Counts start from zero in each test, because init() makes a new session.
    QList<TestRequest> requests(const QString& address) const { return m_session->session->requestsTo(address); }

    QString file(const QString& name, const QByteArray& content) const
    {
        const QString path = QDir(m_files.path()).filePath(name);
        QFile out(path);
        if (out.open(QIODevice::WriteOnly))
            out.write(content);
        return path;
    }

    // A briefing with three header rows above its data rows.
    QString briefing(int rows) const
    {
        // Three lines above the data: two of free text and one of column headings. The first data
        // row therefore has index 3 counted from zero, which is the start row parameters() expects
        // before a click.
        QByteArray text = "Briefing voorjaar;;\nWeek 12;;\nFiliaal;Artikel;Aantal\n";
        // The first arg() fills both %1 places, the second fills %2: row 1 reads "1;Poster 1;10"
        // and row 4 reads "4;Poster 4;40".
        for (int i = 1; i <= rows; ++i)
            text += QStringLiteral("%1;Poster %1;%2\n").arg(i).arg(i * 10).toUtf8();
        return file(QStringLiteral("briefing.csv"), text);
    }

    // Builds a new host window with the app in it and returns the app, or null when it is not
    // ready within ten seconds, so callers check the result first. Ready means that the upload
    // limit is known and the browse button exists; upload() needs the button and the size text
    // needs the limit. The locale is set before the app is made, so its first texts are already in
    // that language.
    ZVVisselBriefingMapperApp* open(const QLocale& locale = QLocale(QLocale::English, QLocale::UnitedStates))
    {
        m_host = std::make_unique<QWidget>();
        m_host->setLocale(locale);
        // No pointer is kept here: the host is the parent and deletes the provider.
        new ZVProvider<ZVScaffoldModel>(m_host.get(), [](QObject*) { return new ZVScaffoldModel; });
        auto* layout = new QVBoxLayout(m_host.get());
        auto* app = new ZVVisselBriefingMapperApp(QString(), nullptr, m_host.get());
        layout->addWidget(app);
        m_host->resize(1024, 900);
        m_host->show();
        if (!QTest::qWaitFor([app] { return app->maximumContentLength() > 0 && app->browseButton(); }, 10000))
            return nullptr;
        return app;
    }

    // Takes the way of the browse button but hands over the path itself, so no file dialog has to
    // open. True means the screen is idle again and holds the info of an uploaded file; a file
    // that is refused leaves no info, so this would run to its timeout.
    static bool upload(ZVVisselBriefingMapperApp* app, const QString& path)
    {
        // The sequence pauses before it starts the upload; one millisecond keeps the tests from
        // waiting for it.
        app->browseButton()->desktop()->sequence().setDelay(1);
        app->_ON_BrowseStart();
        app->browseButton()->desktop()->_ON_Chosen(QStringList { path });
        return QTest::qWaitFor([app] { return !app->isProcessing() && !app->fileInfo().isEmpty(); }, 10000);
    }

    // Gives true when the run ends, also when the server refused it; the report tells the two
    // apart.
    static bool process(ZVVisselBriefingMapperApp* app)
    {
        // The spy has to exist before the click. wait() counts only signals that come after it is
        // called, so the run must end from the event loop and not within the click itself.
        QSignalSpy ended(app, &ZVVisselBriefingMapperApp::runEnded);
        app->_ON_ProcessClick();
        return ended.wait(10000);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_files.isValid());
        // Sends the standard locations to test directories, away from the user's own settings and
        // data.
        QStandardPaths::setTestModeEnabled(true);
        // A static member, so setting it once covers every screen these tests open.
        ZVVisselBriefingMapperApp::startDelayMs = 10;
    }

    void init()
    {
        ZVPaths::resetForTests();
        m_session = std::make_unique<MetadataSession>();
        QVERIFY(m_session->logIn(QStringLiteral("vissel"), QStringLiteral("vissel")));
        // Subscribed after the login, so m_errors holds only what is reported from then on.
        ServiceRegistry::get<LocalEventBus>().ErrorEventHandling.OnError(
            this, "errors", [this](const auto& event) { m_errors << event.message; });
    }

    void cleanup()
    {
        // The widgets go first, while the session and its server are still there for them. The
        // errors are cleared last, so that a message from the teardown does not reach the next
        // test.
        m_host.reset();
        m_session.reset();
        m_errors.clear();
    }

    void parameters_data()
    {
        // Rows to click, in order, counted from zero over the sample table. The expected skipRows
        // equals the index of the start row, since that is also the number of rows above it: index
        // 4 skips rows 0 to 3.
        QTest::addColumn<QList<int>>("clicks");
        QTest::addColumn<qint64>("skipRows");
        QTest::newRow("fresh") << QList<int> {} << qint64(3);
        QTest::newRow("fifth sample row") << QList<int> { 4 } << qint64(4);
        QTest::newRow("first sample row") << QList<int> { 0 } << qint64(0);
        // A row of -1 is a cleared selection. It does not touch the start row, so 4 stays 4 here,
        // and the default 3 stays in the next case.
        QTest::newRow("selection cleared after the fifth") << QList<int> { 4, -1 } << qint64(4);
        QTest::newRow("selection cleared at once") << QList<int> { -1 } << qint64(3);
    }

    // The request names the first upload, the session, the user and the start row picked last.
    void parameters()
    {
        QFETCH(QList<int>, clicks);
        QFETCH(qint64, skipRows);
        ZVVisselBriefingMapperApp* app = open();
        QVERIFY(app);
        QVERIFY(upload(app, briefing(6)));
        // The sample rows come from the server after the upload; the selection and the clicks mean
        // nothing before the table is there.
        QTRY_VERIFY(app->spreadsheetViewer() && app->spreadsheetViewer()->hasTable());
        QCOMPARE(app->spreadsheetViewer()->selectedRow(), 3);
        for (const int row : std::as_const(clicks))
            app->_ON_RowClick(row);
        QVERIFY(process(app));
        const QList<TestRequest> sent = requests(kBriefingAddress);
        // One click on Process is one request, also after several row clicks.
        QCOMPARE(sent.size(), 1);
        const JsonObjectV2 body = JsonObjectV2::fromJsonUtf8(sent.constFirst().body);
        const TemporaryUploadResponse& uploaded = app->fileInfo().constFirst();
        QCOMPARE(body.getString(QStringLiteral("tempfileId")), uploaded.tempfileId());
        QCOMPARE(body.getString(QStringLiteral("tempfileExtension")), uploaded.tempfileExtension());
        QCOMPARE(body.getString(QStringLiteral("sessionId")), sent.constFirst().sessionId);
        // A missing or non-boolean value must not pass as false: isBool() demands a real boolean,
        // and the default of true makes the next check fail if the key is absent.
        QCOMPARE(body[QStringLiteral("performClusterCheck")].isBool(), true);
        QCOMPARE(body.getBoolean(QStringLiteral("performClusterCheck"), true), false);
        QCOMPARE(body.getInteger(QStringLiteral("skipRows")), skipRows);
        // The record ids that belong to the login made in init().
        QCOMPARE(body.getString(QStringLiteral("customer")), QStringLiteral("#21:2"));
        QCOMPARE(body.getString(QStringLiteral("user")), QStringLiteral("#25:2"));
        QCOMPARE(m_errors, QStringList());
    }

    // A run shows the report (which can be copied) and offers the archive "<enclosingfolder>.zip"; a new upload
    // clears both.
    void reportAndArchive()
    {
        ZVVisselBriefingMapperApp* app = open();
        QVERIFY(app);
        // The label is plural while no file is chosen and singular once there is one.
        QCOMPARE(app->filesLabel(), QStringLiteral("Files"));
        QVERIFY(!app->isProcessEnabled());
        QVERIFY(upload(app, briefing(4)));
        QCOMPARE(app->filesLabel(), QStringLiteral("File"));
        QCOMPARE(app->filesText(), QStringLiteral("briefing.csv"));
        QVERIFY(app->isProcessEnabled());
        QVERIFY(process(app));
        QVERIFY(!app->isProcessing());
        // Seven lines in the file less three headers gives the four rows; the fields of the first
        // data row are joined with " | ".
        QCOMPARE(app->report(),
            QStringLiteral(
                "Briefing briefing.csv: 4 rows mapped, 3 header rows skipped\nFirst row: 1 | Poster 1 | 10"));
        // Every line of it reads in the Result field, not only the first.
        QTRY_COMPARE(ScreenChecks::clipped(app), QString());
        QVERIFY(app->copyButton());
        app->_ON_CopyClick();
        QCOMPARE(QGuiApplication::clipboard()->text(), app->report());

        // The archive is named after the one folder inside it: "briefing-briefing" holds
        // report.txt and gives "briefing-briefing.zip".
        QCOMPARE(app->downloadParameters().getString(QStringLiteral("targetFilename")),
            QStringLiteral("briefing-briefing.zip"));
        QCOMPARE(app->downloadParameters().getString(QStringLiteral("tempfileExtension")), QStringLiteral("zip"));
        QVERIFY(app->downloadButton());
        QFuture<QString> saved = app->downloadButton()->_ON_Pressed();
        // The download needs the event loop, which this wait keeps running. Asking for result()
        // before the future has finished would block the thread instead.
        QTRY_VERIFY_WITH_TIMEOUT(saved.isFinished(), 10000);
        QFile archive(saved.result());
        QVERIFY(archive.open(QIODevice::ReadOnly));
        const std::optional<QList<ZipArchive::Entry>> entries = ZipArchive::read(archive.readAll());
        QVERIFY(entries);
        // One entry for each of the four mapped rows and the report as the fifth and last. The
        // first entry is row 1 with tabs between its fields.
        QCOMPARE(entries->size(), 5);
        QCOMPARE(entries->constLast().name, QStringLiteral("briefing-briefing/report.txt"));
        QCOMPARE(entries->constFirst().content, QByteArray("1\tPoster 1\t10\n"));
        // Closed before it is removed, since some platforms do not delete a file that is still
        // open.
        archive.close();
        QFile::remove(saved.result());

        // The second upload alone has to reset the screen; no run follows it, so an old report or
        // button would still be visible here.
        QVERIFY(upload(app, briefing(2)));
        QCOMPARE(app->report(), QStringLiteral("--"));
        QVERIFY(!app->copyButton());
        QVERIFY(!app->downloadButton());
    }

    // A line of the report wider than the Result column, with an article code that has no place to break it, wraps
    // within the column and reads to its end there, with no bar to scroll it sideways.
    void reportReadsLongLines()
    {
        ZVVisselBriefingMapperApp* app = open();
        QVERIFY(app);
        // Joined by underscores only, so wrapping at words finds no place to break it.
        const QString article = QStringLiteral("POSTER_VOORJAARSCAMPAGNE_2027_ALLE_FILIALEN_A1_DEFINITIEF_V12");
        QVERIFY(upload(app,
            file(QStringLiteral("briefing.csv"),
                "Briefing;;\nWeek 12;;\nFiliaal;Artikel;Aantal\n7;" + article.toUtf8() + ";40\n")));
        QVERIFY(process(app));
        QCOMPARE(app->report(),
            QStringLiteral("Briefing briefing.csv: 1 rows mapped, 3 header rows skipped\nFirst row: 7 | %1 | 40")
                .arg(article));
        const auto* report = app->findChild<QTextEdit*>(QStringLiteral("briefingReport"));
        QVERIFY(report);
        // The checks below measure this widget, so it must first be shown to hold the same text
        // that report() returns.
        QCOMPARE(report->toPlainText(), app->report());
        QTRY_COMPARE(ScreenChecks::unwrapped(report), QString());
        // Within the Result row, and the two lines of the report take more than two lines there.
        const QWidget* row = report->parentWidget();
        QVERIFY(row);
        // Text that ran out of the row sideways would push the right edge past it.
        QVERIFY(report->geometry().right() <= row->rect().right());
        QVERIFY(ScreenChecks::shownLines(report) > 2);
    }

    void textsFollowTheLanguage_data()
    {
        QTest::addColumn<QLocale>("from");
        QTest::addColumn<QLocale>("to");
        // In the order in which shown() collects them: the three field labels, the size text, then
        // the drop zone's text. The %1 is filled in by the test, once the limit is known.
        QTest::addColumn<QStringList>("texts");
        const QLocale english(QLocale::English, QLocale::UnitedStates);
        const QLocale dutch(QLocale::Dutch, QLocale::Netherlands);
        QTest::newRow("English to Dutch")
            << english << dutch
            << QStringList { "Grootte", "Bestand", "Resultaat", "Maximale bestandsgrootte is %1 per bestand",
                   "Sleep hier een bestand naar toe" };
        QTest::newRow("Dutch to English")
            << dutch << english
            << QStringList { "Size", "File", "Result", "Maximum upload size is %1 per file", "Drop file here" };
    }

    // The language switched as the app switches it, with a report shown: every label of the screen speaks the new
    // one.
    void textsFollowTheLanguage()
    {
        QFETCH(QLocale, from);
        QFETCH(QLocale, to);
        QFETCH(QStringList, texts);
        ZVVisselBriefingMapperApp* app = open(from);
        QVERIFY(app);
        QVERIFY(upload(app, briefing(2)));
        QVERIFY(process(app));
        // Reads the labels of the visible form fields and then the two loose texts. A field added
        // to the screen lengthens this list, so the expected texts in the data must grow with it.
        const auto shown = [app] {
            QStringList found;
            for (const ZVFormField* field : app->findChildren<ZVFormField*>()) {
                if (field->isVisible() && field->labelWidget())
                    found << field->labelWidget()->shownText();
            }
            found << app->findChild<QLabel*>(QStringLiteral("briefingSize"))->text()
                  << app->dropZone()->desktop()->text();
            return found;
        };
        // The limit is known only once the screen is ready, so the size text is completed here.
        texts[3] = texts[3].arg(IntExtension::formatBytes(app->maximumContentLength()));
        // The old language must differ from the expected texts, or the switch would prove nothing.
        QVERIFY(shown() != texts);
        m_host->setLocale(to);
        // postEvent() takes over the event and deletes it after delivery, so it has to come from
        // new. It is handled later by the event loop, hence the retrying comparison.
        QCoreApplication::postEvent(qApp, new QEvent(QEvent::LanguageChange));
        QTRY_COMPARE(shown(), texts);
    }

    void rowsKeepTheirHeight_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<bool>("uploaded");
        // A run needs a file, so a case with processed set has uploaded set as well.
        QTest::addColumn<bool>("processed");
        const QLocale english(QLocale::English, QLocale::UnitedStates);
        const QLocale dutch(QLocale::Dutch, QLocale::Netherlands);
        QTest::newRow("empty, English") << english << false << false;
        QTest::newRow("empty, Dutch") << dutch << false << false;
        QTest::newRow("sheet shown") << english << true << false;
        QTest::newRow("report shown, Dutch") << dutch << true << true;
    }

    // In a window taller than the content, every row keeps the height it asks for, one under the other from the
    // top; the spare room stays below the last one.
    void rowsKeepTheirHeight()
    {
        QFETCH(QLocale, locale);
        QFETCH(bool, uploaded);
        QFETCH(bool, processed);
        ZVVisselBriefingMapperApp* app = open(locale);
        QVERIFY(app);
        if (uploaded) {
            QVERIFY(upload(app, briefing(3)));
            QTRY_VERIFY(app->spreadsheetViewer() && app->spreadsheetViewer()->hasTable());
        }
        if (processed)
            QVERIFY(process(app));
        // Far taller than the content needs, so a row that can stretch will do so.
        m_host->resize(1024, 2400);
        auto* content = app->findChild<QWidget*>(QStringLiteral("briefingContent"));
        QVERIFY(content);
        // What a row asks for: the height for its present width if its text wraps, else its size
        // hint, and never less than its minimum height.
        const auto natural = [](const QWidget* row) {
            const int asked = row->hasHeightForWidth() ? row->heightForWidth(row->width()) : row->sizeHint().height();
            return std::max(asked, row->minimumHeight());
        };
        QWidget* last = nullptr;
        // The rows taller than they ask for, each as its name, height and natural height.
        const auto stretched = [&] {
            // Also sets last, as a by-product, to the lowest visible row. The retrying check calls
            // this again and again, so both start afresh on each call.
            QStringList found;
            last = nullptr;
            // Direct children only: their y values share one coordinate system, which those of
            // nested widgets would not.
            for (QWidget* child : content->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
                if (!child->isVisible())
                    continue;
                if (child->height() > natural(child))
                    found << QStringLiteral("%1 %2 > %3")
                                 .arg(QLatin1String(child->metaObject()->className()))
                                 .arg(child->height())
                                 .arg(natural(child));
                if (!last || child->y() > last->y())
                    last = child;
            }
            return found;
        };
        // The resize reaches the content through events. Without this wait the stretch check could
        // pass on the old, smaller height.
        QTRY_VERIFY(content->height() >= 2000);
        QTRY_VERIFY2(stretched().isEmpty(), qPrintable(stretched().join(QStringLiteral(", "))));
        // Guards against an empty content widget, in which no row could be stretched either.
        QVERIFY(content->findChildren<ZVFormField*>().size() >= 3);
        // With at least 2000 pixels of content the last row must end above 1000, so the spare room
        // is below it and not shared out between the rows.
        QVERIFY2(last->geometry().bottom() < content->height() / 2,
            qPrintable(last->objectName() + u' ' + QString::number(last->geometry().bottom())));
    }

    void failures_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("report");
        // Plain text under a spreadsheet's name: the upload takes it and the run refuses it.
        QTest::newRow("refusal with a message")
            << "briefing.xlsx" << QByteArray("geen spreadsheet") << "Not a briefing spreadsheet: briefing.xlsx";
        // Exactly the three header lines, so skipping them leaves nothing to map.
        QTest::newRow("refusal as plain text") << "kort.csv" << QByteArray("Kop;;\nWeek;;\nFiliaal;Artikel;Aantal\n")
                                               << "No briefing rows below the 3 header rows";
    }

    // A refused run shows the server's reason as its report, offers no archive and says it ended with errors.
    void failures()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QFETCH(QString, report);
        ZVVisselBriefingMapperApp* app = open();
        QVERIFY(app);
        QVERIFY(upload(app, file(name, content)));
        QVERIFY(process(app));
        QVERIFY(!app->isProcessing());
        QCOMPARE(app->report(), report);
        QVERIFY(!app->downloadButton());
        // The list must hold this one message and no other; it may arrive after the run's end,
        // hence the wait.
        QTRY_COMPARE(m_errors, QStringList { QStringLiteral("Completed with errors") });
        // The operator can try again without a new upload.
        QVERIFY(app->isProcessEnabled());
    }

    // An empty file has nothing to map: it is not kept, the user reads why, and Process stays off.
    void anEmptyFileIsRefused()
    {
        QStringList fatals;
        ServiceRegistry::get<LocalEventBus>().ErrorEventHandling.OnFatalError(
            this, "fatals", [&fatals](const FatalErrorEvent& event) { fatals << event.message; });
        // The handler writes to a local list by reference, so it must be disconnected before that
        // list goes. The guard does so on each way out, including a failed check, and is destroyed
        // first because it is declared after the list.
        const auto forget
            = qScopeGuard([this] { ServiceRegistry::get<LocalEventBus>()._disconnectNamed(this, "fatals"); });
        ZVVisselBriefingMapperApp* app = open();
        QVERIFY(app);
        // The steps of upload() without its wait, which looks for file info that never comes for
        // this file.
        app->browseButton()->desktop()->sequence().setDelay(1);
        app->_ON_BrowseStart();
        app->browseButton()->desktop()->_ON_Chosen(QStringList { file(QStringLiteral("leeg.csv"), QByteArray()) });
        QTRY_COMPARE(m_errors, QStringList { QStringLiteral("The file is empty: leeg.csv") });
        QTRY_VERIFY(!app->isProcessing());
        QVERIFY(app->fileInfo().isEmpty());
        QVERIFY(!app->spreadsheetViewer());
        QVERIFY(!app->isProcessEnabled());
        QCOMPARE(fatals, QStringList());
        // No sample rows were asked for, so the refusal came before the sheet was read.
        QVERIFY(requests(QStringLiteral("zv.spreadsheet.processor.get.row.samples")).isEmpty());

        // A briefing after it is taken as ever.
        QVERIFY(upload(app, briefing(2)));
        QVERIFY(app->isProcessEnabled());
    }

    // The drop zone takes only the spreadsheets that the button offers.
    void dropZoneTakesOnlySpreadsheets()
    {
        ZVVisselBriefingMapperApp* app = open();
        QVERIFY(app);
        ZVDragDropFileUploadDesktop* zone = app->dropZone()->desktop();
        zone->sequence().setDelay(1);
        const QPointF inside(zone->width() / 2.0, zone->height() / 2.0);
        zone->_ON_Dropped({ file(QStringLiteral("foto.pdf"), "%PDF-1.4") }, inside);
        // An upload taken would have started after the sequence's pause.
        QVERIFY(timerAfter(1));
        // After the pause, a round trip to the server gives an upload that did start the time to
        // show itself.
        QVERIFY(serverRoundTrip());
        QVERIFY(app->fileInfo().isEmpty());
        QVERIFY(!app->isProcessing());
        // Of the two files dropped together the PDF is left out and the briefing still goes up:
        // one file info, not two and not none.
        zone->_ON_Dropped({ file(QStringLiteral("foto.pdf"), "%PDF-1.4"), briefing(3) }, inside);
        QTRY_COMPARE(app->fileInfo().size(), 1);
        QCOMPARE(app->filesText(), QStringLiteral("briefing.csv"));
        // Lets the upload finish before cleanup() takes the screen and the session away.
        QTRY_VERIFY(!app->isProcessing());
    }
};

// The class stands in a source file, so the moc output must be included here for its slots to be
// found and linked.
QTEST_MAIN(TstVisselBriefingMapper)
#include "tst_vissel_briefing_mapper.moc"
