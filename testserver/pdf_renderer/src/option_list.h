#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

// The renderer's reading of option-list texts: "key=value" pairs and bare keywords separated by blanks, where a
// value in braces may hold blanks and nested braces.
namespace OptionList {

// The pairs in order; a bare keyword has an empty value. Outer braces of a value are removed.
[[nodiscard]] QList<std::pair<QString, QString>> parse(const QString& text);
// The blank-separated items of a value, braces removed from each: "spotname {PANTONE 123 C} 0.5" gives three items.
[[nodiscard]] QStringList items(const QString& value);

} // namespace OptionList
