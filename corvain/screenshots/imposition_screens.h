#pragma once

#include <QString>

#include <functional>

class QWidget;

// The imposition editor over the demo's business-card template, logged in as demo: with the layout panel open and
// with the marks panel open, written as imposition-*.png into folder. False when the login failed.
bool writeImpositionScreens(const QString& folder, const std::function<void(QWidget&, const QString&)>& write);
