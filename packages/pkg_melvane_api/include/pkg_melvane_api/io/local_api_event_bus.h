/*
 * Gives in-process events a typed front: small groups declare Fire and On operations per event,
 * and a single EventBus behind them stores the listeners. A subscription made with a member
 * function runs from a group's On method through connectLocalApiEvent to _connect; one made with a
 * lambda goes to _connectNamed. Both identify the listener by a HandlerKey, and the disconnect
 * functions rebuild that same key instead of needing the subscription object. The groups are
 * members of the bus and point back to it, so they share its listeners and its lifetime.
 */
#pragma once

#include "pkg_core_vantle/utils/event_bus.h"
#include "pkg_melvane_api/io/local_api_events.h"

#include <QLoggingCategory>
#include <QObject>

Q_DECLARE_LOGGING_CATEGORY(lcLocalEventBus)

class LocalApiEventBus;

// Declared ahead because the groups are defined while LocalApiEventBus is still an incomplete
// type: a group's template body may pass m_bus on, but could not call a member through it here.
template <typename Event, typename Owner, typename Class>
EventBusSubscription connectLocalApiEvent(LocalApiEventBus* bus, Owner* owner, void (Class::*handler)(const Event&));

// Each On operation comes in two forms: an owner's member function, or a lambda with a name that stands for its
// identity. Subscribing the same pair again replaces the first subscription.
#define LOCAL_API_EVENT_ON(Name, Event)                                                                                \
    template <typename Owner, typename Class>                                                                          \
    EventBusSubscription On##Name(Owner* owner, void (Class::*handler)(const Event&))                                  \
    {                                                                                                                  \
        return connectLocalApiEvent<Event>(m_bus, owner, handler);                                                     \
    }                                                                                                                  \
    EventBusSubscription On##Name(QObject* owner, QByteArrayView name, std::function<void(const Event&)> handler);

// Defines the named form that LOCAL_API_EVENT_ON declares; used once per event in the group's source file.
#define LOCAL_API_EVENT_ON_NAMED(Group, Name, Event)                                                                   \
    EventBusSubscription Group::On##Name(                                                                              \
        QObject* owner, QByteArrayView name, std::function<void(const Event&)> handler)                                \
    {                                                                                                                  \
        return m_bus->_connectNamed<Event>(owner, name, std::move(handler));                                           \
    }

class EventGroup
{
public:
    explicit EventGroup(LocalApiEventBus* bus)
        : m_bus(bus)
    { }

protected:
    // Not owned. The bus's own groups receive it while the bus is still being constructed, before
    // m_internalEventBus exists, so the constructor may only store the pointer, not subscribe or
    // fire through it.
    LocalApiEventBus* m_bus;
};

class ErrorEventHandling : public EventGroup
{
public:
    using EventGroup::EventGroup;
    void FireOk(const QString& message);
    void FireInfo(const QString& message, const std::optional<QString>& details = std::nullopt);
    void FireWarning(const QString& message);
    void FireError(const QString& message, const std::optional<QString>& details = std::nullopt);
    void FireFatalError(const QString& message, const std::optional<QString>& details = std::nullopt);
    void FireFirewallError(const QString& message);
    void FireAccessDeniedError();
    // For example, OnOk(owner, handler) calls connectLocalApiEvent<SimpleOkEvent>, which calls
    // _connect<SimpleOkEvent>. The handler must take exactly const SimpleOkEvent&; one that takes
    // const MessageEvent& does not match and needs _connect<MessageEvent>.
    LOCAL_API_EVENT_ON(Ok, SimpleOkEvent)
    LOCAL_API_EVENT_ON(Info, SimpleInfoEvent)
    LOCAL_API_EVENT_ON(Warning, SimpleWarningEvent)
    LOCAL_API_EVENT_ON(Error, SimpleErrorEvent)
    LOCAL_API_EVENT_ON(FatalError, FatalErrorEvent)
    LOCAL_API_EVENT_ON(FirewallError, FirewallErrorEvent)
    LOCAL_API_EVENT_ON(AccessDeniedError, AccessDeniedErrorEvent)
};

class UserEventHandling : public EventGroup
{
public:
    using EventGroup::EventGroup;
    void FireUserLoggedIn();
    void FireUserLoggedOut();
    void FireUserChanged();
    LOCAL_API_EVENT_ON(UserLoggedIn, UserLoggedInEvent)
    LOCAL_API_EVENT_ON(UserLoggedOut, UserLoggedOutEvent)
    LOCAL_API_EVENT_ON(UserChanged, UserChangedEvent)
};

class VertxEventBusWaitingEventHandling : public EventGroup
{
public:
    using EventGroup::EventGroup;
    void FireVertxEventBusWaiting(bool waiting);
    LOCAL_API_EVENT_ON(VertxEventBusWaiting, VertxEventBusWaitingEvent)
};

