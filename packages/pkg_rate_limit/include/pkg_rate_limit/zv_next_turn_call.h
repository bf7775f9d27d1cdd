#pragma once

#include <QMetaObject>
#include <QObject>

#include <functional>
#include <utility>

// Runs its function once, in the next turn of the context's event loop, however often it was asked for until then:
// a widget made again for each of several changes in a row is made once for all of them. Nothing runs once the
// context is gone. Kept as a member of the context, which it must not outlive.
class ZVNextTurnCall
{
public:
    ZVNextTurnCall(QObject* context, std::function<void()> run)
        : m_context(context)
        , m_run(std::move(run))
    { }
    ZVNextTurnCall(const ZVNextTurnCall&) = delete;
    ZVNextTurnCall& operator=(const ZVNextTurnCall&) = delete;

    void request()
    {
        if (m_pending)
            return;
        m_pending = true;
        QMetaObject::invokeMethod(
            m_context,
            [this] {
                if (!m_pending)
                    return;
                m_pending = false;
                m_run();
            },
            Qt::QueuedConnection);
    }
    // What was asked for is done already, by the caller itself.
    void cancel() { m_pending = false; }
    [[nodiscard]] bool isPending() const { return m_pending; }

private:
    QObject* m_context;
    std::function<void()> m_run;
    bool m_pending = false;
};
