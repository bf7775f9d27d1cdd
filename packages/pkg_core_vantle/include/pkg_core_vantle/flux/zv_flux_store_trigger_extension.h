#pragma once

#include "pkg_vantle_flux/zv_action.h"
#include "pkg_vantle_flux/zv_store.h"

#include <QPointer>

#include <type_traits>

namespace ZVFluxStoreTriggerExtension {

// Makes store react to every call of action: handler runs with the payload, then the store triggers (through the
// overridable trigger()). The handler's result is not waited for: an asynchronous handler has only run its
// synchronous part when the store triggers. A handler that throws keeps the store from triggering and fails the
// action's call future. The link lasts as long as both exist; a destroyed store is skipped.
template <typename T, typename Handler> void triggerOnActionV2(ZVStore* store, ZVAction<T>& action, Handler handler)
{
    action.listen([store = QPointer<ZVStore>(store), handler = std::move(handler)](const T& payload) {
        if (!store)
            return;
        if constexpr (std::is_invocable_v<Handler&, const T&>)
            static_cast<void>(handler(payload));
        else
            static_cast<void>(handler());
        store->trigger();
    });
}

} // namespace ZVFluxStoreTriggerExtension
