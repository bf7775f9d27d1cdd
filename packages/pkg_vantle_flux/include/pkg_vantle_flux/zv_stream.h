#pragma once

#include "pkg_rate_limit/zv_stream_transformer.h"
#include "pkg_vantle_flux/microtasks.h"

#include <QLoggingCategory>
#include <QObject>

#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <stdexcept>
#include <variant>
#include <vector>

Q_DECLARE_LOGGING_CATEGORY(lcZVStream)

// What a listener of a stream is called with. Every handler is optional.
template <typename T> struct ZVStreamHandlers
{
    std::function<void(const T&)> onData {};
    std::function<void(const std::exception_ptr&)> onError {};
    std::function<void()> onDone {};
};

// Reports an error that reached a listener without an error handler.
void zvReportUnhandledStreamError(const std::exception_ptr& error);

// The handle of one listener on a ZVStreamController or ZVBroadcastStream. Copies share the listener.
// A default-made subscription is inactive; cancelling twice is harmless.
class ZVStreamSubscription
{
public:
    class Control
    {
    public:
        virtual ~Control() = default;
        virtual void cancel() = 0;
        virtual void pause() = 0;
        virtual void resume() = 0;
        [[nodiscard]] virtual bool isPaused() const = 0;
        [[nodiscard]] virtual bool isActive() const = 0;
    };

    ZVStreamSubscription() = default;
    explicit ZVStreamSubscription(std::shared_ptr<Control> control)
        : m_control(std::move(control))
    { }

    void cancel()
    {
        if (m_control)
            m_control->cancel();
    }
    void pause()
    {
        if (m_control)
            m_control->pause();
    }
    void resume()
    {
        if (m_control)
            m_control->resume();
    }
    [[nodiscard]] bool isPaused() const { return m_control && m_control->isPaused(); }
    [[nodiscard]] bool isActive() const { return m_control && m_control->isActive(); }

    // Cancels the subscription when context is destroyed.
    ZVStreamSubscription& cancelWith(QObject* context)
    {
        if (context)
            QObject::connect(context, &QObject::destroyed, [control = std::weak_ptr<Control>(m_control)] {
                if (const auto alive = control.lock())
                    alive->cancel();
            });
        return *this;
    }

private:
    std::shared_ptr<Control> m_control;
};

