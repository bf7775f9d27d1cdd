#pragma once

#include "pkg_melvane_api/api/parameters.h"
#include "pkg_melvane_api/api/result.h"
#include "pkg_melvane_api/io/vertx_event_bus.h"

#include <QFuture>
#include <QString>

#include <optional>

// What the sub-APIs of the facade share: their one instance, their calls and their push registrations.

// The one instance, made on first use and kept for the life of the program.
#define MELVANE_SUB_API(Class)                                                                                         \
public:                                                                                                                \
    [[nodiscard]] static Class& _singleton();                                                                          \
                                                                                                                       \
private:                                                                                                               \
    Class() = default;                                                                                                 \
                                                                                                                       \
public:

#define MELVANE_SUB_API_SINGLETON(Class)                                                                               \
    Class& Class::_singleton()                                                                                         \
    {                                                                                                                  \
        static Class instance;                                                                                         \
        return instance;                                                                                               \
    }

// A call: <Prefix><Call>Parameters in, a future of <Prefix><Call>Result out.
#define MELVANE_CALL(Prefix, Call)                                                                                     \
    [[nodiscard]] QFuture<Prefix##Call##Result> Call(const Prefix##Call##Parameters& parameters);

// Its definition, at a fixed address.
#define MELVANE_CALL_AT(Class, Prefix, Call, address)                                                                  \
    QFuture<Prefix##Call##Result> Class::Call(const Prefix##Call##Parameters& parameters)                              \
    {                                                                                                                  \
        return Melvane::_vertxRequest(QStringLiteral(address), parameters, Prefix##Call##Result());                    \
    }

// A lookup by name or path: "unavailable" is the one answer that means "not found" and gives nothing; every other
// error result stays a failure, so that no caller takes a broken answer for a missing record.
template <typename R> [[nodiscard]] QFuture<std::optional<R>> absentWhenUnavailable(QFuture<R> future)
{
    return future.then([](const R& result) { return std::optional<R>(result); })
        .onFailed([](const ErrorResult& error) -> std::optional<R> {
            if (error.isUnavailable())
                return std::nullopt;
            error.raise();
            return std::nullopt;
        });
}

// The typed payload of a push, or null when the handler was called without one.
template <typename Payload> [[nodiscard]] const Payload* payloadOf(const VertxPayload& payload)
{
    return dynamic_cast<const Payload*>(payload.pojo.get());
}

// The push pattern: registration only while the bus is open and, for the per-customer addresses, while a customer
// is known; the handler comes back in every case.
namespace MelvanePush {

// The session user model's current customer id; empty when there is none.
[[nodiscard]] QString customerId();
// base + customer id + suffix, or nothing while no customer id is known.
[[nodiscard]] std::optional<QString> customerAddress(const QString& base, const QString& suffix = {});

void registerWith(const QString& address, const VertxHandler& handler, PojoFactory factory);
void unregister(const QString& address, const VertxHandler& handler);
[[nodiscard]] bool isOpen();

// A new JSON object with the pushed map's entries.
[[nodiscard]] JsonObjectV2 copyOf(const JsonValue& value);

template <typename Payload> PojoFactory factory()
{
    return [](const JsonValue& value) -> std::shared_ptr<const Result> {
        return std::make_shared<Payload>(copyOf(value));
    };
}

template <typename Payload> VertxHandler on(const QString& address, VertxHandler handler)
{
    if (isOpen())
        registerWith(address, handler, factory<Payload>());
    return handler;
}

template <typename Payload> VertxHandler onCustomer(const QString& base, const QString& suffix, VertxHandler handler)
{
    if (!isOpen())
        return handler;
    if (const auto address = customerAddress(base, suffix))
        registerWith(*address, handler, factory<Payload>());
    return handler;
}

inline void offCustomer(const QString& base, const QString& suffix, const VertxHandler& handler)
{
    if (const auto address = customerAddress(base, suffix))
        unregister(*address, handler);
}

} // namespace MelvanePush

// A push at one service-wide address: On<Name> and UnregisterOn<Name>.
#define MELVANE_PUSH(Name, Payload, address)                                                                           \
    VertxHandler On##Name(VertxHandler handler)                                                                        \
    {                                                                                                                  \
        return MelvanePush::on<Payload>(QStringLiteral(address), std::move(handler));                                  \
    }                                                                                                                  \
    void UnregisterOn##Name(const VertxHandler& handler)                                                               \
    {                                                                                                                  \
        MelvanePush::unregister(QStringLiteral(address), handler);                                                     \
    }

// A per-customer push whose address ends in the customer id, "." and the caller's channel.
#define MELVANE_CHANNEL_PUSH(Name, Payload, base)                                                                      \
    VertxHandler On##Name(VertxHandler handler, const QString& channel)                                                \
    {                                                                                                                  \
        return MelvanePush::onCustomer<Payload>(QStringLiteral(base), QLatin1Char('.') + channel, std::move(handler)); \
    }                                                                                                                  \
    void UnregisterOn##Name(const VertxHandler& handler, const QString& channel)                                       \
    {                                                                                                                  \
        MelvanePush::offCustomer(QStringLiteral(base), QLatin1Char('.') + channel, handler);                           \
    }

// A key whose name differs from its getter ("@rid" read as recordId).
#define MELVANE_RESULT_TEXT_KEY(name, key)                                                                             \
    [[nodiscard]] QString name() const                                                                                 \
    {                                                                                                                  \
        return Result::text(QStringLiteral(key));                                                                      \
    }
