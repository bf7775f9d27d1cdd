#pragma once

#include <QString>

// Source of fresh identifiers: component identifiers, reply addresses, cache breakers and record keys.
class IUuidFactory
{
public:
    virtual ~IUuidFactory() = default;

    // A new random version-4 UUID on every call: 36 characters, lower-case hexadecimal digits in groups of
    // 8-4-4-4-12.
    [[nodiscard]] virtual QString newUuid() const = 0;
};
