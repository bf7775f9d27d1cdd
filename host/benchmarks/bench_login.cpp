// The resident memory of the program at its login screen and five seconds after logging in as demo, and the time from
// the Return key to the desktop and to its drawer, which opens on its own, against the test server program, offscreen.
// The program is driven by keys from a small library loaded into it (login_driver.cpp). The floor is a bare Qt login
// window: this program run with --bare, a main window with a dialog of two fields and a button, measured after the same
// two seconds. The two alternate run by run; the medians are printed with the ratios to the floor.
// The pages of a file that a program maps count in its resident memory as the system holds them: a library just
// written by the linker lies in the file cache in other pieces than one read from the disk, and maps several
// megabytes more at the same use. Before each run the program and its library are dropped from the file cache, so
// that each run reads them as a program installed on the disk is read.
//
//     bench_login [runs]

#include "host_bench_support.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFile>
#include <QFormLayout>
#include <QLineEdit>
#include <QMainWindow>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int settleMs = 2000;

int bareLogin(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("bare login"));
    window.resize(1366, 768);
    window.show();
    QDialog dialog(&window);
    dialog.setWindowTitle(QStringLiteral("Login"));
    auto* form = new QFormLayout(&dialog);
    auto* name = new QLineEdit;
    auto* password = new QLineEdit;
    password->setEchoMode(QLineEdit::Password);
    form->addRow(QStringLiteral("Username"), name);
    form->addRow(QStringLiteral("Password"), password);
    form->addRow(new QDialogButtonBox(QDialogButtonBox::Ok));
    dialog.show();
    name->setFocus();
    QTimer::singleShot(settleMs, [] {
        std::fprintf(stderr, "login-driver: at-login %ld\n", residentKb());
        std::fflush(stderr);
        QCoreApplication::quit();
    });
    return application.exec();
}

// Drops the file's pages from the file cache, where no process maps them; false when it could not be asked.
bool dropFromFileCache(const char* path)
{
    const int file = ::open(path, O_RDONLY);
    if (file < 0)
        return false;
    const bool dropped = ::posix_fadvise(file, 0, 0, POSIX_FADV_DONTNEED) == 0;
    ::close(file);
    return dropped;
}

// The "login-driver:" lines of a run: name -> figure; empty when the run did not end well.
QHash<QString, double> run(const QString& program, const QStringList& arguments, const QProcessEnvironment& environment)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    QHash<QString, double> figures;
    if (!process.waitForFinished(120000) || process.exitCode() != 0) {
        process.kill();
        process.waitForFinished(5000);
        std::fprintf(stderr, "bench_login: a run of %s did not finish: %s\n", qPrintable(program),
            process.readAllStandardError().constData());
        return figures;
    }
    const QRegularExpression line(QStringLiteral("login-driver: (\\S+) (\\S+)"));
    auto matches = line.globalMatch(QString::fromUtf8(process.readAllStandardError()));
    while (matches.hasNext()) {
        const auto match = matches.next();
        figures.insert(match.captured(1), match.captured(2).toDouble());
    }
    return figures;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc > 1 && QByteArray(argv[1]) == "--bare")
        return bareLogin(argc, argv);
    std::printf("%s\n", CARVELLE_BENCHMARK_BUILD);
    QCoreApplication application(argc, argv);
    const int runs = argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : 5;

    QProcess uptime;
    uptime.start(QStringLiteral("uptime"), QStringList());
    if (uptime.waitForFinished(5000))
        std::printf("%s", uptime.readAllStandardOutput().constData());

    QProcess server;
    QString restUrl;
    QString socketUrl;
    if (!startTestServer(server, QStringLiteral(TESTSERVER_EXECUTABLE), restUrl, socketUrl)) {
        std::fprintf(stderr, "bench_login: the test server did not start\n");
        return 1;
    }

    std::vector<double> floor;
    std::vector<double> atLogin;
    std::vector<double> afterLogin;
    std::vector<double> loginMs;
    std::vector<double> drawerMs;
    std::printf("   run   bare window kB   at login kB   after login kB   login ms   drawer ms\n");
    for (int round = 0; round < runs; ++round) {
        // Every run starts from an empty home: no settings or caches of an earlier one.
        QTemporaryDir home;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("HOME"), home.path());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path() + QStringLiteral("/config"));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), home.path() + QStringLiteral("/data"));
        environment.insert(QStringLiteral("XDG_CACHE_HOME"), home.path() + QStringLiteral("/cache"));
        const QHash<QString, double> bare
            = run(QCoreApplication::applicationFilePath(), { QStringLiteral("--bare") }, environment);
        if (!dropFromFileCache(CORVAIN_EXECUTABLE) || !dropFromFileCache(CORVAIN_LIBRARY))
            std::fprintf(stderr, "bench_login: the program could not be dropped from the file cache\n");
        QProcessEnvironment driven = environment;
        driven.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(LOGIN_DRIVER));
        const QHash<QString, double> client = run(QStringLiteral(CORVAIN_EXECUTABLE),
            { QStringLiteral("--rest"), restUrl, QStringLiteral("--socket"), socketUrl }, driven);
        if (!bare.contains(QStringLiteral("at-login")) || !client.contains(QStringLiteral("after-login")))
            return 1;
        floor.push_back(bare.value(QStringLiteral("at-login")));
        atLogin.push_back(client.value(QStringLiteral("at-login")));
        afterLogin.push_back(client.value(QStringLiteral("after-login")));
        loginMs.push_back(client.value(QStringLiteral("logged-in")));
        drawerMs.push_back(client.value(QStringLiteral("drawer-open")));
        std::printf("  %4d   %14.0f   %11.0f   %14.0f   %8.1f   %9.1f\n", round + 1, floor.back(), atLogin.back(),
            afterLogin.back(), loginMs.back(), drawerMs.back());
    }
    const double bareKb = median(floor);
    std::printf("bare Qt login window:       %7.1f MiB (median of %d)\n", bareKb / 1024, runs);
    std::printf("Corvain at the login screen: %6.1f MiB, %.2fx the bare window (goal at most 1.4x)\n",
        median(atLogin) / 1024, median(atLogin) / bareKb);
    std::printf("Corvain 5 s after login:     %6.1f MiB, %.2fx the bare window (goal at most 1.8x)\n",
        median(afterLogin) / 1024, median(afterLogin) / bareKb);
    std::printf("Return key to the desktop:   %6.1f ms (goal under 1000 ms)\n", median(loginMs));
    std::printf("Return key to the open drawer: %4.1f ms\n", median(drawerMs));
    server.terminate();
    server.waitForFinished(5000);
    return 0;
}
