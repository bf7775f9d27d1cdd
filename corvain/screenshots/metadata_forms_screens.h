#pragma once

#include <QString>

// The definition-settings forms over the demo definitions, logged in as demo: the gallery page with a form and its
// hand-back, and every form in mode edit and in mode view, written as PNG files into folder. False when the login
// failed.
bool writeMetadataFormPages(const QString& folder);
