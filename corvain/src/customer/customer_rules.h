#pragma once

#include "core/vo/database_object.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <initializer_list>
#include <optional>

// What the rule providers of the customer editions share: the root folders they act under, the readers of field
// values that never throw, and the editions' field selection answers.
namespace CustomerRules {

// "DNA" or "Media", ignoring case; nothing else, and not the empty name.
[[nodiscard]] bool isValidForRootFolder(const QString& rootFolder);

// The text "null" stands for 0.
[[nodiscard]] QString emptyForNull(const QString& text);
// The value's text; "" when missing or null; "null" gives "0".
[[nodiscard]] QString getString(const DatabaseObject& record, const QString& field);
// A number as it is (whole numbers widened); 0 for anything else, a text included.
[[nodiscard]] double getDouble(const DatabaseObject& record, const QString& field);
// A number truncated toward zero; 0 for anything else, a text included.
[[nodiscard]] qint64 getInteger(const DatabaseObject& record, const QString& field);
// A finite decimal number: optional sign, digits, optional decimal part and exponent, blanks around allowed.
[[nodiscard]] bool isNumeric(const QString& text);
// The text read as a finite decimal number, or 0.
[[nodiscard]] double numberOf(const QString& text);
// Each text read as by numberOf.
[[nodiscard]] double sum(const QStringList& texts);
// A base-10 whole number with optional sign and blanks around it, or 0.
[[nodiscard]] qint64 wholeNumberOf(const QString& text);
// Neither missing, null nor false.
[[nodiscard]] bool isTicked(const JsonValue& value);

// Halves away from zero: 3.25 -> 3.5, 3.24 -> 3.0.
[[nodiscard]] double nearestHalf(double value);
[[nodiscard]] double nearestHundredth(double value);

// How many keys of the record start with one of the prefixes, whatever their values.
[[nodiscard]] int countKeysWithPrefix(const DatabaseObject& record, std::initializer_list<QLatin1StringView> prefixes);

// The DNA field names that a field selection leaves out: the names longer than three characters that begin with one
// of the prefixes, then the ("_rs_") names of other regions; in the store's order, not de-duplicated.
[[nodiscard]] QStringList excludedDnaFields(
    const QStringList& names, const QStringList& prefixes, const QString& region);
// The provider-set form of excludedDnaFields over the registered definitions store.
[[nodiscard]] std::function<QStringList(const JsonValue& fixedRegion, const JsonValue& dnaRegion)>
dnaExcludeSelectableFieldsProvider(const QStringList& prefixes);
// Root folders whose files are shown with tabs.
[[nodiscard]] QStringList foldersForFilesWithTabs();

// "active" and "name": every edition's records carry them.
[[nodiscard]] bool isEssentialField(const QString& name);
[[nodiscard]] bool isDnaField(const QString& name, const QString& region);
[[nodiscard]] bool isMediaField(const QString& name);

} // namespace CustomerRules

namespace CustomerRules {

// The record's definition ids; entries that are not texts are skipped.
[[nodiscard]] QStringList definitionIds(const DatabaseObject& record);
// ids followed by the ids of the registered store's definitions that are essential, then of those that are wanted,
// in the store's order; repeated ids dropped, the first kept.
[[nodiscard]] QStringList withDefinitions(QStringList ids, const std::function<bool(const QString& name)>& wanted);
// Stores ids when they differ from the record's list; the record when it changed, else absent.
[[nodiscard]] std::optional<DatabaseObject> completed(DatabaseObject record, const QStringList& ids, bool changed);

} // namespace CustomerRules
