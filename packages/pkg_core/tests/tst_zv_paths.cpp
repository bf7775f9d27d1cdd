/*
 * Checks how ZVPaths finds the user's folders from HOME, the user-dirs settings and the working
 * directory, and tests the file name helpers and the UUID factory. ZVPaths::instance() keeps one
 * object whose folders stay fixed, so init resets it before a test or row, and cleanup puts the
 * environment, working directory and message handler back. Inside a test the environment must be
 * ready before the first call that makes the instance. A message handler gathers the ZVPaths log
 * lines, which show their order and how often the instance was made.
 */
#include "pkg_core/extensions/file_extension.h"
#include "pkg_core/factories/zv_uuid_factory.h"
#include "pkg_core/filesystem/zv_paths.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <thread>
#include <vector>

namespace {

// At file level because a Qt message handler is a plain function pointer and can carry no state of
// its own. init empties it, so a test counts from zero.
QStringList s_lines;

// Keeps the lines of one logging category; other messages are dropped while this handler is
// installed.
void collectPathLines(QtMsgType, const QMessageLogContext& context, const QString& message)
{
    if (qstrcmp(context.category, "ZVPaths") == 0)
        s_lines.append(message);
}

} // namespace

class TestZVPaths : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void resolvesFolders_data();
    void resolvesFolders();
    void createsFontsAndLogsInOrder();
    void fileOperationsMakeTheInstanceOnce();
    void fileNames_data();
    void fileNames();
    void newUuid();

private:
    // Values from before the first test, saved once in initTestCase, since the tests overwrite the
    // process-wide originals.
    QByteArray m_home;
    QByteArray m_configHome;
    QString m_currentPath;
    QtMessageHandler m_previousHandler = nullptr;
};

void TestZVPaths::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    m_home = qgetenv("HOME");
    m_configHome = qgetenv("XDG_CONFIG_HOME");
    m_currentPath = QDir::currentPath();
}

void TestZVPaths::init()
{
    // Drops the instance left by an earlier test, which would otherwise keep that test's folders.
    ZVPaths::resetForTests();
    s_lines.clear();
    // The returned handler belongs to whoever was installed before, and cleanup must put it back.
    m_previousHandler = qInstallMessageHandler(collectPathLines);
}

// Qt Test calls this after a failed test too, so an early return from a QVERIFY leaves no changed
// environment behind.
void TestZVPaths::cleanup()
{
    qInstallMessageHandler(m_previousHandler);
    qputenv("HOME", m_home);
    qputenv("XDG_CONFIG_HOME", m_configHome);
    // The row with user-dirs settings switches test mode off, so it is switched on again here.
    QStandardPaths::setTestModeEnabled(true);
    QDir::setCurrent(m_currentPath);
    ZVPaths::resetForTests();
}

void TestZVPaths::resolvesFolders_data()
{
    // home: "temp" points HOME at a fresh folder, "unset" removes HOME and makes the fresh folder current,
    // "missing" points HOME at a folder that does not exist (the fresh folder is current then too).
    QTest::addColumn<QString>("home");
    // Folders created before the instance is made. Documents falls back to home when its folder is
    // absent, while downloads keeps its path even then.
    QTest::addColumn<QStringList>("folders");
    QTest::addColumn<QString>("userDirs");
    QTest::addColumn<QString>("documents");
    QTest::addColumn<QString>("downloads");
    QTest::newRow("both folders") << "temp" << QStringList { "Documents", "Downloads" } << QString()
                                  << "<home>/Documents"
                                  << "<home>/Downloads";
    // The Downloads folder is made when the first file is saved into it; downloads never land among the user's
    // own files in home.
    QTest::newRow("fresh account") << "temp" << QStringList {} << QString() << "<home>"
                                   << "<home>/Downloads";
    QTest::newRow("only Documents") << "temp" << QStringList { "Documents" } << QString() << "<home>/Documents"
                                    << "<home>/Downloads";
    // Documents follows the settings file to Dokumente, but downloads stays at Downloads although
    // the file names Dokumente for it as well.
    QTest::newRow("user-dirs names other folders")
        << "temp" << QStringList { "Dokumente", "Downloads" }
        << "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\nXDG_DOWNLOAD_DIR=\"$HOME/Dokumente\"\n"
        << "<home>/Dokumente"
        << "<home>/Downloads";
    QTest::newRow("HOME unset") << "unset" << QStringList { "Documents", "Downloads" } << QString() << "./Documents"
                                << "./Downloads";
    QTest::newRow("HOME unset, no folders") << "unset" << QStringList {} << QString() << "."
                                            << "./Downloads";
    // A HOME that names no existing folder is handled like an unset one: the paths start at the
    // current folder.
    QTest::newRow("HOME missing") << "missing" << QStringList { "Documents" } << QString() << "./Documents"
                                  << "./Downloads";
}

