#include "pkg_rate_limit/zv_call_debouncer.h"

#include <QCoreApplication>

namespace {

ZVCallDebouncer* s_instance = nullptr;

void dropShared()
{
    if (s_instance)
        s_instance->cancelAll();
}

} // namespace

ZVCallDebouncer::ZVCallDebouncer(ZVTimerSource* timers)
    : m_timers(timers)
{ }

ZVCallDebouncer::~ZVCallDebouncer() = default;

ZVCallDebouncer& ZVCallDebouncer::instance()
{
    static ZVCallDebouncer shared;
    if (!s_instance) {
        s_instance = &shared;
        // Qt timers must go while the application object still exists.
        qAddPostRoutine(&dropShared);
    }
    return shared;
}

void ZVCallDebouncer::debounce(const QString& key, int milliseconds, std::function<void()> call, const QObject* guard)
{
    auto pending = std::make_shared<Pending>();
    pending->call = std::move(call);
    pending->guard = guard;
    pending->guarded = guard != nullptr;
    pending->serial = ++m_nextSerial;
    ZVTimerSource* timers = m_timers ? m_timers : ZVTimerSource::defaultSource();
    const quint64 serial = pending->serial;
    // The earlier request's timer is cancelled as its entry is replaced.
    m_pending.insert(key, pending);
    pending->timer = timers->startOneShot(milliseconds, [this, key, serial] { fire(key, serial); });
}

void ZVCallDebouncer::cancel(const QString& key)
{
    m_pending.remove(key);
}

void ZVCallDebouncer::cancelAll()
{
    // Moved out first: destroying a timer must not meet a half-cleared table.
    const QHash<QString, std::shared_ptr<Pending>> dropped = std::exchange(m_pending, {});
    Q_UNUSED(dropped)
}

bool ZVCallDebouncer::isPending(const QString& key) const
{
    return m_pending.contains(key);
}

void ZVCallDebouncer::fire(const QString& key, quint64 serial)
{
    const auto found = m_pending.constFind(key);
    if (found == m_pending.constEnd() || found.value()->serial != serial)
        return;
    const std::shared_ptr<Pending> pending = found.value();
    m_pending.erase(found);
    if (pending->guarded && !pending->guard)
        return;
    // The call may request again under the same key.
    const std::function<void()> call = std::move(pending->call);
    if (call)
        call();
}
