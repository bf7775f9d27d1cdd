#pragma once

#include <QFuture>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <optional>

class QDateTime;
class QMainWindow;
class QMessageLogContext;
class QWidget;

// The steps of the program's start, in the order appMain() runs them.
namespace StartUp {

// What the command line asks for.
struct CommandLine
{
    enum class Outcome
    {
        Run,
        Help,
        Error
    };
    Outcome outcome = Outcome::Run;
    // The usage text for Help, the parser's message for Error.
    QString text;
    std::optional<QString> rest;
    std::optional<QString> socket;
};

// The product's name in window titles and the about box.
[[nodiscard]] QString displayName();

[[nodiscard]] CommandLine parseCommandLine(const QStringList& arguments);

// Title, minimum size and showing of the main window through the window channel; does not wait for them. The
// window shows once readyToShow has finished, or after showWithinMs at the latest, so that its first frame holds what
// start-up built while a slow server still gets a window; a finished future shows it at once.
void initWindow(const QFuture<void>& readyToShow = {}, int showWithinMs = 0);

// The loggers muted whatever their level.
[[nodiscard]] const QStringList& mutedLoggers();
// Root level WARNING, the muted loggers off, every other line to standard error.
void initLogging();
// "<LEVEL>: <time>: <logger>:<message>"
[[nodiscard]] QString formatLogLine(
    QtMsgType type, const QDateTime& time, const QString& logger, const QString& message);

// Fills the service registry with the program's singletons in their fixed order; registers the configuration of
// the command line.
void initDependencies(const CommandLine& commandLine);
// The registry keys in the order initDependencies() registered them.
[[nodiscard]] QStringList registrationOrder();

// The locale model settles the start-up locale.
[[nodiscard]] QFuture<void> initLocale();
// The about box's licence entry of the program.
void initLicense();
void initDirectories();
// The message catalogue of the current locale.
[[nodiscard]] QFuture<void> initMessages();
// Puts the root of the screens under the program's providers into the window; returns the providers' host.
QWidget* theApp(QMainWindow& window);

// Everything after the command line and logging, in order: colour tables, registry, locale, licence, directories,
// banner (the server's API level waited for at most apiLevelTimeoutMs), messages, theApp. The future completes
// once theApp has run; it never fails.
[[nodiscard]] QFuture<void> start(QMainWindow& window, const CommandLine& commandLine, int apiLevelTimeoutMs);

// The server's API level, or the error's text when the request fails or no answer comes within timeoutMs. The
// future always completes.
[[nodiscard]] QFuture<QString> requestServerApiLevel(int timeoutMs);
// The banner lines, labels padded to 20 characters.
[[nodiscard]] QStringList bannerLines(const QString& serverApiLevel);

} // namespace StartUp
