#pragma once

#include <QString>
#include <QWidget>

#include <functional>

// The gallery's Drumm shop in DNA tabs, written as PNG files: a section tab with its captioned sections, the
// regional tab, the common tab and the media tab. False when the login failed.
bool writeDnaTabsPages(const QString& folder, const std::function<void(QWidget&, const QString&)>& write);
