#pragma once

#include <QFuture>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QPromise>
#include <QThread>

#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <type_traits>
#include <utility>
#include <variant>

namespace GuardedFutureDetail {

// What a stage of a chain ends with: a value, a failure, or neither when it was cancelled.
template <typename T> struct Outcome
{
    using Value = std::conditional_t<std::is_void_v<T>, std::monostate, T>;
    std::optional<Value> value;
    std::exception_ptr error;

    [[nodiscard]] bool cancelled() const { return !value && !error; }
    [[nodiscard]] static Outcome of(Value value) { return { std::move(value), {} }; }
    [[nodiscard]] static Outcome failed(std::exception_ptr error) { return { std::nullopt, std::move(error) }; }
};

// The outcome of a finished future; an exception makes Qt cancel a future too, so it is looked for first.
template <typename T> Outcome<T> outcomeOf(QFuture<T> future)
{
    try {
        future.waitForFinished();
    } catch (...) {
        return Outcome<T>::failed(std::current_exception());
    }
    if (future.isCanceled())
        return {};
    if constexpr (std::is_void_v<T>)
        return Outcome<T>::of({});
    else
        return future.resultCount() > 0 ? Outcome<T>::of(future.result()) : Outcome<T> {};
}

// Ends promise with the outcome.
template <typename T> void fulfil(QPromise<T>& promise, const Outcome<T>& outcome)
{
    if (outcome.error) {
        promise.setException(outcome.error);
    } else if (!outcome.value) {
        promise.future().cancel();
    } else if constexpr (!std::is_void_v<T>) {
        promise.addResult(*outcome.value);
    }
    promise.finish();
}

// A finished future holding an outcome, for a stage whose function takes the future.
template <typename T> QFuture<T> futureOf(const Outcome<T>& outcome)
{
    QPromise<T> promise;
    promise.start();
    fulfil(promise, outcome);
    return promise.future();
}

// The output of a stage: kept until the next stage or a future takes it, or handed to it when it comes later.
// Stages run on different threads than their chains are made on, so the hand-over is locked.
template <typename T> class Stage
{
public:
    using Sink = std::function<void(Outcome<T>&&)>;

    void deliver(Outcome<T>&& outcome)
    {
        std::unique_lock lock(m_mutex);
        if (!m_sink) {
            m_outcome = std::move(outcome);
            return;
        }
        Sink sink = std::move(m_sink);
        m_sink = nullptr;
        lock.unlock();
        sink(std::move(outcome));
    }

    // Once for a stage.
    void take(Sink sink)
    {
        std::unique_lock lock(m_mutex);
        if (!m_outcome) {
            m_sink = std::move(sink);
            return;
        }
        Outcome<T> outcome = std::move(*m_outcome);
        m_outcome.reset();
        lock.unlock();
        sink(std::move(outcome));
    }

private:
    std::mutex m_mutex;
    Sink m_sink;
    std::optional<Outcome<T>> m_outcome;
};

// Calls function once: with the outcome it is given (and the future it came from, when there is one), or with a
// cancelled one when the last copy goes without a call (a continuation Qt dropped for a cancelled future, a queued
// call dropped with its context). Copies share the call; a copy that was moved from holds nothing, so Qt's
// moved-from continuation keeps nothing alive.
template <typename T, typename F> class Once
{
public:
    explicit Once(F function)
        : m_state(std::make_shared<State>(std::move(function)))
    { }

    void operator()(Outcome<T>&& outcome, const QFuture<T>* source = nullptr) const
    {
        if (m_state && !std::exchange(m_state->called, true))
            m_state->function(std::move(outcome), source);
    }

private:
    struct State
    {
        explicit State(F f)
            : function(std::move(f))
        { }
        State(const State&) = delete;
        State& operator=(const State&) = delete;
        ~State()
        {
            if (!called)
                function(Outcome<T> {}, nullptr);
        }
        F function;
        bool called = false;
    };
    std::shared_ptr<State> m_state;
};

template <typename T, typename F> Once<T, F> once(F function)
{
    return Once<T, F>(std::move(function));
}

} // namespace GuardedFutureDetail

