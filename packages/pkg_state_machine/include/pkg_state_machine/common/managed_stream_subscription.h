/*
 * Sits between a stream and its consumer: the callbacks given to listen() look up the current
 * handler at each event, so handlers can be swapped without a new subscription. The handlers and a
 * Completion share one heap block; the wrapper owns it and the callbacks refer to it weakly. Both
 * ways to finish, the stream's end and cancel(), lead to the same Completion, which
 * whenCompleted() and didComplete() expose.
 */
#pragma once

#include "pkg_state_machine/common/completion.h"
#include "pkg_vantle_flux/zv_stream.h"

#include <functional>
#include <memory>

// Wraps one subscription to a stream of T, made at construction. didComplete() finishes once: when the stream
// ends or when the wrapper is cancelled. Errors never cancel the subscription; without an error handler they go
// to the unhandled-error report.
template <typename T> class ManagedStreamSubscription
{
public:
    template <typename Stream>
    ManagedStreamSubscription(Stream& stream, std::function<void(const T&)> onData)
        : m_handlers(std::make_shared<Handlers>())
    {
        m_handlers->onData = std::move(onData);
        // Weak, so the stream's callbacks do not keep the handlers alive after the wrapper is
        // gone; data is then dropped. The lock taken in each callback holds the block while the
        // handler runs, even if that handler releases the wrapper.
        std::weak_ptr<Handlers> weak = m_handlers;
        m_subscription = stream.listen(ZVStreamHandlers<T> { [weak](const T& value) {
                                                                if (const auto h = weak.lock(); h && h->onData)
                                                                    h->onData(value);
                                                            },
            [weak](const std::exception_ptr& error) {
                const auto h = weak.lock();
                if (h && h->onError)
                    h->onError(error);
                else
                    zvReportUnhandledStreamError(error);
            },
            [weak] {
                if (const auto h = weak.lock()) {
                    if (h->onDone)
                        h->onDone();
                    // After onDone, so the handler has returned before anyone waiting for
                    // completion is told.
                    h->completion.complete();
                }
            } });
    }

    void onData(std::function<void(const T&)> handler) { m_handlers->onData = std::move(handler); }
    void onDone(std::function<void()> handler) { m_handlers->onDone = std::move(handler); }
    void onError(std::function<void(const std::exception_ptr&)> handler) { m_handlers->onError = std::move(handler); }

    void pause() { m_subscription.pause(); }
    void resume() { m_subscription.resume(); }
    [[nodiscard]] bool isPaused() const { return m_subscription.isPaused(); }

    // Cancels the subscription; didComplete() finishes now if it has not.
    QFuture<void> cancel()
    {
        m_subscription.cancel();
        // Does nothing when the stream has already ended or cancel() ran before, since complete()
        // acts once.
        m_handlers->completion.complete();
        return QtFuture::makeReadyFuture();
    }

    [[nodiscard]] QFuture<void> didComplete() { return m_handlers->completion.future(); }
    void whenCompleted(std::function<void()> callback) { m_handlers->completion.whenCompleted(std::move(callback)); }

private:
    struct Handlers
    {
        std::function<void(const T&)> onData;
        std::function<void()> onDone;
        std::function<void(const std::exception_ptr&)> onError;
        Completion completion;
    };

    std::shared_ptr<Handlers> m_handlers;
    ZVStreamSubscription m_subscription;
};
