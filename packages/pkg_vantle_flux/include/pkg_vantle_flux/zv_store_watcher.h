#pragma once

#include "pkg_vantle_flux/zv_store.h"

#include <QPointer>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QWidget;

// Mixed into a screen widget that watches stores: it subscribes to stores' change streams, asks for a rebuild when
// a store changes, and cancels its subscriptions when it is disposed (at the latest when it is destroyed).
//
// Rebuild requests (setState) made before the next turn of the event loop are merged into one call of rebuild().
// On a host that is no longer mounted (disposed, or its widget gone) setState runs only the change function and
// nothing is rebuilt; the default store handler then does nothing.
class ZVStoreWatcherMixin
{
public:
    explicit ZVStoreWatcherMixin(QWidget* host);
    virtual ~ZVStoreWatcherMixin();
    ZVStoreWatcherMixin(const ZVStoreWatcherMixin&) = delete;
    ZVStoreWatcherMixin& operator=(const ZVStoreWatcherMixin&) = delete;

    // Subscribes to the token's store with handler, or with handleStoreChanged when none is given, and answers the
    // token's store as S. A second listenToStore of the same store replaces the earlier subscription.
    template <typename S = ZVStore>
    S* listenToStore(const ZVStoreToken& token, std::function<void(ZVStore*)> handler = {})
    {
        subscribe(token.store(), std::move(handler));
        return static_cast<S*>(token.store());
    }

    // Cancels the subscription on store, if any.
    void unlistenFromStore(ZVStore* store);

    // The rebuild request: runs change, then, while mounted, asks for one rebuild.
    void setState(const std::function<void()>& change = {});

    // Cancels every subscription, in the order they were made. Hosts that dispose early call it.
    void disposeStoreWatcher();

    [[nodiscard]] virtual bool isMounted() const;
    // A rebuild was asked for and has not run yet.
    [[nodiscard]] bool isRebuildQueued() const { return m_rebuildQueued; }

protected:
    // The default handler of a store change: a rebuild request while mounted.
    virtual void handleStoreChanged(ZVStore* store);
    // The rebuild itself; the default repaints the host.
    virtual void rebuild();

    [[nodiscard]] QWidget* host() const { return m_host; }

private:
    void subscribe(ZVStore* store, std::function<void(ZVStore*)> handler);

    QPointer<QWidget> m_host;
    std::vector<std::pair<ZVStore*, ZVStreamSubscription>> m_subscriptions;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    bool m_disposed = false;
    bool m_rebuildQueued = false;
};