// A single-subscription stream with asynchronous delivery: every event added reaches the listener in a later
// microtask, never inside add(), and in the order added. Events added before anybody listens are kept and
// delivered once a listener comes. close() sends the end after the events before it; adding after close() is a
// programming error (std::logic_error). Destroying the controller drops whatever was not delivered.
template <typename T> class ZVStreamController
{
public:
    ZVStreamController()
        : m_state(std::make_shared<State>())
    { }
    ~ZVStreamController() { m_state->cancelled = true; }
    ZVStreamController(const ZVStreamController&) = delete;
    ZVStreamController& operator=(const ZVStreamController&) = delete;

    void add(const T& value) { push(Event { std::in_place_index<0>, value }); }
    void addError(const std::exception_ptr& error) { push(Event { std::in_place_index<1>, error }); }
    void close()
    {
        if (m_state->closed)
            return;
        m_state->closed = true;
        m_state->pending.emplace_back(std::in_place_index<2>, Done {});
        State::scheduleOne(m_state);
    }

    [[nodiscard]] bool isClosed() const { return m_state->closed; }
    [[nodiscard]] bool hasListener() const { return m_state->listened && !m_state->cancelled; }
    // True once the end was delivered or the listener cancelled.
    [[nodiscard]] bool isDone() const { return m_state->done; }
    // Calls callback once, when the end has been delivered or the listener cancelled (at once if that happened).
    void whenDone(std::function<void()> callback)
    {
        if (m_state->done)
            callback();
        else
            m_state->doneCallbacks.push_back(std::move(callback));
    }

    // The one listener; a second call is a programming error (std::logic_error).
    ZVStreamSubscription listen(ZVStreamHandlers<T> handlers)
    {
        if (m_state->listened)
            throw std::logic_error("Stream has already been listened to.");
        m_state->listened = true;
        m_state->handlers = std::move(handlers);
        for (size_t i = 0; i < m_state->pending.size(); ++i)
            State::scheduleOne(m_state);
        return ZVStreamSubscription(std::make_shared<Control>(m_state));
    }

private:
    struct Done
    { };
    using Event = std::variant<T, std::exception_ptr, Done>;

    struct State
    {
        std::deque<Event> pending;
        ZVStreamHandlers<T> handlers;
        std::vector<std::function<void()>> doneCallbacks;
        bool listened = false;
        bool paused = false;
        bool cancelled = false;
        bool closed = false;
        bool done = false;

        static void scheduleOne(const std::shared_ptr<State>& state)
        {
            if (!state->listened || state->paused || state->cancelled)
                return;
            Microtasks::schedule([weak = std::weak_ptr<State>(state)] {
                if (const auto alive = weak.lock())
                    alive->deliverOne();
            });
        }

        void deliverOne()
        {
            if (!listened || paused || cancelled || pending.empty())
                return;
            Event event = std::move(pending.front());
            pending.pop_front();
            switch (event.index()) {
            case 0:
                if (handlers.onData)
                    handlers.onData(std::get<0>(event));
                break;
            case 1:
                if (handlers.onError)
                    handlers.onError(std::get<1>(event));
                else
                    zvReportUnhandledStreamError(std::get<1>(event));
                break;
            default: {
                const auto onDone = handlers.onDone;
                finish();
                if (onDone)
                    onDone();
                break;
            }
            }
        }

        void finish()
        {
            if (done)
                return;
            done = true;
            handlers = {};
            const auto callbacks = std::move(doneCallbacks);
            doneCallbacks.clear();
            for (const auto& callback : callbacks)
                callback();
        }
    };

    class Control : public ZVStreamSubscription::Control
    {
    public:
        explicit Control(std::weak_ptr<State> state)
            : m_state(std::move(state))
        { }
        void cancel() override
        {
            const auto state = m_state.lock();
            if (!state || state->cancelled || state->done)
                return;
            state->cancelled = true;
            state->pending.clear();
            state->finish();
        }
        void pause() override
        {
            if (const auto state = m_state.lock())
                state->paused = true;
        }
        void resume() override
        {
            const auto state = m_state.lock();
            if (!state || !state->paused)
                return;
            state->paused = false;
            for (size_t i = 0; i < state->pending.size(); ++i)
                State::scheduleOne(state);
        }
        bool isPaused() const override
        {
            const auto state = m_state.lock();
            return state && state->paused;
        }
        bool isActive() const override
        {
            const auto state = m_state.lock();
            return state && !state->cancelled && !state->done;
        }

    private:
        std::weak_ptr<State> m_state;
    };

    void push(Event event)
    {
        if (m_state->closed)
            throw std::logic_error("Cannot add event after closing");
        m_state->pending.push_back(std::move(event));
        State::scheduleOne(m_state);
    }

    std::shared_ptr<State> m_state;
};

// A sink that hands what it receives to a set of handlers (to plug a transformer's output into a listener).
template <typename T> class ZVHandlerSink : public ZVSink<T>
{
public:
    explicit ZVHandlerSink(ZVStreamHandlers<T> handlers)
        : m_handlers(std::move(handlers))
    { }
    void add(const T& value) override
    {
        if (m_handlers.onData)
            m_handlers.onData(value);
    }
    void addError(const std::exception_ptr& error) override
    {
        if (m_handlers.onError)
            m_handlers.onError(error);
        else
            zvReportUnhandledStreamError(error);
    }
    void close() override
    {
        if (m_handlers.onDone)
            m_handlers.onDone();
    }

private:
    ZVStreamHandlers<T> m_handlers;
};

