/*
 * Tests the Qt message channels through their public invoke call, mostly on channels built
 * directly and at the end through the shared registry. Requests answer with futures, so the tests
 * pass them to await, which runs the event loop until the reply is there and turns errors into
 * texts that can be compared. URL handlers, temporary directories and hand-made drag events stand
 * in for the desktop, so that no outside program is opened and the user's own settings are not
 * touched.
 */
#include "pkg_core_vantle/channels/message_channel_names.h"
#include "pkg_platform_qt/qt_clipboard_channel.h"
#include "pkg_platform_qt/qt_file_dialog_channel.h"
#include "pkg_platform_qt/qt_file_drop_channel.h"
#include "pkg_platform_qt/qt_open_file_channel.h"
#include "pkg_platform_qt/qt_platform_channels.h"
#include "pkg_platform_qt/qt_preferences_channel.h"
#include "pkg_platform_qt/qt_url_launcher_channel.h"
#include "pkg_platform_qt/qt_window_channel.h"

#include <QDesktopServices>
#include <QFile>
#include <QFileDialog>
#include <QLockFile>
#include <QMimeData>
#include <QSemaphore>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <QWidget>

#include <memory>

namespace {

QVariant await(QFuture<QVariant> future)
{
    // Replies can arrive as queued calls, so the event loop has to run while waiting; blocking in
    // result() would keep such a reply from being delivered.
    if (!QTest::qWaitFor([&] { return future.isFinished(); }, 5000))
        return QStringLiteral("timeout");
    try {
        return future.result();
    } catch (const MessageChannelError& error) {
        // A failure becomes a text such as "error: empty key". Neither this nor "timeout" is null,
        // so a test that expects an empty reply fails on both.
        return QVariant(u"error: " + error.message());
    }
}

} // namespace

// Collects the URLs that QDesktopServices would otherwise pass to the desktop. setUrlHandler finds
// handle by its name, so it must stay a slot that takes one QUrl.
class UrlSink : public QObject
{
    Q_OBJECT

public slots:
    void handle(const QUrl& url) { urls << url; }

public:
    QList<QUrl> urls;
};

// Qt Test runs the private slots in the order they are declared, calls cleanup after each of them
// and feeds openFile with the rows of openFile_data.
class TestQtChannels : public QObject
{
    Q_OBJECT

private slots:
    // The registry is shared by the whole process, so it is emptied lest a channel registered by
    // one test be found by the next.
    void cleanup() { MessageChannels::reset(); }
    void preferencesKeepTexts();
    void preferencesWithoutAFileName();
    void preferencesWriteLeavesTheEventLoopFree();
    void clipboardText();
    void openFile_data();
    void openFile();
    void launchUrl();
    void windowChannel();
    void fileDialogAcceptAndCancel();
    void droppedLocalFiles();
    void registerAllNamesEveryChannel();
};

void TestQtChannels::preferencesKeepTexts()
{
    QTemporaryDir dir;
    QtPreferencesChannel channel(dir.filePath(QStringLiteral("prefs.ini")));
    QVERIFY(await(channel.invoke("getString", { { "key", "userlocale" } })).isNull());
    QVERIFY(await(channel.invoke("setString", { { "key", "userlocale" }, { "value", "nl_NL" } })).isNull());
    QCOMPARE(await(channel.invoke("getString", { { "key", "userlocale" } })), QVariant("nl_NL"));
    // A second channel on the same file sees the value: each call opens its own handle.
    QtPreferencesChannel other(dir.filePath(QStringLiteral("prefs.ini")));
    QCOMPARE(await(other.invoke("getString", { { "key", "userlocale" } })), QVariant("nl_NL"));
    await(channel.invoke("remove", { { "key", "userlocale" } }));
    QVERIFY(await(other.invoke("getString", { { "key", "userlocale" } })).isNull());
    // A missing key argument reads as an empty text and is refused before the store is opened.
    QCOMPARE(await(channel.invoke("getString", {})), QVariant("error: empty key"));
}

// Without a file of its own the store writes where the program's settings lie, as it always did, and a stored text
// is not reported as a failure though the program names no organization.
void TestQtChannels::preferencesWithoutAFileName()
{
    QTemporaryDir home;
    const QByteArray before = qgetenv("XDG_CONFIG_HOME");
    // On Linux QSettings places its files below this directory, so the test writes in the
    // temporary one. The variable is set before the channel looks up its file name.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.path()));
    QVERIFY(QCoreApplication::organizationName().isEmpty());
    QtPreferencesChannel channel { QString() };
    const QVariant stored = await(channel.invoke("setString", { { "key", "userlocale" }, { "value", "en_US" } }));
    const QSettings settings;
    const QString file = settings.fileName();
    const QVariant read = settings.value(QStringLiteral("userlocale"));
    const QVariant again = await(channel.invoke("getString", { { "key", "userlocale" } }));
    // The variable is put back before the checks, because a failing QVERIFY returns from the
    // function at once and would leave it changed for later tests.
    qputenv("XDG_CONFIG_HOME", before);
    QVERIFY2(stored.isNull(), qPrintable(stored.toString()));
    QVERIFY2(file.startsWith(home.path()), qPrintable(file));
    QCOMPARE(read, QVariant("en_US"));
    QCOMPARE(again, QVariant("en_US"));
}

