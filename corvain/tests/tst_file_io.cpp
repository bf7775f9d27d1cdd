/*
 * Checks how FileIo puts texts, bytes and server temporary files into the Downloads folder, with a
 * loopback TestServer as the sending side. Before a test row runs, init() makes an empty folder
 * under a private home, starts a server, registers the services and subscribes to the event bus.
 * Notifications and progress lines collect in two string lists, which the tests compare together
 * with the returned futures and the bytes on disk. Saving is asynchronous, so a test first lets
 * the event loop run until the future or the notification is there, and only then looks at the
 * result.
 */
#include "core/io/file_io.h"
#include "core/io/local_event_bus.h"
#include "l10n/melvane_text.h"

#include "pkg_core/exceptions/message_exception.h"
#include "pkg_core/factories/zv_uuid_factory.h"
#include "pkg_core/filesystem/zv_paths.h"
#include "pkg_core_vantle/utils/service_registry.h"
#include "pkg_melvane_api/models/zv_api_user_model.h"
#include "pkg_melvane_api/stubs/configuration.h"
#include "testserver/test_server.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The marker keeps a file that cannot be opened apart from an empty one, so a missing file shows
// up as such in a failed comparison.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// Test content in which a lost or doubled chunk shows. i * 13 alone repeats after 256 bytes; i /
// 509 shifts that cycle as the file goes on. Byte 0 is 0, but byte 1024 is (13312 + 2) & 0xff = 2,
// so content displaced by 1 KB no longer matches.
QByteArray pattern(qsizetype size)
{
    // Leaving the bytes uninitialized is fine because the loop writes every index; size 0 gives an
    // empty array.
    QByteArray bytes(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = char((i * 13 + i / 509) & 0xff);
    return bytes;
}

} // namespace

