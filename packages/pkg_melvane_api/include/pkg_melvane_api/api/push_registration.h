#pragma once

#include "pkg_melvane_api/api/melvane.h"
#include "pkg_melvane_api/io/vertx_event_bus.h"

#include <QString>

#include <memory>
#include <optional>

// The push pattern of the sub-APIs: a payload factory and the handler on one address, registered only while the
// bus is open; per-customer addresses end in the session's current customer id and exist only while it is known.
namespace PushRegistration {

// The prefix followed by the current customer id; nothing while that id is blank.
[[nodiscard]] std::optional<QString> customerAddress(const QString& prefix);

// Registers the factory and the handler when the bus is open; returns the handler either way.
VertxHandler registerOn(const QString& address, PojoFactory factory, VertxHandler handler);
VertxHandler registerOnCustomer(const QString& prefix, PojoFactory factory, VertxHandler handler);
void unregisterOn(const QString& address, const VertxHandler& handler);
void unregisterOnCustomer(const QString& prefix, const VertxHandler& handler);

// The payload made from a shallow copy of the message's map.
template <typename Payload> [[nodiscard]] PojoFactory factory()
{
    return [](const JsonValue& value) -> std::shared_ptr<const Result> {
        JsonObjectV2 json;
        if (value.isMapLike())
            json.addAll(value);
        return std::make_shared<Payload>(json);
    };
}

} // namespace PushRegistration

// One push with a service-wide address: OnX registers, UnregisterOnX removes.
#define MELVANE_PUSH(Name, Payload, address)                                                                           \
    VertxHandler On##Name(VertxHandler handler)                                                                        \
    {                                                                                                                  \
        return PushRegistration::registerOn(                                                                           \
            QStringLiteral(address), PushRegistration::factory<Payload>(), std::move(handler));                        \
    }                                                                                                                  \
    void UnregisterOn##Name(const VertxHandler& handler)                                                               \
    {                                                                                                                  \
        PushRegistration::unregisterOn(QStringLiteral(address), handler);                                              \
    }

// One push whose address is the prefix followed by the current customer id.
#define MELVANE_CUSTOMER_PUSH(Name, Payload, prefix)                                                                   \
    VertxHandler On##Name(VertxHandler handler)                                                                        \
    {                                                                                                                  \
        return PushRegistration::registerOnCustomer(                                                                   \
            QStringLiteral(prefix), PushRegistration::factory<Payload>(), std::move(handler));                         \
    }                                                                                                                  \
    void UnregisterOn##Name(const VertxHandler& handler)                                                               \
    {                                                                                                                  \
        PushRegistration::unregisterOnCustomer(QStringLiteral(prefix), handler);                                       \
    }