// A write waits for the settings file's lock (and the disk) away from the event loop: the window goes on answering,
// and the text is stored once the lock is free.
void TestQtChannels::preferencesWriteLeavesTheEventLoopFree()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("prefs.ini"));
    QtPreferencesChannel channel(file);
    // QSettings takes a lock file of this name, prefs.ini.lock here, while it writes. Holding it
    // makes the channel's sync wait.
    QLockFile held(file + QStringLiteral(".lock"));
    QVERIFY(held.lock());
    // Only should the write hold up the event loop does this free the lock, so that the test ends.
    QSemaphore answered;
    std::unique_ptr<QThread> rescue(QThread::create([&] {
        // In a good run the timer releases the semaphore at once and the lock stays held. If the
        // write blocked this thread, the lock is freed after 30 seconds, and the test fails
        // instead of hanging.
        if (!answered.tryAcquire(1, 30000))
            held.unlock();
    }));
    rescue->start();
    QFuture<QVariant> stored = channel.invoke("setString", { { "key", "userlocale" }, { "value", "en_US" } });
    bool loopAnswered = false;
    bool writtenBeforeTheLoopAnswered = false;
    // Queued after the request, this runs as soon as the event loop turns. The write must still be
    // pending then; a finished one would mean that invoke had waited for the file itself.
    QTimer::singleShot(0, [&] {
        writtenBeforeTheLoopAnswered = stored.isFinished();
        loopAnswered = true;
        answered.release();
    });
    // The limit of 60 seconds is longer than the 30 seconds of the rescue thread, which leaves a
    // blocked write time to be freed.
    QVERIFY(QTest::qWaitFor([&] { return loopAnswered; }, 60000));
    // The thread uses answered and held by reference, so it must end before they go and before the
    // lock is released here.
    rescue->wait();
    QVERIFY(!writtenBeforeTheLoopAnswered);
    held.unlock();
    QVERIFY(await(stored).isNull());
    QCOMPARE(QSettings(file, QSettings::IniFormat).value(QStringLiteral("userlocale")), QVariant("en_US"));
    QCOMPARE(await(channel.invoke("getString", { { "key", "userlocale" } })), QVariant("en_US"));
}

void TestQtChannels::clipboardText()
{
    QtClipboardChannel channel;
    // The quotation marks lie outside ASCII, so the comparison also shows that such characters
    // survive the round trip.
    await(channel.invoke("setText", { { "text", "copied «text»" } }));
    QCOMPARE(await(channel.invoke("getText")), QVariant("copied «text»"));
}

void TestQtChannels::openFile_data()
{
    QTest::addColumn<bool>("exists");
    QTest::addColumn<QString>("type");
    QTest::newRow("existing file is handed to the desktop") << true << "done";
    QTest::newRow("missing file") << false << "fileNotFound";
}

void TestQtChannels::openFile()
{
    QFETCH(bool, exists);
    QFETCH(QString, type);
    QTemporaryDir dir;
    // The space in the name checks that the path is turned into a file URL without being cut or
    // encoded twice.
    const QString path = dir.filePath(QStringLiteral("a file.txt"));
    if (exists) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    UrlSink sink;
    // The handler catches file URLs, so the test sees what would be opened and no program starts.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &sink, "handle");
    QtOpenFileChannel channel;
    const QVariantMap result = await(channel.invoke("open", { { "path", path } })).toMap();
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    QCOMPARE(result.value("type").toString(), type);
    // A missing file must be reported without a URL reaching the desktop, hence the empty list.
    QCOMPARE(sink.urls, exists ? QList<QUrl> { QUrl::fromLocalFile(path) } : QList<QUrl> {});
}

