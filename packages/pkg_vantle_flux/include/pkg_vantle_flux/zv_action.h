#pragma once

#include "pkg_vantle_flux/handler_key.h"
#include "pkg_vantle_flux/microtasks.h"

#include <QFuture>
#include <QObject>
#include <QPointer>
#include <QPromise>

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
        : m_entries(std::make_shared<std::vector<Entry>>())
    { }
    ZVAction(const ZVAction&) = delete;
    ZVAction& operator=(const ZVAction&) = delete;

    ZVActionSubscription listen(Listener listener) { return listen(nullptr, std::move(listener)); }
    // A listener that no longer runs once context is destroyed.
    ZVActionSubscription listen(const QObject* context, Listener listener)
    {
        return add(HandlerKey(), context, [listener = std::move(listener)](const T& payload) {
            listener(payload);
            return QtFuture::makeReadyFuture();
        });
    }

    // A listener whose work ends with the future it returns.
    ZVActionSubscription listenAsync(AsyncListener listener) { return listenAsync(nullptr, std::move(listener)); }
    ZVActionSubscription listenAsync(const QObject* context, AsyncListener listener)
    {
        return add(HandlerKey(), context, std::move(listener));
    }

    // owner's member function as listener: two listens of the same method of the same owner are equal entries.
    template <typename Owner, typename Class, typename R>
    requires std::is_base_of_v<Class, Owner> ZVActionSubscription listen(Owner* owner, R (Class::*method)(const T&))
    {
        const QObject* context = nullptr;
        if constexpr (std::is_base_of_v<QObject, Owner>)
            context = owner;
        return add(HandlerKey::of(static_cast<const void*>(owner), method), context, [owner, method](const T& payload) {
            if constexpr (std::is_same_v<R, QFuture<void>>) {
                return (owner->*method)(payload);
            } else {
                (owner->*method)(payload);
                return QtFuture::makeReadyFuture();
            }
        });
    }

    QFuture<void> call(const T& payload = T {})
    {
        const std::vector<Entry> listeners = *m_entries;
        if (listeners.empty())
            return QtFuture::makeReadyFuture();
        auto join = std::make_shared<Join>(listeners.size());
        const std::weak_ptr<std::vector<Entry>> action = m_entries;
        for (const Entry& entry : listeners) {
            Microtasks::schedule([run = entry.run, guarded = entry.guarded, context = entry.context, action, payload,
                                     join] {
                if (action.expired() || (guarded && !context)) {
                    join->doneOne();
                    return;
                }
                try {
                    QFuture<void> result = run(payload);
                    if (result.isFinished()) {
                        join->settle(result);
                    } else {
                        result.then(QtFuture::Launch::Sync, [join](QFuture<void> finished) { join->settle(finished); });
                    }
                } catch (...) {
                    join->failOne(std::current_exception());
                }
            });
        }
        return join->promise.future();
    }

    [[nodiscard]] qsizetype listenerCount() const { return static_cast<qsizetype>(m_entries->size()); }

private:
    struct Entry
    {
        quint64 id = 0;
        HandlerKey key; // null for listeners without a member-function identity
        bool guarded = false; // whether context was given; a null QPointer then means it is gone
        QPointer<const QObject> context;
        AsyncListener run;
    };

    struct Join
    {
        explicit Join(size_t count)
            : remaining(count)
        {
            promise.start();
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
        QPromise<void> promise;
        size_t remaining;
        std::exception_ptr firstError;
    };

    ZVActionSubscription add(HandlerKey key, const QObject* context, AsyncListener run)
    {
        const quint64 id = ++m_lastId;
        m_entries->push_back(Entry { id, key, context != nullptr, QPointer<const QObject>(context), std::move(run) });
        return ZVActionSubscription([weak = std::weak_ptr<std::vector<Entry>>(m_entries), id, key] {
            const auto entries = weak.lock();
            if (!entries)
                return;
            // Equal member-function listeners are interchangeable: remove the first entry equal to this one.
            const auto found = std::find_if(entries->begin(), entries->end(),
                [&](const Entry& entry) { return key.isNull() ? entry.id == id : entry.key == key; });
            if (found != entries->end())
                entries->erase(found);
        });
    }

    std::shared_ptr<std::vector<Entry>> m_entries;
    quint64 m_lastId = 0;
};