void TestZVPaths::resolvesFolders()
{
    QFETCH(QString, home);
    QFETCH(QStringList, folders);
    QFETCH(QString, userDirs);
    QFETCH(QString, documents);
    QFETCH(QString, downloads);

    QTemporaryDir root;
    QVERIFY(root.isValid());
    // The temporary path may contain a symbolic link; the canonical form gives both sides of the
    // comparisons the same spelling.
    const QString rootPath = QDir(root.path()).canonicalPath();
    for (const QString& folder : folders)
        QVERIFY(QDir(rootPath).mkdir(folder));
    QString expectedHome = rootPath;
    if (home == QLatin1String("temp")) {
        qputenv("HOME", rootPath.toLocal8Bit());
    } else {
        // The folder absent is not created, so HOME is set in that case but leads nowhere.
        if (home == QLatin1String("unset"))
            qunsetenv("HOME");
        else
            qputenv("HOME", QByteArray(rootPath.toLocal8Bit() + "/absent"));
        // Without a usable HOME the result is relative, so the fresh folder must be current for
        // ./Documents to mean the folder made above.
        QVERIFY(QDir::setCurrent(rootPath));
        expectedHome = QStringLiteral(".");
    }
    if (!userDirs.isEmpty()) {
        // Qt reads user-dirs.dirs only outside test mode; HOME and XDG_CONFIG_HOME point into the fresh folder.
        const QString configFolder = rootPath + QStringLiteral("/.config");
        qputenv("XDG_CONFIG_HOME", configFolder.toLocal8Bit());
        QStandardPaths::setTestModeEnabled(false);
        QVERIFY(QDir().mkpath(configFolder));
        // The file object ends with this block, which flushes and closes it, so the settings are
        // on disk before the instance is made below.
        QFile file(configFolder + QStringLiteral("/user-dirs.dirs"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(userDirs.toUtf8());
    }

    // The first call makes the instance and reads the environment, so the whole setup has to stand
    // above this line.
    const ZVPaths& paths = ZVPaths::instance();
    QCOMPARE(paths.home(), expectedHome);
    // The rows are written before the temporary folder has a name, so <home> is filled in here.
    // Rows starting with a dot contain no such mark and stay unchanged.
    QCOMPARE(paths.documents(), QString(documents).replace(QStringLiteral("<home>"), rootPath));
    QCOMPARE(paths.downloads(), QString(downloads).replace(QStringLiteral("<home>"), rootPath));
    QCOMPARE(paths.fonts(), expectedHome + QStringLiteral("/.fonts"));
    // Making the instance also creates the fonts folder. Checking it through rootPath shows that
    // the relative ./.fonts lands in the fresh folder too.
    QVERIFY(QFileInfo(rootPath + QStringLiteral("/.fonts")).isDir());
}

void TestZVPaths::createsFontsAndLogsInOrder()
{
    QTemporaryDir root;
    const QString rootPath = QDir(root.path()).canonicalPath();
    QVERIFY(QDir(rootPath).mkdir(QStringLiteral("Documents")));
    QVERIFY(QDir(rootPath).mkdir(QStringLiteral("Downloads")));
    qputenv("HOME", rootPath.toLocal8Bit());

    const ZVPaths& paths = ZVPaths::instance();
    QCOMPARE(paths.tmp(), QDir::tempPath());
    QCOMPARE(paths.executable(), QFileInfo(QCoreApplication::applicationFilePath()).canonicalPath());
    // One line per folder, in the order they are logged; swapping two lines would fail the
    // comparison.
    const QStringList expected {
        QStringLiteral("tmp: ") + QDir::tempPath(),
        QStringLiteral("home: ") + rootPath,
        QStringLiteral("documents: ") + rootPath + QStringLiteral("/Documents"),
        QStringLiteral("downloads: ") + rootPath + QStringLiteral("/Downloads"),
        QStringLiteral("fonts: ") + rootPath + QStringLiteral("/.fonts"),
        QStringLiteral("executable: ") + paths.executable(),
    };
    QCOMPARE(s_lines, expected);

    // the folders are fixed once made: a later change of HOME does not move them
    qputenv("HOME", "/");
    // Same home and no further log lines together show that the instance was reused and not made
    // again.
    QCOMPARE(ZVPaths::instance().home(), rootPath);
    QCOMPARE(s_lines.size(), expected.size());
}

void TestZVPaths::fileOperationsMakeTheInstanceOnce()
{
    QTemporaryDir root;
    qputenv("HOME", QDir(root.path()).canonicalPath().toLocal8Bit());
    QCOMPARE(FileExtension::pathSeparator(QStringLiteral("a/b")), QStringLiteral("/"));
    // The first file operation makes the instance, which logs its six lines. If the getName call
    // below made another, there would be twelve.
    QCOMPARE(s_lines.size(), 6);
    QCOMPARE(FileExtension::getName(QStringLiteral("a/b")), QStringLiteral("b"));
    QCOMPARE(s_lines.size(), 6);
}

void TestZVPaths::fileNames_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QString>("name");
    QTest::newRow("unix path") << "/home/user/report.pdf"
                               << "/"
                               << "report.pdf";
    // The separator is taken from the path text and not from the platform, so a backslash path is
    // split properly on Linux as well.
    QTest::newRow("windows path") << "C:\\Users\\user\\report.pdf"
                                  << "\\"
                                  << "report.pdf";
    // With no separator in the path the answer is / and the whole text is the name.
    QTest::newRow("bare name") << "report.pdf"
                               << "/"
                               << "report.pdf";
    QTest::newRow("trailing separator") << "folder/"
                                        << "/"
                                        << "";
}

void TestZVPaths::fileNames()
{
    QFETCH(QString, path);
    QFETCH(QString, separator);
    QFETCH(QString, name);
    QTemporaryDir root;
    // The file helpers make the ZVPaths instance, which creates a .fonts folder in HOME; a
    // temporary HOME keeps it out of the real one.
    qputenv("HOME", QDir(root.path()).canonicalPath().toLocal8Bit());
    QCOMPARE(FileExtension::getPathSeparator(path), separator);
    QCOMPARE(FileExtension::getName(path), name);
    QCOMPARE(FileExtension::getName(QFileInfo(path)), name);
}

void TestZVPaths::newUuid()
{
    // The third group starts with 4, the version, and the fourth with 8, 9, a or b, the variant;
    // the remaining digits are free.
    static const QRegularExpression version4(
        QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$"));
    const IUuidFactory& factory = ZVUuidFactory::instance();
    // Enough of them for the random source to be drawn again several times, on this thread and on others.
    constexpr int perThread = 2000;
    // Four lists of 2000 make 8000 ids: the first is for this thread, the others for one worker
    // each. The outer list keeps its size while workers run, so their references stay valid.
    QList<QStringList> made(4);
    std::vector<std::thread> threads;
    for (qsizetype index = 1; index < made.size(); ++index) {
        // The reference to the worker's own list is taken on this thread, before the worker
        // starts. As no two threads share a list, no lock is needed.
        threads.emplace_back([&factory, &list = made[index]] {
            for (int count = 0; count < perThread; ++count)
                list.append(factory.newUuid());
        });
    }
    for (int count = 0; count < perThread; ++count)
        made[0].append(factory.newUuid());
    // Joining comes before the checks: the lists may be read only when the workers are done, and a
    // failed QVERIFY2 would return and destroy running threads, which ends the process.
    for (std::thread& thread : threads)
        thread.join();
    QSet<QString> seen;
    // The first digit belongs to neither the version nor the variant, so all sixteen hex digits
    // can occur there.
    QHash<QChar, int> firstDigits;
    for (const QStringList& list : std::as_const(made)) {
        for (const QString& uuid : list) {
            QVERIFY2(version4.match(uuid).hasMatch(), qPrintable(uuid));
            QVERIFY2(!seen.contains(uuid), qPrintable(uuid));
            seen.insert(uuid);
            ++firstDigits[uuid.front()];
        }
    }
    QCOMPARE(seen.size(), made.size() * perThread);
    // Random digits, not a counter or a pattern: each of the sixteen leads about one in sixteen.
    QCOMPARE(firstDigits.size(), 16);
    // 8000 ids give about 500 per digit, and the limit is half of that, 8000 / 32 = 250. Chance
    // moves a count by some 22, so random digits stay far above it.
    for (const int count : std::as_const(firstDigits))
        QVERIFY2(count > made.size() * perThread / 32, qPrintable(QString::number(count)));
}

// The QCoreApplication made by this macro is needed by the tests, which ask it for the path of the
// executable.
QTEST_GUILESS_MAIN(TestZVPaths)
#include "tst_zv_paths.moc"
