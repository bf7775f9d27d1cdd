#pragma once

#include <QString>

#include <optional>

// How a typed password travels to the server: the text percent-encoded as a URI component (only the unreserved
// characters of RFC 2396 stay as they are), those ASCII bytes in standard Base64. The text as typed is the
// password, blanks and "--" included; a text of blanks only is no password.
namespace ZVPasswordEncoding {

[[nodiscard]] std::optional<QString> encode(const QString& typed);

} // namespace ZVPasswordEncoding
