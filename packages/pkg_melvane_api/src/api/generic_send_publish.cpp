/*
 * Publishes messages on the event bus and handles those arriving at an address the caller gives in
 * full. The future from Publish is already finished when it is returned.
 */
#include "pkg_melvane_api/api/generic_send_publish.h"

#include "pkg_melvane_api/api/melvane.h"
#include "pkg_melvane_api/io/unreached_reply.h"

#include <QPromise>

_GenericSendPublish& _GenericSendPublish::_singleton()
{
    static _GenericSendPublish instance;
    return instance;
}

QFuture<GenericResult> _GenericSendPublish::Publish(const GenericParameters& parameters)
{
    QPromise<GenericResult> promise;
    promise.start();
    QFuture<GenericResult> future = promise.future();
    VertxEventBus* bus = Melvane::eventBus();
    // The reply callback does nothing: success means that the bus took the message, not that
    // anyone received it.
    if (bus && bus->publish(parameters.json(), [](const std::optional<JsonObjectV2>&, const VertxReply&) {})) {
        promise.addResult(GenericResult());
    } else {
        // A missing bus or a refused message reaches the caller as an exception in the future.
        promise.setException(std::make_exception_ptr(
            ErrorResult::fromJson(UnreachedReply::make(QStringLiteral("Not connected: the publish was not sent")))));
    }
    promise.finish();
    return future;
}

VertxHandler _GenericSendPublish::OnMessage(const QString& address, VertxHandler handler)
{
    VertxEventBus* bus = Melvane::eventBus();
    // Nothing is registered while the bus is missing or closed, though the handler still comes
    // back, so call this once the bus is open.
    if (!bus || !bus->isOpen())
        return handler;
    bus->registerPojoFactory(address, [](const JsonValue& value) -> std::shared_ptr<const Result> {
        // A message that is not map-like is read as an empty object.
        return std::make_shared<GenericResult>(
            GenericResult::fromJson(value.isMapLike() ? value.toObject() : JsonObjectV2()));
    });
    bus->registerHandler(address, handler);
    return handler;
}

void _GenericSendPublish::Unregister(const QString& address, const VertxHandler& handler)
{
    if (VertxEventBus* bus = Melvane::eventBus())
        bus->unregisterHandler(address, handler);
}
