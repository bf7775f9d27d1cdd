#pragma once

#include <QString>

// What a file or folder name may hold: the pattern of the "name" definitions, which the server checks on every
// save, for the places that have to tell before the server has answered.
namespace FileNameRule {

// The pattern as the "name" definitions carry it.
[[nodiscard]] QString pattern();
// The characters the pattern refuses, blank-separated, as a message lists them.
[[nodiscard]] QString refusedCharacters();
[[nodiscard]] bool allows(const QString& name);

} // namespace FileNameRule
