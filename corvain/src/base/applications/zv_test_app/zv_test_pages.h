#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// The test bench's page table: the names the dropdown, previous and next go through, and the page of a name.
namespace ZVTestPages {

// The 29 names in table order: the component pages, the connection test, the metadata input pages, the icons.
[[nodiscard]] QStringList testPageNames();
// A new page for the name (matched exactly); null for a name without one.
[[nodiscard]] QWidget* createTestPage(const QString& name, QWidget* parent);
// The page that fills the page area directly, without a scroll container.
inline const QString unscrolledPage = QStringLiteral("CO plumetta");

} // namespace ZVTestPages
