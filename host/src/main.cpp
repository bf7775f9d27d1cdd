#include "main/app_main.h"
#include "pkg_core/platform/process_heap.h"
#include "pkg_platform_qt/qt_platform_channels.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[])
{
    configureProcessHeap();
    QApplication application(argc, argv);
    QMainWindow window;
    QObject channels;
    QtPlatformChannels::registerAll(&window, &channels);
    return appMain(application, window);
}