void TestQtChannels::launchUrl()
{
    UrlSink sink;
    QDesktopServices::setUrlHandler(QStringLiteral("carvelle-test"), &sink, "handle");
    QtUrlLauncherChannel channel;
    QCOMPARE(await(channel.invoke("launch", { { "url", "carvelle-test://host/a?b=1" } })), QVariant(true));
    QCOMPARE(await(channel.invoke("launch", { { "url", "not a url" } })), QVariant("error: not a valid URL"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("carvelle-test"));
    // Exactly one URL is expected: the refused text must not have reached the handler.
    QCOMPARE(sink.urls, QList<QUrl> { QUrl(QStringLiteral("carvelle-test://host/a?b=1")) });
}

void TestQtChannels::windowChannel()
{
    QWidget window;
    QtWindowChannel channel(&window);
    await(channel.invoke("setTitle", { { "title", "Carvelle 4.0" } }));
    await(channel.invoke("setMinimumSize", { { "width", 1260 }, { "height", 768 } }));
    await(channel.invoke("show"));
    QCOMPARE(window.windowTitle(), QStringLiteral("Carvelle 4.0"));
    QCOMPARE(window.minimumSize(), QSize(1260, 768));
    QVERIFY(window.isVisible());
}

void TestQtChannels::fileDialogAcceptAndCancel()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("picked.pdf"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    QWidget window;
    window.show();
    QtFileDialogChannel channel(&window);
    // Qt's own dialog can be driven through its widget; a native one would wait for a user.
    channel.setUseNativeDialog(false);
    const QVariantMap arguments { { "title", "Pick" }, { "directory", dir.path() },
        { "extensions", QStringList { "pdf" } } };

    QFuture<QVariant> accepted = channel.invoke("pickFiles", arguments);
    QFileDialog* dialog = window.findChild<QFileDialog*>("fileDialogChannelDialog");
    QVERIFY(dialog);
    QVERIFY(!accepted.isFinished()); // the dialog does not block: the call returned while it is open
    dialog->selectFile(path);
    // QFileDialog declares accept protected, while it is public in QDialog. The call is virtual,
    // so the file dialog's version still runs.
    static_cast<QDialog*>(dialog)->accept();
    QCOMPARE(await(accepted).toStringList(), QStringList { path });
    QPointer<QFileDialog> closed(dialog);
    // The first dialog must be gone before the next request, or findChild could return it in place
    // of the new one.
    QTRY_VERIFY(closed.isNull());

    QFuture<QVariant> cancelled = channel.invoke("pickFiles", arguments);
    QTRY_VERIFY(window.findChild<QFileDialog*>("fileDialogChannelDialog"));
    window.findChild<QFileDialog*>("fileDialogChannelDialog")->reject();
    // Cancelling is an ordinary reply with no paths, not an error.
    QCOMPARE(await(cancelled).toStringList(), QStringList {});
}

void TestQtChannels::droppedLocalFiles()
{
    QWidget target;
    QtFileDropChannel channel(&target);
    QSignalSpy spy(&channel, &MessageChannel::messageReceived);
    QMimeData data;
    // One local and one remote URL: the paths of the drop message may hold only the local one.
    data.setUrls({ QUrl::fromLocalFile(QStringLiteral("/tmp/a.pdf")), QUrl(QStringLiteral("https://x.test/b")) });
    QDragEnterEvent enter(QPoint(5, 6), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&target, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(7, 8), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&target, &drop);
    QCOMPARE(spy.count(), 2);
    QCOMPARE(spy.at(0).at(0).toString(), QStringLiteral("entered"));
    QCOMPARE(spy.at(1).at(0).toString(), QStringLiteral("dropped"));
    const QVariantMap dropped = spy.at(1).at(1).toMap();
    QCOMPARE(dropped.value("paths").toStringList(), QStringList { "/tmp/a.pdf" });
    QCOMPARE(dropped.value("x").toDouble(), 7.0);

    QMimeData remoteOnly;
    remoteOnly.setUrls({ QUrl(QStringLiteral("https://x.test/b")) });
    QDropEvent ignored(QPointF(1, 1), Qt::CopyAction, &remoteOnly, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&target, &ignored);
    // A drop without local files sends no message, so the count stays at the two from before.
    QCOMPARE(spy.count(), 2);
}

void TestQtChannels::registerAllNamesEveryChannel()
{
    QWidget window;
    QObject owner;
    QtPlatformChannels::registerAll(&window, &owner);
    for (const QLatin1StringView name :
        { MessageChannelNames::clipboard, MessageChannelNames::fileDrop, MessageChannelNames::fileDialog,
            MessageChannelNames::openFile, MessageChannelNames::screen, MessageChannelNames::preferences,
            MessageChannelNames::urlLauncher, MessageChannelNames::video, MessageChannelNames::window }) {
        // The pointer is checked before its name is read, so an unregistered channel fails with
        // its name instead of crashing.
        MessageChannel* channel = MessageChannels::channel(name);
        QVERIFY2(channel, name.data());
        QCOMPARE(channel->name(), QString(name));
    }
    QVERIFY(await(MessageChannels::invoke(MessageChannelNames::screen, "screens")).toList().size() >= 1);
    QCOMPARE(await(MessageChannels::invoke(MessageChannelNames::video, "play", { { "url", "file:///a.mp4" } })),
        QVariant("error: unknown method"));
}

// QTEST_MAIN creates the application object and runs the test class. The moc file included after
// it holds the meta-object code for the Q_OBJECT classes declared in this source file.
QTEST_MAIN(TestQtChannels)
#include "tst_qt_channels.moc"
