#pragma once

#include <QStringList>

#include <optional>

class QApplication;
class QMainWindow;


namespace StartUp {
struct CommandLine;
}

// What the command line asks for, read before any window system is touched: an exit code when the program ends
// here (the usage text printed, or the parser's message), nothing when it runs on with commandLine.
[[nodiscard]] std::optional<int> appCommandLine(const QStringList& arguments, StartUp::CommandLine& commandLine);

// The application's entry: sets the program up in the host's window and runs the event loop. Returns the
// program's exit code.
int appMain(QApplication& application, QMainWindow& window, const StartUp::CommandLine& commandLine);