class WebSocketEventHandling : public EventGroup
{
public:
    using EventGroup::EventGroup;
    void FireWebSocketConnected();
    void FireWebSocketDisconnected();
    void FireWebSocketDisconnectedFromInactiveSession();
    void FireWebSocketDisconnectedFromAnotherSession();
    // Two plain ints: swapped arguments would compile, so keep the attempt count first and the
    // seconds second.
    void FireWebSocketReconnectAttempt(int reconnectAttemptCount, int retrySeconds);
    void FireWebSocketReconnectFailed();
    LOCAL_API_EVENT_ON(WebSocketConnected, WebSocketConnectedEvent)
    LOCAL_API_EVENT_ON(WebSocketDisconnected, WebSocketDisconnectedEvent)
    LOCAL_API_EVENT_ON(WebSocketDisconnectedFromInactiveSession, WebSocketDisconnectedFromInactiveSessionEvent)
    LOCAL_API_EVENT_ON(WebSocketDisconnectedFromAnotherSession, WebSocketDisconnectedFromAnotherSessionEvent)
    LOCAL_API_EVENT_ON(WebSocketReconnectAttempt, WebSocketReconnectAttemptEvent)
    LOCAL_API_EVENT_ON(WebSocketReconnectFailed, WebSocketReconnectFailedEvent)
};

// The in-process bus on which the connection and the screens announce errors, login state, connection state and
// waiting requests. Delivery is asynchronous and in firing order (see EventBus).
class LocalApiEventBus : public QObject
{
    Q_OBJECT

public:
    explicit LocalApiEventBus(QObject* parent = nullptr);
    ~LocalApiEventBus() override;

    ::ErrorEventHandling ErrorEventHandling { this };
    ::UserEventHandling UserEventHandling { this };
    ::VertxEventBusWaitingEventHandling VertxEventBusWaitingEventHandling { this };
    ::WebSocketEventHandling WebSocketEventHandling { this };

    // T is the static type of the argument. An event passed through a reference to its base is
    // copied as that base and loses its subtype, so pass the concrete event.
    template <typename T> void fire(T event) { m_internalEventBus.fire(std::move(event)); }

    // Owner must derive from QObject, since it is handed on as const QObject*; Class may be a base
    // of Owner that declares the handler.
    template <typename T, typename Owner, typename Class>
    EventBusSubscription _connect(Owner* owner, void (Class::*handler)(const T&))
    {
        const HandlerKey key = EventBus::keyOf(owner, handler);
        // Has to come before subscribe(): afterwards the key would belong to the new listener
        // itself and every subscription would look like a repeat.
        warnIfListening(owner, key);
        const auto subscription = m_internalEventBus.subscribe<T>(owner, handler);
        // qCDebug evaluates its operands only when the category is enabled, so nothing with a side
        // effect belongs in this line.
        qCDebug(lcLocalEventBus) << describe(owner) << "listens to" << key.toString();
        return subscription;
    }
    // A std::function cannot be compared, so the name takes the place of the handler in the key. T
    // is not part of that key: give each subscription of one owner its own name, even when the
    // events differ.
    template <typename T>
    EventBusSubscription _connectNamed(QObject* owner, QByteArrayView name, std::function<void(const T&)> handler)
    {
        const HandlerKey key = HandlerKey::named(owner, name);
        warnIfListening(owner, key);
        const auto subscription = m_internalEventBus.subscribe<T>(key, owner, std::move(handler));
        qCDebug(lcLocalEventBus) << describe(owner) << "listens to" << key.toString();
        return subscription;
    }
    // Finds the listener by recomputing its key, so it needs the same owner and the same member
    // function that were given to _connect.
    template <typename Owner, typename Method> void _disconnect(Owner* owner, Method handler)
    {
        disconnectKey(EventBus::keyOf(owner, handler));
    }
    // Counterpart of _connectNamed; the owner and the name suffice, the lambda is not needed.
    void _disconnectNamed(QObject* owner, QByteArrayView name) { disconnectKey(HandlerKey::named(owner, name)); }
    // Ends every listener of owner (not null), keyed or not: for one on its way out that is destroyed only later.
    void _disconnectOwner(const QObject* owner);

    // Every "<" becomes "«" and every ">" becomes "»".
    [[nodiscard]] static QString _safeString(const QString& text);

private:
    void warnIfListening(const QObject* owner, const HandlerKey& key);
    // Shared end of _disconnect and _disconnectNamed, which differ only in how they build the key.
    void disconnectKey(const HandlerKey& key);
    [[nodiscard]] static QString describe(const QObject* owner);

    // Declared after the groups, so it is constructed after them and destroyed before them.
    EventBus m_internalEventBus;
};

// Defined here because the call needs the complete class. Event is named explicitly by the caller,
// while Owner and Class are deduced from the arguments.
template <typename Event, typename Owner, typename Class>
EventBusSubscription connectLocalApiEvent(LocalApiEventBus* bus, Owner* owner, void (Class::*handler)(const Event&))
{
    return bus->_connect<Event>(owner, handler);
}
