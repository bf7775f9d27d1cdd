#pragma once

#include "pkg_core_vantle/utils/event_bus.h"

#include <QString>

// Base of every canvas action and event; the host's debug tracing listens to this type and writes toString().
class PlumettaMessage : public BusEvent
{
public:
    [[nodiscard]] virtual QString toString() const = 0;
};

// The bus of one canvas editor, made by the host screen and provided above the canvas.
class PlumettaEventBus : public EventBus
{
    Q_OBJECT

public:
    using EventBus::EventBus;
};
