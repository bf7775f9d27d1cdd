#pragma once

#include "pkg_rate_limit/zv_throttler.h"
#include "pkg_vantle_flux/microtasks.h"

#include <QObject>
#include <QTest>
#include <QTimer>

// Waits for a one-shot timer of milliseconds started now. Qt fires timers in order of their due time, and of their
// start for equal times, and runs zero-length ones in the order they were queued: so once it has fired, every timer
// of that length or shorter started before it has fired too, and what it ran has run.
[[nodiscard]] inline bool timerAfter(int milliseconds)
{
    QObject context;
    bool fired = false;
    QTimer::singleShot(milliseconds, &context, [&fired] { fired = true; });
    const bool done = QTest::qWaitFor([&fired] { return fired; }, milliseconds + 60000);
    Microtasks::drain();
    return done;
}

// Waits until the stores' throttle windows open now have ended and the deliveries at their ends have run.
[[nodiscard]] inline bool throttlesEnded()
{
    return timerAfter(ZVThrottler<int>::windowMilliseconds);
}
