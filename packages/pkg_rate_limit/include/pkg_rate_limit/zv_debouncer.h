#pragma once

#include "pkg_rate_limit/zv_stream_transformer.h"
#include "pkg_rate_limit/zv_timer_source.h"

#include <memory>
#include <optional>

// The timing engine behind ZVThrottler. Per bound listener: the first event after a quiet period is passed on at
// once (leading) and opens a window of `wait` ms; events inside the window only replace the latest value, which is
// passed on when the window ends (trailing) if one came. The window is never extended or restarted. Errors pass
// through at once; with cancelOnError the open window is dropped first. The end of the source is passed on at
// once when no window is open, else after the window's trailing event.
template <typename T> class ZVDebouncer : public ZVStreamTransformer<T>
{
public:
    ZVDebouncer(
        int waitMilliseconds, bool leading, bool trailing, ZVTimerSource* timers = nullptr, bool cancelOnError = false)
        : m_wait(waitMilliseconds)
        , m_leading(leading)
        , m_trailing(trailing)
        , m_cancelOnError(cancelOnError)
        , m_timers(timers)
    { }

    [[nodiscard]] std::unique_ptr<ZVSink<T>> bind(ZVSink<T>& output) override
    {
        return std::make_unique<Gate>(*this, output);
    }

private:
    class Gate : public ZVSink<T>
    {
    public:
        Gate(const ZVDebouncer& settings, ZVSink<T>& output)
            : m_settings(settings)
            , m_output(output)
            , m_timers(settings.m_timers ? settings.m_timers : ZVTimerSource::defaultSource())
        { }

        void add(const T& value) override
        {
            m_latest = value;
            m_pending = true;
            if (m_window)
                return;
            const bool leading = m_settings.m_leading;
            if (leading)
                m_pending = false;
            m_window = m_timers->startOneShot(m_settings.m_wait, [this] { windowEnded(); });
            if (leading)
                m_output.add(value);
        }

        void addError(const std::exception_ptr& error) override
        {
            if (m_settings.m_cancelOnError) {
                m_window.reset();
                m_pending = false;
            }
            m_output.addError(error);
        }

        void close() override
        {
            m_done = true;
            if (!m_window)
                m_output.close();
        }

    private:
        void windowEnded()
        {
            // Dropping the timer first: the output may start a new window from inside add().
            const std::unique_ptr<ZVOneShotTimer> ended = std::move(m_window);
            if (m_pending && m_settings.m_trailing) {
                m_pending = false;
                m_output.add(*m_latest);
            }
            if (m_done && !m_window)
                m_output.close();
        }

        const ZVDebouncer& m_settings;
        ZVSink<T>& m_output;
        ZVTimerSource* m_timers;
        std::unique_ptr<ZVOneShotTimer> m_window;
        std::optional<T> m_latest;
        bool m_pending = false;
        bool m_done = false;
    };

    int m_wait;
    bool m_leading;
    bool m_trailing;
    bool m_cancelOnError;
    ZVTimerSource* m_timers;
};
