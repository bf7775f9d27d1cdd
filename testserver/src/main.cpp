/*
 * Starts the test server as a command line program: it reads the options, fills a TestServer with
 * fixtures and demo content, listens on the loopback address and runs the event loop. Options are
 * checked before the server is created, and fixtures are loaded before it listens, so no client
 * meets a half-filled server. It exits with 2 for a bad option value or fixture and with 1 when
 * the port cannot be opened.
 */
#include "testserver/test_server.h"

#include <QCommandLineParser>
#include <QDir>
#include <QGuiApplication>

#include <cstdio>
#include <limits>

int main(int argc, char* argv[])
{
    // The demo content is painted with fonts, which need a GUI application; no window is ever shown.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Must come after the variable is set, because the constructor chooses the platform plugin. A
    // value already in the environment is kept.
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("testserver"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Loopback Melvane server for trying the client"));
    parser.addHelpOption();
    const QCommandLineOption portOption(QStringLiteral("port"), QStringLiteral("Port to listen on (0: any free)."),
        QStringLiteral("port"), QStringLiteral("8182"));
    // The default folder is a macro fixed when the program is built.
    const QCommandLineOption fixturesOption(QStringLiteral("fixtures"), QStringLiteral("Folder of JSON fixture files."),
        QStringLiteral("folder"), QStringLiteral(TESTSERVER_DEMO_FIXTURES));
    const QCommandLineOption uploadsOption(QStringLiteral("uploads"),
        QStringLiteral("Folder that uploads are written to (default: a temporary folder, removed at the end)."),
        QStringLiteral("folder"));
    // Two names for one option; either of them sets it.
    const QCommandLineOption refuseOption(
        QStringList { QStringLiteral("refuse-websockets"), QStringLiteral("rest-only") },
        QStringLiteral("Refuse every WebSocket, so that clients talk to the REST endpoint only."));
    const QCommandLineOption accessLogOption(QStringLiteral("access-log"),
        QStringLiteral("Write one line per HTTP request (method and path) and per bus request to standard output."));
    const QCommandLineOption withholdImportOption(QStringLiteral("withhold-json-import-results"),
        QStringLiteral("Send no result push for JSON imports, so that a run waits for one in vain."));
    const QCommandLineOption uploadLimitOption(QStringLiteral("upload-limit"),
        QStringLiteral("Largest file an upload may bring, in MB (default 100)."), QStringLiteral("MB"),
        QStringLiteral("100"));
    const QCommandLineOption sessionTimeoutOption(QStringLiteral("session-timeout"),
        QStringLiteral("Seconds a login session lives on without a connection (default 120)."),
        QStringLiteral("seconds"), QStringLiteral("120"));
    parser.addOption(portOption);
    parser.addOption(sessionTimeoutOption);
    parser.addOption(uploadLimitOption);
    parser.addOption(withholdImportOption);
    parser.addOption(accessLogOption);
    parser.addOption(refuseOption);
    parser.addOption(fixturesOption);
    parser.addOption(uploadsOption);
    // Ends the program itself for --help and for unknown options, so the code below sees known
    // options only.
    parser.process(app);

    bool portOk = false;
    // Negative numbers and other text leave portOk false. The upper bound matters because the port
    // is cast to quint16 later, where 65536 would wrap to 0, meaning any free port.
    const uint port = parser.value(portOption).toUInt(&portOk);
    if (!portOk || port > 65535) {
        std::fprintf(stderr, "testserver: bad port\n");
        return 2;
    }
    bool limitOk = false;
    // Zero is accepted, negative numbers are not.
    const qint64 uploadLimit = parser.value(uploadLimitOption).toLongLong(&limitOk);
    if (!limitOk || uploadLimit < 0) {
        std::fprintf(stderr, "testserver: bad upload limit\n");
        return 2;
    }
    bool timeoutOk = false;
    // Seconds become milliseconds in an int below, so the most allowed is 2147483: times 1000 that
    // is 2147483000, which still fits.
    const int sessionTimeout = parser.value(sessionTimeoutOption).toInt(&timeoutOk);
    // A QTimer takes at most 2^31 ms.
    if (!timeoutOk || sessionTimeout < 1 || sessionTimeout > std::numeric_limits<int>::max() / 1000) {
        std::fprintf(stderr, "testserver: bad session timeout\n");
        return 2;
    }
    TestServer server;
    // From MB to bytes: the default of 100 becomes 104857600.
    server.setUploadLimit(uploadLimit * 1024 * 1024);
    server.setSessionTimeout(sessionTimeout * 1000);
    QString error;
    if (!server.loadFixtureDirectory(parser.value(fixturesOption), &error)) {
        std::fprintf(stderr, "testserver: %s\n", qPrintable(error));
        return 2;
    }
    // Large generated folders live apart, so that the tests which read every fixture stay quick.
    const QDir generated(QDir(parser.value(fixturesOption)).filePath(QStringLiteral("generated")));
    // Read in order of name, after the main folder. A "generated" folder that does not exist gives
    // an empty list, which is no error.
    for (const QString& name : generated.entryList({ QStringLiteral("*.json") }, QDir::Files, QDir::Name)) {
        if (!server.loadFixtureFile(generated.filePath(name), &error)) {
            std::fprintf(stderr, "testserver: %s\n", qPrintable(error));
            return 2;
        }
    }
    server.setRefuseWebSockets(parser.isSet(refuseOption));
    server.setAccessLog(parser.isSet(accessLogOption));
    server.setKeepsRecords(false);
    server.setWithholdJsonImportResults(parser.isSet(withholdImportOption));
    server.makeDemoContent();
    if (parser.isSet(uploadsOption))
        server.setUploadFolder(parser.value(uploadsOption));
    // LocalHost keeps the server out of reach of other machines.
    if (!server.listen(QHostAddress::LocalHost, quint16(port))) {
        std::fprintf(stderr, "testserver: cannot listen on port %u\n", port);
        return 1;
    }
    server.startStatusPushes();
    // Printed after listening, since with port 0 the real port is not known before.
    std::printf("testserver: REST %s, socket %s\n", qPrintable(server.restUrl()), qPrintable(server.socketUrl()));
    // Output to a pipe is buffered, and exec() does not return while the server runs; without the
    // flush a program waiting for this line might not see it.
    std::fflush(stdout);
    return QCoreApplication::exec();
}