// Saving into the Downloads folder: texts, and server temporary files streamed from the loopback server.
class TestFileIo : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // Warnings stay on: init() relies on them to fail a test.
        QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.info=false"));
        // A home of its own, so that no run touches a user's Downloads folder.
        QVERIFY(m_home.isValid());
        // QDir::home() reads HOME on Unix, so this has to happen before init() asks for the
        // folder. The directory belongs to a member and therefore lasts for the whole run.
        qputenv("HOME", m_home.path().toUtf8());
    }

    // Runs before each data row, so rows share no files, server, session or recorded messages. The
    // server listens before its addresses go into the configuration, and the session is opened
    // before its id goes to the user model.
    void init()
    {
        // Qt drops this setting after each test function, so it is made again here. From now on a
        // warning that mentions QNetworkReply fails the test.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("QNetworkReply")));
        m_downloads = QDir::home().filePath(QStringLiteral("Downloads"));
        // Deletes recursively, so the name must not be a link left by an earlier test; cleanup()
        // sees to that.
        QDir(m_downloads).removeRecursively();
        QVERIFY(QDir().mkpath(m_downloads));
        // Comes after the folder has been made again; unwritableFolderIsTold() repeats the call
        // when it swaps the folder for a link.
        ZVPaths::resetForTests();

        m_server = std::make_unique<TestServer>();
        m_server->addUser({ QStringLiteral("ann"), QStringLiteral("secret"), QString(), QStringLiteral("#5:1"),
            QStringLiteral("#3:1"), QStringLiteral("Morvelt") });
        QVERIFY(m_server->listen());
        // Clears earlier registrations before the new server's configuration, user model and bus
        // go in.
        ServiceRegistry::reset();
        ServiceRegistry::registerSingleton<IConfiguration>(
            std::make_unique<Configuration>(m_server->restUrl(), m_server->socketUrl()));
        ServiceRegistry::registerSingleton<ZVUuidFactory>(std::make_unique<ZVUuidFactory>());
        auto* user = ServiceRegistry::registerSingleton<ZVApiUserModel>(std::make_unique<ZVApiUserModel>());
        user->setSessionId(m_server->openSession(QStringLiteral("ann")));
        auto* bus
            = ServiceRegistry::registerSingleton<LocalApiEventBus, LocalEventBus>(std::make_unique<LocalEventBus>());

        // The lists are members and outlive a row, so they are emptied before the new bus can add
        // to them.
        m_notifications.clear();
        m_status.clear();
        // An event is flattened to "message | detail | severity", which lets a test compare the
        // whole notification as one string. A severity other than error is recorded as "info".
        bus->PopupNotificationEventHandling.OnNotification(this, "n", [this](const PopupNotificationEvent& event) {
            m_notifications << QStringLiteral("%1 | %2 | %3")
                                   .arg(event.message, event.detail,
                                       event.severity == NotificationSeverity::error ? QStringLiteral("error")
                                                                                     : QStringLiteral("info"));
        });
        // A failing QCOMPARE returns from this lambda only: the test is marked as failed, and the
        // message is not added to m_status. The id and channel are those of the downloads the
        // tests start.
        bus->StatusMessageEventHandling.OnStatusMessage(this, "s", [this](const StatusMessageEvent& event) {
            QCOMPARE(event.id, QStringLiteral("app-1"));
            QCOMPARE(event.channel, QStringLiteral("download-progress"));
            m_status << event.message;
        });
    }

    void cleanup()
    {
        // unwritableFolderIsTold() leaves a link to /sys here. QFile::remove() deletes the link
        // itself, whereas the recursive removal in the next init() would work on what the link
        // points to.
        if (QFileInfo(m_downloads).isSymLink())
            QVERIFY(QFile::remove(m_downloads));
        // The registered services go first, since they were set up with the addresses and session
        // of the server that is destroyed next.
        ServiceRegistry::reset();
        m_server.reset();
    }

    // fileSize is what the server really holds, reportedSize what the caller is told beforehand. A
    // cutOffAfter of -1 means the transfer is not cut. In the failure column "*" accepts any
    // non-empty message, for cases where the wording is not fixed.
    void tempfileDownload_data()
    {
        QTest::addColumn<qint64>("fileSize");
        QTest::addColumn<qint64>("reportedSize");
        QTest::addColumn<bool>("known"); // the server has the temporary file
        QTest::addColumn<qint64>("cutOffAfter");
        QTest::addColumn<QString>("failure"); // empty: saved
        QTest::newRow("complete") << qint64(700 * 1024) << qint64(700 * 1024) << true << qint64(-1) << QString();
        QTest::newRow("reported size 0: no progress, still saved")
            << qint64(5000) << qint64(0) << true << qint64(-1) << QString();
        QTest::newRow("cut off") << qint64(700 * 1024) << qint64(700 * 1024) << true << qint64(300 * 1024)
                                 << QStringLiteral("*");
        // 716800 bytes arrive where 512000 were announced; the download has to fail and not keep
        // the surplus.
        QTest::newRow("more than the server reported")
            << qint64(700 * 1024) << qint64(500 * 1024) << true << qint64(-1) << QStringLiteral("*");
        QTest::newRow("404 error page") << qint64(100) << qint64(100) << false << qint64(-1)
                                        << QStringLiteral("HTTP 404 Not Found");
    }

    // Runs one download from source file to notification. Success and failure are told apart by
    // the failure column, and the progress lines are checked for both.
    void tempfileDownload()
    {
        QFETCH(qint64, fileSize);
        QFETCH(qint64, reportedSize);
        QFETCH(bool, known);
        QFETCH(qint64, cutOffAfter);
        QFETCH(QString, failure);

        QTemporaryDir serverFiles;
        const QByteArray bytes = pattern(fileSize);
        const QString source = serverFiles.filePath(QStringLiteral("t.bin"));
        QFile sourceFile(source);
        QVERIFY(sourceFile.open(QIODevice::WriteOnly) && sourceFile.write(bytes) == bytes.size());
        // Closing flushes the buffered bytes, so the server finds the complete file.
        sourceFile.close();
        // Without this registration the server has nothing under the id, which produces the 404
        // row.
        if (known)
            m_server->serveTempfile(QStringLiteral("#77:1"), QStringLiteral("pdf"), source);
        m_server->setCutOffDownloadsAfter(cutOffAfter);

        QFuture<QString> future = FileIo::instance().writeTempfileToDownloadFolder(QStringLiteral("app-1"), appTextEN(),
            QStringLiteral("Report #1?.pdf"), QStringLiteral("pdf"), QStringLiteral("#77:1"), reportedSize);
        QVERIFY(QTest::qWaitFor([&] { return future.isFinished(); }, 10000));
        // The notification is awaited separately, because a finished future does not prove that
        // the event has been delivered.
        QTRY_VERIFY(!m_notifications.isEmpty());

        const QString target = QDir(m_downloads).filePath(QStringLiteral("Report #1?.pdf"));
        if (failure.isEmpty()) {
            QCOMPARE(future.result(), target);
            QVERIFY(readAll(target) == bytes);
            QCOMPARE(m_notifications, QStringList { QStringLiteral("File saved | file:/") + target + " | info" });
        } else {
            // The text stays empty if result() throws nothing, so the check after the catch also
            // catches a download that wrongly succeeded.
            QString text;
            try {
                (void)future.result();
            } catch (const MessageException& error) {
                text = error.message();
            }
            QVERIFY(!text.isEmpty());
            if (failure != QLatin1String("*"))
                QCOMPARE(text, failure);
            QCOMPARE(m_notifications,
                QStringList { QStringLiteral("Could not save file as Report #1?.pdf | ") + text + " | error" });
            // Nothing under the target name, and no partial file under any other.
            QCOMPARE(QDir(m_downloads).entryList(QDir::Files | QDir::Hidden), QStringList());
        }

        // Progress: each whole percentage once, rising, and the line cleared at the end when it was shown.
        if (reportedSize < 1 || !known) {
            // Without a reported size there is no percentage to tell, and a 404 must not count its
            // error page as progress.
            QCOMPARE(m_status, QStringList());
            return;
        }
        // At least one progress line and the clearing empty line.
        QVERIFY(m_status.size() >= 2);
        // 0 to 100 percent gives at most 101 lines, and the clearing line makes 102.
        QVERIFY(m_status.size() <= 102);
        QCOMPARE(m_status.last(), QString());
        // Starting at -1 lets 0% pass as the first rising value.
        qint64 previous = -1;
        for (qsizetype i = 0; i + 1 < m_status.size(); ++i) {
            const QString& line = m_status.at(i);
            QVERIFY2(
                line.startsWith(QStringLiteral("Download: ")) && line.endsWith(QLatin1Char('%')), qPrintable(line));
            // Takes what follows the last space and drops the percent sign: "Download: 716.8 KB,
            // 100%" gives "100%" and then 100.
            const qint64 percent = line.mid(line.lastIndexOf(QLatin1Char(' ')) + 1).chopped(1).toLongLong();
            QVERIFY(percent > previous);
            previous = percent;
        }
        // Units are decimal: 700 * 1024 = 716800 bytes, shown as 716.8 KB. The last line is the
        // empty one, so the final percentage stands just before it.
        if (failure.isEmpty())
            QCOMPARE(m_status.at(m_status.size() - 2), QStringLiteral("Download: 716.8 KB, 100%"));
    }

    // The calls column is a flat list read in pairs, because a column holds one value per row.
    void progressText_data()
    {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<QList<qint64>>("calls"); // received, total, received, total, ...
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("1 of 3 is 33%") << qint64(3) << QList<qint64> { 1, 3 }
                                       << QStringList { QStringLiteral("Download: 1 B, 33%") };
        // With a total of -1 the size given at construction takes over: 1500 of 2000 bytes is 75%.
        QTest::newRow("unknown total: the reported size")
            << qint64(2000) << QList<qint64> { 1500, -1 } << QStringList { QStringLiteral("Download: 1.5 KB, 75%") };
        // 10 and 11 of 1000 bytes both come to 1%, so the second call says nothing; 20 bytes reach
        // 2% and are told.
        QTest::newRow("same percentage told once")
            << qint64(1000) << QList<qint64> { 10, 1000, 11, 1000, 20, 1000 }
            << QStringList { QStringLiteral("Download: 10 B, 1%"), QStringLiteral("Download: 20 B, 2%") };
        QTest::newRow("no size and no total: nothing") << qint64(0) << QList<qint64> { 5, -1 } << QStringList();
        // The pair -1, -1 marks the end and yields an empty message, which wipes the line.
        QTest::newRow("the end clears the line") << qint64(3) << QList<qint64> { 3, 3, -1, -1 }
                                                 << QStringList { QStringLiteral("Download: 3 B, 100%"), QString() };
    }

    // Drives DownloadProgress directly, without server or network, and collects what it would
    // display.
    void progressText()
    {
        QFETCH(qint64, size);
        QFETCH(QList<qint64>, calls);
        QFETCH(QStringList, shown);
        QStringList told;
        DownloadProgress progress(size, [&](const QString& message) { told << message; });
        for (qsizetype i = 0; i + 1 < calls.size(); i += 2)
            progress(calls.at(i), calls.at(i + 1));
        QCOMPARE(told, shown);
        // shown() has to stay true after the line was cleared, as the last row ends with an empty
        // message and still expects true.
        QCOMPARE(progress.shown(), !shown.isEmpty());
    }

    // Follows one name through every way of saving used here: a.txt is taken by the old file, the
    // two downloads get (1) and (2), the bytes (3) and the text (4).
    void anExistingFileIsNeverReplaced()
    {
        QTemporaryDir serverFiles;
        serveNewText(serverFiles);
        const QString existing = QDir(m_downloads).filePath(QStringLiteral("a.txt"));
        QFile old(existing);
        QVERIFY(old.open(QIODevice::WriteOnly) && old.write("old") == 3);
        old.close();

        // Two at once, both after the same free name.
        auto first = FileIo::instance().writeTempfileToDownloadFolder(QStringLiteral("app-1"), appTextEN(),
            QStringLiteral("a.txt"), QStringLiteral("txt"), QStringLiteral("t1"), 3);
        auto second = FileIo::instance().writeTempfileToDownloadFolder(QStringLiteral("app-1"), appTextEN(),
            QStringLiteral("a.txt"), QStringLiteral("txt"), QStringLiteral("t1"), 3);
        QVERIFY(QTest::qWaitFor([&] { return first.isFinished() && second.isFinished(); }, 10000));
        QCOMPARE(readAll(existing), QByteArray("old"));
        // Either download may win "a (1).txt", so the results are compared as a set. Had both
        // reported the same path, the set would hold one entry and differ.
        QCOMPARE(QSet<QString>({ first.result(), second.result() }),
            QSet<QString>({ QDir(m_downloads).filePath(QStringLiteral("a (1).txt")),
                QDir(m_downloads).filePath(QStringLiteral("a (2).txt")) }));
        QCOMPARE(readAll(first.result()), QByteArray("new"));
        QCOMPARE(readAll(second.result()), QByteArray("new"));

        // Bytes and texts made in the program take the next free name too.
        auto bytes = FileIo::instance().writeToDownloadFolder(QByteArray("bytes"), QStringLiteral("a.txt"));
        QVERIFY(QTest::qWaitFor([&] { return bytes.isFinished(); }, 5000));
        QCOMPARE(bytes.result(), QDir(m_downloads).filePath(QStringLiteral("a (3).txt")));
        // No future is used here, so the notification naming the new file is the sign of
        // completion. The list already holds messages of the earlier downloads, hence the filter.
        FileIo::instance().writeStringToDownloadFolderWithNotification(
            QStringLiteral("text"), QStringLiteral("a.txt"), &appTextEN());
        QTRY_VERIFY(!m_notifications.filter(QStringLiteral("a (4).txt")).isEmpty());
        QCOMPARE(readAll(existing), QByteArray("old"));
        QCOMPARE(readAll(QDir(m_downloads).filePath(QStringLiteral("a (4).txt"))), QByteArray("text"));
    }

    void linkUnderTheNameIsNotFollowed_data()
    {
        QTest::addColumn<bool>("download");
        QTest::newRow("text written") << false;
        QTest::newRow("temporary file downloaded") << true;
    }

    // A link to a missing file looks absent to an existence check that follows links. If the name
    // were then taken as free, writing to it would create planted.txt outside the folder. The name
    // must count as taken, which gives "a (1).txt".
    void linkUnderTheNameIsNotFollowed()
    {
        QFETCH(bool, download);
        // A link planted under the name, pointing outside the folder at a file that does not exist yet.
        QTemporaryDir outside;
        const QString target = outside.filePath(QStringLiteral("planted.txt"));
        const QString link = QDir(m_downloads).filePath(QStringLiteral("a.txt"));
        QVERIFY(QFile::link(target, link));

        QFuture<QString> future;
        QTemporaryDir serverFiles;
        if (download) {
            serveNewText(serverFiles);
            future = FileIo::instance().writeTempfileToDownloadFolder(QStringLiteral("app-1"), appTextEN(),
                QStringLiteral("a.txt"), QStringLiteral("txt"), QStringLiteral("t1"), 3);
        } else {
            future = FileIo::instance().writeStringToDownloadFolder(QStringLiteral("new"), QStringLiteral("a.txt"));
        }
        QVERIFY(QTest::qWaitFor([&] { return future.isFinished(); }, 10000));
        QCOMPARE(future.result(), QDir(m_downloads).filePath(QStringLiteral("a (1).txt")));
        QCOMPARE(readAll(future.result()), QByteArray("new"));
        // Both ends are checked: nothing was created at the link's target, and the link itself was
        // neither replaced nor removed.
        QVERIFY(!QFileInfo::exists(target));
        QVERIFY(QFileInfo(link).isSymLink());
    }

    // Slashes, backslashes and control characters become "-" one for one, so "../../etc/passwd"
    // turns into "..-..-etc-passwd", a single file name. A name that is empty or only dots falls
    // back to "download".
    void serverNamesStayInsideTheFolder_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("saved");
        QTest::newRow("parent folders") << "../../etc/passwd"
                                        << "..-..-etc-passwd";
        QTest::newRow("absolute path") << "/tmp/x.txt"
                                       << "-tmp-x.txt";
        QTest::newRow("backslashes") << "..\\..\\x.txt"
                                     << "..-..-x.txt";
        QTest::newRow("only dots") << ".."
                                   << "download";
        QTest::newRow("empty") << ""
                               << "download";
        QTest::newRow("control character") << "a\nb.txt"
                                           << "a-b.txt";
        QTest::newRow("ordinary") << "Offerte 2024 (v2).pdf"
                                  << "Offerte 2024 (v2).pdf";
    }

    void serverNamesStayInsideTheFolder()
    {
        QFETCH(QString, name);
        QFETCH(QString, saved);
        QCOMPARE(FileIo::safeLocalName(name), saved);
        // Passes the raw name, which shows that writing applies the same conversion itself and
        // does not depend on the caller.
        auto future = FileIo::instance().writeStringToDownloadFolder(QStringLiteral("x"), name);
        QVERIFY(QTest::qWaitFor([&] { return future.isFinished(); }, 5000));
        QCOMPARE(future.result(), QDir(m_downloads).filePath(saved));
    }

    void textIsWrittenAsUtf8WithNotification_data()
    {
        QTest::addColumn<bool>("dutch");
        QTest::addColumn<QString>("message");
        QTest::newRow("English") << false << "File saved";
        QTest::newRow("Dutch") << true << "Bestand is opgeslagen";
    }

    // The three characters take two, two and three bytes in UTF-8: c3 a9, c4 80 and e2 9c 93. The
    // last two do not exist in Latin-1, so a Latin-1 conversion would lose them. Comparing the
    // whole file also rules out a byte order mark.
    void textIsWrittenAsUtf8WithNotification()
    {
        QFETCH(bool, dutch);
        QFETCH(QString, message);
        FileIo::instance().writeStringToDownloadFolderWithNotification(
            QStringLiteral("é \u0100 ✓"), QStringLiteral("t.csv"), dutch ? &appTextNL() : &appTextEN());
        QTRY_COMPARE(m_notifications.size(), 1);
        const QString path = QDir(m_downloads).filePath(QStringLiteral("t.csv"));
        QCOMPARE(m_notifications.first(), message + QStringLiteral(" | file:/") + path + QStringLiteral(" | info"));
        QCOMPARE(readAll(path), QByteArray("\xc3\xa9 \xc4\x80 \xe2\x9c\x93"));
        // Without the notification alike.
        auto plain = FileIo::instance().writeStringToDownloadFolder(QStringLiteral("é \u0100 ✓"), QStringLiteral("u.csv"));
        QVERIFY(QTest::qWaitFor([&] { return plain.isFinished(); }, 5000));
        QCOMPARE(readAll(plain.result()), QByteArray("\xc3\xa9 \xc4\x80 \xe2\x9c\x93"));
    }

    // A Downloads folder that may not be written to is told in the user's language, not in the system's words.
    void unwritableFolderIsTold_data()
    {
        QTest::addColumn<bool>("dutch");
        QTest::addColumn<QString>("told");
        QTest::newRow("English") << false
                                 << "Could not save file as a.txt | The folder %1 may not be written to | error";
        QTest::newRow("Dutch")
            << true << "Kan bestand niet opslaan als a.txt | In de map %1 mag niet geschreven worden | error";
    }

    void unwritableFolderIsTold()
    {
        QFETCH(bool, dutch);
        QFETCH(QString, told);
        // Nobody may make a file in /sys, root neither.
        QVERIFY(QDir(m_downloads).removeRecursively());
        // The real folder had to go first, since QFile::link() does not overwrite an existing
        // name. Taking away write permission would not be enough, because root ignores it.
        QVERIFY(QFile::link(QStringLiteral("/sys"), m_downloads));
        ZVPaths::resetForTests();
        QTemporaryDir serverFiles;
        serveNewText(serverFiles);
        QFuture<QString> future = FileIo::instance().writeTempfileToDownloadFolder(QStringLiteral("app-1"),
            dutch ? appTextNL() : appTextEN(), QStringLiteral("a.txt"), QStringLiteral("txt"), QStringLiteral("t1"), 3);
        QVERIFY(QTest::qWaitFor([&] { return future.isFinished(); }, 10000));
        QTRY_COMPARE(m_notifications.size(), 1);
        // The expected folder text comes from FileIo itself and replaces %1, so the test does not
        // fix how the linked path is spelled.
        QCOMPARE(m_notifications.first(), told.arg(QDir::toNativeSeparators(FileIo::downloadFolder())));
    }

private:
    // The server's temporary file "t1", a text of the three bytes "new", kept in folder.
    void serveNewText(const QTemporaryDir& folder)
    {
        const QString source = folder.filePath(QStringLiteral("t.bin"));
        QFile sourceFile(source);
        QVERIFY(sourceFile.open(QIODevice::WriteOnly) && sourceFile.write("new") == 3);
        sourceFile.close();
        m_server->serveTempfile(QStringLiteral("t1"), QStringLiteral("txt"), source);
    }

    QTemporaryDir m_home;
    QString m_downloads;
    std::unique_ptr<TestServer> m_server;
    // One "message | detail | severity" string per notification, in order of arrival.
    QStringList m_notifications;
    // Progress lines in order of arrival, including the empty one that clears the display.
    QStringList m_status;
};

// No widgets are used, so a QCoreApplication is enough and the test runs without a display.
QTEST_GUILESS_MAIN(TestFileIo)
#include "tst_file_io.moc"
