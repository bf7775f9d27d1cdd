#include "main/app_main.h"
#include "main/guarded_application.h"
#include "main/start_up.h"
#include "pkg_core/platform/process_heap.h"
#include "pkg_core/platform/relocation_tables.h"
#include "pkg_platform_qt/qt_platform_channels.h"

#include <QMainWindow>

#include <cstdio>
#include <exception>

// App is linked: when its library is missing or lacks a symbol, the system's loader stops the program before main
// with a message that names the library. A failure of App after loading ends here.
int main(int argc, char* argv[])
{
    configureProcessHeap();
    // The loader has bound the library: its relocation tables, a megabyte, are not read again.
    releaseRelocationTables(reinterpret_cast<const void*>(&appMain));
    try {
        StartUp::CommandLine commandLine;
        {
            // The command line is answered before the window system is reached: help and a bad option need no
            // display.
            QCoreApplication arguments(argc, argv);
            if (const std::optional<int> exitCode = appCommandLine(arguments.arguments().mid(1), commandLine))
                return *exitCode;
        }
        GuardedApplication application(argc, argv);
        QMainWindow window;
        QObject channels;
        QtPlatformChannels::registerAll(&window, &channels);
        return appMain(application, window, commandLine);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "Corvain: the application failed: %s\n", error.what());
    } catch (...) {
        std::fprintf(stderr, "Corvain: the application failed\n");
    }
    return 1;
}
