#pragma once

#include <QString>

#include <functional>

class QWidget;

// The batch record editor over Drumm's batch folder in both modes, the unique one after a failed validation with a
// red name, written as batch-record-editor-*.png into folder. False when the login failed.
bool writeBatchRecordEditorScreens(const QString& folder, const std::function<void(QWidget&, const QString&)>& write);
