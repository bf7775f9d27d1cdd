#include "main/start_up.h"

#include "pkg_core/factories/zv_uuid_factory.h"
#include "pkg_core_vantle/utils/service_registry.h"
#include "pkg_melvane_api/api/melvane.h"
#include "pkg_melvane_api/io/local_api_event_bus.h"
#include "pkg_melvane_api/io/vertx_event_bus.h"
#include "pkg_melvane_api/l10n/pkg_melvane_api_text.h"
#include "pkg_melvane_api/models/zv_api_user_model.h"
#include "pkg_melvane_api/stubs/i_configuration.h"
#include "pkg_themes/model/zv_theme_model.h"
#include "testserver/test_server.h"

#include <QDateTime>
#include <QLoggingCategory>
#include <QTcpServer>
#include <QTest>

using Outcome = StartUp::CommandLine::Outcome;
Q_DECLARE_METATYPE(Outcome)

class TstStartUp : public QObject
{
    Q_OBJECT

private:
    static StartUp::CommandLine commandLineFor(const QString& restUrl)
    {
        StartUp::CommandLine commandLine;
        commandLine.rest = restUrl;
        commandLine.socket = QStringLiteral("ws://127.0.0.1:1/stomp");
        return commandLine;
    }

    static QString settledApiLevel(int timeoutMs)
    {
        QFuture<QString> level = StartUp::requestServerApiLevel(timeoutMs);
        if (!QTest::qWaitFor([&] { return level.isFinished(); }, timeoutMs + 10000))
            return QStringLiteral("<not finished>");
        return level.result();
    }

private slots:
    void cleanup() { ServiceRegistry::reset(); }

    void commandLine_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<Outcome>("outcome");
        QTest::addColumn<QString>("rest");
        QTest::addColumn<QString>("socket");
        QTest::addColumn<QStringList>("textHas");

