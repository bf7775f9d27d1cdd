#pragma once

#include "pkg_state_machine/common/completion.h"
#include "pkg_state_machine/common/disposable_state.h"
#include "pkg_state_machine/common/managed_stream_subscription.h"
#include "pkg_vantle_flux/zv_stream.h"

#include <QFuture>
#include <QString>

#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

// The programming error of using an object in a state that does not allow the call.
class StateError : public std::logic_error
{
public:
    using std::logic_error::logic_error;
};

// What a Disposable can manage: an asynchronous dispose() and a completion when that disposal has finished.
class DisposableItem
{
public:
    virtual ~DisposableItem() = default;
    virtual QFuture<void> dispose() = 0;
    // Calls callback once this item's disposal has finished (at once if it has).
    virtual void whenDisposed(std::function<void()> callback) = 0;
};

// Runs one disposal action once: cancelling a subscription, closing a controller.
class ManagedDisposer : public DisposableItem
{
public:
    // The action calls finished once its work is done (at once or later).
    using Action = std::function<void(std::function<void()> finished)>;

    explicit ManagedDisposer(Action action);

    QFuture<void> dispose() override;
    void whenDisposed(std::function<void()> callback) override;
    [[nodiscard]] bool isDisposedOrDisposing() const { return m_completion.isCompleted() || m_disposing; }

private:
    Action m_action;
    Completion m_completion;
    bool m_disposing = false;
};

// An object that owns other objects to be released with it (child disposables, stream controllers, stream
// subscriptions) and releases them all in one asynchronous dispose().
//
// dispose() moves the object to awaitingDisposal and returns; from the next microtask on it is disposing, its
// managed objects are disposed one after another (each awaited), the onDispose() hook is awaited, and the object
// is disposed. Managing calls fail with StateError while disposing or once disposed. Objects that finish on their
// own are dropped from the managed set, except while it is being walked.
class Disposable : public DisposableItem
{
public:
    Disposable();
    ~Disposable() override;
    Disposable(const Disposable&) = delete;
    Disposable& operator=(const Disposable&) = delete;

    // Every call answers a future of the same disposal; after it finished, a finished future.
    QFuture<void> dispose() override;
    void whenDisposed(std::function<void()> callback) override;

    [[nodiscard]] bool isDisposed() const { return m_completion.isCompleted(); }
    [[nodiscard]] DisposableState disposableState() const { return m_state; }
    [[nodiscard]] qsizetype managedCount() const { return static_cast<qsizetype>(m_managed.size()); }

    // Manages item, held once however often it is managed; the caller keeps it alive until it is disposed.
    void manageDisposable(DisposableItem* item);

    // Manages a stream controller: closed on disposal (with a listener that ignores everything attached first when
    // nobody listens, so that the close completes); dropped when it is done on its own.
    template <typename T> void manageStreamController(ZVStreamController<T>& controller)
    {
        throwOnInvalidCall("manageStreamController");
        auto doneMark = std::make_shared<bool>(false);
        auto disposer = std::make_shared<ManagedDisposer>([&controller, doneMark](std::function<void()> finished) {
            if (!controller.hasListener() && !controller.isClosed() && !*doneMark && !controller.isDone())
                controller.listen({});
            controller.close();
            controller.whenDone(std::move(finished));
        });
        std::weak_ptr<bool> alive = m_alive;
        std::weak_ptr<ManagedDisposer> weakDisposer = disposer;
        controller.whenDone([this, alive, doneMark, weakDisposer] {
            *doneMark = true;
            const auto disposer = weakDisposer.lock();
            if (!alive.lock() || !disposer)
                return;
            if (!isDisposedOrDisposing())
                forget(disposer.get());
            disposer->dispose();
        });
        m_managed.push_back(disposer);
    }

    // Subscribes onData to stream (anything with listen(ZVStreamHandlers<T>)); the subscription is cancelled on
    // disposal and dropped from the managed set when it completes on its own.
    template <typename T, typename Stream>
    std::shared_ptr<ManagedStreamSubscription<T>> listenToStream(Stream& stream, std::function<void(const T&)> onData)
    {
        throwOnInvalidCall("listenToStream");
        auto subscription = std::make_shared<ManagedStreamSubscription<T>>(stream, std::move(onData));
        auto disposer = std::make_shared<ManagedDisposer>([subscription](std::function<void()> finished) {
            subscription->cancel();
            finished();
        });
        std::weak_ptr<bool> alive = m_alive;
        std::weak_ptr<ManagedDisposer> weakDisposer = disposer;
        m_managed.push_back(disposer);
        subscription->whenCompleted([this, alive, weakDisposer] {
            const auto disposer = weakDisposer.lock();
            if (alive.lock() && disposer && !isDisposedOrDisposing())
                forget(disposer.get());
        });
        return subscription;
    }

protected:
    // The concrete class's name in error messages.
    [[nodiscard]] virtual QString className() const = 0;
    // Awaited after the managed objects are disposed.
    virtual QFuture<void> onDispose();

    // Fails with the StateError of a managing call named method while disposing or once disposed.
    void throwOnInvalidCall(const char* method) const;
    [[nodiscard]] bool isDisposedOrDisposing() const { return isDisposed() || m_state == DisposableState::disposing; }

private:
    void forget(const DisposableItem* item);
    void disposeNext(size_t index);
    void finishDisposal();

    DisposableState m_state = DisposableState::initialized;
    Completion m_completion;
    std::vector<std::shared_ptr<DisposableItem>> m_managed;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
