/*
 * Holds the registry's process-wide state and tears it down; the maps are function-local statics,
 * created on first use.
 */
#include "pkg_core_vantle/utils/service_registry.h"

std::unordered_map<std::type_index, void*>& ServiceRegistry::s_entries()
{
    static std::unordered_map<std::type_index, void*> entries;
    return entries;
}

std::vector<std::shared_ptr<void>>& ServiceRegistry::s_owned()
{
    static std::vector<std::shared_ptr<void>> owned;
    return owned;
}

std::atomic<quint64> ServiceRegistry::s_generation { 1 };

// Empties the lookup table and raises the generation before destroying the owned objects, last
// added first, so their destructors no longer find old entries.
void ServiceRegistry::reset()
{
    s_entries().clear();
    s_generation.fetch_add(1, std::memory_order_acq_rel);
    auto& owned = s_owned();
    // Tested anew each round, so objects added by a destructor are released as well.
    while (!owned.empty()) {
        // Taken out first: a destructor may look the registry up.
        std::shared_ptr<void> last = std::move(owned.back());
        owned.pop_back();
        last.reset();
    }
}
