#pragma once

#include <QStringList>

// The component registry's entries of the editions: their scaffolds, tabbed application containers, desktop
// backgrounds and the login dialog. Each creator passes only the key on; a parameter map has no effect.
namespace ZVEditionComponents {

// Registers every entry not registered yet; calling it again changes nothing.
void registerAll();
// The tags of the entries, in registration order.
[[nodiscard]] QStringList tags();

} // namespace ZVEditionComponents