// Continuations of a future that run on a context object's thread, as QFuture::then(context, ...) and
// onFailed(context, ...) do, but that are dropped once the context is gone: the future they give is then cancelled.
// (Qt's own forms assert in debug builds when the context dies before the future finishes.)
//
//     guarded(this, call()).then([this](const Answer& answer) { ... }).onFailed([this] { ... });
//
// A stage runs as soon as what it follows is finished, as a continuation of Qt's would. The stages of one chain
// hand their outcomes on among themselves: only the first one attaches to the future it was given, and a QFuture of
// a stage is made when one is asked for (a conversion, future(), a stage taken from a named object).
template <typename T> class GuardedFuture
{
    template <typename> friend class GuardedFuture;
    template <typename U> using Outcome = GuardedFutureDetail::Outcome<U>;
    template <typename U> using Stage = GuardedFutureDetail::Stage<U>;

public:
    GuardedFuture(QObject* context, QFuture<T> future)
        : m_context(context)
        , m_future(std::move(future))
    { }
    // A copy shares the future, which it makes when the other has none yet.
    GuardedFuture(const GuardedFuture& other)
        : m_context(other.m_context)
        , m_future(other.future())
    { }
    GuardedFuture(GuardedFuture&&) noexcept = default;
    GuardedFuture& operator=(const GuardedFuture& other)
    {
        if (this != &other) {
            m_future = other.future();
            m_stage.reset();
            m_context = other.m_context;
        }
        return *this;
    }
    GuardedFuture& operator=(GuardedFuture&&) noexcept = default;
    ~GuardedFuture() = default;

    // function takes the finished QFuture<T>, or the result (nothing for void) and then runs only on success; a
    // failure or cancellation of the future passes on to the one returned.
    template <typename F> auto then(F function) const& { return GuardedFuture(*this).then(std::move(function)); }
    template <typename F> auto then(F function) &&
    {
        constexpr bool takesFuture = std::is_invocable_v<F, QFuture<T>>;
        using R = typename decltype(resultOf<F>())::type;
        auto next = std::make_shared<Stage<R>>();
        feed([context = m_context, function = std::move(function), out = deliveryTo(next)](
                 Outcome<T>&& in, const QFuture<T>* parent) mutable {
            // A cancellation passes on without the context: nothing of the chain runs for it.
            if (in.cancelled()) {
                out({});
                return;
            }
            std::optional<QFuture<T>> source;
            if (parent)
                source = *parent;
            runOnContext(context, out,
                [function = std::move(function), in = std::move(in), source = std::move(source), out]() mutable {
                    if constexpr (!takesFuture) {
                        if (in.error) {
                            out(Outcome<R>::failed(in.error));
                            return;
                        }
                    }
                    settle<R>(out, [&]() -> R {
                        if constexpr (takesFuture)
                            return function(source ? *source : GuardedFutureDetail::futureOf(in));
                        else if constexpr (std::is_void_v<T>)
                            return function();
                        else
                            return function(std::move(*in.value));
                    });
                });
        });
        return GuardedFuture<R>(m_context, std::move(next));
    }

    // handler takes the exception (const E&) it handles, or nothing to handle every one; its result stands for the
    // failed one. Results, other exceptions and cancellations pass on unchanged.
    template <typename F> GuardedFuture<T> onFailed(F handler) const&
    {
        return GuardedFuture(*this).onFailed(std::move(handler));
    }
    template <typename F> GuardedFuture<T> onFailed(F handler) &&
    {
        using Argument = typename QtPrivate::ArgResolver<F>::First;
        auto next = std::make_shared<Stage<T>>();
        feed([context = m_context, handler = std::move(handler), out = deliveryTo(next)](
                 Outcome<T>&& in, const QFuture<T>*) mutable {
            if (!in.error) {
                out(std::move(in));
                return;
            }
            runOnContext(context, out, [handler = std::move(handler), in = std::move(in), out]() mutable {
                // The handler runs inside the catch, so that std::current_exception() gives it the failure.
                settle<T>(out, [&]() -> T {
                    try {
                        std::rethrow_exception(in.error);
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
        });
        return GuardedFuture<T>(m_context, std::move(next));
    }

    // For a future of a future: the inner one, still guarded by the same context.
    [[nodiscard]] auto unwrap() const
    {
        QFuture<T> outer = future();
        return wrapped(m_context.data(), outer.unwrap());
    }

    [[nodiscard]] QFuture<T> future() const
    {
        if (m_stage) {
            auto promise = std::make_shared<QPromise<T>>();
            promise->start();
            m_future.emplace(promise->future());
            std::exchange(m_stage, nullptr)->take([promise](Outcome<T>&& outcome) { GuardedFutureDetail::fulfil(*promise, outcome); });
        }
        return m_future ? *m_future : QFuture<T>();
    }
    operator QFuture<T>() const { return future(); }

private:
    GuardedFuture(const QPointer<QObject>& context, std::shared_ptr<Stage<T>> stage)
        : m_context(context)
        , m_stage(std::move(stage))
    { }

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

    // Hands a stage's outcome to next, once; a cancellation when it goes without one.
    template <typename R> static auto deliveryTo(std::shared_ptr<Stage<R>> next)
    {
        return GuardedFutureDetail::once<R>(
            [next = std::move(next)](Outcome<R>&& outcome, const QFuture<R>*) mutable { next->deliver(std::move(outcome)); });
    }

    template <typename R, typename Out, typename Call> static void settle(Out& out, Call&& call)
    {
        try {
            if constexpr (std::is_void_v<R>) {
                call();
                out(Outcome<R>::of({}));
            } else {
                out(Outcome<R>::of(call()));
            }
        } catch (...) {
            out(Outcome<R>::failed(std::current_exception()));
        }
    }

    // Runs job on the context's thread while the context lives; a context gone cancels the stage instead, and a
    // queued job dropped with its context cancels it as out goes.
    template <typename Out, typename Job> static void runOnContext(const QPointer<QObject>& context, Out& out, Job job)
    {
        if (!context) {
            out({});
            return;
        }
        if (context->thread() == QThread::currentThread()) {
            job();
            return;
        }
        QMetaObject::invokeMethod(context.data(), std::move(job), Qt::QueuedConnection);
    }

    // Gives run the outcome this object stands for once it is there: from the stage it holds, which then belongs
    // to run, or from its future through one continuation, which also hands run the finished future. A run dropped
    // without a call (Qt drops the continuation of a cancelled future) cancels the next stage as its delivery goes.
    template <typename Run> void feed(Run run)
    {
        if (m_stage) {
            std::exchange(m_stage, nullptr)->take(
                [run = std::move(run)](Outcome<T>&& in) mutable { run(std::move(in), nullptr); });
            return;
        }
        // Every capture can be moved from: Qt keeps the moved-from continuation until the future is gone.
        (void)m_future->then(QtFuture::Launch::Sync, [run = std::move(run)](QFuture<T> parent) mutable {
            run(GuardedFutureDetail::outcomeOf(parent), &parent);
        });
    }

    QPointer<QObject> m_context;
    // Not made for a stage: a QFuture made empty makes an interface of its own.
    mutable std::optional<QFuture<T>> m_future;
    // The output of the last stage, while no future was made of it.
    mutable std::shared_ptr<Stage<T>> m_stage;
};

template <typename T> [[nodiscard]] GuardedFuture<T> guarded(QObject* context, QFuture<T> future)
{
    return GuardedFuture<T>(context, std::move(future));
}
