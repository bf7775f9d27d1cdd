#pragma once

#include "pkg_core/factories/i_uuid_factory.h"

// The process's UUID factory; the service registry holds it under its own type.
class ZVUuidFactory : public IUuidFactory
{
public:
    [[nodiscard]] static ZVUuidFactory& instance();

    [[nodiscard]] QString newUuid() const override;
};
