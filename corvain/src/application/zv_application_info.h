#pragma once

#include "pkg_core/vo/json_object_v2.h"

#include <QString>

#include <optional>

// What the launcher needs to open an application, slide-out or dialog: the registry tag, the instance identifier,
// the payload and the display flags. Made with designated initialisers; the fields keep their defaults otherwise.
struct ZVApplicationInfo
{
    // The component that asked for the launch; none for drawer entries.
    std::optional<QString> parentId {};
    JsonValue componentRef {};
    // Empty in drawer entries: the launch gives a fresh UUID.
    QString componentId {};
    QString componentTag {};
    // Tells entries with the same tag apart ("imagebank", "dna", "dna-readonly").
    QString componentUnique {};
    // JSON text, or the text form of a record for record slide-outs.
    QString payload {};
    // A launch with a non-blank push value asks the running component first.
    QString pushValue {};
    bool modal = false;
    bool fullWidth = false;
    bool ignorePayload = false;
    bool requestEditNext = false;

    // The same info under another identifier, without the reference and with requestEditNext cleared.
    [[nodiscard]] ZVApplicationInfo copyWith(const QString& componentId) const;
    // The twelve keys in their fixed order; "childApp" is always null.
    [[nodiscard]] JsonMapPtr toMap() const;
    [[nodiscard]] JsonObjectV2 toJson() const;
    [[nodiscard]] QString toString() const;
};
