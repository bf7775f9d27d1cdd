/*
 * Plain value types whose inheritance decides who hears them: those with a text share
 * MessageEvent, the others derive directly from BusEvent.
 */
#pragma once

#include "pkg_core_vantle/utils/event_bus.h"

#include <QString>

#include <optional>

// The events of the local API event bus. They derive from BusEvent so that a listener of a base type also hears
// its subtypes.

struct MessageEvent : BusEvent
{
    // Both arguments are required; subtypes that inherit this constructor must be given
    // std::nullopt explicitly when there are no details.
    MessageEvent(QString message, std::optional<QString> details)
        : message(std::move(message))
        , details(std::move(details))
    { }
    QString message;
    std::optional<QString> details;
};

// Its own constructor fixes details to nullopt, so an event built from a text carries no details.
struct SimpleOkEvent : MessageEvent
{
    explicit SimpleOkEvent(QString message)
        : MessageEvent(std::move(message), std::nullopt)
    { }
};

struct SimpleInfoEvent : MessageEvent
{
    using MessageEvent::MessageEvent;
};

struct SimpleWarningEvent : MessageEvent
{
    explicit SimpleWarningEvent(QString message)
        : MessageEvent(std::move(message), std::nullopt)
    { }
};

struct SimpleErrorEvent : MessageEvent
{
    using MessageEvent::MessageEvent;
};

// A sibling of SimpleErrorEvent, not a subtype: listeners for simple errors do not hear it.
struct FatalErrorEvent : MessageEvent
{
    using MessageEvent::MessageEvent;
};

struct FirewallErrorEvent : MessageEvent
{
    using MessageEvent::MessageEvent;
};

// Carries no text and is no MessageEvent, so a MessageEvent listener misses it.
struct AccessDeniedErrorEvent : BusEvent
{ };

struct UserLoggedInEvent : BusEvent
{ };

struct UserLoggedOutEvent : BusEvent
{ };

struct UserChangedEvent : BusEvent
{ };

struct VertxEventBusWaitingEvent : BusEvent
{
    explicit VertxEventBusWaitingEvent(bool waiting)
        : waiting(waiting)
    { }
    bool waiting;
};

struct WebSocketConnectedEvent : BusEvent
{ };

struct WebSocketDisconnectedEvent : BusEvent
{ };

// Not derived from WebSocketDisconnectedEvent; whoever wants to hear each kind of disconnect must
// subscribe to each.
struct WebSocketDisconnectedFromInactiveSessionEvent : BusEvent
{ };

struct WebSocketDisconnectedFromAnotherSessionEvent : BusEvent
{ };

struct WebSocketReconnectAttemptEvent : BusEvent
{
    WebSocketReconnectAttemptEvent(int reconnectAttemptCount, int retrySeconds)
        : reconnectAttemptCount(reconnectAttemptCount)
        , retrySeconds(retrySeconds)
    { }
    int reconnectAttemptCount;
    int retrySeconds;
};

struct WebSocketReconnectFailedEvent : BusEvent
{ };
