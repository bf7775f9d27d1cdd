#pragma once

#include "pkg_vantle_flux/handler_key.h"
#include "pkg_vantle_flux/microtasks.h"

#include <QFuture>
#include <QObject>
#include <QPointer>
#include <QPromise>

#include <algorithm>
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

// Removes one listener from its action. Cancelling again removes a further entry of the same member-function
// listener when there is one, and is harmless otherwise.
class ZVActionSubscription
{
public:
    ZVActionSubscription() = default;
    explicit ZVActionSubscription(std::function<void()> remove)
        : m_remove(std::move(remove))
    { }
    void cancel()
    {
        if (m_remove)
            m_remove();
    }

private:
    std::function<void()> m_remove;
};

// A typed action: call(payload) runs every listener with the payload, each in its own microtask, in the order
// they were added; none runs inside call(). The listeners are those present at the call: one added later does not
// run for it, one cancelled later still does. A listener that throws does not keep the later ones from running.
// The returned future finishes when all listeners have finished (for a listener that returns a future: when that
// future has), and fails with the first error after all of them have finished; with no listeners it is finished
// at once. Actions without payload use the default T and call(). A queued call is dropped, and counts as finished,
// when its listener's context object (for a member-function listener: its owner, when that is a QObject) or the
// action itself has been destroyed before the call's turn came.
template <typename T = std::nullptr_t> class ZVAction
{
public:
    using Listener = std::function<void(const T&)>;
    using AsyncListener = std::function<QFuture<void>(const T&)>;

    ZVAction()
        : m_registry(std::make_shared<Registry>())
    { }
    ZVAction(const ZVAction&) = delete;
    ZVAction& operator=(const ZVAction&) = delete;

    ZVActionSubscription listen(Listener listener) { return listen(nullptr, std::move(listener)); }
    // A listener that no longer runs once context is destroyed.
    ZVActionSubscription listen(const QObject* context, Listener listener)
    {
        return add(HandlerKey(), context, std::move(listener), {});
    }

    // A listener whose work ends with the future it returns.
    ZVActionSubscription listenAsync(AsyncListener listener) { return listenAsync(nullptr, std::move(listener)); }
    ZVActionSubscription listenAsync(const QObject* context, AsyncListener listener)
    {
        return add(HandlerKey(), context, {}, std::move(listener));
    }

    // owner's member function as listener: two listens of the same method of the same owner are equal entries.
    template <typename Owner, typename Class, typename R>
    requires std::is_base_of_v<Class, Owner> ZVActionSubscription listen(Owner* owner, R (Class::*method)(const T&))
    {
        const QObject* context = nullptr;
        if constexpr (std::is_base_of_v<QObject, Owner>)
            context = owner;
        const HandlerKey key = HandlerKey::of(static_cast<const void*>(owner), method);
        if constexpr (std::is_same_v<R, QFuture<void>>)
            return add(key, context, {}, [owner, method](const T& payload) { return (owner->*method)(payload); });
        else
            return add(key, context, [owner, method](const T& payload) { (owner->*method)(payload); }, {});
    }

    QFuture<void> call(const T& payload = T {})
    {
        std::shared_ptr<const Entries> listeners = m_registry->entries;
        if (!listeners || listeners->empty())
            return QtFuture::makeReadyFuture();
        // One state for the call, shared by its listeners' microtasks: the listeners as they were at the call, the
        // payload and the join of their results.
        auto state = std::make_shared<CallState>(std::move(listeners), payload, m_registry);
        QFuture<void> future = state->promise.future();
        for (size_t i = 0, count = state->listeners->size(); i < count; ++i)
            Microtasks::schedule([state, i] { CallState::run(state, i); });
        return future;
    }

    [[nodiscard]] qsizetype listenerCount() const
    {
        return m_registry->entries ? static_cast<qsizetype>(m_registry->entries->size()) : 0;
    }

private:
    struct Entry
    {
        quint64 id = 0;
        HandlerKey key; // null for listeners without a member-function identity
        bool guarded = false; // whether context was given; a null QPointer then means it is gone
        QPointer<const QObject> context;
        // One of the two: a listener that is done when it returns, or one whose work ends with its future.
        Listener sync;
        AsyncListener async;
    };
    using Entries = std::vector<std::shared_ptr<const Entry>>;

    // The listeners, replaced as a whole when one is added or removed, so that a call keeps the set it met.
    struct Registry
    {
        std::shared_ptr<const Entries> entries;
        quint64 lastId = 0;
    };

    struct CallState
    {
        CallState(std::shared_ptr<const Entries> entries, const T& value, const std::weak_ptr<Registry>& owner)
            : listeners(std::move(entries))
            , payload(value)
            , action(owner)
            , remaining(listeners->size())
        {
            promise.start();
        }
        static void run(const std::shared_ptr<CallState>& state, size_t index)
        {
            const Entry& entry = *state->listeners->at(index);
            if (state->action.expired() || (entry.guarded && !entry.context)) {
                state->doneOne();
                return;
            }
            try {
                if (entry.sync) {
                    entry.sync(state->payload);
                    state->doneOne();
                    return;
                }
                QFuture<void> result = entry.async(state->payload);
                if (result.isFinished())
                    state->settle(result);
                else
                    result.then(QtFuture::Launch::Sync, [state](QFuture<void> finished) { state->settle(finished); });
            } catch (...) {
                state->failOne(std::current_exception());
            }
        }
        void settle(QFuture<void>& finished)
        {
            try {
                finished.waitForFinished();
                doneOne();
            } catch (...) {
                failOne(std::current_exception());
            }
        }
        void failOne(std::exception_ptr error)
        {
            if (!firstError)
                firstError = error;
            doneOne();
        }
        void doneOne()
        {
            if (--remaining > 0)
                return;
            if (firstError)
                promise.setException(firstError);
            promise.finish();
        }
        std::shared_ptr<const Entries> listeners;
        T payload;
        std::weak_ptr<Registry> action;
        QPromise<void> promise;
        size_t remaining;
        std::exception_ptr firstError;
    };

    ZVActionSubscription add(HandlerKey key, const QObject* context, Listener sync, AsyncListener async)
    {
        const quint64 id = ++m_registry->lastId;
        auto entries
            = m_registry->entries ? std::make_shared<Entries>(*m_registry->entries) : std::make_shared<Entries>();
        entries->push_back(std::make_shared<const Entry>(Entry {
            id, key, context != nullptr, QPointer<const QObject>(context), std::move(sync), std::move(async) }));
        m_registry->entries = std::move(entries);
        return ZVActionSubscription([weak = std::weak_ptr<Registry>(m_registry), id, key] {
            const auto registry = weak.lock();
            if (!registry || !registry->entries)
                return;
            // Equal member-function listeners are interchangeable: remove the first entry equal to this one.
            const Entries& current = *registry->entries;
            const auto found
                = std::find_if(current.cbegin(), current.cend(), [&](const std::shared_ptr<const Entry>& entry) {
                      return key.isNull() ? entry->id == id : entry->key == key;
                  });
            if (found == current.cend())
                return;
            auto entries = std::make_shared<Entries>(current);
            entries->erase(entries->begin() + (found - current.cbegin()));
            registry->entries = std::move(entries);
        });
    }

    std::shared_ptr<Registry> m_registry;
};
