#pragma once

#include <QString>

#include <functional>

class QWidget;

// The record panels of Drumm's demo files and folders: the file editor, the editor of a file with previews, a DNA
// file's editor in tabs and both viewers, written as record-panel-*.png into folder. False when the login failed.
bool writeRecordPanelScreens(const QString& folder, const std::function<void(QWidget&, const QString&)>& write);
