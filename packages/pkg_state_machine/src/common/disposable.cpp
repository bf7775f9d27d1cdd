/*
 * Runs disposals as chains of callbacks and microtasks. dispose() marks the object and schedules
 * the start; disposeNext() then takes the managed items by index, each step queued once the item
 * before reports its end, and the last step clears the set, calls the onDispose() hook and
 * finishes through the Completion. Disposable's deferred callbacks hold m_alive weakly and check
 * it before touching the object, which may have been destroyed meanwhile.
 */
#include "pkg_state_machine/common/disposable.h"

#include "pkg_vantle_flux/microtasks.h"

#include <algorithm>

ManagedDisposer::ManagedDisposer(Action action)
    : m_action(std::move(action))
{ }

QFuture<void> ManagedDisposer::dispose()
{
    if (isDisposedOrDisposing())
        return m_completion.future();
    m_disposing = true;
    // The local takes over the action, so its captures are released when this call ends and not
    // kept until the disposer dies.
    const Action action = std::move(m_action);
    m_action = nullptr;
    auto finished = [this] {
        m_disposing = false;
        m_completion.complete();
    };
    if (action)
        action(finished);
    else
        finished();
    return m_completion.future();
}

void ManagedDisposer::whenDisposed(std::function<void()> callback)
{
    m_completion.whenCompleted(std::move(callback));
}

Disposable::Disposable() = default;

Disposable::~Disposable()
{
    *m_alive = false;
}

void Disposable::throwOnInvalidCall(const char* method) const
{
    // awaitingDisposal passes: items added between dispose() and its microtask are still in the
    // set when the walk starts.
    if (m_state == DisposableState::disposing)
        throw StateError(QString(className() + u'.' + QLatin1StringView(method) + u" not allowed, object is disposing")
                             .toStdString());
    if (isDisposed())
        throw StateError(
            QString(className() + u'.' + QLatin1StringView(method) + u" not allowed, object is already disposed")
                .toStdString());
}

void Disposable::manageDisposable(DisposableItem* item)
{
    throwOnInvalidCall("manageDisposable");
    const bool known = std::any_of(
        m_managed.begin(), m_managed.end(), [item](const auto& managed) { return managed.get() == item; });
    if (known)
        return;
    // Not owned here: the creator of item keeps it alive.
    m_managed.push_back(std::shared_ptr<DisposableItem>(item, [](DisposableItem*) {}));
    std::weak_ptr<bool> alive = m_alive;
    // Registered after the push: an item already disposed runs this at once, and forget() must
    // find the entry to erase.
    item->whenDisposed([this, alive, item] {
        if (const auto a = alive.lock(); a && *a && !isDisposedOrDisposing())
            forget(item);
    });
}

void Disposable::forget(const DisposableItem* item)
{
    std::erase_if(m_managed, [item](const auto& managed) { return managed.get() == item; });
}

QFuture<void> Disposable::dispose()
{
    if (isDisposed())
        return QtFuture::makeReadyFuture();
    // Covers awaitingDisposal and disposing; a second start would walk the set twice.
    if (m_state != DisposableState::initialized)
        return m_completion.future();
    m_state = DisposableState::awaitingDisposal;
    std::weak_ptr<bool> alive = m_alive;
    Microtasks::schedule([this, alive] {
        if (const auto a = alive.lock(); !a || !*a)
            return;
        m_state = DisposableState::disposing;
        disposeNext(0);
    });
    return m_completion.future();
}

void Disposable::disposeNext(size_t index)
{
    // The set is not changed while disposing, so walking it by index is safe. Completion callbacks, not future
    // continuations, chain the steps: a continuation that finishes another future may not nest.
    if (index < m_managed.size()) {
        DisposableItem* item = m_managed[index].get();
        std::weak_ptr<bool> alive = m_alive;
        item->dispose();
        // A microtask starts the next step, so a long list of items that finish at once does not
        // nest disposeNext() calls.
        item->whenDisposed([this, alive, index] {
            if (const auto a = alive.lock(); a && *a)
                Microtasks::schedule([this, alive, index] {
                    if (const auto a = alive.lock(); a && *a)
                        disposeNext(index + 1);
                });
        });
        return;
    }
    // Frees the disposers held only here; items from manageDisposable() stay untouched, as their
    // deleter does nothing.
    m_managed.clear();
    QFuture<void> hook = onDispose();
    if (hook.isFinished()) {
        finishDisposal();
    } else {
        std::weak_ptr<bool> alive = m_alive;
        hook.then(QtFuture::Launch::Sync, [this, alive](QFuture<void>) {
            if (const auto a = alive.lock(); a && *a)
                Microtasks::schedule([this, alive] {
                    if (const auto a = alive.lock(); a && *a)
                        finishDisposal();
                });
        });
    }
}

void Disposable::finishDisposal()
{
    m_completion.complete();
    m_state = DisposableState::disposed;
}

void Disposable::whenDisposed(std::function<void()> callback)
{
    m_completion.whenCompleted(std::move(callback));
}

QFuture<void> Disposable::onDispose()
{
    return QtFuture::makeReadyFuture();
}
