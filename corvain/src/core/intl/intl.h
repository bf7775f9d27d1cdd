#pragma once

#include "pkg_core/vo/json_object_v2.h"

#include <QString>
#include <QStringList>

#include <optional>

// Localised labels: JSON objects {"en_US": text, "nl_NL": text} held in records, and the lookups that pick the text
// for a locale. Lookups never throw.
namespace Intl {

[[nodiscard]] QStringList supportedLocales();

// The locale of label lookups: the one the locale model set, or the system's while none is set.
[[nodiscard]] QString currentLocale();
void setCurrentLocale(const std::optional<QString>& localeName);

[[nodiscard]] JsonObjectV2 getLabelObject(const QString& englishText, const QString& dutchText);
[[nodiscard]] JsonObjectV2 getLabelObjectFromString(const QString& text);
[[nodiscard]] QString getLabelString(const QString& text);

// A text value, a label object, or null.
[[nodiscard]] QString translationFromJsonString(
    const JsonValue& value, const std::optional<QString>& defaultValue = std::nullopt);
[[nodiscard]] QString translationFromJsonStringForLocale(const JsonValue& label, const QString& locale);
// Every "<?" ... "?>" of a line removed, from the first "<?" to the last "?>".
[[nodiscard]] QString removePdflibAnnotations(const QString& text);

} // namespace Intl