        const QString restUrl = QStringLiteral("https://h.example:8443");
        const QString socketUrl = QStringLiteral("wss://h.example:8182/stomp");
        QTest::newRow("none") << QStringList() << Outcome::Run << QString() << QString() << QStringList();
        QTest::newRow("long") << QStringList { QStringLiteral("--rest"), restUrl, QStringLiteral("--socket"),
            socketUrl } << Outcome::Run
                              << restUrl << socketUrl << QStringList();
        QTest::newRow("short") << QStringList { QStringLiteral("-r"), restUrl, QStringLiteral("-s"), socketUrl }
                               << Outcome::Run << restUrl << socketUrl << QStringList();
        QTest::newRow("equals") << QStringList { QStringLiteral("--rest=") + restUrl } << Outcome::Run << restUrl
                                << QString() << QStringList();
        QTest::newRow("help") << QStringList { QStringLiteral("--help"), QStringLiteral("-r"), restUrl }
                              << Outcome::Help << QString() << QString()
                              << QStringList { QStringLiteral("Usage: "), QStringLiteral("Display help"),
                                     QStringLiteral("--rest"), QStringLiteral("url for rest web-service calls"),
                                     QStringLiteral("--socket"), QStringLiteral("url for socket connection") };
        QTest::newRow("unknown option") << QStringList { QStringLiteral("--port"), QStringLiteral("1") }
                                        << Outcome::Error << QString() << QString()
                                        << QStringList { QStringLiteral("port") };
        QTest::newRow("missing value") << QStringList { QStringLiteral("--rest") } << Outcome::Error << QString()
                                       << QString() << QStringList { QStringLiteral("rest") };
    }

    void commandLine()
    {
        QFETCH(QStringList, arguments);
        QFETCH(Outcome, outcome);
        QFETCH(QString, rest);
        QFETCH(QString, socket);
        QFETCH(QStringList, textHas);

        const StartUp::CommandLine parsed = StartUp::parseCommandLine(arguments);
        QCOMPARE(parsed.outcome, outcome);
        QCOMPARE(parsed.rest.value_or(QString()), rest);
        QCOMPARE(parsed.socket.value_or(QString()), socket);
        for (const QString& part : textHas)
            QVERIFY2(parsed.text.contains(part), qPrintable(parsed.text));
    }

    void registryOrder()
    {
        StartUp::initDependencies(commandLineFor(QStringLiteral("https://h.example:8443/")));
        QCOMPARE(StartUp::registrationOrder(),
            QStringList({ QStringLiteral("IConfiguration"), QStringLiteral("ZVUuidFactory"),
                QStringLiteral("PkgMelvaneApiText"), QStringLiteral("ZVApiUserModel"), QStringLiteral("VertxEventBus"),
                QStringLiteral("LocalApiEventBus"), QStringLiteral("Melvane"), QStringLiteral("ZVThemeModel") }));
        QVERIFY(ServiceRegistry::isRegistered<ZVUuidFactory>());
        QVERIFY(ServiceRegistry::isRegistered<PkgMelvaneApiText>());
        QVERIFY(ServiceRegistry::isRegistered<ZVApiUserModel>());
        QVERIFY(ServiceRegistry::isRegistered<VertxEventBus>());
        QVERIFY(ServiceRegistry::isRegistered<LocalApiEventBus>());
        QCOMPARE(ServiceRegistry::find<Melvane>(), &Melvane::_singleton());
        QVERIFY(ServiceRegistry::isRegistered<ZVThemeModel>());
        QCOMPARE(ServiceRegistry::get<IConfiguration>().restUrl(), QStringLiteral("https://h.example:8443/"));

        // A second start-up (tests) begins the order afresh.
        ServiceRegistry::reset();
        StartUp::initDependencies(commandLineFor(QStringLiteral("https://h.example")));
        QCOMPARE(StartUp::registrationOrder().size(), 8);
    }

    void bannerAgainstTestServer()
    {
        TestServer server;
        server.setApiVersion("7");
        QVERIFY(server.listen());
        StartUp::initDependencies(commandLineFor(server.restUrl()));

        const QString level = settledApiLevel(5000);
        QCOMPARE(level, QStringLiteral("7"));
        const QStringList lines = StartUp::bannerLines(level);
        QCOMPARE(lines.size(), 9);
        for (const QString& line : lines) {
            QVERIFY2(line.size() > 20 && line.at(19) == QLatin1Char(' ') && line.at(20) != QLatin1Char(' '),
                qPrintable(line));
        }
        QCOMPARE(lines.first(), QStringLiteral("mutable data store: true"));
        QCOMPARE(lines.at(1), QStringLiteral("restUrl:            ") + server.restUrl());
        QCOMPARE(lines.at(6), QStringLiteral("servername:         127.0.0.1"));
        QCOMPARE(lines.at(7), QStringLiteral("Client API Level:   1"));
        QCOMPARE(lines.last(), QStringLiteral("Server API Level:   7"));
    }

    void bannerAgainstNoServer()
    {
        // A port that was just free: the connection is refused and the error's text stands in the banner.
        quint16 freePort = 0;
        {
            QTcpServer probe;
            QVERIFY(probe.listen(QHostAddress::LocalHost));
            freePort = probe.serverPort();
        }
        StartUp::initDependencies(commandLineFor(QStringLiteral("http://127.0.0.1:%1").arg(freePort)));
        const QString refused = settledApiLevel(5000);
        QVERIFY2(
            !refused.isEmpty() && refused != QStringLiteral("1") && !refused.startsWith(QStringLiteral("no answer")),
            qPrintable(refused));
    }

    void bannerAgainstSilentServer()
    {
        // Accepts the connection and never answers: only the time limit ends the wait.
        QTcpServer silent;
        QVERIFY(silent.listen(QHostAddress::LocalHost));
        StartUp::initDependencies(commandLineFor(QStringLiteral("http://127.0.0.1:%1").arg(silent.serverPort())));
        QCOMPARE(settledApiLevel(200), QStringLiteral("no answer within 200 ms"));
        QCOMPARE(StartUp::bannerLines(QStringLiteral("x")).last(), QStringLiteral("Server API Level:   x"));
    }

    void logging()
    {
        const QDateTime time(QDate(2026, 3, 4), QTime(5, 6, 7, 89));
        QCOMPARE(StartUp::formatLogLine(QtWarningMsg, time, QStringLiteral("Main"), QStringLiteral("hello")),
            QStringLiteral("WARNING: 2026-03-04 05:06:07.089: Main:hello"));
        QCOMPARE(StartUp::formatLogLine(QtCriticalMsg, time, QStringLiteral("X"), QString()),
            QStringLiteral("SEVERE: 2026-03-04 05:06:07.089: X:"));

        StartUp::initLogging();
        const QLoggingCategory main("Main");
        QVERIFY(main.isWarningEnabled());
        QVERIFY(main.isCriticalEnabled());
        QVERIFY(!main.isInfoEnabled());
        QVERIFY(!main.isDebugEnabled());
        QCOMPARE(StartUp::mutedLoggers().size(), 12);
        for (const QString& name : StartUp::mutedLoggers()) {
            const QByteArray latin = name.toLatin1();
            const QLoggingCategory muted(latin.constData());
            QVERIFY2(!muted.isWarningEnabled() && !muted.isCriticalEnabled(), latin.constData());
        }
        qInstallMessageHandler(nullptr);
        QLoggingCategory::setFilterRules(QString());
    }
};

QTEST_MAIN(TstStartUp)
#include "tst_start_up.moc"
