#pragma once

#include <QFuture>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QPromise>
#include <QThread>

#include <exception>
#include <memory>
#include <type_traits>
#include <utility>

// Continuations of a future that run on a context object's thread, as QFuture::then(context, ...) and
// onFailed(context, ...) do, but that are dropped once the context is gone: the future they give is then cancelled.
// (Qt's own forms assert in debug builds when the context dies before the future finishes.)
//
//     guarded(this, call()).then([this](const Answer& answer) { ... }).onFailed([this] { ... });
template <typename T> class GuardedFuture
{
public:
    GuardedFuture(QObject* context, QFuture<T> future)
        : m_context(context)
        , m_future(std::move(future))
    { }

    // function takes the finished QFuture<T>, or the result (nothing for void) and then runs only on success; a
    // failure or cancellation of the future passes on to the one returned.
    template <typename F> auto then(F function) const
    {
        constexpr bool takesFuture = std::is_invocable_v<F, QFuture<T>>;
        using R = typename decltype(resultOf<F>())::type;
        auto promise = newPromise<R>();
        QFuture<R> out = promise->future();
        whenFinished(promise, [function = std::move(function), promise](QFuture<T> parent) mutable {
            if constexpr (!takesFuture) {
                if (const std::exception_ptr error = failureOf(parent)) {
                    promise->setException(error);
                    promise->finish();
                    return;
                }
            }
            settle(*promise, [&]() -> R {
                if constexpr (takesFuture)
                    return function(parent);
                else if constexpr (std::is_void_v<T>)
                    return function();
                else
                    return function(parent.result());
            });
        });
        return GuardedFuture<R>(m_context, out);
    }

    // handler takes the exception (const E&) it handles, or nothing to handle every one; its result stands for the
    // failed one. Results, other exceptions and cancellations pass on unchanged.
    template <typename F> GuardedFuture<T> onFailed(F handler) const
    {
        using Argument = typename QtPrivate::ArgResolver<F>::First;
        auto promise = newPromise<T>();
        QFuture<T> out = promise->future();
        whenFinished(promise, [handler = std::move(handler), promise](QFuture<T> parent) mutable {
            const std::exception_ptr error = failureOf(parent);
            if (!error) {
                if constexpr (!std::is_void_v<T>)
                    promise->addResult(parent.result());
                promise->finish();
                return;
            }
            // The handler runs inside the catch, so that std::current_exception() gives it the failure.
            settle(*promise, [&]() -> T {
                try {
                    std::rethrow_exception(error);
                } catch (CaughtType<Argument>& caught) {
                    if constexpr (std::is_void_v<Argument>)
                        throw;
                    else
                        return handler(caught);
                } catch (...) {
                    if constexpr (std::is_void_v<Argument>)
                        return handler();
                    else
                        throw;
                }
            });
        });
        return GuardedFuture<T>(m_context, out);
    }

    // For a future of a future: the inner one, still guarded by the same context.
    [[nodiscard]] auto unwrap() const
    {
        QFuture<T> future = m_future;
        return wrapped(m_context.data(), future.unwrap());
    }

    [[nodiscard]] QFuture<T> future() const { return m_future; }
    operator QFuture<T>() const { return m_future; }

private:
    // What a handler of that argument catches; a handler without one takes everything in the catch-all instead.
    struct Everything
    { };
    template <typename A> using CaughtType = std::conditional_t<std::is_void_v<A>, Everything, std::decay_t<A>>;

    template <typename F> static auto resultOf()
    {
        if constexpr (std::is_invocable_v<F, QFuture<T>>)
            return std::type_identity<std::invoke_result_t<F, QFuture<T>>> {};
        else if constexpr (std::is_void_v<T>)
            return std::type_identity<std::invoke_result_t<F>> {};
        else
            return std::type_identity<std::invoke_result_t<F, T>> {};
    }

    template <typename U> static GuardedFuture<U> wrapped(QObject* context, QFuture<U> future)
    {
        return GuardedFuture<U>(context, std::move(future));
    }

    template <typename R> static std::shared_ptr<QPromise<R>> newPromise()
    {
        auto promise = std::make_shared<QPromise<R>>();
        promise->start();
        return promise;
    }

    template <typename R> static void cancel(QPromise<R>& promise)
    {
        promise.future().cancel();
        promise.finish();
    }

    // The exception the finished future holds, if any.
    static std::exception_ptr failureOf(QFuture<T> future)
    {
        try {
            future.waitForFinished();
        } catch (...) {
            return std::current_exception();
        }
        return {};
    }

    template <typename R, typename Call> static void settle(QPromise<R>& promise, Call&& call)
    {
        try {
            if constexpr (std::is_void_v<R>)
                call();
            else
                promise.addResult(call());
        } catch (...) {
            promise.setException(std::current_exception());
        }
        promise.finish();
    }

    // Runs job with the finished future on the context's thread while the context lives; a future cancelled
    // without an exception, or a context gone, cancels promise instead.
    template <typename R, typename Job> void whenFinished(std::shared_ptr<QPromise<R>> promise, Job job) const
    {
        QFuture<T> future = m_future;
        // Every capture can be moved from: Qt keeps the moved-from continuation until the future is gone, and a
        // reference left in it would keep the promise from ending.
        (void)future.then(QtFuture::Launch::Sync,
            [context = m_context, promise = std::move(promise), job = std::move(job)](QFuture<T> parent) mutable {
                if (!context) {
                    cancel(*promise);
                    return;
                }
                if (context->thread() == QThread::currentThread()) {
                    job(parent);
                    return;
                }
                // Dropped with the context; the promise then ends cancelled as it is let go.
                QMetaObject::invokeMethod(
                    context.data(), [job, parent]() mutable { job(parent); }, Qt::QueuedConnection);
            });
    }

    QPointer<QObject> m_context;
    QFuture<T> m_future;
};

template <typename T> [[nodiscard]] GuardedFuture<T> guarded(QObject* context, QFuture<T> future)
{
    return GuardedFuture<T>(context, std::move(future));
}
