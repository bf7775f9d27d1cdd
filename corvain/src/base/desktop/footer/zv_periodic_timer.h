#pragma once

#include <pkg_rate_limit/zv_timer_source.h>

#include <functional>
#include <memory>

// A repeating timer on the timer source in force when it starts (tests move a manual clock); stopped when it goes.
class ZVPeriodicTimer
{
public:
    void start(int milliseconds, std::function<void()> tick)
    {
        m_source = ZVTimerSource::defaultSource();
        m_milliseconds = milliseconds;
        m_tick = std::move(tick);
        arm();
    }
    void stop()
    {
        m_timer.reset();
        m_tick = {};
    }
    [[nodiscard]] bool isActive() const { return m_timer && m_timer->isActive(); }

private:
    void arm()
    {
        m_timer = m_source->startOneShot(m_milliseconds, [this] {
            // Armed again first, so that a tick that stops the timer stays stopped.
            arm();
            if (m_tick)
                m_tick();
        });
    }

    ZVTimerSource* m_source = nullptr;
    int m_milliseconds = 0;
    std::function<void()> m_tick;
    std::unique_ptr<ZVOneShotTimer> m_timer;
};
