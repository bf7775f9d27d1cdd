#include "main/start_up.h"
#include "pkg_core_vantle/channels/message_channel.h"
#include "pkg_core_vantle/channels/message_channel_names.h"
#include "pkg_platform_qt/qt_platform_channels.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QMainWindow>
#include <QProcess>
#include <QPromise>
#include <QTest>
#include <QTimer>

class TstHostChannels : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { MessageChannels::reset(); }

    // The host registers its channels; App reaches them by name and sets the window up through them.
    void appReachesTheHostChannels()
    {
        QMainWindow window;
        QObject owner;
        QtPlatformChannels::registerAll(&window, &owner);

        // Host, App and this test share one registry: the channels the host made are the ones App finds.
        QCOMPARE(MessageChannels::names(),
            QStringList(
                { MessageChannelNames::clipboard, MessageChannelNames::fileDrop, MessageChannelNames::fileDialog,
                    MessageChannelNames::openFile, MessageChannelNames::screen, MessageChannelNames::preferences,
                    MessageChannelNames::urlLauncher, MessageChannelNames::video, MessageChannelNames::window }));
        for (const QString& name : MessageChannels::names())
            QCOMPARE(MessageChannels::channel(name)->parent(), &owner);

        StartUp::initWindow();
        QVERIFY(!window.isVisible());
        QTRY_VERIFY(window.isVisible());
        QCOMPARE(window.windowTitle(), QStringLiteral("Carvelle 4.0"));
        QCOMPARE(window.minimumSize(), QSize(1260, 768));
    }

    // The window waits for start-up to finish so that its first frame holds the root view, but a start-up that
    // hangs (a server that does not answer) lets it show after the wait.
    void windowShowsWhenReadyOrAfterTheWait_data()
    {
        QTest::addColumn<bool>("startUpFinishes");
        QTest::addColumn<int>("waitMs");
        QTest::newRow("start-up finishes first") << true << 5000;
        QTest::newRow("start-up hangs") << false << 300;
    }

    void windowShowsWhenReadyOrAfterTheWait()
    {
        QFETCH(bool, startUpFinishes);
        QFETCH(int, waitMs);
        QMainWindow window;
        QObject owner;
        QtPlatformChannels::registerAll(&window, &owner);
        QPromise<void> started;
        started.start();

        QElapsedTimer clock;
        clock.start();
        StartUp::initWindow(started.future(), waitMs);
        QTRY_COMPARE(window.minimumSize(), QSize(1260, 768));
        // What the set-up queued has run: a zero timer queued now comes after it.
        bool later = false;
        QTimer::singleShot(0, &owner, [&later] { later = true; });
        QTRY_VERIFY(later);
        QVERIFY(!window.isVisible());
        if (startUpFinishes)
            started.finish();
        QTRY_VERIFY_WITH_TIMEOUT(window.isVisible(), 10000);
        if (startUpFinishes)
            QVERIFY2(clock.elapsed() < waitMs, qPrintable(QString::number(clock.elapsed())));
        else
            QVERIFY2(clock.elapsed() >= waitMs, qPrintable(QString::number(clock.elapsed())));
    }

    // The program loads App, which reads the command line: help goes to standard output with exit 0, an unknown
    // option gives a message on standard error and a non-zero exit, and neither needs a display or shows the window.
    void programLoadsApp_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("err");
        QTest::newRow("help") << QStringList { QStringLiteral("--help") } << 0 << QStringLiteral("--socket <url>")
                              << QString();
        QTest::newRow("unknown option") << QStringList { QStringLiteral("--port"), QStringLiteral("1") } << 2
                                        << QString() << QStringLiteral("Unknown option 'port'");
    }

    void programLoadsApp()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, out);
        QFETCH(QString, err);

        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : { "QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY" })
            environment.remove(QString::fromLatin1(name));
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(CORVAIN_PROGRAM), arguments);
        QVERIFY2(program.waitForFinished(30000), qPrintable(program.errorString()));
        const QString standardOut = QString::fromLocal8Bit(program.readAllStandardOutput());
        const QString standardError = QString::fromLocal8Bit(program.readAllStandardError());
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), exitCode);
        if (out.isEmpty())
            QVERIFY2(standardOut.isEmpty(), qPrintable(standardOut));
        else
            QVERIFY2(standardOut.contains(out), qPrintable(standardOut));
        if (!err.isEmpty())
            QVERIFY2(standardError.contains(err), qPrintable(standardError));
    }

    // App and its packages are one library in the program: a package loaded beside it would be a second copy of its
    // registries and singletons.
    void programLoadsOneLibraryOfOurs()
    {
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The loader lists what it loads and stops before the program runs.
        environment.insert(QStringLiteral("LD_TRACE_LOADED_OBJECTS"), QStringLiteral("1"));
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(CORVAIN_PROGRAM), {});
        QVERIFY2(program.waitForFinished(30000), qPrintable(program.errorString()));
        QCOMPARE(program.exitCode(), 0);
        const QFileInfo library(QStringLiteral(CORVAIN_LIBRARY));
        const QString ours = library.canonicalPath() + QLatin1Char('/');
        QStringList loaded;
        for (const QString& line : QString::fromLocal8Bit(program.readAllStandardOutput()).split(QLatin1Char('\n'))) {
            const qsizetype arrow = line.indexOf(QLatin1String(" => "));
            if (arrow < 0)
                continue;
            const QString path
                = QFileInfo(line.mid(arrow + 4).section(QLatin1String(" ("), 0, 0).trimmed()).canonicalFilePath();
            if (path.startsWith(ours))
                loaded.append(path);
        }
        QCOMPARE(loaded, QStringList { library.canonicalFilePath() });
    }
};

QTEST_MAIN(TstHostChannels)
#include "tst_host_channels.moc"
