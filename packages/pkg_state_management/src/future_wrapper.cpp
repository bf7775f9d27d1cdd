/*
 * Collects functions in one list, schedules a microtask when the first one enters an empty list,
 * and runs them in passes until the list stays empty.
 */
#include "pkg_state_management/future_wrapper.h"

#include "pkg_vantle_flux/microtasks.h"

#include <vector>

namespace {

std::vector<std::function<void()>> s_pendingMicrotasks;

void drain()
{
    while (!s_pendingMicrotasks.empty()) {
        // Taking the list first lets a function queue more while the pass is iterated.
        const std::vector<std::function<void()>> pass = std::move(s_pendingMicrotasks);
        s_pendingMicrotasks.clear();
        for (const auto& function : pass)
            function();
    }
}

} // namespace

void futureWrapper(std::function<void()> function)
{
    s_pendingMicrotasks.push_back(std::move(function));
    if (s_pendingMicrotasks.size() == 1)
        Microtasks::schedule(drain);
}
