#pragma once

#include "pkg_rate_limit/zv_debouncer.h"

// At most two events per 100 ms window: the first after a quiet period at once, the last inside the window at the
// window's end. Stores put one between their change stream and their watchers.
template <typename T> class ZVThrottler : public ZVStreamTransformer<T>
{
public:
    static constexpr int windowMilliseconds = 100;

    // timers: where the window timers come from; the default source when null.
    explicit ZVThrottler(ZVTimerSource* timers = nullptr)
        : m_debounce(windowMilliseconds, true, true, timers)
    { }

    [[nodiscard]] std::unique_ptr<ZVSink<T>> bind(ZVSink<T>& output) override { return m_debounce.bind(output); }

private:
    ZVDebouncer<T> m_debounce;
};
