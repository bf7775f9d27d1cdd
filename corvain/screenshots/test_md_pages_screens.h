#pragma once

#include <QString>
#include <QWidget>

#include <functional>

// Every metadata input page of the test bench, logged in as demo, written as test-md-<name>.png. False when the
// login failed.
bool writeTestMdPages(const QString& folder, const std::function<void(QWidget&, const QString&)>& write);
