#pragma once

#include <QString>

#include <functional>

class QWidget;

// The definition-settings forms over the demo definitions, logged in as demo: the gallery page with a form and its
// hand-back, and every form in mode edit and in mode view, written as PNG files into folder. False when the login
// failed.
// write grabs a shown window into a file.
bool writeMetadataFormPages(const QString& folder, const std::function<void(QWidget&, const QString&)>& write);
