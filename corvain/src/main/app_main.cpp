#include "main/app_main.h"

#include "main/start_up.h"

#include <QApplication>
#include <QMainWindow>

#include <cstdio>

namespace {

// An unreachable server must not hold the window back longer than this.
constexpr int apiLevelTimeoutMs = 5000;
// Nor the window's first frame longer than this: until then it waits for the root view.
constexpr int showWindowWithinMs = 250;

} // namespace

std::optional<int> appCommandLine(const QStringList& arguments, StartUp::CommandLine& commandLine)
{
    commandLine = StartUp::parseCommandLine(arguments);
    if (commandLine.outcome == StartUp::CommandLine::Outcome::Help) {
        std::fputs(commandLine.text.toLocal8Bit().constData(), stdout);
        return 0;
    }
    if (commandLine.outcome == StartUp::CommandLine::Outcome::Error) {
        std::fprintf(
            stderr, "Corvain: %s\nTry 'Corvain --help' for the options.\n", commandLine.text.toLocal8Bit().constData());
        return 2;
    }
    return std::nullopt;
}

int appMain(QApplication& application, QMainWindow& window, const StartUp::CommandLine& commandLine)
{
    // Window and dialog titles name the product, not the program file.
    QGuiApplication::setApplicationDisplayName(StartUp::displayName());
    StartUp::initLogging();
    // Runs on with the event loop; theApp comes when the banner is written.
    const QFuture<void> started = StartUp::start(window, commandLine, apiLevelTimeoutMs);
    StartUp::initWindow(started, showWindowWithinMs);
    return application.exec();
}
