/*
 * Drives the drop zone and the browse button through faked drops and direct handler calls, and
 * compares three records of the outcome: the callback log in Calls, the uploads kept by the
 * fixture's server, and the messages raised on the local bus. Qt Test runs init before each test
 * function and each data row and cleanup after it, so server, stores, window and drop channel are
 * new every time, while the directory of test files is shared. A typical test adjusts the config
 * from Calls, builds a zone in the window, drops files and spins the event loop until the batch
 * has ended. Where nothing should happen, the test first waits out the pause between uploads,
 * because an unwanted upload would not have begun before that.
 */
#include "core/flux/folders_store.h"
#include "core/flux/record_store.h"
#include "demo_login.h"
#include "store_fixture.h"
#include "timer_waits.h"
#include "widgets/platform/zv_browse_file_and_upload_button.h"
#include "widgets/platform/zv_drag_drop_file_upload.h"

#include "pkg_platform_qt/qt_file_dialog_channel.h"
#include "pkg_platform_qt/qt_file_drop_channel.h"

#include <QFile>
#include <QFileDialog>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// The pause before each upload of a sequence.
constexpr int kPauseMs = 5;

// The leading # belongs to the record id as the stores and records use it; the upload request
// carries the same folder as "30:1".
const QString campaigns = QStringLiteral("#30:1");

// What the callbacks were told, in order.
struct Calls
{
    // One string per callback, so a single list comparison checks both which callbacks ran and in
    // what order.
    QStringList log;
    // This list and tempfile grow together: onUpload appends to both, so the same index means the
    // same upload, and the response of the mode not in use is an empty one.
    QList<TemporaryUploadResponse> temporary;
    QList<TempfileUploadResponse> tempfile;
    // Counted apart from the log, so that a test can wait for the batch to end and then compare a
    // log that is complete.
    int readies = 0;
    // Read anew at each shouldCancelUpload call, so setting it in the middle of a batch takes
    // effect there.
    bool cancel = false;

    // The lambdas capture this, so the Calls object must stay at its address and alive for as long
    // as a callback can still run. Tests may replace single callbacks in the returned config, and
    // then have to do the logging themselves.
    ZVFileUploadConfig config()
    {
        ZVFileUploadConfig config;
        config.onFilename = [this](const QString& name) { log << QStringLiteral("file ") + name; };
        config.onUpload = [this](const TemporaryUploadResponse& temporaryResponse,
                              const TempfileUploadResponse& tempfileResponse) {
            log << QStringLiteral("upload");
            temporary << temporaryResponse;
            tempfile << tempfileResponse;
        };
        config.onBrowseStart = [this] { log << QStringLiteral("start"); };
        config.onBrowseReady = [this] {
            log << QStringLiteral("ready");
            ++readies;
        };
        config.onProgress = [this](int index, int count) { log << QStringLiteral("progress %1/%2").arg(index).arg(count); };
        config.shouldCancelUpload = [this] { return cancel; };
        return config;
    }
};

} // namespace

// The drop zone and the browse button, uploading to the loopback server as torvin.
class TstFileUpload : public QObject
{
    Q_OBJECT

    std::unique_ptr<StoreFixture> m_fixture;
    // The folders store is built with a raw pointer to this one and so has to go first. cleanup
    // sees to that, and so does the reverse destruction order of the members.
    std::unique_ptr<RecordStore> m_records;
    std::unique_ptr<FoldersStore> m_folders;
    std::unique_ptr<QWidget> m_window;
    std::unique_ptr<QtFileDropChannel> m_drop;
    // Lives as long as the test object, across all tests. A name used again is simply overwritten,
    // since opening with WriteOnly truncates the file.
    QTemporaryDir m_files;
    QStringList m_errors;
    // Taken between the enter and the drop event, because the hover state is already gone when
    // drop() returns.
    bool m_hoveredOnEnter = false;

    // Returns the full path, or an empty string if the file cannot be opened. The default content
    // is 7 bytes, which passes the limit of 10 that some tests set, while their 64-byte files
    // exceed it.
    QString file(const QString& name, const QByteArray& bytes = "content")
    {
        QFile out(m_files.filePath(name));
        if (!out.open(QIODevice::WriteOnly))
            return {};
        out.write(bytes);
        // The file is flushed and closed as out leaves scope, so the content is on disk before the
        // caller uses the path.
        return out.fileName();
    }

