// Start-up time of the program against a Qt hello-world floor, in alternating runs: from starting the process to
// the start-up banner's last line (after the server's API level came back from the test server program, started as
// a process of its own), and to the end of "Corvain --help". The floor is this program itself run with --hello: a
// QApplication that shows a main window and writes one line from its event loop. All run offscreen.

#include "host_bench_support.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QProcess>
#include <QRegularExpression>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

int helloWorld(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("hello"));
    window.setMinimumSize(1260, 768);
    window.show();
    QTimer::singleShot(0, [] {
        std::fprintf(stderr, "hello ready\n");
        std::fflush(stderr);
        QCoreApplication::quit();
    });
    return application.exec();
}

// Milliseconds from the start of the process to the first line of standard error that holds marker, or to its end
// when the marker is empty; negative when neither came.
double timeTo(const QString& program, const QStringList& arguments, const QByteArray& marker)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("Main.info=true"));
    process.setProcessEnvironment(environment);
    // The markers come on stderr; waiting for output waits on the read channel only.
    process.setReadChannel(QProcess::StandardError);
    QElapsedTimer clock;
    clock.start();
    process.start(program, arguments);
    double elapsed = -1;
    if (marker.isEmpty()) {
        if (process.waitForFinished(30000))
            elapsed = double(clock.nsecsElapsed()) / 1e6;
    } else {
        QByteArray seen;
        while (process.waitForReadyRead(30000)) {
            seen += process.readAllStandardError();
            if (seen.contains(marker)) {
                elapsed = double(clock.nsecsElapsed()) / 1e6;
                break;
            }
        }
    }
    process.kill();
    process.waitForFinished(5000);
    return elapsed;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc > 1 && QByteArray(argv[1]) == "--hello")
        return helloWorld(argc, argv);
    std::printf("%s\n", CARVELLE_BENCHMARK_BUILD);
    QCoreApplication application(argc, argv);
    const int rounds = argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : 15;

    QProcess server;
    QString restUrl;
    QString socketUrl;
    if (!startTestServer(server, QStringLiteral(TESTSERVER_EXECUTABLE), restUrl, socketUrl)) {
        std::fprintf(stderr, "bench_start_up: the test server did not start\n");
        return 1;
    }

    const QString corvain = QStringLiteral(CORVAIN_EXECUTABLE);
    const QString self = QCoreApplication::applicationFilePath();
    std::vector<double> floor;
    std::vector<double> banner;
    std::vector<double> help;
    for (int round = 0; round < rounds; ++round) {
        floor.push_back(timeTo(self, { QStringLiteral("--hello") }, "hello ready"));
        banner.push_back(timeTo(corvain, { QStringLiteral("--rest"), restUrl, QStringLiteral("--socket"), socketUrl },
            "Server API Level:"));
        help.push_back(timeTo(corvain, { QStringLiteral("--help") }, {}));
        if (floor.back() < 0 || banner.back() < 0 || help.back() < 0) {
            std::fprintf(stderr, "bench_start_up: a run did not finish\n");
            return 1;
        }
    }
    const double floorMs = median(floor);
    std::printf("Qt hello-world floor:        %7.1f ms (median of %d)\n", floorMs, rounds);
    std::printf("Corvain to the server banner: %6.1f ms, %.2fx the floor\n", median(banner), median(banner) / floorMs);
    std::printf("Corvain --help:              %7.1f ms\n", median(help));
    server.terminate();
    server.waitForFinished(5000);
    return 0;
}
