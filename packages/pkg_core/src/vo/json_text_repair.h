#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <optional>
#include <string_view>

// Mends the few faults of JSON text from outside that would otherwise make the parser refuse the whole text:
// - a leading UTF-8 byte order mark is skipped;
// - malformed UTF-8 is replaced by U+FFFD;
// - an escaped surrogate without its partner ("\ud800" alone) becomes U+FFFD;
// - an integer past the 64-bit range becomes the nearest real;
// - a real past the range of a double (1e400) becomes null, with the reason logged.
// Every other fault is left for the parser to report.
namespace JsonTextRepair {

// 3 when the text starts with a UTF-8 byte order mark, else 0.
[[nodiscard]] qsizetype byteOrderMarkLength(QByteArrayView text);

// The mended text, or nothing when there was nothing to mend.
[[nodiscard]] std::optional<QByteArray> repaired(QByteArrayView text);

// The text that stands for one JSON number token, or nothing when the token reads as it is (or is no number).
[[nodiscard]] std::optional<QByteArray> numberReplacement(std::string_view token);

} // namespace JsonTextRepair
