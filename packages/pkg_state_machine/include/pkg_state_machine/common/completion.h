#pragma once

#include <QFuture>
#include <QPromise>

#include <functional>
#include <memory>
#include <vector>

// A one-time completion without value: callbacks registered before it completes run when it does, later ones at
// once; future() finishes with it.
class Completion
{
public:
    Completion() { m_promise.start(); }

    void complete()
    {
        if (m_completed)
            return;
        m_completed = true;
        m_promise.finish();
        const auto callbacks = std::move(m_callbacks);
        m_callbacks.clear();
        for (const auto& callback : callbacks)
            callback();
    }

    void whenCompleted(std::function<void()> callback)
    {
        if (m_completed)
            callback();
        else
            m_callbacks.push_back(std::move(callback));
    }

    [[nodiscard]] bool isCompleted() const { return m_completed; }
    [[nodiscard]] QFuture<void> future() { return m_promise.future(); }

private:
    QPromise<void> m_promise;
    std::vector<std::function<void()>> m_callbacks;
    bool m_completed = false;
};
