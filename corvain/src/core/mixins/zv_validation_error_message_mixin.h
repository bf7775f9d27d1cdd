#pragma once

#include "core/vo/database_object.h"

#include "pkg_core/vo/json_object_v2.h"

#include <QString>

#include <optional>

// Picks out of a server validation report the one short message that belongs to a field.
class ZVValidationErrorMessageMixin
{
public:
    // The message for the field named by the definition ("--" when it has no name), or "" when there is none.
    // With a record id only entries for that record count.
    [[nodiscard]] static QString fetchErrorMessage(const JsonObjectV2& report, const DatabaseObject& metadataDefinition,
        const std::optional<QString>& recordId = std::nullopt);

    [[nodiscard]] static bool matchesPointer(const QString& pointer, const QString& name);
    // A quoted pattern in a regular-expression message is cut out, so that the message stays short.
    [[nodiscard]] static QString shortenedMessage(const QString& message);
};
