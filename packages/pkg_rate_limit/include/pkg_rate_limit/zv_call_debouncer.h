#pragma once

#include "pkg_rate_limit/zv_timer_source.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

// Delays a call until a quiet period has passed without a new request under the same key; only the call of the last
// request is made. Keys are explicit texts chosen by the caller, so that unrelated requests never supersede each
// other. A call whose guard object is gone by then is dropped.
class ZVCallDebouncer
{
public:
    // timers: where the delays come from; the default source, read at each request, when null.
    explicit ZVCallDebouncer(ZVTimerSource* timers = nullptr);
    ~ZVCallDebouncer();
    ZVCallDebouncer(const ZVCallDebouncer&) = delete;
    ZVCallDebouncer& operator=(const ZVCallDebouncer&) = delete;

    // The program's shared debouncer. Its pending calls are dropped when the application object goes.
    [[nodiscard]] static ZVCallDebouncer& instance();

    // Replaces any pending call under key by call, due milliseconds from now.
    void debounce(const QString& key, int milliseconds, std::function<void()> call, const QObject* guard = nullptr);
    // Drops the pending call under key, if any.
    void cancel(const QString& key);
    void cancelAll();
    [[nodiscard]] bool isPending(const QString& key) const;
    [[nodiscard]] int pendingCount() const { return int(m_pending.size()); }

private:
    struct Pending
    {
        std::unique_ptr<ZVOneShotTimer> timer;
        std::function<void()> call;
        QPointer<const QObject> guard;
        bool guarded = false;
        quint64 serial = 0;
    };

    void fire(const QString& key, quint64 serial);

    ZVTimerSource* m_timers;
    QHash<QString, std::shared_ptr<Pending>> m_pending;
    quint64 m_nextSerial = 0;
};
