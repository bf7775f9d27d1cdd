#pragma once

#include <QString>

// "ZVMetadataFormTextInput" -> "zv-metadata-form-text-input"; a text all in capitals is only lower-cased.
[[nodiscard]] QString camelCaseToDashCase(const QString& text);
// The first character upper-cased, the rest unchanged.
[[nodiscard]] QString capitalize(const QString& text);
// A fresh random UUID without braces, as the server takes addresses and ids.
[[nodiscard]] QString newUuid();