    // The window owns the new widget; the returned pointer is to its inner desktop widget and must
    // not be deleted by the test. A second call adds another zone beside the first.
    ZVDragDropFileUploadDesktop* zone(const ZVFileUploadConfig& config)
    {
        auto* zone = new ZVDragDropFileUpload(config, m_window.get());
        m_window->layout()->addWidget(zone);
        // Showing the window makes the layout give the zone its size, without which drop() could
        // not aim at its middle.
        m_window->show();
        zone->desktop()->sequence().setDelay(kPauseMs);
        return zone->desktop();
    }

    // Drops the files onto the middle of the zone, as the desktop would.
    void drop(QWidget* target, const QStringList& paths)
    {
        QList<QUrl> urls;
        for (const QString& path : paths)
            urls << QUrl::fromLocalFile(path);
        // On the stack and passed to the events by pointer, which works because sendEvent returns
        // after delivery. A receiver has to take the URLs out before then.
        QMimeData data;
        data.setUrls(urls);
        // The events go to the window and not to the zone, so the point has to be in window
        // coordinates.
        const QPoint at = target->mapTo(m_window.get(), target->rect().center());
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(m_window.get(), &enter);
        // For a target of another type the cast gives null and the flag becomes false, without
        // reaching the static_cast.
        m_hoveredOnEnter = qobject_cast<ZVDragDropFileUploadDesktop*>(target)
            && static_cast<ZVDragDropFileUploadDesktop*>(target)->isHovering();
        QDropEvent event(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(m_window.get(), &event);
    }

private slots:
    // The order matters: the fixture comes before the stores that fetch from it, the records store
    // before the folders store that points to it, and the window before the drop channel that is
    // built on it.
    void init()
    {
        m_fixture = std::make_unique<StoreFixture>(false);
        connectAsDemoUser(*m_fixture, QStringLiteral("torvin"), QStringLiteral("#25:1"), QStringLiteral("#21:1"));
        m_records = std::make_unique<RecordStore>();
        // The registry is given a plain pointer while the unique_ptr keeps ownership, so cleanup
        // has to unregister the store before releasing it.
        ServiceRegistry::registerExternal<RecordStore>(m_records.get());
        m_folders = std::make_unique<FoldersStore>(m_records.get());
        ServiceRegistry::registerExternal<FoldersStore>(m_folders.get());
        // A failed check returns from init, and Qt Test then does not run the test function.
        QVERIFY(settle(m_folders->actions.fetch.call(DatabaseObject())));
        // Loads the folder that the persistent drop goes into. The refusal test names #30:999,
        // which is not fetched here.
        QVERIFY(settle(m_records->actions.fetch.call(campaigns)));
        m_window = std::make_unique<QWidget>();
        // Fixes the language, so that the expected English texts do not depend on the machine.
        // Tests for Dutch set the locale again before they build a zone.
        m_window->setLocale(QLocale(QLocale::English));
        m_window->resize(400, 400);
        // A layout constructed with a parent installs itself there; zone() relies on layout() not
        // being null.
        new QVBoxLayout(m_window.get());
        m_drop = std::make_unique<QtFileDropChannel>(m_window.get());
        MessageChannels::registerChannel(m_drop.get());
        m_errors.clear();
        // The name "errors" is the handle by which cleanup disconnects this handler, so both
        // places have to use the same one.
        m_fixture->localBus->ErrorEventHandling.OnError(
            this, "errors", [this](const SimpleErrorEvent& event) { m_errors << event.message; });
    }

    // Handlers and registrations are taken away before the objects they refer to, and the fixture
    // goes last because the stores were connected through it.
    void cleanup()
    {
        m_fixture->localBus->_disconnectNamed(this, "errors");
        MessageChannels::reset();
        m_drop.reset();
        // Deletes the zones and buttons added by the test as well, while the stores are still
        // there.
        m_window.reset();
        ServiceRegistry::unregister<FoldersStore>();
        ServiceRegistry::unregister<RecordStore>();
        m_folders.reset();
        m_records.reset();
        m_fixture.reset();
    }

    void threeDroppedFilesGoOneByOne()
    {
        Calls calls;
        ZVDragDropFileUploadDesktop* target = zone(calls.config());
        QCOMPARE(target->text(), QStringLiteral("Drop files here"));
        drop(target, { file(QStringLiteral("a.txt")), file(QStringLiteral("b 50%.pdf")), file(QStringLiteral("c.png")) });
        QVERIFY(m_hoveredOnEnter);
        QVERIFY(!target->isHovering());
        // Runs the event loop until the count is reached or the wait times out. The uploads need
        // that loop to proceed.
        QTRY_COMPARE(calls.readies, 1);
        // One start, three entries per file and one ready make eleven. Each file's "upload" comes
        // before the next file's name, which is what shows that uploads do not overlap.
        const QStringList expected { "start", "file a.txt", "progress 1/3", "upload", "file b 50%.pdf", "progress 2/3",
            "upload", "file c.png", "progress 3/3", "upload", "ready" };
        QCOMPARE(calls.log, expected);
        const QList<TestUpload> uploads = m_fixture->server.uploads();
        QCOMPARE(uploads.size(), 3);
        // The name goes as the file has it, percent sign and all, in one part "file" of the multipart body.
        QCOMPARE(uploads.at(1).fileName, QStringLiteral("b 50%.pdf"));
        QCOMPARE(uploads.at(1).pathFileName, QStringLiteral("b 50%.pdf"));
        QCOMPARE(uploads.at(1).fieldName, QStringLiteral("file"));
        // The .pdf goes out as application/x-tar, so a type derived from the file extension would
        // fail here.
        QCOMPARE(uploads.at(1).contentType, QByteArray("application/x-tar"));
        QCOMPARE(uploads.at(1).kind, QStringLiteral("temporary"));
        QCOMPARE(uploads.at(1).size, qint64(7));
        // The response carries the local path of the file. In temporary mode the temporary
        // response is filled, and the tempfile response is passed along empty.
        QCOMPARE(calls.temporary.at(1).path(), m_files.filePath(QStringLiteral("b 50%.pdf")));
        QVERIFY(!calls.temporary.at(1).tempfileId().isEmpty());
        QVERIFY(calls.tempfile.at(1).isEmpty());
    }

    void singleFileZoneTakesTheFirst()
    {
        Calls calls;
        ZVFileUploadConfig config = calls.config();
        config.allowMultiple = false;
        ZVDragDropFileUploadDesktop* target = zone(config);
        QCOMPARE(target->text(), QStringLiteral("Drop file here"));
        drop(target, { file(QStringLiteral("a.txt")), file(QStringLiteral("b.txt")), file(QStringLiteral("c.txt")) });
        QTRY_COMPARE(calls.readies, 1);
        // The files beyond the first are cut before counting: progress says 1/1, not 1/3, and
        // nothing is reported for the others.
        QCOMPARE(calls.log, (QStringList { "start", "file a.txt", "progress 1/1", "upload", "ready" }));
        QCOMPARE(m_fixture->server.uploads().size(), 1);
    }

    // Only the window gets the Dutch locale; the zones take it over from their parent.
    void dutchTexts()
    {
        m_window->setLocale(QLocale(QLocale::Dutch, QLocale::Netherlands));
        Calls calls;
        ZVFileUploadConfig config = calls.config();
        QCOMPARE(zone(config)->text(), QStringLiteral("Sleep hier bestanden naar toe"));
        config.allowMultiple = false;
        QCOMPARE(zone(config)->text(), QStringLiteral("Sleep hier een bestand naar toe"));
    }

    void persistentDropGoesIntoTheFolder()
    {
        Calls calls;
        ZVFileUploadConfig config = calls.config();
        config.uploadMode = UploadMode::persistent;
        config.folderId = campaigns;
        ZVDragDropFileUploadDesktop* target = zone(config);
        QCOMPARE(target->target().recordId(), campaigns);
        drop(target, { file(QStringLiteral("poster.pdf")), file(QStringLiteral("flyer.pdf")) });
        QTRY_COMPARE(calls.readies, 1);
        const QList<TestUpload> uploads = m_fixture->server.uploads();
        QCOMPARE(uploads.size(), 2);
        QCOMPARE(uploads.at(0).kind, QStringLiteral("tempfile"));
        QCOMPARE(uploads.at(0).targetId, QStringLiteral("30:1"));
        // The sequence number counts from 1, so the second file, at index 1, carries "2".
        QCOMPARE(uploads.at(1).sequence, QStringLiteral("2"));
        // The reverse of the temporary mode: here the tempfile response is filled and the
        // temporary one is empty.
        QCOMPARE(calls.tempfile.at(1).path(), m_files.filePath(QStringLiteral("flyer.pdf")));
        QVERIFY(calls.temporary.at(1).isEmpty());
        // Looks past the request to its result: the server must hold a File record of that name
        // whose folder is the full id, with its #.
        QVERIFY(m_fixture->server.records().first(QStringLiteral("File"), [](const JsonObjectV2& record) {
            return record.getString(QStringLiteral("name")) == QLatin1String("flyer.pdf")
                && record.getString(QStringLiteral("folder")) == campaigns;
        }));
    }

    // The refusal comes before the batch begins, so neither "start" nor "ready" is logged, and the
    // test has to wait for the error message instead.
    void persistentDropWithoutFolderIsRefused()
    {
        Calls calls;
        ZVFileUploadConfig config = calls.config();
        config.uploadMode = UploadMode::persistent;
        config.folderId = QStringLiteral("#30:999");
        drop(zone(config), { file(QStringLiteral("poster.pdf")) });
        QTRY_COMPARE(m_errors, QStringList { QStringLiteral("There is no folder to upload into") });
        // An upload still taken would have begun after the pause, with its file name.
        QVERIFY(timerAfter(kPauseMs));
        QVERIFY(calls.log.isEmpty());
        QVERIFY(m_fixture->server.uploads().isEmpty());
    }

    void cancelStopsAfterTheFileUnderWay()
    {
        Calls calls;
        ZVFileUploadConfig config = calls.config();
        // Sets the flag from within the first file's own callback, so that file is finished and
        // the sequence finds the cancellation before b.txt. The batch still ends with "ready", and
        // the count stays at 3.
        config.onUpload = [&calls](const TemporaryUploadResponse&, const TempfileUploadResponse&) {
            calls.log << QStringLiteral("upload");
            calls.cancel = true;
        };
        drop(zone(config), { file(QStringLiteral("a.txt")), file(QStringLiteral("b.txt")), file(QStringLiteral("c.txt")) });
        QTRY_COMPARE(calls.readies, 1);
        QCOMPARE(calls.log, (QStringList { "start", "file a.txt", "progress 1/3", "upload", "ready" }));
        QCOMPARE(m_fixture->server.uploads().size(), 1);
    }

    // Without onUploadFailed in the config a failure does not stop the batch: a.txt and c.txt with
    // 7 bytes each go through, big.txt with 64 is refused, and the server records two uploads.
    void failedUploadIsShownAndTheRestGo()
    {
        Calls calls;
        ZVFileUploadConfig config = calls.config();
        config.maximumContentLength = 10;
        drop(zone(config), { file(QStringLiteral("a.txt")), file(QStringLiteral("big.txt"), QByteArray(64, 'x')),
                               file(QStringLiteral("c.txt")) });
        QTRY_COMPARE(calls.readies, 1);
        QCOMPARE(calls.log.count(QStringLiteral("upload")), 2);
        QCOMPARE(calls.log.last(), QStringLiteral("ready"));
        QCOMPARE(m_errors,
            QStringList { QStringLiteral("Upload of big.txt failed: File too large. Maximum size is 10 bytes") });
        QCOMPARE(m_fixture->server.uploads().size(), 2);
    }

    // A host that hears of failures: the refused file ends the batch without onBrowseReady, and the files after it
    // do not come back with the next choice.
    void failureEndsTheBatchOfAHostThatHearsOfIt()
    {
        Calls calls;
        ZVFileUploadConfig config = calls.config();
        config.maximumContentLength = 10;
        config.onUploadFailed = [&calls](const QString& message) { calls.log << QStringLiteral("failed ") + message; };
        // Declared after calls and so destroyed before it, which keeps the callbacks from reaching
        // a log that is gone.
        ZVBrowseFileAndUploadButtonDesktop button(config);
        button.sequence().setDelay(kPauseMs);
        const QString a = file(QStringLiteral("a.txt"));
        const QString big = file(QStringLiteral("big.txt"), QByteArray(64, 'x'));
        // Enters where the dialog would deliver its choice, so no "start" is logged. The button
        // logs whole paths, where the zone logs bare names.
        button._ON_Chosen(QStringList { a, big, file(QStringLiteral("c.txt")) });
        // onBrowseReady does not come in this case, so the wait is for the failure entry to be the
        // last one.
        QTRY_VERIFY(!calls.log.isEmpty() && calls.log.last().startsWith(QLatin1String("failed")));
        // A next file would have begun after the pause.
        QVERIFY(timerAfter(kPauseMs));
        const QString refusal = QStringLiteral("Upload of big.txt failed: File too large. Maximum size is 10 bytes");
        QCOMPARE(calls.log,
            (QStringList {
                "file " + a, "progress 1/3", "upload", "file " + big, "progress 2/3", "failed " + refusal }));
        QCOMPARE(calls.readies, 0);
        // The bus gets the same message as the host's callback, and gets it once.
        QCOMPARE(m_errors, QStringList { refusal });

        calls.log.clear();
        const QString d = file(QStringLiteral("d.txt"));
        button._ON_Chosen(QStringList { d });
        QTRY_COMPARE(calls.readies, 1);
        // Progress 1/1 shows that c.txt was dropped from the queue; had it remained, the new batch
        // would count two files. The server's total of two is a.txt and d.txt.
        QCOMPARE(calls.log, (QStringList { "file " + d, "progress 1/1", "upload", "ready" }));
        QCOMPARE(m_fixture->server.uploads().size(), 2);
    }

    // The whole message in the language of the screen the upload runs in.
    void tooLargeIsToldInTheScreensLanguage_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("message");
        QTest::newRow("en") << QLocale(QLocale::English)
                            << "Upload of big.txt failed: File too large. Maximum size is 10 bytes";
        QTest::newRow("nl") << QLocale(QLocale::Dutch, QLocale::Netherlands)
                            << "Uploaden van big.txt is mislukt: Bestand is te groot. Maximale grootte is 10 bytes";
    }