// A broadcast view of a source stream: any number of listeners. It subscribes to the source when its first
// listener comes and stays subscribed from then on, also while nobody listens (what arrives then reaches nobody).
// Each event from the source is handed synchronously to the listeners present at that moment, in the order they
// subscribed. When the source ends, every listener gets its end and the view is done.
template <typename T> class ZVBroadcastStream
{
public:
    using SourceListen = std::function<ZVStreamSubscription(ZVStreamHandlers<T>)>;

    explicit ZVBroadcastStream(SourceListen source)
        : m_state(std::make_shared<State>())
    {
        m_state->source = std::move(source);
    }
    ~ZVBroadcastStream()
    {
        m_state->listeners.clear();
        m_state->sourceSubscription.cancel();
    }
    ZVBroadcastStream(const ZVBroadcastStream&) = delete;
    ZVBroadcastStream& operator=(const ZVBroadcastStream&) = delete;

    ZVStreamSubscription listen(ZVStreamHandlers<T> handlers)
    {
        auto listener = std::make_shared<Listener>();
        listener->handlers = std::move(handlers);
        if (m_state->done) {
            // A listener of a finished view only gets its end, later.
            Microtasks::schedule([listener] {
                if (listener->active && listener->handlers.onDone) {
                    listener->active = false;
                    listener->handlers.onDone();
                }
            });
            return ZVStreamSubscription(std::make_shared<Control>(m_state, listener));
        }
        m_state->listeners.push_back(listener);
        if (!m_state->connected) {
            m_state->connected = true;
            std::weak_ptr<State> weak = m_state;
            m_state->sourceSubscription = m_state->source(ZVStreamHandlers<T> { [weak](const T& value) {
                                                                                   if (const auto state = weak.lock())
                                                                                       state->each([&](Listener& l) {
                                                                                           if (l.handlers.onData)
                                                                                               l.handlers.onData(value);
                                                                                       });
                                                                               },
                [weak](const std::exception_ptr& error) {
                    if (const auto state = weak.lock())
                        state->each([&](Listener& l) {
                            if (l.handlers.onError)
                                l.handlers.onError(error);
                            else
                                zvReportUnhandledStreamError(error);
                        });
                },
                [weak] {
                    if (const auto state = weak.lock()) {
                        state->done = true;
                        const auto listeners = std::move(state->listeners);
                        state->listeners.clear();
                        for (const auto& l : listeners) {
                            if (!l->active)
                                continue;
                            l->active = false;
                            if (l->handlers.onDone)
                                l->handlers.onDone();
                        }
                    }
                } });
        }
        return ZVStreamSubscription(std::make_shared<Control>(m_state, listener));
    }

    [[nodiscard]] bool hasListeners() const { return !m_state->listeners.empty(); }
    [[nodiscard]] bool isDone() const { return m_state->done; }

private:
    struct Listener
    {
        ZVStreamHandlers<T> handlers;
        bool active = true;
        bool paused = false;
    };

    struct State
    {
        SourceListen source;
        ZVStreamSubscription sourceSubscription;
        std::vector<std::shared_ptr<Listener>> listeners;
        bool connected = false;
        bool done = false;

        template <typename F> void each(F&& f)
        {
            // A snapshot: listeners that come or go during the delivery do not disturb it.
            const auto snapshot = listeners;
            for (const auto& l : snapshot) {
                if (l->active && !l->paused)
                    f(*l);
            }
        }
    };

    class Control : public ZVStreamSubscription::Control
    {
    public:
        Control(std::weak_ptr<State> state, std::shared_ptr<Listener> listener)
            : m_state(std::move(state))
            , m_listener(std::move(listener))
        { }
        void cancel() override
        {
            if (!m_listener->active)
                return;
            m_listener->active = false;
            if (const auto state = m_state.lock())
                std::erase(state->listeners, m_listener);
        }
        // A paused listener misses what comes meanwhile.
        void pause() override { m_listener->paused = true; }
        void resume() override { m_listener->paused = false; }
        bool isPaused() const override { return m_listener->paused; }
        bool isActive() const override { return m_listener->active; }

    private:
        std::weak_ptr<State> m_state;
        std::shared_ptr<Listener> m_listener;
    };

    std::shared_ptr<State> m_state;
};
