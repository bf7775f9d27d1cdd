#pragma once

#include <QString>

#include <optional>

// The part of text from start up to end. A negative start or end counts from the end (the length is added once);
// end is lowered to the length (no end: the length) and start raised to 0; empty unless start is then below end.
[[nodiscard]] QString stringSlice(const QString& text, qsizetype start, std::optional<qsizetype> end = std::nullopt);

// Operations on texts. Positions and lengths count UTF-16 code units; "sep" is the text sought.
namespace StringExtension {

[[nodiscard]] bool isBlank(const QString& text);
[[nodiscard]] bool isNotBlank(const QString& text);
// Whitespace removed at both ends, then trimMid.
[[nodiscard]] QString trimAll(const QString& text);
// Every run of two or more whitespace characters replaced by one blank.
[[nodiscard]] QString trimMid(const QString& text);

[[nodiscard]] bool equals(const QString& text, const QString& other);
[[nodiscard]] bool notEquals(const QString& text, const QString& other);
[[nodiscard]] bool equalsIgnoreCase(const QString& text, const QString& other);
[[nodiscard]] bool notEqualsIgnoreCase(const QString& text, const QString& other);
// Code-unit comparison of both texts lower-cased: negative, zero or positive.
[[nodiscard]] int compareToIgnoreCase(const QString& text, const QString& other);
[[nodiscard]] bool startsWithIgnoreCase(const QString& text, const QString& other);
[[nodiscard]] bool endsWithIgnoreCase(const QString& text, const QString& other);
[[nodiscard]] bool containsIgnoreCase(const QString& text, const QString& other);

// Each of these gives the whole text when sep does not occur.
[[nodiscard]] QString beforeFirst(const QString& text, const QString& sep);
[[nodiscard]] QString afterFirst(const QString& text, const QString& sep);
[[nodiscard]] QString beforeLast(const QString& text, const QString& sep);
[[nodiscard]] QString afterLast(const QString& text, const QString& sep);
// From the last sep to the end, sep included (".pdf" of "report.pdf").
[[nodiscard]] QString afterLastAndIncluding(const QString& text, const QString& sep);

// From start up to end, end lowered to the length. Throws std::out_of_range for a start outside the text or an
// end below the start.
[[nodiscard]] QString getRange(const QString& text, qsizetype start, std::optional<qsizetype> end = std::nullopt);
[[nodiscard]] QString slice(const QString& text, qsizetype start, std::optional<qsizetype> end = std::nullopt);

// The first code unit upper-cased, all the rest lower-cased.
[[nodiscard]] QString capitalize(const QString& text);
// Non-overlapping occurrences of sub; an empty sub counts every position, i.e. gives the length.
[[nodiscard]] qsizetype count(const QString& text, const QString& sub);
// A text without letters counts as upper case.
[[nodiscard]] bool isUpperCase(const QString& text);
// Every "--" becomes a soft hyphen (U+00AD), except in the placeholder "--" itself.
[[nodiscard]] QString resolveSoftHyphen(const QString& text);
[[nodiscard]] QString xmlEscape(const QString& text);
[[nodiscard]] QString removeAll(const QString& text, const QString& sub);

} // namespace StringExtension
