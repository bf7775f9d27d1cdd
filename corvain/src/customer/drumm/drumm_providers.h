#pragma once

#include "core/providers/melvane_providers.h"

#include <memory>

// A fresh provider set with the Drumm edition's rules, for the registered set to take over with importFrom.
[[nodiscard]] std::unique_ptr<MelvaneProviders> makeDrummProviders();
