/*
 * Delivers typed events to subscribed handlers, later and in a microtask rather than inside the
 * call that posts them. Each subscription is an entry under a numeric id; further indexes find ids
 * by event type, handler key and owner, and add and remove keep them all in step. receiversOf
 * picks the ids for an event, and post looks each one up again at delivery, so a subscription
 * ended in between is skipped. An owner's destruction ends its subscriptions.
 */
#include "pkg_core_vantle/utils/event_bus.h"

#include "pkg_core_vantle/utils/microtasks.h"

#include <QList>
#include <QLoggingCategory>

#include <algorithm>
#include <exception>

Q_LOGGING_CATEGORY(lcEventBus, "EventBus")

void EventBusSubscription::cancel()
{
    // Cancelling twice is harmless: remove finds no entry for the id and returns false.
    if (m_bus)
        m_bus->remove(m_id);
}

// Turns false when the subscription is cancelled or replaced under its key, as ids are not handed
// out again.
bool EventBusSubscription::isActive() const
{
    return m_bus && m_bus->m_entries.contains(m_id);
}

EventBus::EventBus(QObject* parent)
    : QObject(parent)
{ }

EventBus::~EventBus()
{
    clear();
}

EventBusSubscription EventBus::add(
    const HandlerKey& key, const QObject* owner, std::type_index type, Matcher matcher, Deliver deliver)
{
    if (!key.isNull()) {
        // The old holder of the key must go before the new id is stored, since remove also erases
        // the key and would otherwise drop the new mapping.
        if (const auto found = m_keys.constFind(key); found != m_keys.constEnd())
            remove(found.value());
    }
    const quint64 id = m_nextId++;
    m_entries.emplace(id, Entry { key, owner, type, std::make_shared<const Deliver>(std::move(deliver)) });
    auto [listeners, added] = m_byType.try_emplace(type, Listeners { matcher, {} });
    listeners->second.ids.insert(id);
    // The cached lists in m_takenBy were built without this type, so they are discarded and
    // rebuilt on demand.
    if (added)
        m_takenBy.clear();
    if (!key.isNull())
        m_keys.insert(key, id);
    if (owner)
        watchOwner(owner, id);
    return EventBusSubscription(this, id);
}

bool EventBus::remove(quint64 id)
{
    const auto found = m_entries.find(id);
    if (found == m_entries.end())
        return false;
    // Copied because erase destroys the entry, while its type, key and owner are still needed to
    // clean the other indexes.
    const Entry entry = found->second;
    m_entries.erase(found);
    // The type stays in m_byType even with no ids left, so the lists cached in m_takenBy remain
    // valid.
    if (const auto listeners = m_byType.find(entry.type); listeners != m_byType.end())
        listeners->second.ids.erase(id);
    if (!entry.key.isNull())
        m_keys.remove(entry.key);
    if (entry.owner)
        releaseOwnerWatch(entry.owner, id);
    return true;
}

bool EventBus::unsubscribe(const HandlerKey& key)
{
    const auto found = m_keys.constFind(key);
    if (found == m_keys.constEnd())
        return false;
    return remove(found.value());
}

// Ends the owner's subscriptions and returns how many there were. A null owner selects the
// subscriptions made without one.
qsizetype EventBus::unsubscribeOwner(const QObject* owner)
{
    QList<quint64> ids;
    if (!owner) {
        for (const auto& [id, entry] : m_entries) {
            if (!entry.owner)
                ids.append(id);
        }
    } else if (const auto found = m_ownerWatches.constFind(owner); found != m_ownerWatches.constEnd()) {
        // Taken as a copy, because remove shrinks this set and erases the watch along with its
        // last id.
        ids = QList<quint64>(found->ids.cbegin(), found->ids.cend());
    }
    for (const quint64 id : std::as_const(ids))
        remove(id);
    return ids.size();
}

// Leaves m_nextId running, so old handles and events already queued cannot match a later
// subscription.
void EventBus::clear()
{
    for (const OwnerWatch& watch : std::as_const(m_ownerWatches))
        disconnect(watch.connection);
    m_ownerWatches.clear();
    m_keys.clear();
    m_entries.clear();
    m_byType.clear();
    m_takenBy.clear();
}

// Keeps one destroyed connection per owner, however many subscriptions it has.
void EventBus::watchOwner(const QObject* owner, quint64 id)
{
    if (const auto found = m_ownerWatches.find(owner); found != m_ownerWatches.end()) {
        found->ids.insert(id);
        return;
    }
    // Only the address is used once the owner is being destroyed.
    const auto connection = connect(owner, &QObject::destroyed, this, [this, owner] { unsubscribeOwner(owner); });
    m_ownerWatches.insert(owner, OwnerWatch { connection, { id } });
}

void EventBus::releaseOwnerWatch(const QObject* owner, quint64 id)
{
    const auto found = m_ownerWatches.find(owner);
    if (found == m_ownerWatches.end())
        return;
    found->ids.erase(id);
    if (!found->ids.empty())
        return;
    // The last id has gone, so the connection goes too; a later subscription by this owner makes a
    // new one.
    disconnect(found->connection);
    m_ownerWatches.erase(found);
}

// Asks the matcher of each listened type once per event type and caches the answer, empty lists
// included. The reference must not be kept past an add or clear, which may empty the cache.
const std::vector<std::type_index>& EventBus::listenedTypesFor(const Envelope& envelope) const
{
    if (const auto known = m_takenBy.find(envelope.type); known != m_takenBy.end())
        return known->second;
    std::vector<std::type_index> types;
    for (const auto& [type, listeners] : m_byType) {
        if (listeners.matches(envelope))
            types.push_back(type);
    }
    return m_takenBy.emplace(envelope.type, std::move(types)).first->second;
}

QList<quint64> EventBus::receiversOf(const Envelope& envelope) const
{
    QList<quint64> receivers;
    // Without a base class only the listeners of the exact type take the event; with one, the listeners of its
    // bases as well, which a cast finds once per type of event.
    const auto add = [&](std::type_index type) {
        if (const auto found = m_byType.find(type); found != m_byType.end())
            receivers.append(QList<quint64>(found->second.ids.cbegin(), found->second.ids.cend()));
    };
    if (!envelope.base) {
        add(envelope.type);
    } else {
        const std::vector<std::type_index>& types = listenedTypesFor(envelope);
        for (const std::type_index& type : types)
            add(type);
        // Ids rise with each subscription, so sorting restores subscription order across types:
        // ids 2 from one type and 1, 3 from another become 1, 2, 3.
        if (types.size() > 1)
            std::sort(receivers.begin(), receivers.end());
    }
    if (receivers.isEmpty())
        qCDebug(lcEventBus) << "No listener for" << envelope.type.name();
    return receivers;
}

void EventBus::post(Envelope envelope, QList<quint64> receivers)
{
    Microtasks::schedule(this, [this, envelope = std::move(envelope), receivers = std::move(receivers)] {
        for (const quint64 id : receivers) {
            const auto found = m_entries.find(id);
            if (found == m_entries.end())
                continue;
            // Keep the handler alive even if it cancels its own subscription while it runs.
            const std::shared_ptr<const Deliver> deliver = found->second.deliver;
            // Caught per listener, so one that throws does not keep the event from those after it.
            try {
                (*deliver)(envelope);
            } catch (const std::exception& error) {
                qCCritical(lcEventBus) << "Listener of" << envelope.type.name() << "failed:" << error.what();
            } catch (...) {
                qCCritical(lcEventBus) << "Listener of" << envelope.type.name() << "failed";
            }
        }
    });
}
