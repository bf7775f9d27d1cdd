#pragma once

#include <QList>
#include <QtGlobal>
#include <QString>

#include <atomic>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

// The process-wide registry of singletons, looked up by type.
//
// One instance may be registered under several interface types (the local event bus under both its base and
// its own class). Registering an interface again replaces the earlier entry for that interface. The registry
// owns what registerSingleton() hands it and destroys owned instances in reverse order of registration on
// reset(); registerExternal() only records a pointer whose owner keeps it alive longer than the entry.
//
// get<T>() of a type never registered is a programming error and throws ServiceNotRegisteredError; find<T>()
// answers nullptr instead. GUI thread only; reset() is for tests and for the end of the program.
class ServiceNotRegisteredError : public std::logic_error
{
public:
    explicit ServiceNotRegisteredError(const char* typeName)
        : std::logic_error(std::string("Service not registered: ") + typeName)
    { }
};

class ServiceRegistry
{
public:
    // Registers instance under each of Interfaces (under T itself when none is named); the registry owns it.
    template <typename... Interfaces, typename T> static T* registerSingleton(std::unique_ptr<T> instance)
    {
        T* raw = instance.get();
        std::shared_ptr<void> owner(instance.release(), [](void* p) { delete static_cast<T*>(p); });
        s_owned().push_back(owner);
        enter<T, Interfaces...>(raw);
        return raw;
    }

    // Registers instance under each of Interfaces (under T when none is named) without owning it.
    template <typename... Interfaces, typename T> static T* registerExternal(T* instance)
    {
        enter<T, Interfaces...>(instance);
        return instance;
    }

    template <typename T> [[nodiscard]] static T* find()
    {
        // The answer for T is kept until the registry changes: services are looked up by the thousand a second, and
        // each look-up in the table hashes the type's name. Threads that look up while nothing registers store the
        // same answer.
        static std::atomic<quint64> seen { 0 };
        static std::atomic<T*> kept { nullptr };
        const quint64 now = s_generation.load(std::memory_order_acquire);
        if (seen.load(std::memory_order_acquire) == now)
            return kept.load(std::memory_order_relaxed);
        const auto found = s_entries().find(std::type_index(typeid(T)));
        T* instance = found == s_entries().end() ? nullptr : static_cast<T*>(found->second);
        kept.store(instance, std::memory_order_relaxed);
        seen.store(now, std::memory_order_release);
        return instance;
    }

    template <typename T> [[nodiscard]] static T& get()
    {
        T* instance = find<T>();
        if (!instance)
            throw ServiceNotRegisteredError(typeid(T).name());
        return *instance;
    }

    template <typename T> [[nodiscard]] static bool isRegistered() { return find<T>() != nullptr; }

    // Forgets one interface entry; an owned instance stays alive until reset().
    template <typename T> static void unregister()
    {
        s_entries().erase(std::type_index(typeid(T)));
        s_generation.fetch_add(1, std::memory_order_acq_rel);
    }

    // Forgets every entry and destroys the owned instances, last registered first.
    static void reset();

private:
    template <typename T, typename... Interfaces> static void enter(T* instance)
    {
        if constexpr (sizeof...(Interfaces) == 0) {
            s_entries()[std::type_index(typeid(T))] = instance;
        } else {
            static_assert((std::is_base_of_v<Interfaces, T> && ...), "instance must implement every interface");
            // Each interface keeps its own adjusted pointer, so multiple inheritance looks up correctly.
            ((s_entries()[std::type_index(typeid(Interfaces))] = static_cast<Interfaces*>(instance)), ...);
        }
        s_generation.fetch_add(1, std::memory_order_acq_rel);
    }

    static std::unordered_map<std::type_index, void*>& s_entries();
    static std::vector<std::shared_ptr<void>>& s_owned();
    // Counts the changes of the table; the answers find() keeps name the count they were found at.
    static std::atomic<quint64> s_generation;
};
