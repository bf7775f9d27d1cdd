#include "core/util/parallel_parts.h"

#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>

qsizetype partsFor(qsizetype count, qsizetype minimumPart)
{
    const qsizetype threads = std::max(1, QThreadPool::globalInstance()->maxThreadCount());
    return std::clamp<qsizetype>(count / std::max<qsizetype>(1, minimumPart), 1, threads);
}

namespace {

// Shared with the pool's tasks, which may start after the run is over: they find no part left and touch nothing else.
struct Run
{
    explicit Run(qsizetype parts, const std::function<void(qsizetype)>& work)
        : parts(parts)
        , left(parts)
        , work(&work)
        , errors(size_t(parts))
    { }

    const qsizetype parts;
    std::atomic<qsizetype> next { 0 };
    std::atomic<qsizetype> left;
    const std::function<void(qsizetype)>* work;
    std::vector<std::exception_ptr> errors;
    std::mutex mutex;
    std::condition_variable done;

    void takeParts()
    {
        for (qsizetype part = next.fetch_add(1, std::memory_order_acq_rel); part < parts;
             part = next.fetch_add(1, std::memory_order_acq_rel)) {
            try {
                (*work)(part);
            } catch (...) {
                errors[size_t(part)] = std::current_exception();
            }
            if (left.fetch_sub(1, std::memory_order_acq_rel) == 1) {
                const std::lock_guard lock(mutex);
                done.notify_all();
            }
        }
    }
};

} // namespace

void runParts(qsizetype parts, const std::function<void(qsizetype part)>& work)
{
    if (parts <= 1) {
        if (parts == 1)
            work(0);
        return;
    }
    // Handing a task to the pool publishes what the caller made before the run to the thread that takes it.
    const auto run = std::make_shared<Run>(parts, work);
    QThreadPool* pool = QThreadPool::globalInstance();
    for (qsizetype i = 1; i < parts; ++i)
        pool->start([run] { run->takeParts(); });
    run->takeParts();
    {
        std::unique_lock lock(run->mutex);
        run->done.wait(lock, [&run] { return run->left.load(std::memory_order_acquire) == 0; });
    }
    for (const std::exception_ptr& error : run->errors) {
        if (error)
            std::rethrow_exception(error);
    }
}
