#pragma once

#include <QString>

#include <optional>

// The names under which the user knows the applications that the drawer and the app bar start, in English and
// Dutch; what a page shows for an application that is not built yet.
namespace ZVApplicationNames {

// The name of the variant with that uniqueness key, else of the application itself; nothing for a tag that names
// no application of the drawer.
[[nodiscard]] std::optional<QString> nameOf(const QString& componentTag, const QString& componentUnique, bool dutch);

} // namespace ZVApplicationNames
