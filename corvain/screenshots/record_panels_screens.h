#pragma once

#include <QString>

#include <functional>

class QWidget;

// The record panels of Drumm's demo files and folders: the file editor, the editor of a file with previews, a DNA
// file's editor in tabs and both viewers, in English and Dutch, written as record-panel-*-<language>.png into folder.
// False when the login or the loading of the label tree failed.
bool writeRecordPanelScreens(const QString& folder, const std::function<void(QWidget&, const QString&)>& write);
