#pragma once

#include "pkg_core_vantle/utils/handler_key.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>
#include <map>
#include <set>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

// Base for events whose listeners of a base type should receive them too: a listener of B receives every
// fired event whose class derives from B, when B derives from BusEvent. Events of other types (any copyable
// value type) reach only the listeners of exactly their type.
class BusEvent
{
public:
    virtual ~BusEvent() = default;
};

class EventBus;

// Handle of one listener on an EventBus. Copies share the listener; cancel() through any copy ends it.
// A default-made subscription is inactive.
class EventBusSubscription
{
public:
    EventBusSubscription() = default;

    void cancel();
    [[nodiscard]] bool isActive() const;
    [[nodiscard]] quint64 id() const { return m_id; }

private:
    friend class EventBus;
    EventBusSubscription(EventBus* bus, quint64 id)
        : m_bus(bus)
        , m_id(id)
    { }

    QPointer<EventBus> m_bus;
    quint64 m_id = 0;
};

// The typed in-process publish/subscribe bus.
//
// Delivery rules:
// - fire() never calls a listener: every listener of the event's type that is subscribed when fire() is called
//   receives the event in a later microtask (see Microtasks), and events reach each listener in the order they
//   were fired; listeners of one event run in the order they subscribed;
// - an event fired while nobody listens to its type is lost; a listener that subscribes after fire() does not
//   receive that event; a listener cancelled before delivery does not receive it either;
// - an exception escaping a listener is logged (category "EventBus") and the other listeners still run.
//
// Subscriptions have an owner, a QObject whose destruction ends them (it may be null for a listener that lives
// until cancelled). Keyed subscriptions are also found by a HandlerKey made from the owner and the handler's
// identity: subscribing again with an equal key replaces the earlier subscription, and unsubscribe(key) ends it.
// Keys compare by both owner and handler identity, so two different pairs never share a key.
//
// GUI thread only.
class EventBus : public QObject
{
    Q_OBJECT

public:
    explicit EventBus(QObject* parent = nullptr);
    ~EventBus() override;

    // An anonymous listener of T; end it through the returned subscription or by destroying owner.
    template <typename T> EventBusSubscription subscribe(QObject* owner, std::function<void(const T&)> handler)
    {
        return add(HandlerKey(), owner, typeid(T), &matches<T>, wrap<T>(std::move(handler)));
    }

    // A keyed listener of T (see the class comment); key is usually HandlerKey::named(owner, "...").
    template <typename T>
    EventBusSubscription subscribe(const HandlerKey& key, QObject* owner, std::function<void(const T&)> handler)
    {
        return add(key, owner, typeid(T), &matches<T>, wrap<T>(std::move(handler)));
    }

    // A keyed listener that calls owner's member function handler; its key is keyOf(owner, handler).
    template <typename T, typename Owner, typename Class>
    requires std::is_base_of_v<Class, Owner> && std::is_base_of_v<QObject, Owner> EventBusSubscription subscribe(
        Owner* owner, void (Class::*handler)(const T&))
    {
        return subscribe<T>(
            keyOf(owner, handler), owner, [owner, handler](const T& event) { (owner->*handler)(event); });
    }

    // The key under which subscribe(owner, handler) keeps its subscription.
    template <typename Owner, typename Method> [[nodiscard]] static HandlerKey keyOf(Owner* owner, Method handler)
    {
        return HandlerKey::of(static_cast<const QObject*>(owner), handler);
    }

    // Ends the keyed subscription; false when there was none under the key.
    bool unsubscribe(const HandlerKey& key);
    template <typename Owner, typename Method> bool unsubscribe(Owner* owner, Method handler)
    {
        return unsubscribe(keyOf(owner, handler));
    }
    // Ends every subscription of owner, keyed or not; returns how many ended.
    qsizetype unsubscribeOwner(const QObject* owner);
    // Ends every subscription.
    void clear();

    [[nodiscard]] bool isSubscribed(const HandlerKey& key) const { return m_keys.contains(key); }
    [[nodiscard]] qsizetype keyCount() const { return m_keys.size(); }
    [[nodiscard]] qsizetype subscriptionCount() const { return static_cast<qsizetype>(m_entries.size()); }

    // Queues event for the listeners subscribed now (see the delivery rules).
    template <typename T> void fire(T event)
    {
        using E = std::decay_t<T>;
        // The listeners are found before the event is kept: most events of a busy connection have none.
        const BusEvent* base = nullptr;
        if constexpr (std::is_base_of_v<BusEvent, E>)
            base = &event;
        QList<quint64> receivers = receiversOf(Envelope { std::type_index(typeid(E)), nullptr, base });
        if (receivers.isEmpty())
            return;
        auto value = std::make_shared<const E>(std::move(event));
        if constexpr (std::is_base_of_v<BusEvent, E>)
            base = value.get();
        post(Envelope { std::type_index(typeid(E)), std::move(value), base }, std::move(receivers));
    }

private:
    friend class EventBusSubscription;

    struct Envelope
    {
        std::type_index type;
        std::shared_ptr<const void> value;
        const BusEvent* base = nullptr;
    };
    using Matcher = bool (*)(const Envelope&);
    using Deliver = std::function<void(const Envelope&)>;

    struct Entry
    {
        HandlerKey key;
        const QObject* owner = nullptr;
        std::type_index type; // what the listener listens to
        std::shared_ptr<const Deliver> deliver;
    };
    // The listeners of one type, in subscription order.
    struct Listeners
    {
        Matcher matches = nullptr;
        std::set<quint64> ids;
    };

    template <typename T> static bool matches(const Envelope& envelope)
    {
        if constexpr (std::is_base_of_v<BusEvent, T>)
            return envelope.base && dynamic_cast<const T*>(envelope.base);
        else
            return envelope.type == std::type_index(typeid(T));
    }

    template <typename T> static Deliver wrap(std::function<void(const T&)> handler)
    {
        return [handler = std::move(handler)](const Envelope& envelope) {
            if constexpr (std::is_base_of_v<BusEvent, T>)
                handler(*dynamic_cast<const T*>(envelope.base));
            else
                handler(*static_cast<const T*>(envelope.value.get()));
        };
    }

    EventBusSubscription add(
        const HandlerKey& key, const QObject* owner, std::type_index type, Matcher matcher, Deliver deliver);
    // The listeners that envelope's event goes to; logs when there is none.
    [[nodiscard]] QList<quint64> receiversOf(const Envelope& envelope) const;
    void post(Envelope envelope, QList<quint64> receivers);
    bool remove(quint64 id);
    void watchOwner(const QObject* owner, quint64 id);
    void releaseOwnerWatch(const QObject* owner, quint64 id);
    // The listened types that take an event of envelope's type, found once per type of event.
    [[nodiscard]] const std::vector<std::type_index>& listenedTypesFor(const Envelope& envelope) const;

    std::map<quint64, Entry> m_entries; // by id, which grows with every subscription: subscription order
    // Looking listeners up by type keeps a fire's cost to its own listeners when thousands of others wait.
    std::unordered_map<std::type_index, Listeners> m_byType;
    mutable std::unordered_map<std::type_index, std::vector<std::type_index>> m_takenBy; // emptied on a new type
    QHash<HandlerKey, quint64> m_keys;
    struct OwnerWatch
    {
        QMetaObject::Connection connection;
        std::set<quint64> ids; // live subscriptions of the owner
    };
    QHash<const QObject*, OwnerWatch> m_ownerWatches;
    quint64 m_nextId = 1;
};
