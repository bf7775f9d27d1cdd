#pragma once

#include <QString>
#include <QWidget>

#include <functional>

// Demo records with file, folder, shop and user links in both modes, and shop articles with their order buttons,
// written as PNG files; a Drumm file with a shop link too. False when a login failed.
bool writeMetadataLinkPages(const QString& folder, const std::function<void(QWidget&, const QString&)>& write);
