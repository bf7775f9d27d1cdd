#pragma once

#include <QString>

#include <functional>

class QWidget;

// The template designer over the demo template, logged in as torvin: as it opens, after a validation that found an
// emptied name, with the colour sheet open, and the batch PDF formatter at work, written as plumetta-*.png into
// folder. False when the login failed. write grabs a shown window into a file.
bool writePlumettaEditorScreens(const QString& folder, const std::function<void(QWidget&, const QString&)>& write);
