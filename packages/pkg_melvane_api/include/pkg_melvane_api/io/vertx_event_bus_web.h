#pragma once

#include "pkg_melvane_api/io/vertx_event_bus.h"

// The event-bus client of a run that starts in REST mode: every call goes over HTTP, so it carries nothing.
class VertxEventBusWeb : public VertxEventBus
{
    Q_OBJECT

public:
    using VertxEventBus::VertxEventBus;

protected:
    void _connect(const QString&) override { }
    bool _send(const VertxEnvelope&) override { return false; }
};
