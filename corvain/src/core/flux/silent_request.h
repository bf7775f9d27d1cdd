#pragma once

#include <QFuture>
#include <QPromise>
#include <QString>

#include <memory>
#include <optional>

// The request object of a silent fetch: whoever handles it completes it with its id when the fetch has ended,
// whether it succeeded or failed, so that a caller can wait for a whole batch. A request that names a class takes
// only a record of that class; one that names a parent asks for a record that the server listed under it.
template <typename Id> class SilentRequest
{
public:
    explicit SilentRequest(Id id, QString klass = {}, std::optional<QString> parent = std::nullopt)
        : m_id(std::move(id))
        , m_klass(std::move(klass))
        , m_parent(std::move(parent))
        , m_completer(std::make_shared<QPromise<Id>>())
    {
        m_completer->start();
    }

    [[nodiscard]] const Id& id() const { return m_id; }
    // The class asked for; empty for any.
    [[nodiscard]] const QString& klass() const { return m_klass; }
    // The parent the server listed the record under ("" the top level); nothing when not known.
    [[nodiscard]] const std::optional<QString>& parent() const { return m_parent; }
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
    QString m_klass;
    std::optional<QString> m_parent;
    std::shared_ptr<QPromise<Id>> m_completer;
};

using SilentString = SilentRequest<QString>;
using SilentInt = SilentRequest<qint64>;
