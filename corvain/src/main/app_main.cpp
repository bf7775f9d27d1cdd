#include "main/app_main.h"

#include "main/start_up.h"

#include <QApplication>
#include <QLabel>
#include <QLoggingCategory>
#include <QMainWindow>

#include <cstdio>

Q_DECLARE_LOGGING_CATEGORY(lcMain)

namespace {

// An unreachable server must not hold the window back longer than this.
constexpr int apiLevelTimeoutMs = 5000;

} // namespace

int appMain(QApplication& application, QMainWindow& window)
{
    StartUp::initWindow();
    const StartUp::CommandLine commandLine = StartUp::parseCommandLine(application.arguments().mid(1));
    if (commandLine.outcome == StartUp::CommandLine::Outcome::Help) {
        std::fputs(commandLine.text.toLocal8Bit().constData(), stdout);
        return 0;
    }
    if (commandLine.outcome == StartUp::CommandLine::Outcome::Error) {
        std::fprintf(
            stderr, "Corvain: %s\nTry 'Corvain --help' for the options.\n", commandLine.text.toLocal8Bit().constData());
        return 2;
    }
    StartUp::initLogging();
    StartUp::initDependencies(commandLine);
    StartUp::initDirectories();

    // Stands in for the root view until the screens exist.
    auto* placeholder = new QLabel(QStringLiteral("Carvelle 4.0"), &window);
    placeholder->setAlignment(Qt::AlignCenter);
    placeholder->setEnabled(false);
    window.setCentralWidget(placeholder);

    StartUp::requestServerApiLevel(apiLevelTimeoutMs).then(&window, [placeholder](const QString& serverApiLevel) {
        for (const QString& line : StartUp::bannerLines(serverApiLevel))
            qCInfo(lcMain).noquote() << line;
        placeholder->setEnabled(true);
    });
    return application.exec();
}
