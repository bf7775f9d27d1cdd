#pragma once

#include <QtGlobal>

#include <functional>
#include <memory>
#include <vector>

// A running one-shot timer. Destroying the handle cancels the timer.
class ZVOneShotTimer
{
public:
    virtual ~ZVOneShotTimer() = default;
    virtual void cancel() = 0;
    [[nodiscard]] virtual bool isActive() const = 0;
};

// Where one-shot timers come from. Code that waits (throttles, reconnect schedules) takes a source so that tests
// can give a ZVManualTimerSource and move time on by hand instead of sleeping.
class ZVTimerSource
{
public:
    virtual ~ZVTimerSource() = default;

    // Starts a one-shot timer that calls callback once after milliseconds, on the event loop of this thread.
    [[nodiscard]] virtual std::unique_ptr<ZVOneShotTimer> startOneShot(int milliseconds, std::function<void()> callback)
        = 0;

    // The source used where none is given: QTimer-based, unless a test put its own in place with setDefault.
    [[nodiscard]] static ZVTimerSource* defaultSource();
    // Puts source in place of the QTimer-based default (nullptr restores it). The caller keeps ownership.
    static void setDefault(ZVTimerSource* source);
};

// A timer source whose time moves only when advance() is called: due timers fire inside advance(), in order of
// their due time (and of their start for equal times). Its clock starts at 0 ms.
class ZVManualTimerSource : public ZVTimerSource
{
public:
    ZVManualTimerSource();
    ~ZVManualTimerSource() override;

    [[nodiscard]] std::unique_ptr<ZVOneShotTimer> startOneShot(
        int milliseconds, std::function<void()> callback) override;

    // Moves the clock on by milliseconds, firing every timer that falls due on the way (also timers that
    // callbacks start meanwhile, when they fall due within the step).
    void advance(qint64 milliseconds);
    // Moves the clock to an absolute time (no-op when it is already later).
    void advanceTo(qint64 milliseconds);

    [[nodiscard]] qint64 now() const { return m_now; }
    [[nodiscard]] int activeTimerCount() const;

private:
    struct Entry;
    class Timer;
    qint64 m_now = 0;
    quint64 m_nextSequence = 0;
    std::vector<std::shared_ptr<Entry>> m_entries;
};
