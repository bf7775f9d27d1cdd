/*
 * Checks the start of the program in pieces and then as a whole: the command line is parsed,
 * initDependencies() fills the registry from it, requestServerApiLevel() asks the server,
 * bannerLines() lays out the answer, and start() runs from the registry to the root view. Loopback
 * servers stand for the cases of an answer, a refusal and a silence. Registry, licences, default
 * locale, message handler and logging rules belong to the whole process, so tests that change them
 * have to put them back, through cleanup(), MainLog's destructor or their own last lines.
 */
#include "main/start_up.h"

#include "core/application/application.h"
#include "core/flux/record_store.h"

#include "widgets/toast/toast_overlay.h"

#include "base/desktop/zv_build_version.h"
#include "core/intl/messages.h"
#include "core/io/local_event_bus.h"
#include "core/models/zv_shared_models.h"
#include "core/models/zv_user_model.h"
#include "core/util/license_registry.h"

#include "pkg_core/factories/zv_uuid_factory.h"
#include "pkg_core_vantle/models/zv_history_diff_model.h"
#include "pkg_core_vantle/models/zv_validation_report_model.h"
#include "pkg_core_vantle/utils/service_registry.h"
#include "pkg_locale/model/zv_locale_model.h"
#include "pkg_melvane_api/api/melvane.h"
#include "pkg_melvane_api/io/local_api_event_bus.h"
#include "pkg_melvane_api/io/vertx_event_bus.h"
#include "pkg_melvane_api/l10n/pkg_melvane_api_text.h"
#include "pkg_melvane_api/models/zv_api_user_model.h"
#include "pkg_melvane_api/stubs/i_configuration.h"
#include "pkg_state_management/zv_provider.h"
#include "pkg_themes/model/zv_theme_model.h"
#include "testserver/test_server.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QMainWindow>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTest>
#include <QTimeZone>

#include <dlfcn.h>

using Outcome = StartUp::CommandLine::Outcome;

// Collects what the logger "Main" writes at INFO while it lives.
struct MainLog
{
    // Static because qInstallMessageHandler() takes a plain function pointer: the lambda can
    // capture nothing and has to reach its state this way. It follows that two of these objects
    // must not live at once.
    static inline QStringList lines;
    static inline QtMessageHandler previous = nullptr;

    MainLog()
    {
        // The list outlives the object, so without this the second data row of a test would start
        // with the lines of the first.
        lines.clear();
        // Info messages have to be enabled for the category, as a disabled message never reaches
        // the handler.
        QLoggingCategory::setFilterRules(QStringLiteral("Main.info=true"));
        // Keeps the INFO lines of "Main" and passes everything else to the handler that was there
        // before, so warnings and the output of other loggers still appear.
        previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& context, const QString& text) {
            if (type == QtInfoMsg && qstrcmp(context.category, "Main") == 0)
                lines << text;
            else if (previous)
                previous(type, context, text);
        });
    }
    // Puts back the earlier handler, then clears the filter rules; an empty string removes the
    // rules set by the constructor.
    ~MainLog()
    {
        qInstallMessageHandler(previous);
        QLoggingCategory::setFilterRules(QString());
    }
};
Q_DECLARE_METATYPE(Outcome)

class TstStartUp : public QObject
{
    Q_OBJECT

private:
    // The socket address is the same for all tests, since what they check depends on the REST
    // address alone.
    static StartUp::CommandLine commandLineFor(const QString& restUrl)
    {
        StartUp::CommandLine commandLine;
        commandLine.rest = restUrl;
        commandLine.socket = QStringLiteral("ws://127.0.0.1:1/stomp");
        return commandLine;
    }

