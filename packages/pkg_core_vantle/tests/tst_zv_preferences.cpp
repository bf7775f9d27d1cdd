/*
 * Tests stored preferences and file opening through the real Qt channels, registered by name in
 * the shared registry. The program has two roles: normally it runs the tests, but with --write it
 * stores one value and reports the result as its exit code. One test starts the same executable in
 * that second role and then reads the value back from the ini file.
 */
#include "pkg_core_vantle/preferences/zv_preferences.h"
#include "pkg_core_vantle/utils/zv_file_open.h"
#include "pkg_platform_qt/qt_open_file_channel.h"
#include "pkg_platform_qt/qt_preferences_channel.h"

#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// Run as "tst_zv_preferences --write <ini> <key> <value>" the program only stores one preference and exits:
// the test uses that second process to check that preferences outlive the process that wrote them.
namespace {

// Runs the event loop so that the channel's reply can arrive; answers false after five seconds.
template <typename T> bool waitFor(QFuture<T>& future)
{
    return QTest::qWaitFor([&] { return future.isFinished(); }, 5000);
}

// Exit code 0 means stored, 2 no answer in time, 3 a failed write. Positions 2 to 4 hold the file,
// key and value; main has checked the count.
int writeInChildProcess(const QStringList& arguments)
{
    QtPreferencesChannel channel(arguments.at(2));
    MessageChannels::registerChannel(&channel);
    QFuture<void> written = ZVPreferences::set(arguments.at(3), arguments.at(4));
    if (!waitFor(written))
        return 2;
    try {
        // Needed although the future is finished: this is what rethrows a stored failure.
        written.waitForFinished();
    } catch (...) {
        return 3;
    }
    return 0;
}

} // namespace

class TestZVPreferences : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { MessageChannels::reset(); }
    void missingKeyIsNothing();
    void survivesANewProcess();
    void noChannelFailsTheFuture();
    void fileOpenThroughTheChannel();
};

void TestZVPreferences::missingKeyIsNothing()
{
    QTemporaryDir dir;
    // Declared after the directory, so the channel is gone before the directory is removed.
    QtPreferencesChannel channel(dir.filePath(QStringLiteral("prefs.ini")));
    MessageChannels::registerChannel(&channel);
    QFuture<std::optional<QString>> missing = ZVPreferences::getString(QStringLiteral("userlocale"));
    QVERIFY(waitFor(missing));
    // A key that was never written is a normal, empty answer and does not fail the future.
    QCOMPARE(missing.result(), std::nullopt);
}

void TestZVPreferences::survivesANewProcess()
{
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("prefs.ini"));
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(),
        { QStringLiteral("--write"), ini, QStringLiteral("sessionLocale"), QStringLiteral("nl_NL") });
    QVERIFY(child.waitForFinished(10000));
    QCOMPARE(child.exitCode(), 0);

    // Created after the child has ended, so the value can come from nowhere but the file.
    QtPreferencesChannel channel(ini);
    MessageChannels::registerChannel(&channel);
    QFuture<std::optional<QString>> read = ZVPreferences::getString(QStringLiteral("sessionLocale"));
    QVERIFY(waitFor(read));
    QCOMPARE(read.result(), std::optional<QString>(QStringLiteral("nl_NL")));
}

void TestZVPreferences::noChannelFailsTheFuture()
{
    // Nothing is registered here, and the call still returns a future; the error shows when that
    // future is read.
    QFuture<void> written = ZVPreferences::set(QStringLiteral("k"), QStringLiteral("v"));
    QVERIFY(waitFor(written));
    QVERIFY_THROWS_EXCEPTION(MessageChannelError, written.waitForFinished());
    QFuture<ZVFileOpenResult> opened = ZVFileOpen::open(QStringLiteral("/tmp/x"));
    QVERIFY(waitFor(opened));
    QVERIFY_THROWS_EXCEPTION(MessageChannelError, opened.waitForFinished());
}

void TestZVPreferences::fileOpenThroughTheChannel()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("missing.pdf"));
    QtOpenFileChannel channel;
    MessageChannels::registerChannel(&channel);
    // Has to be announced before the call; the test also fails if this message does not appear.
    QTest::ignoreMessage(QtInfoMsg, qPrintable(u"ZVOpenFile.open(" + path + u')'));
    QFuture<ZVFileOpenResult> opened = ZVFileOpen::open(path);
    QVERIFY(waitFor(opened));
    // A file that cannot be opened is an answer, not a failure.
    QCOMPARE(opened.result().type, QStringLiteral("fileNotFound"));
    QVERIFY(opened.result().message.contains(path));
}

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    // Decided before QTest sees the arguments, as it would not know --write. The exact count makes
    // the fixed positions in writeInChildProcess valid, and the application object above already
    // provides the event loop it needs.
    if (arguments.size() == 5 && arguments.at(1) == u"--write")
        return writeInChildProcess(arguments);
    TestZVPreferences test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_zv_preferences.moc"
