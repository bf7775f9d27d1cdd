#pragma once

#include <QPointer>

#include <functional>

class QObject;

// The microtask queue of the GUI thread.
//
// A microtask runs right after the current piece of work has returned to the event loop and before any timer,
// socket or input event is delivered; microtasks run in the order they were queued, and a microtask queued by a
// running microtask runs in the same drain, after those already waiting. Nothing queued here ever runs inside the
// call that queued it.
//
// How: the first task of an empty queue posts one high-priority event that drains the queue, so the queue runs
// ahead of queued calls, QTimer::singleShot(0) and other normal posted events; in addition an application-wide
// event filter drains the queue before any timer, socket or spontaneous (input, window system) event, which
// covers a task queued from a timer while further timers of the same round are due.
//
// All calls belong to the GUI thread and need a QCoreApplication. An exception escaping a task is logged on the
// "Microtasks" category and does not stop the tasks after it.
class Microtasks
{
public:
    using Task = std::function<void()>;

    // Queues task. It runs even when the caller is gone; capture a QPointer or use the context form for that.
    static void schedule(Task task);
    // Queues task; it is skipped when context has been destroyed before it runs (a null context guards nothing).
    static void schedule(QObject* context, Task task);

    // Runs every queued task now, including tasks queued meanwhile. For shutdown and for tests that want the
    // queue empty without running the event loop.
    static void drain();

    [[nodiscard]] static bool hasPending();
    [[nodiscard]] static qsizetype pendingCount();
};

// Same as Microtasks::schedule(task).
inline void scheduleMicrotask(Microtasks::Task task)
{
    Microtasks::schedule(std::move(task));
}
