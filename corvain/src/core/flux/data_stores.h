#pragma once

#include "pkg_core_vantle/utils/service_registry.h"

// The reset and the statistics dump of the singleton stores in the service registry. Holds no state: both look
// the stores up when they run, and a store that is not registered is skipped.
class DataStores
{
public:
    // Fires every singleton store's clear, without waiting, in the fixed order; the record cache comes last.
    // The session user model is cleared after the first two stores unless clearCurrentUser is false.
    static void clear(bool clearCurrentUser = true);
    static void dumpStatistics();

    template <typename Store> static void clearStore()
    {
        if (Store* store = ServiceRegistry::find<Store>())
            store->actions.clear.call();
    }
    template <typename Store> static void dumpStore()
    {
        if (const Store* store = ServiceRegistry::find<Store>())
            store->dumpStatistics();
    }
};
