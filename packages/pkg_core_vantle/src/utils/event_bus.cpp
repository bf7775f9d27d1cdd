#include "pkg_core_vantle/utils/event_bus.h"

#include "pkg_core_vantle/utils/microtasks.h"

#include <QList>
#include <QLoggingCategory>

#include <exception>

Q_LOGGING_CATEGORY(lcEventBus, "EventBus")

void EventBusSubscription::cancel()
{
    if (m_bus)
        m_bus->remove(m_id);
}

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

EventBusSubscription EventBus::add(const HandlerKey& key, const QObject* owner, Matcher matcher, Deliver deliver)
{
    if (!key.isNull()) {
        if (const auto found = m_keys.constFind(key); found != m_keys.constEnd())
            remove(found.value());
    }
    const quint64 id = m_nextId++;
    m_entries.emplace(id, Entry { key, owner, matcher, std::make_shared<const Deliver>(std::move(deliver)) });
    if (!key.isNull())
        m_keys.insert(key, id);
    if (owner)
        watchOwner(owner);
    return EventBusSubscription(this, id);
}

bool EventBus::remove(quint64 id)
{
    const auto found = m_entries.find(id);
    if (found == m_entries.end())
        return false;
    const Entry entry = found->second;
    m_entries.erase(found);
    if (!entry.key.isNull())
        m_keys.remove(entry.key);
    if (entry.owner)
        releaseOwnerWatch(entry.owner);
    return true;
}

bool EventBus::unsubscribe(const HandlerKey& key)
{
    const auto found = m_keys.constFind(key);
    if (found == m_keys.constEnd())
        return false;
    return remove(found.value());
}

qsizetype EventBus::unsubscribeOwner(const QObject* owner)
{
    QList<quint64> ids;
    for (const auto& [id, entry] : m_entries) {
        if (entry.owner == owner)
            ids.append(id);
    }
    for (const quint64 id : std::as_const(ids))
        remove(id);
    return ids.size();
}

void EventBus::clear()
{
    for (const OwnerWatch& watch : std::as_const(m_ownerWatches))
        disconnect(watch.connection);
    m_ownerWatches.clear();
    m_keys.clear();
    m_entries.clear();
}

void EventBus::watchOwner(const QObject* owner)
{
    if (const auto found = m_ownerWatches.find(owner); found != m_ownerWatches.end()) {
        ++found->count;
        return;
    }
    // Only the address is used once the owner is being destroyed.
    const auto connection = connect(owner, &QObject::destroyed, this, [this, owner] { unsubscribeOwner(owner); });
    m_ownerWatches.insert(owner, OwnerWatch { connection, 1 });
}

void EventBus::releaseOwnerWatch(const QObject* owner)
{
    const auto found = m_ownerWatches.find(owner);
    if (found == m_ownerWatches.end() || --found->count > 0)
        return;
    disconnect(found->connection);
    m_ownerWatches.erase(found);
}

QList<quint64> EventBus::receiversOf(const Envelope& envelope) const
{
    QList<quint64> receivers;
    for (const auto& [id, entry] : m_entries) {
        if (entry.matches(envelope))
            receivers.append(id);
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
