#pragma once

#include "core/vo/database_object.h"

#include <QLocale>
#include <QString>

#include <functional>

#include <optional>

// How the number, check-box and date fields read stored values and typed texts, shared by their editors and viewers.
namespace MetadataValueRules {

// The record's value under the field, else the settings' "defaultValue", else fallback (which may be null).
[[nodiscard]] JsonValue sourceValue(const DatabaseObject& record, DatabaseObject definition, const JsonValue& fallback);
// A settings entry as stored; null when missing or when the settings do not read.
[[nodiscard]] JsonValue setting(DatabaseObject definition, const QString& key);
// The value a number or check-box viewer shows: the record's value when reads takes it. A stored value that reads
// does not take counts as missing, so that the settings' "defaultValue" shows in its place when reads takes that,
// never a value made from it; null when neither is taken. unreadable tells whether the record held such a value.
[[nodiscard]] JsonValue readableValue(const DatabaseObject& record, DatabaseObject definition,
    const std::function<bool(const JsonValue&)>& reads, bool* unreadable = nullptr);
// The number a number viewer shows, read by readableValue: from shown (the viewer's display text) when the record
// holds no value and no default reads, nothing when it holds one that does not read.
[[nodiscard]] std::optional<qint64> shownInteger(
    const DatabaseObject& record, const DatabaseObject& definition, const QString& shown);
[[nodiscard]] std::optional<double> shownDecimal(
    const DatabaseObject& record, const DatabaseObject& definition, const QString& shown);

// A whole number typed or stored: blanks trimmed, cut before the first "." (12.9 gives 12), the empty text 0, an
// optional sign. Nothing when it does not read; cutText then holds the text that was parsed.
[[nodiscard]] std::optional<qint64> readInteger(const QString& text, QString* cutText = nullptr);
// A decimal number typed or stored: blanks trimmed, the empty text replaced by emptyText, "," read as "." and every
// "&nbsp;" removed, then optionally brought to the nearest half. Nothing when it does not read or is not finite;
// cleanText then holds the text after the replacements.
[[nodiscard]] std::optional<double> readDecimal(
    const QString& text, const QString& emptyText, bool toHalves = false, QString* cleanText = nullptr);
// A bound stored as number or text: a whole number for the integer editor, any decimal for the others; 0 otherwise.
[[nodiscard]] double wholeBound(const JsonValue& value);
[[nodiscard]] double decimalBound(const JsonValue& value);
// The shortest text of a decimal that reads back the same, ".0" after whole numbers.
[[nodiscard]] QString decimalText(double value);

// The locale of the current locale model (the program's default locale while there is none).
[[nodiscard]] QLocale currentLocale();
// "nl_NL" or "en_US" as the locale model has it.
[[nodiscard]] QString currentLocaleName();
// The amount in the current locale's currency format.
[[nodiscard]] QString currencyText(double amount);
// The amount as the currency input shows it: digits, "." and at least the currency's decimals, so that the decimal
// rule reads it back unchanged in every locale (12.5 gives 12.50).
[[nodiscard]] QString plainAmount(double amount, const QLocale& locale);

// A yes/no value as the check box reads it: booleans as they are, null false, any other value checked when its
// text, trimmed and lower-cased, begins with "j" or "y" or is "1", "x" or "true".
[[nodiscard]] bool checkBoxFlag(const JsonValue& value);
// A stored integer check box: a boolean as it is, a number cut to a whole one, a text read as a whole number; checked
// above 0.
[[nodiscard]] bool integerCheckBoxFlag(const JsonValue& value);
// Whether a stored value reads as an integer check box's: a boolean, a number or the text of a whole number.
[[nodiscard]] bool readsAsIntegerFlag(const JsonValue& value);
// A value set into an integer check box from outside: unchecked for null, the number 0, false, and the texts "0",
// "false" and the empty text; checked otherwise.
[[nodiscard]] bool integerCheckBoxSetFlag(const JsonValue& value);

// A stored date: a number or a text of one, cut toward zero to whole milliseconds; 0 for anything else.
[[nodiscard]] qint64 storedTimestamp(const JsonValue& value);
// A date set from outside: a number cut toward zero, anything else 0.
[[nodiscard]] qint64 setTimestamp(const JsonValue& value);

} // namespace MetadataValueRules