    void tooLargeIsToldInTheScreensLanguage()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, message);
        // Has to precede zone(). The next row gets a new window from init, so the locale does not
        // carry over.
        m_window->setLocale(locale);
        Calls calls;
        ZVFileUploadConfig config = calls.config();
        config.maximumContentLength = 10;
        drop(zone(config), { file(QStringLiteral("big.txt"), QByteArray(64, 'x')) });
        QTRY_COMPARE(m_errors, QStringList { message });
        QVERIFY(m_fixture->server.uploads().isEmpty());
    }

    // The server's refusal and a lost connection are told as the user's reasons, in the screen's language; the
    // batch still ends as for any failure.
    void serverAndConnectionFailuresAreTold_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<int>("status"); // the server's answer to the upload, 0 for its own
        QTest::addColumn<bool>("cutOff"); // the server closes the connection in the middle of the file
        QTest::addColumn<QString>("message");
        const QLocale english(QLocale::English);
        const QLocale dutch(QLocale::Dutch, QLocale::Netherlands);
        QTest::newRow("refused, en") << english << 500 << false
                                     << "Upload of a.bin failed: the server refused the upload (status 500)";
        QTest::newRow("refused, nl")
            << dutch << 500 << false
            << "Uploaden van a.bin is mislukt: de server heeft de upload geweigerd (status 500)";
        // A 403 has wording of its own without the number, whereas the 500 rows quote the status.
        QTest::newRow("forbidden, en") << english << 403 << false
                                       << "Upload of a.bin failed: you have no permission to upload here, or your "
                                          "session has ended";
        QTest::newRow("forbidden, nl") << dutch << 403 << false
                                       << "Uploaden van a.bin is mislukt: u heeft geen rechten om hier te uploaden, of "
                                          "uw sessie is beëindigd";
        QTest::newRow("connection closed, en")
            << english << 0 << true << "Upload of a.bin failed: the connection to the server was closed";
        QTest::newRow("connection closed, nl") << dutch << 0 << true
                                               << "Uploaden van a.bin is mislukt: de verbinding met de server is "
                                                  "verbroken";
    }

    void serverAndConnectionFailuresAreTold()
    {
        QFETCH(QLocale, locale);
        QFETCH(int, status);
        QFETCH(bool, cutOff);
        QFETCH(QString, message);
        m_window->setLocale(locale);
        // Status 0 leaves the server's own answer in place, so in the rows with cutOff the closed
        // connection is the sole cause of failure.
        if (status != 0)
            m_fixture->server.setUploadAnswer(status, status == 403 ? "Forbidden" : "Internal Server Error");
        // The file is 4 MiB and the limit 64 KiB, a 64th of it, so the connection closes while
        // most of the body is still to be sent.
        if (cutOff)
            m_fixture->server.setCloseUploadsAfter(64 * 1024);
        Calls calls;
        drop(zone(calls.config()), { file(QStringLiteral("a.bin"), QByteArray(4 * 1024 * 1024, 'x')) });
        QTRY_COMPARE(calls.readies, 1);
        // No "upload" entry, as the file failed, but "ready" still comes because this host has no
        // onUploadFailed.
        QCOMPARE(calls.log, (QStringList { "start", "file a.bin", "progress 1/1", "ready" }));
        // Waits again, so the message may arrive later than onBrowseReady.
        QTRY_COMPARE(m_errors, QStringList { message });
    }

    void disabledZoneTakesNothing()
    {
        Calls calls;
        ZVFileUploadConfig config = calls.config();
        config.disabled = true;
        drop(zone(config), { file(QStringLiteral("a.txt")) });
        QVERIFY(timerAfter(kPauseMs));
        QVERIFY(calls.log.isEmpty());
    }

    void chosenFilesAreFiltered_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("uploaded");
        // The extension is compared without regard to case, and the name reaches the server in its
        // original upper case.
        QTest::newRow("upper-case extension passes") << QStringList { "REPORT.XLSX", "notes.txt" }
                                                     << QStringList { "REPORT.XLSX" };
        // The allowed entries include their dot, so the bare name "xlsx" does not equal ".xlsx"
        // and is left out.
        QTest::newRow("no dot is compared whole") << QStringList { "xlsx", "sheet.ods" } << QStringList { "sheet.ods" };
        // Even with nothing left to upload the batch ends with one "ready", which is what the test
        // waits for.
        QTest::newRow("none allowed") << QStringList { "a.pdf", "b.doc" } << QStringList {};
    }

    void chosenFilesAreFiltered()
    {
        QFETCH(QStringList, names);
        QFETCH(QStringList, uploaded);
        Calls calls;
        ZVFileUploadConfig config = calls.config();
        config.allowedExtensions = { QStringLiteral(".xlsx"), QStringLiteral(".ods") };
        ZVBrowseFileAndUploadButtonDesktop button(config);
        button.sequence().setDelay(kPauseMs);
        QStringList paths;
        for (const QString& name : names)
            paths << file(name);
        button._ON_Chosen(paths);
        QTRY_COMPARE(calls.readies, 1);
        QStringList names_;
        for (const TestUpload& upload : m_fixture->server.uploads())
            names_ << upload.fileName;
        QCOMPARE(names_, uploaded);
        // The button reports the whole path.
        if (!uploaded.isEmpty())
            QCOMPARE(calls.log.at(0), QStringLiteral("file ") + m_files.filePath(uploaded.first()));
    }

    void cancelledDialogEndsTheBatch()
    {
        QtFileDialogChannel dialogs(m_window.get());
        // Qt's own dialog can be driven from code on every platform, which the system's dialog
        // does not offer.
        dialogs.setUseNativeDialog(false);
        MessageChannels::registerChannel(&dialogs);
        m_window->show();
        Calls calls;
        auto* button = new ZVBrowseFileAndUploadButton(calls.config(), m_window.get());
        m_window->layout()->addWidget(button);
        button->desktop()->_ON_Pressed();
        QFileDialog* dialog = nullptr;
        // The dialog may open later than the press, so the search is repeated until it gives a
        // pointer. The assignment inside the condition keeps that pointer for the lines below.
        QTRY_VERIFY((dialog = m_window->findChild<QFileDialog*>()) != nullptr);
        QCOMPARE(calls.log, QStringList { QStringLiteral("start") });
        dialog->reject();
        // A host that showed itself busy at "start" gets its "ready" even though no file was
        // chosen.
        QTRY_COMPARE(calls.log, (QStringList { "start", "ready" }));
        // The channel is a local object, so it has to leave the registry before this function
        // returns.
        MessageChannels::unregisterChannel(dialogs.name());
    }

    // Only a file URL is decoded, turning %20 into a space. A plain path is kept as it is, because
    // "a%20b.pdf" can be a file's real name and decoding would point to "a b.pdf", a different
    // file.
    void localPaths_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("path");
        QTest::newRow("file URL") << "file:///Users/ann/My%20File.pdf"
                                  << "/Users/ann/My File.pdf";
        QTest::newRow("plain path keeps its percent sign") << "/home/ann/50%.pdf"
                                                           << "/home/ann/50%.pdf";
        QTest::newRow("plain path with an escape-like name") << "/home/ann/a%20b.pdf"
                                                             << "/home/ann/a%20b.pdf";
    }

    void localPaths()
    {
        QFETCH(QString, item);
        QFETCH(QString, path);
        QCOMPARE(ZVFileUploadSequence::localPath(item), path);
    }
};

// The class with Q_OBJECT is declared in a .cpp file, so the moc output has to be included after
// it for its meta-object code to be compiled.
QTEST_MAIN(TstFileUpload)
#include "tst_file_upload.moc"
