#pragma once

#include "pkg_core_vantle/utils/service_registry.h"

#include <memory>
#include <utility>

// Makes a store a gallery page owns and registers it with the services, as the application's start-up does.
template <typename Store, typename... Args> Store* registerStore(std::unique_ptr<Store>& slot, Args&&... args)
{
    slot = std::make_unique<Store>(std::forward<Args>(args)...);
    ServiceRegistry::registerExternal<Store>(slot.get());
    return slot.get();
}
