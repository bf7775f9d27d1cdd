/*
 * Helpers for push messages: they build addresses from the current customer's id and attach or
 * detach handlers on the shared Melvane event bus. The bus must exist before registerWith() is
 * called; isOpen() and unregister() also accept its absence.
 */
#include "pkg_melvane_api/api/sub_api.h"

#include "pkg_melvane_api/api/melvane.h"
#include "pkg_melvane_api/models/zv_api_user_model.h"

#include "pkg_core_vantle/utils/service_registry.h"

namespace MelvanePush {

QString customerId()
{
    const ZVApiUserModel* user = ServiceRegistry::find<ZVApiUserModel>();
    return user ? user->customerId() : QString();
}

std::optional<QString> customerAddress(const QString& base, const QString& suffix)
{
    const QString customer = customerId();
    // A blank id gives no address; base "a.", customer "7" and suffix ".b" give "a.7.b".
    if (customer.trimmed().isEmpty())
        return std::nullopt;
    return base + customer + suffix;
}

bool isOpen()
{
    const VertxEventBus* bus = Melvane::eventBus();
    return bus && bus->isOpen();
}

void registerWith(const QString& address, const VertxHandler& handler, PojoFactory factory)
{
    VertxEventBus* bus = Melvane::eventBus();
    // The factory is in place before the handler can be called.
    bus->registerPojoFactory(address, std::move(factory));
    bus->registerHandler(address, handler);
}

void unregister(const QString& address, const VertxHandler& handler)
{
    if (VertxEventBus* bus = Melvane::eventBus())
        bus->unregisterHandler(address, handler);
}

JsonObjectV2 copyOf(const JsonValue& value)
{
    JsonObjectV2 copy;
    // Anything but a map gives an empty object.
    if (value.isMapLike())
        copy.addAll(value);
    return copy;
}

} // namespace MelvanePush
