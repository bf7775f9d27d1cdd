#pragma once

#include "pkg_melvane_api/api/generic_parameters.h"
#include "pkg_melvane_api/api/result.h"
#include "pkg_melvane_api/io/vertx_event_bus.h"

#include <QFuture>

// The untyped sub-API: the one publish of the system, and handlers on any address.
class _GenericSendPublish
{
public:
    [[nodiscard]] static _GenericSendPublish& _singleton();

    // Fire and forget: the future completes as soon as the publish is sent (with an empty result), or fails with an
    // ErrorResult when it could not be sent.
    QFuture<GenericResult> Publish(const GenericParameters& parameters);
    // The handler's payload is a GenericResult over the message.
    VertxHandler OnMessage(const QString& address, VertxHandler handler);
    void Unregister(const QString& address, const VertxHandler& handler);

private:
    _GenericSendPublish() = default;
};
