#pragma once

#include <QFuture>
#include <QPromise>
#include <QString>

#include <memory>

// The request object of a silent fetch: whoever handles it completes it with its id when the fetch has ended,
// whether it succeeded or failed, so that a caller can wait for a whole batch.
template <typename Id> class SilentRequest
{
public:
    explicit SilentRequest(Id id)
        : m_id(std::move(id))
        , m_completer(std::make_shared<QPromise<Id>>())
    {
        m_completer->start();
    }

    [[nodiscard]] const Id& id() const { return m_id; }
    [[nodiscard]] QFuture<Id> future() const { return m_completer->future(); }
    [[nodiscard]] bool isCompleted() const { return m_completer->future().isFinished(); }
    // Completes with the id; a second call does nothing.
    void complete() const
    {
        if (isCompleted())
            return;
        m_completer->addResult(m_id);
        m_completer->finish();
    }

private:
    Id m_id;
    std::shared_ptr<QPromise<Id>> m_completer;
};

using SilentString = SilentRequest<QString>;
using SilentInt = SilentRequest<qint64>;
