/*
 * Ties stores to a host widget and turns their changes into repaints. A change goes to the handler
 * given to subscribe(), or else to handleStoreChanged(), which calls setState() and so queues a
 * rebuild(). Queued calls and store callbacks check m_alive first, so one that arrives after
 * destruction does nothing.
 */
#include "pkg_vantle_flux/zv_store_watcher.h"

#include <QWidget>

#include <algorithm>

ZVStoreWatcherMixin::ZVStoreWatcherMixin(QWidget* host)
    : m_host(host)
{ }

ZVStoreWatcherMixin::~ZVStoreWatcherMixin()
{
    *m_alive = false;
    disposeStoreWatcher();
}

void ZVStoreWatcherMixin::subscribe(ZVStore* store, std::function<void(ZVStore*)> handler)
{
    // Subscribing to a store again replaces its earlier subscription and handler, so a change is
    // not handled twice.
    unlistenFromStore(store);
    std::weak_ptr<bool> alive = m_alive;
    auto callback = [this, alive, handler = std::move(handler)](ZVStore* changed) {
        const auto guard = alive.lock();
        if (!guard || !*guard)
            return;
        if (handler)
            handler(changed);
        else
            handleStoreChanged(changed);
    };
    m_subscriptions.emplace_back(store, store->listen(std::move(callback)));
}

void ZVStoreWatcherMixin::unlistenFromStore(ZVStore* store)
{
    const auto found = std::find_if(
        m_subscriptions.begin(), m_subscriptions.end(), [store](const auto& entry) { return entry.first == store; });
    if (found == m_subscriptions.end())
        return;
    found->second.cancel();
    m_subscriptions.erase(found);
}

void ZVStoreWatcherMixin::disposeStoreWatcher()
{
    m_disposed = true;
    for (auto& [store, subscription] : m_subscriptions)
        subscription.cancel();
    m_subscriptions.clear();
}

bool ZVStoreWatcherMixin::isMounted() const
{
    return !m_disposed && m_host;
}

void ZVStoreWatcherMixin::setState(const std::function<void()>& change)
{
    if (change)
        change();
    // Three calls in a row apply three changes but share one queued rebuild. After disposal the
    // change is still applied, without a rebuild.
    if (!isMounted() || m_rebuildQueued)
        return;
    m_rebuildQueued = true;
    QMetaObject::invokeMethod(
        m_host,
        [this, alive = std::weak_ptr<bool>(m_alive)] {
            const auto guard = alive.lock();
            if (!guard || !*guard)
                return;
            // Cleared before rebuild(), so that a setState() made inside it can queue the next
            // one.
            m_rebuildQueued = false;
            if (isMounted())
                rebuild();
        },
        Qt::QueuedConnection);
}

void ZVStoreWatcherMixin::handleStoreChanged(ZVStore*)
{
    if (isMounted())
        setState();
}

void ZVStoreWatcherMixin::rebuild()
{
    if (m_host)
        m_host->update();
}
