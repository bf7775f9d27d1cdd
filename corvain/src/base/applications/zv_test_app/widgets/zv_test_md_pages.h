#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// The metadata input pages of the test bench, one per input type, in the order of the bench's page list.
[[nodiscard]] QStringList testMdPageNames();

// A new page for one of testMdPageNames(), owned by parent; nullptr for any other name.
[[nodiscard]] QWidget* createTestMdPage(const QString& name, QWidget* parent);
