#pragma once

class QObject;
class QWidget;

// Makes the Qt implementation of every native channel and registers it by name (MessageChannels).
// window is the main window (title, minimum size, drops, dialogs); the channels become children of owner.
namespace QtPlatformChannels {

void registerAll(QWidget* window, QObject* owner);

} // namespace QtPlatformChannels