    // Waits for the level while the event loop runs, which the network reply and the time limit
    // both need. The wait is ten seconds longer than the limit, so with 200 ms the request has
    // ended by itself long before the 10200 ms are over.
    static QString settledApiLevel(int timeoutMs)
    {
        QFuture<QString> level = StartUp::requestServerApiLevel(timeoutMs);
        // Calling result() on an unfinished future would block the thread that has to finish it,
        // so a text that matches no expected level is returned instead.
        if (!QTest::qWaitFor([&] { return level.isFinished(); }, timeoutMs + 10000))
            return QStringLiteral("<not finished>");
        return level.result();
    }

private slots:
    // Runs after every test and data row. startUpOrder() depends on it: it runs twice in one
    // process and expects exactly one licence entry each time, and a default locale left from the
    // first run would hide that the second did not set one.
    void cleanup()
    {
        ServiceRegistry::reset();
        LicenseRegistry::reset();
        ZVLocaleModel::resetDefaultLocale();
    }

    void commandLine_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<Outcome>("outcome");
        QTest::addColumn<QString>("rest");
        QTest::addColumn<QString>("socket");
        QTest::addColumn<QStringList>("textHas");

        const QString restUrl = QStringLiteral("https://h.example:8443");
        const QString socketUrl = QStringLiteral("wss://h.example:8182/stomp");
        // No arguments is a valid start: the outcome is Run, and both addresses are left unset for
        // the program to fill in.
        QTest::newRow("none") << QStringList() << Outcome::Run << QString() << QString() << QStringList();
        QTest::newRow("long") << QStringList { QStringLiteral("--rest"), restUrl, QStringLiteral("--socket"),
            socketUrl } << Outcome::Run
                              << restUrl << socketUrl << QStringList();
        QTest::newRow("short") << QStringList { QStringLiteral("-r"), restUrl, QStringLiteral("-s"), socketUrl }
                               << Outcome::Run << restUrl << socketUrl << QStringList();
        QTest::newRow("equals") << QStringList { QStringLiteral("--rest=") + restUrl } << Outcome::Run << restUrl
                                << QString() << QStringList();
        // Help wins over the other options: although an address follows it, none is returned, and
        // the text lists the options with their descriptions.
        QTest::newRow("help") << QStringList { QStringLiteral("--help"), QStringLiteral("-r"), restUrl }
                              << Outcome::Help << QString() << QString()
                              << QStringList { QStringLiteral("Usage: "), QStringLiteral("Display help"),
                                     QStringLiteral("--rest"), QStringLiteral("url for rest web-service calls"),
                                     QStringLiteral("--socket"), QStringLiteral("url for socket connection") };
        // For errors only a fragment is compared, the name of the option, because the rest of the
        // sentence comes from the parser.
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
        // An address that was not given and one given as empty look the same after value_or(), and
        // the table uses an empty text for the first.
        QCOMPARE(parsed.rest.value_or(QString()), rest);
        QCOMPARE(parsed.socket.value_or(QString()), socket);
        for (const QString& part : textHas)
            QVERIFY2(parsed.text.contains(part), qPrintable(parsed.text));
    }

    // Pins the order in which the services are registered, by name. A new service belongs in this
    // list at the place where it is registered, and the count at the end of the test goes up with
    // it.
    void registryOrder()
    {
        StartUp::initDependencies(commandLineFor(QStringLiteral("https://h.example:8443/")));
        QCOMPARE(StartUp::registrationOrder(),
            QStringList({ QStringLiteral("IConfiguration"), QStringLiteral("ZVWidgetFactory"),
                QStringLiteral("ZVUuidFactory"), QStringLiteral("PkgMelvaneApiText"), QStringLiteral("ZVApiUserModel"),
                QStringLiteral("ZVUserModel"), QStringLiteral("ZVLocaleModel"), QStringLiteral("VertxEventBus"),
                QStringLiteral("LocalApiEventBus"), QStringLiteral("LocalEventBus"), QStringLiteral("Melvane"),
                QStringLiteral("IApplication"), QStringLiteral("ApplicationsStore"), QStringLiteral("ColorStore"),
                QStringLiteral("MelvaneProviders"), QStringLiteral("MetricsMachineStore"),
                QStringLiteral("MetricsVertxStore"), QStringLiteral("MetricsDiskspaceStore"),
                QStringLiteral("ShopCartStore"), QStringLiteral("RecordStore"), QStringLiteral("CardsStore"),
                QStringLiteral("CustomersStore"), QStringLiteral("FilesStore"), QStringLiteral("FoldersStore"),
                QStringLiteral("ImportDefinitionsStore"), QStringLiteral("MetadataDefinitionsStore"),
                QStringLiteral("ShopCartItemsStore"), QStringLiteral("ShopCartsStore"),
                QStringLiteral("UserGroupsStore"), QStringLiteral("UserSettingsStore"), QStringLiteral("UsersStore"),
                QStringLiteral("ZVThemeModel") }));
        QVERIFY(ServiceRegistry::find<IApplication>());
        QVERIFY(ServiceRegistry::find<RecordStore>()->isConnected());
        QVERIFY(ServiceRegistry::isRegistered<ZVUuidFactory>());
        QVERIFY(ServiceRegistry::isRegistered<PkgMelvaneApiText>());
        QVERIFY(ServiceRegistry::isRegistered<ZVLocaleModel>());
        QVERIFY(ServiceRegistry::isRegistered<VertxEventBus>());
        // Melvane is a singleton of its own, and the registry must hand out that same object and
        // not a second one.
        QCOMPARE(ServiceRegistry::find<Melvane>(), &Melvane::_singleton());
        QVERIFY(ServiceRegistry::isRegistered<ZVThemeModel>());
        // The address is kept as it was given, with its closing slash.
        QCOMPARE(ServiceRegistry::get<IConfiguration>().restUrl(), QStringLiteral("https://h.example:8443/"));
        // One user model and one bus, each under both of its keys.
        QVERIFY(ServiceRegistry::find<ZVUserModel>());
        QCOMPARE(ServiceRegistry::find<ZVApiUserModel>(), ServiceRegistry::find<ZVUserModel>());
        QVERIFY(ServiceRegistry::find<LocalEventBus>());
        QCOMPARE(ServiceRegistry::find<LocalApiEventBus>(), ServiceRegistry::find<LocalEventBus>());

        // A second start-up (tests) begins the order afresh.
        ServiceRegistry::reset();
        StartUp::initDependencies(commandLineFor(QStringLiteral("https://h.example")));
        // The same 32 names as above. If the order were not begun afresh, the second start would
        // bring it to 64.
        QCOMPARE(StartUp::registrationOrder().size(), 32);
    }

    void bannerAgainstTestServer()
    {
        TestServer server;
        server.setApiVersion("7");
        QVERIFY(server.listen());
        StartUp::initDependencies(commandLineFor(server.restUrl()));

        const QString level = settledApiLevel(5000);
        // Server level 7 differs from the client level 1 below, so a mix-up of the two would show.
        QCOMPARE(level, QStringLiteral("7"));
        const QStringList lines = StartUp::bannerLines(level);
        QCOMPARE(lines.size(), 9);
        for (const QString& line : lines) {
            // Labels are padded so that every value starts at position 20: "restUrl:" is 8
            // characters and gets 12 spaces. Position 19 must therefore be a space and position 20
            // must not. The size is tested first, since at() may not go past the end.
            QVERIFY2(line.size() > 20 && line.at(19) == QLatin1Char(' ') && line.at(20) != QLatin1Char(' '),
                qPrintable(line));
        }
        QCOMPARE(lines.first(), QStringLiteral("mutable data store: true"));
        QCOMPARE(lines.at(1), QStringLiteral("restUrl:            ") + server.restUrl());
        QCOMPARE(lines.at(6), QStringLiteral("servername:         127.0.0.1"));
        QCOMPARE(lines.at(7), QStringLiteral("Client API Level:   1"));
        QCOMPARE(lines.last(), QStringLiteral("Server API Level:   7"));
    }

    // Qt Charts comes with the first chart: a start that draws none does not map it.
    void startUpLeavesTheChartLibrariesUnloaded()
    {
        TestServer server;
        QVERIFY(server.listen());
        StartUp::initDependencies(commandLineFor(server.restUrl()));
        // Goes on until the level has been settled, so that libraries loaded during the request
        // are covered too.
        QVERIFY(!settledApiLevel(5000).isEmpty());
        // Linux lists here the files mapped into the process. The list covers the whole process,
        // so a chart drawn by an earlier test would show up as well.
        QFile maps(QStringLiteral("/proc/self/maps"));
        QVERIFY(maps.open(QIODevice::ReadOnly));
        const QByteArray mapped = maps.readAll();
        // Shows that the list was really read; with empty contents the check for the chart library
        // would pass without meaning anything.
        QVERIFY(mapped.contains("libQt6Core"));
        QVERIFY(!mapped.contains("libQt6Charts"));
    }

    void bannerAgainstNoServer()
    {
        // A port that was just free: the connection is refused and the error's text stands in the banner.
        quint16 freePort = 0;
        {
            // Listening without a port number lets the system choose a free one. The probe closes
            // at the end of its block, before the request is made.
            QTcpServer probe;
            QVERIFY(probe.listen(QHostAddress::LocalHost));
            freePort = probe.serverPort();
        }
        StartUp::initDependencies(commandLineFor(QStringLiteral("http://127.0.0.1:%1").arg(freePort)));
        const QString refused = settledApiLevel(5000);
        // Three results would be wrong here: an empty text, a "1", which is the client's own
        // level, and the text of the time limit, as a refusal comes at once and must not be
        // reported as a silence.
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
        // The limit passed in returns in the text, and the short value keeps the test quick.
        QCOMPARE(settledApiLevel(200), QStringLiteral("no answer within 200 ms"));
        // bannerLines() takes the level as text and prints it unchanged, which is how an error
        // message can stand in its place.
        QCOMPARE(StartUp::bannerLines(QStringLiteral("x")).last(), QStringLiteral("Server API Level:   x"));
    }

    // From the registry to theApp in order; an unreachable server only changes the banner's last line.
    void startUpOrder_data()
    {
        QTest::addColumn<bool>("serverUp");
        QTest::newRow("test server") << true;
        QTest::newRow("no server") << false;
    }

    void startUpOrder()
    {
        QFETCH(bool, serverUp);
        TestServer server;
        server.setApiVersion("7");
        QString restUrl;
        if (serverUp) {
            QVERIFY(server.listen());
            restUrl = server.restUrl();
        } else {
            // Closed again at the end of this branch, so the start meets a port where nobody
            // listens.
            QTcpServer probe;
            QVERIFY(probe.listen(QHostAddress::LocalHost));
            restUrl = QStringLiteral("http://127.0.0.1:%1").arg(probe.serverPort());
        }

        QMainWindow window;
        // Has to be in place before start(), because the first lines may be written during that
        // call.
        const MainLog log;
        QFuture<void> started = StartUp::start(window, commandLineFor(restUrl), 5000);
        QVERIFY(!window.centralWidget()); // not before the banner
        // Services are registered before start() returns. No event loop has run since, so nothing
        // that waits for the server can have happened yet.
        QVERIFY(ServiceRegistry::isRegistered<LocalEventBus>());
        // Longer than the 5000 ms granted to the server, so that a start that has to wait for the
        // full limit still finishes in time.
        QTRY_VERIFY_WITH_TIMEOUT(started.isFinished(), 15000);

        const QStringList lines = MainLog::lines;
        // Two lines for the folders and the nine of the banner.
        QCOMPARE(lines.size(), 11);
        QVERIFY2(lines.at(0).startsWith(QStringLiteral("Documents /")), qPrintable(lines.at(0)));
        QVERIFY2(lines.at(1).startsWith(QStringLiteral("Downloads ")), qPrintable(lines.at(1)));
        QCOMPARE(lines.at(2), QStringLiteral("mutable data store: true"));
        QCOMPARE(lines.at(3), QStringLiteral("restUrl:            ") + restUrl);
        if (serverUp) {
            QCOMPARE(lines.last(), QStringLiteral("Server API Level:   7"));
        } else {
            // The label takes 20 characters, so a longer line means that some error text follows
            // it. Which text that is depends on the system and is left open; it just may not be
            // the level 7.
            QVERIFY2(lines.last().startsWith(QStringLiteral("Server API Level:   ")) && lines.last().size() > 20
                    && !lines.last().endsWith(QStringLiteral(" 7")),
                qPrintable(lines.last()));
        }

        // Locale settled, its messages registered, the licence entry added.
        const QString locale = ServiceRegistry::get<ZVLocaleModel>().locale();
        QVERIFY(ZVLocaleModel::hasDefaultLocale());
        // The outcome depends on the language of the machine running the test, so both supported
        // locales are accepted.
        QVERIFY2(locale == QLatin1String("nl_NL") || locale == QLatin1String("en_US"), qPrintable(locale));
        QVERIFY(isMessagesLocaleRegistered(locale));
        const QList<LicenseEntry> licenses = LicenseRegistry::licenses();
        // One entry, which relies on cleanup() having emptied the registry after the previous data
        // row.
        QCOMPARE(licenses.size(), 1);
        QCOMPARE(licenses.first().packages, QStringList { QStringLiteral("Carvelle 4.0") });
        QVERIFY(licenses.first().paragraphs.first().contains(QStringLiteral("2014-") + ZVBuildVersion::buildYear()));

        // The root view sees the registry's models through the providers, and fresh per-window ones.
        const QWidget* rootView = window.findChild<QWidget*>(QStringLiteral("rootView"));
        QVERIFY(rootView);
        // Addresses are compared, not contents: a copy with equal values would pass a comparison
        // of values but would miss later changes to the model in the registry.
        QCOMPARE(&ReadContext::read<ZVUserModel>(rootView), &ServiceRegistry::get<ZVUserModel>());
        QCOMPARE(&ReadContext::read<ZVLocaleModel>(rootView), &ServiceRegistry::get<ZVLocaleModel>());
        QCOMPARE(&ReadContext::read<ZVThemeModel>(rootView), &ServiceRegistry::get<ZVThemeModel>());
        const ZVFormFieldInfoModel& widths = ReadContext::read<ZVFormFieldInfoModel>(rootView);
        // These are the widths of a model that nothing has changed yet, in line with it being made
        // for this window.
        QCOMPARE(widths.dataWidth, 450.0);
        QCOMPARE(widths.labelWidth, 150.0);
        // These two models are not among the registered services, so the providers are the place
        // to find them.
        QVERIFY(ZVProvider<ZVHistoryDiffModel>::maybeOf(rootView));
        QVERIFY(ZVProvider<ZVValidationReportModel>::maybeOf(rootView));
        QVERIFY(ToastOverlay::of(rootView));
    }

    void buildYear_data()
    {
        QTest::addColumn<QString>("stamp");
        QTest::addColumn<QString>("year");
        QTest::newRow("stamp") << "Build 2026-05-15 - 02:08:14"
                               << "2026";
        QTest::newRow("date alone") << "Build 1999-01-02"
                                    << "1999";
        // The year is found without a complete date behind it, while a stamp without digits gives
        // an empty text and no error.
        QTest::newRow("year without dashes") << "Build 2030 x"
                                             << "2030";
        QTest::newRow("no date") << "Build"
                                 << "";
    }

    void buildYear()
    {
        QFETCH(QString, stamp);
        QFETCH(QString, year);
        QCOMPARE(ZVBuildVersion::buildYearOf(stamp), year);
        // Checks the real stamp, whatever the data row. The anchors allow nothing before or after
        // the form "Build 2026-05-15 - 02:08:14", on which the date parsing of the next test
        // relies.
        QVERIFY2(QRegularExpression(QStringLiteral("^Build \\d{4}-\\d\\d-\\d\\d - \\d\\d:\\d\\d:\\d\\d$"))
                     .match(ZVBuildVersion::buildStamp())
                     .hasMatch(),
            qPrintable(ZVBuildVersion::buildStamp()));
    }

    // The status bar's stamp is when the library was built: a stamp from before its link belongs to another build.
    void buildStampIsTheLibrarysOwn()
    {
        Dl_info info {};
        // dladdr() names the file from which the given function was loaded, so this finds the
        // library that holds buildStamp() and not the test program.
        QVERIFY(dladdr(reinterpret_cast<void*>(&ZVBuildVersion::buildStamp), &info) != 0 && info.dli_fname);
        QDateTime linked = QFileInfo(QString::fromLocal8Bit(info.dli_fname)).lastModified().toUTC();
        // The file system keeps fractions of a second and the stamp does not: 02:08:14.637 has to
        // become 02:08:14 before the two can be equal.
        linked.setTime(QTime(linked.time().hour(), linked.time().minute(), linked.time().second()));
        // The quoted parts of the format are literal text. A stamp that does not fit gives an
        // invalid time, which then differs from the file's.
        QDateTime stamped
            = QDateTime::fromString(ZVBuildVersion::buildStamp(), QStringLiteral("'Build 'yyyy-MM-dd' - 'HH:mm:ss"));
        // The stamp names no time zone and is parsed as local time. This keeps the clock reading
        // and declares it to be UTC; a conversion would shift it by the local offset.
        stamped.setTimeZone(QTimeZone::utc());
        QCOMPARE(stamped, linked);
    }

    // Log lines have the form level, time, logger, text. Milliseconds take three digits, so 89
    // becomes 089; a critical message is called SEVERE, and an empty text leaves the colon at the
    // end.
    void logging()
    {
        const QDateTime time(QDate(2026, 3, 4), QTime(5, 6, 7, 89));
        QCOMPARE(StartUp::formatLogLine(QtWarningMsg, time, QStringLiteral("Main"), QStringLiteral("hello")),
            QStringLiteral("WARNING: 2026-03-04 05:06:07.089: Main:hello"));
        QCOMPARE(StartUp::formatLogLine(QtCriticalMsg, time, QStringLiteral("X"), QString()),
            QStringLiteral("SEVERE: 2026-03-04 05:06:07.089: X:"));

        StartUp::initLogging();
        // Made after initLogging(), yet it follows its rules, because Qt applies the current
        // filter rules to a category when it is constructed.
        const QLoggingCategory main("Main");
        QVERIFY(main.isWarningEnabled());
        QVERIFY(main.isCriticalEnabled());
        QVERIFY(!main.isInfoEnabled());
        QVERIFY(!main.isDebugEnabled());
        QCOMPARE(StartUp::mutedLoggers().size(), 12);
        for (const QString& name : StartUp::mutedLoggers()) {
            // QLoggingCategory keeps the pointer to its name without copying it, so the bytes need
            // a variable that lives at least as long as the category.
            const QByteArray latin = name.toLatin1();
            const QLoggingCategory muted(latin.constData());
            // Muted loggers lose even their critical messages, unlike "Main", which keeps warnings
            // and critical ones.
            QVERIFY2(!muted.isWarningEnabled() && !muted.isCriticalEnabled(), latin.constData());
        }
        // A null pointer brings back Qt's default handler. Together with the empty rules this
        // undoes initLogging(), which would otherwise stay in force for the rest of the process.
        qInstallMessageHandler(nullptr);
        QLoggingCategory::setFilterRules(QString());
    }
};

// The tests create a main window, so they need the QApplication this macro sets up before the
// first of them runs.
QTEST_MAIN(TstStartUp)
#include "tst_start_up.moc"
