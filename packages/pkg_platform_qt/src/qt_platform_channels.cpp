/*
 * Creates one channel of each kind and registers it with MessageChannels. Each gets owner as its
 * QObject parent, so it lives no longer than owner does.
 */
#include "pkg_platform_qt/qt_platform_channels.h"

#include "pkg_platform_qt/qt_clipboard_channel.h"
#include "pkg_platform_qt/qt_file_dialog_channel.h"
#include "pkg_platform_qt/qt_file_drop_channel.h"
#include "pkg_platform_qt/qt_open_file_channel.h"
#include "pkg_platform_qt/qt_preferences_channel.h"
#include "pkg_platform_qt/qt_screen_channel.h"
#include "pkg_platform_qt/qt_url_launcher_channel.h"
#include "pkg_platform_qt/qt_video_channel.h"
#include "pkg_platform_qt/qt_window_channel.h"

void QtPlatformChannels::registerAll(QWidget* window, QObject* owner)
{
    // In the host's order of registration.
    MessageChannels::registerChannel(new QtClipboardChannel(owner));
    // Constructing this channel already changes the window: it turns on drops and installs an
    // event filter, so the window must exist by now.
    MessageChannels::registerChannel(new QtFileDropChannel(window, owner));
    MessageChannels::registerChannel(new QtFileDialogChannel(window, owner));
    MessageChannels::registerChannel(new QtOpenFileChannel(owner));
    MessageChannels::registerChannel(new QtScreenChannel(owner));
    // The empty path selects the program's default settings instead of an INI file.
    MessageChannels::registerChannel(new QtPreferencesChannel({}, owner));
    MessageChannels::registerChannel(new QtUrlLauncherChannel(owner));
    MessageChannels::registerChannel(new QtVideoChannel(owner));
    // Like the drop and dialog channels, this one works on the main window itself.
    MessageChannels::registerChannel(new QtWindowChannel(window, owner));
}
