#pragma once

#include <QString>

// Tells whether a text is an e-mail address: a local part (dot-separated atoms or a quoted string), "@" and a domain
// (dot-separated host labels with a top-level label, or a bracketed IP literal).
namespace EmailValidator {

[[nodiscard]] bool validate(const QString& email);

} // namespace EmailValidator
