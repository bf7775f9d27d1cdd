/*
 * Clicks the file, folder and temporary-file download buttons and checks what lands in a private
 * Downloads folder, which requests reach the test server and which messages come over the local
 * bus. HOME is redirected once before the tests; each test then starts with an empty Downloads
 * folder, a new fixture and cleared message lists. The bus handlers installed in init fill those
 * lists, and cleanup disconnects them before it destroys the fixture. A download finishes after
 * the click returns, so the tests wait for a notification, a future or a server round trip before
 * they look at the result.
 */
#include "pkg_core/filesystem/zv_paths.h"
#include "demo_login.h"
#include "server_round_trip.h"
#include "store_fixture.h"
#include "widgets/buttons/zv_download_buttons.h"

#include "pkg_widgets/buttons/zv_icon_button.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// The download buttons against the loopback server as torvin: the server makes the temporary file, the client
// saves it into the Downloads folder and says so.
class TstDownloadButtons : public QObject
{
    Q_OBJECT

    QTemporaryDir m_home;
    QString m_downloads;
    std::unique_ptr<StoreFixture> m_fixture;
    QStringList m_notifications;
    QStringList m_statusIds;

    int requestsTo(const QString& address) const { return int(m_fixture->requestsTo(address).size()); }

    QByteArray saved(const QString& name) const
    {
        // A file that cannot be opened gives an empty array, the same as an empty file, so callers
        // compare with content that is not empty.
        QFile file(QDir(m_downloads).filePath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private slots:
    void initTestCase()
    {
        QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.info=false"));
        QVERIFY(m_home.isValid());
        qputenv("HOME", m_home.path().toUtf8());
    }

    void init()
    {
        // On Unix QDir::home() follows HOME, which initTestCase has pointed at m_home. The next
        // step deletes this folder with all its content, so the redirect has to come first.
        m_downloads = QDir::home().filePath(QStringLiteral("Downloads"));
        QDir(m_downloads).removeRecursively();
        QVERIFY(QDir().mkpath(m_downloads));
        ZVPaths::resetForTests();
        m_fixture = std::make_unique<StoreFixture>(false);
        connectAsDemoUser(*m_fixture, QStringLiteral("torvin"), QStringLiteral("#25:1"), QStringLiteral("#21:1"));
        m_notifications.clear();
        m_statusIds.clear();
        // Message and detail are joined with '|', so one string comparison covers both. The name
        // "saved" is the handle by which cleanup disconnects this handler again.
        m_fixture->localBus->PopupNotificationEventHandling.OnNotification(this, "saved",
            [this](const PopupNotificationEvent& event) { m_notifications << event.message + u'|' + event.detail; });
        m_fixture->localBus->StatusMessageEventHandling.OnStatusMessage(
            this, "status", [this](const StatusMessageEvent& event) { m_statusIds << event.id; });
    }

    void cleanup()
    {
        // Both handlers write to members of this object and are reached through the fixture's bus,
        // so they are disconnected while the fixture still exists.
        m_fixture->localBus->_disconnectNamed(this, "saved");
        m_fixture->localBus->_disconnectNamed(this, "status");
        m_fixture.reset();
    }

    void fileIsSavedThroughATemporaryFile()
    {
        ZVFileDownloadButton button({ .fileId = QStringLiteral("#31:7"), .showLabel = true });
        QCOMPARE(button.button()->labelText(), QStringLiteral("DOWNLOAD"));
        QTest::mouseClick(button.button(), Qt::LeftButton);
        QTRY_COMPARE(m_notifications.size(), 1);
        QVERIFY2(m_notifications.first().startsWith(QStringLiteral("File saved|file:/")), qPrintable(m_notifications.first()));
        QCOMPARE(saved(QStringLiteral("notities.txt")), *m_fixture->server.recordContent(QStringLiteral("#31:7")));
        QCOMPARE(requestsTo(QStringLiteral("zv.temp.file.create.from.file.id")), 1);
        // With no application active the progress goes to the status line of the empty id.
        QVERIFY(!m_statusIds.isEmpty());
        // all_of is true for an empty list, so the check before it is what proves that a status
        // message arrived.
        QVERIFY(std::all_of(m_statusIds.cbegin(), m_statusIds.cend(), [](const QString& id) { return id.isEmpty(); }));
    }

    void folderIsSavedAsArchive()
    {
        ZVFolderDownloadButton button(QStringLiteral("#30:2"), false);
        QTest::mouseClick(button.button(), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(m_notifications.size(), 1, 10000);
        // ZIP data starts with the letters PK; only this start is checked, not the entries.
        QVERIFY(saved(QStringLiteral("Voorjaar.zip")).startsWith("PK"));
    }

    void ownPressHandlerCallsNoServer()
    {
        int pressed = 0;
        ZVFileDownloadButton button({ .fileId = QStringLiteral("#31:7"), .onPressed = [&pressed] { ++pressed; } });
        QTest::mouseClick(button.button(), Qt::LeftButton);
        QCOMPARE(pressed, 1);
        // The round trip gives a request sent by the click time to reach the server, so that the
        // count of 0 below means something.
        QVERIFY(serverRoundTrip());
        QCOMPARE(requestsTo(QStringLiteral("zv.temp.file.create.from.file.id")), 0);
    }

    void disabledButtonDoesNothing()
    {
        ZVFileDownloadButton button({ .fileId = QStringLiteral("#31:7"), .disabled = true });
        QTest::mouseClick(button.button(), Qt::LeftButton);
        QVERIFY(serverRoundTrip());
        QCOMPARE(requestsTo(QStringLiteral("zv.temp.file.create.from.file.id")), 0);
    }

    void refusedTemporaryFile_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QStringList>("fatal");
        // Both replies refuse the file; the status alone decides whether the result text ends up
        // in fatalErrors.
        QTest::newRow("unavailable is not reported") << R"({"status":"unavailable","result":"No file"})"
                                                     << QStringList {};
        QTest::newRow("error is reported") << R"({"status":"error","result":"Disk full"})"
                                           << QStringList { QStringLiteral("Disk full") };
    }

    void refusedTemporaryFile()
    {
        QFETCH(QString, reply);
        QFETCH(QStringList, fatal);
        m_fixture->server.setFixedReply(QStringLiteral("zv.temp.file.create.from.file.id"), reply.toUtf8());
        ZVFileDownloadButton button({ .fileId = QStringLiteral("#31:7") });
        // The press handler is called directly for its future, because a refusal brings no
        // notification to wait for.
        QFuture<void> done = button._ON_Pressed();
        QVERIFY(settle(done));
        QVERIFY(serverRoundTrip());
        QCOMPARE(m_fixture->fatalErrors, fatal);
        QVERIFY(m_notifications.isEmpty());
        QVERIFY(QDir(m_downloads).isEmpty());
    }

    void temporaryFileIsSavedAtOnce()
    {
        const TestTempFile temp = m_fixture->server.addTempFile("briefing", QStringLiteral("xlsx"), QStringLiteral("x"));
        ZVTempFileDownloadButton button(temp.id, QStringLiteral("xlsx"), QStringLiteral("briefing: week 12.xlsx"), 8);
        QVERIFY(!button.button()->isDisabledState());
        // Counted after the button is built, so the comparison at the end covers the click alone.
        const int before = int(m_fixture->server.receivedRequests().size());
        QTest::mouseClick(button.button(), Qt::LeftButton);
        QTRY_COMPARE(m_notifications.size(), 1);
        // The colon of the given name becomes a hyphen on disk, while the blank after it stays.
        QCOMPARE(saved(QStringLiteral("briefing- week 12.xlsx")), QByteArray("briefing"));
        QCOMPARE(int(m_fixture->server.receivedRequests().size()), before);
    }
};

QTEST_MAIN(TstDownloadButtons)
#include "tst_download_buttons.moc"
