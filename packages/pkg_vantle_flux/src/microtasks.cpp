#include "pkg_vantle_flux/microtasks.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLoggingCategory>
#include <QObject>
#include <QThread>

#include <deque>
#include <exception>

Q_LOGGING_CATEGORY(lcMicrotasks, "Microtasks")

namespace {

std::deque<Microtasks::Task> s_queue;

const QEvent::Type s_drainEventType = static_cast<QEvent::Type>(QEvent::registerEventType());

void runGuarded(const Microtasks::Task& task)
{
    try {
        task();
    } catch (const std::exception& error) {
        qCCritical(lcMicrotasks) << "Uncaught error in microtask:" << error.what();
    } catch (...) {
        qCCritical(lcMicrotasks) << "Uncaught error in microtask";
    }
}

void drainQueue()
{
    // Pop before running: a task may start a nested event loop, which drains the rest from inside.
    while (!s_queue.empty()) {
        Microtasks::Task task = std::move(s_queue.front());
        s_queue.pop_front();
        runGuarded(task);
    }
}

class MicrotaskPump : public QObject
{
public:
    MicrotaskPump()
        : QObject(QCoreApplication::instance())
    {
        QCoreApplication::instance()->installEventFilter(this);
    }

    void requestDrain()
    {
        if (m_drainPosted)
            return;
        m_drainPosted = true;
        QCoreApplication::postEvent(this, new QEvent(s_drainEventType), Qt::HighEventPriority);
    }

    bool event(QEvent* event) override
    {
        if (event->type() == s_drainEventType) {
            m_drainPosted = false;
            m_closing = false;
            drainQueue();
            return true;
        }
        return QObject::event(event);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Close) {
            // QWindow::close() delivers this at once, also from ~QWidget, and the hiding and deactivation that
            // follow it there come as spontaneous events: tasks run there would meet half-destroyed objects whose
            // QPointers still look alive. The queue waits for the event loop's own drain.
            m_closing = true;
            requestDrain();
        } else if (!m_closing && !s_queue.empty()) {
            switch (event->type()) {
            case QEvent::Timer:
            case QEvent::SockAct:
            case QEvent::SockClose:
                return drainBeforeDelivery(watched, event);
            case QEvent::Paint:
                // Paint events come as spontaneous ones while the window paints its widgets in turn: a task that
                // moves or detaches a widget there leaves the painting with a widget that is no longer in the
                // window. The posted drain runs the queue once the painting is over.
                break;
            default:
                if (event->spontaneous())
                    return drainBeforeDelivery(watched, event);
                break;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // A task may delete the object the event is on its way to, a timer its own timer event: Qt would go on to
    // deliver the event to the freed object, so it ends here instead.
    static bool drainBeforeDelivery(QObject* watched, QEvent* event)
    {
        const QPointer<QObject> receiver(watched);
        drainQueue();
        if (receiver)
            return false;
        event->accept();
        return true;
    }

    bool m_drainPosted = false;
    // From a window's close until the posted drain: no filtered event drains the queue.
    bool m_closing = false;
};

QPointer<MicrotaskPump> s_pump;

void ensurePump()
{
    if (s_pump)
        return;
    Q_ASSERT_X(QCoreApplication::instance(), "Microtasks", "a QCoreApplication is needed");
    s_pump = new MicrotaskPump;
}

} // namespace

void Microtasks::schedule(Task task)
{
    Q_ASSERT(!QCoreApplication::instance() || QThread::currentThread() == QCoreApplication::instance()->thread());
    ensurePump();
    s_queue.push_back(std::move(task));
    s_pump->requestDrain();
}

void Microtasks::schedule(QObject* context, Task task)
{
    if (!context) {
        schedule(std::move(task));
        return;
    }
    schedule([guard = QPointer<QObject>(context), task = std::move(task)] {
        if (guard)
            task();
    });
}

void Microtasks::drain()
{
    drainQueue();
}

bool Microtasks::hasPending()
{
    return !s_queue.empty();
}

qsizetype Microtasks::pendingCount()
{
    return static_cast<qsizetype>(s_queue.size());
}
