/*
 * Registers and removes push handlers, on a given address or on one built for the current
 * customer. The customer is looked up at each call, so a handler must be removed under the
 * customer it was registered for.
 */
#include "pkg_melvane_api/api/push_registration.h"

#include "pkg_core_vantle/utils/service_registry.h"
#include "pkg_melvane_api/models/zv_api_user_model.h"

namespace PushRegistration {

std::optional<QString> customerAddress(const QString& prefix)
{
    const ZVApiUserModel* user = ServiceRegistry::find<ZVApiUserModel>();
    const QString customer = user ? user->customerId() : QString();
    // A blank id gives no address; "c7" after "zv.entity.changed." gives "zv.entity.changed.c7".
    if (customer.trimmed().isEmpty())
        return std::nullopt;
    return prefix + customer;
}

VertxHandler registerOn(const QString& address, PojoFactory factory, VertxHandler handler)
{
    VertxEventBus* bus = Melvane::eventBus();
    if (!bus || !bus->isOpen())
        return handler;
    // The factory goes in before the handler, so the address has one by the time the handler is
    // there.
    bus->registerPojoFactory(address, std::move(factory));
    bus->registerHandler(address, handler);
    return handler;
}

VertxHandler registerOnCustomer(const QString& prefix, PojoFactory factory, VertxHandler handler)
{
    VertxEventBus* bus = Melvane::eventBus();
    if (!bus || !bus->isOpen())
        return handler;
    const auto address = customerAddress(prefix);
    // Without a customer nothing is registered and the handler comes back unchanged.
    if (!address)
        return handler;
    return registerOn(*address, std::move(factory), std::move(handler));
}

void unregisterOn(const QString& address, const VertxHandler& handler)
{
    if (VertxEventBus* bus = Melvane::eventBus())
        bus->unregisterHandler(address, handler);
}

void unregisterOnCustomer(const QString& prefix, const VertxHandler& handler)
{
    if (const auto address = customerAddress(prefix))
        unregisterOn(*address, handler);
}

} // namespace PushRegistration
