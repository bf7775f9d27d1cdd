/*
 * Hands out one-shot timers behind one interface, driven either by QTimer on the event loop or by
 * a clock that moves only when told to. The caller keeps the returned handle, and destroying it
 * stops the timer. With the manual clock, source and handle meet in an entry that the handle
 * watches only weakly, so a handle may outlive its source.
 */
#include "pkg_rate_limit/zv_timer_source.h"

#include <QPointer>
#include <QTimer>

#include <algorithm>

namespace {

class QtOneShotTimer : public ZVOneShotTimer
{
public:
    QtOneShotTimer(int milliseconds, std::function<void()> callback)
        : m_timer(new QTimer)
    {
        m_timer->setSingleShot(true);
        m_timer->setTimerType(Qt::PreciseTimer);
        // The timer is its own context object, so the callback is disconnected when the timer is
        // destroyed.
        QObject::connect(m_timer, &QTimer::timeout, m_timer, std::move(callback));
        m_timer->start(milliseconds);
    }

    ~QtOneShotTimer() override
    {
        // The handle may be dropped from inside the timer's own timeout: delete the QTimer later.
        if (m_timer) {
            m_timer->stop();
            m_timer->deleteLater();
        }
    }

    void cancel() override
    {
        if (m_timer)
            m_timer->stop();
    }

    bool isActive() const override { return m_timer && m_timer->isActive(); }

private:
    QPointer<QTimer> m_timer;
};

class QtTimerSource : public ZVTimerSource
{
public:
    std::unique_ptr<ZVOneShotTimer> startOneShot(int milliseconds, std::function<void()> callback) override
    {
        return std::make_unique<QtOneShotTimer>(milliseconds, std::move(callback));
    }
};

ZVTimerSource* s_override = nullptr;

} // namespace

ZVTimerSource* ZVTimerSource::defaultSource()
{
    static QtTimerSource qtSource;
    return s_override ? s_override : &qtSource;
}

// Null brings the Qt source back. Only the pointer is kept, so a source must stay alive while it
// is the default.
void ZVTimerSource::setDefault(ZVTimerSource* source)
{
    s_override = source;
}

struct ZVManualTimerSource::Entry
{
    qint64 due = 0;
    quint64 sequence = 0;
    std::function<void()> callback;
    bool active = true;
};

class ZVManualTimerSource::Timer : public ZVOneShotTimer
{
public:
    explicit Timer(std::weak_ptr<Entry> entry)
        : m_entry(std::move(entry))
    { }
    ~Timer() override { cancel(); }
    void cancel() override
    {
        if (const auto entry = m_entry.lock())
            entry->active = false;
    }
    bool isActive() const override
    {
        const auto entry = m_entry.lock();
        return entry && entry->active;
    }

private:
    std::weak_ptr<Entry> m_entry;
};

ZVManualTimerSource::ZVManualTimerSource() = default;
ZVManualTimerSource::~ZVManualTimerSource() = default;

std::unique_ptr<ZVOneShotTimer> ZVManualTimerSource::startOneShot(int milliseconds, std::function<void()> callback)
{
    auto entry = std::make_shared<Entry>();
    // A negative delay counts as zero: at time 50, a delay of -5 is due at 50.
    entry->due = m_now + std::max(0, milliseconds);
    entry->sequence = m_nextSequence++;
    entry->callback = std::move(callback);
    m_entries.push_back(entry);
    return std::make_unique<Timer>(entry);
}

void ZVManualTimerSource::advance(qint64 milliseconds)
{
    advanceTo(m_now + milliseconds);
}

void ZVManualTimerSource::advanceTo(qint64 target)
{
    for (;;) {
        // Swept again each round, because the callback just run may have cancelled other entries.
        std::erase_if(m_entries, [](const auto& entry) { return !entry->active; });
        const auto next = std::min_element(m_entries.begin(), m_entries.end(), [](const auto& a, const auto& b) {
            return a->due != b->due ? a->due < b->due : a->sequence < b->sequence;
        });
        if (next == m_entries.end() || (*next)->due > target)
            break;
        const std::shared_ptr<Entry> entry = *next;
        // The clock stands at the due time during the callback, so a 100 ms timer started by a
        // callback at 100 is due at 200 and still runs within an advance to 1000.
        m_now = std::max(m_now, entry->due);
        entry->active = false;
        auto callback = std::move(entry->callback);
        callback();
    }
    // A target in the past leaves the clock where it is.
    m_now = std::max(m_now, target);
}

int ZVManualTimerSource::activeTimerCount() const
{
    return static_cast<int>(
        std::count_if(m_entries.begin(), m_entries.end(), [](const auto& entry) { return entry->active; }));
}
