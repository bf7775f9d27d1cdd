#pragma once

#include <QByteArray>
#include <QHashFunctions>
#include <QString>

#include <cstring>
#include <type_traits>
#include <typeinfo>

// The identity of one (owner, handler) pair: the owner's address and the handler's identity (the bytes and the
// type of a member-function pointer, or a name the caller gives). Two keys are equal only when both parts are
// equal, so keys of unrelated subscriptions never collide; the hash is only used to find a key, never to tell
// two keys apart.
class HandlerKey
{
public:
    HandlerKey() = default;

    // The key of owner's member function handler (any member-function pointer).
    template <typename Owner, typename Method>
    requires std::is_member_function_pointer_v<Method>
    [[nodiscard]] static HandlerKey of(const Owner* owner, Method handler)
    {
        QByteArray identity(typeid(Method).name());
        identity.append('#');
        identity.append(reinterpret_cast<const char*>(&handler), sizeof(Method));
        return HandlerKey(static_cast<const void*>(owner), std::move(identity));
    }

    // The key of a handler that has no member-function identity (a lambda): the caller names it; the name must
    // be the same each time the same owner means the same handler.
    [[nodiscard]] static HandlerKey named(const void* owner, QByteArrayView handlerName)
    {
        QByteArray identity("name#");
        identity.append(handlerName);
        return HandlerKey(owner, std::move(identity));
    }

    [[nodiscard]] const void* owner() const { return m_owner; }
    [[nodiscard]] const QByteArray& handler() const { return m_handler; }
    [[nodiscard]] bool isNull() const { return !m_owner && m_handler.isEmpty(); }

    // For log lines: the owner's address and a short digest of the handler part.
    [[nodiscard]] QString toString() const
    {
        return QStringLiteral("0x%1/%2").arg(reinterpret_cast<quintptr>(m_owner), 0, 16).arg(qHash(m_handler), 0, 16);
    }

    friend bool operator==(const HandlerKey& a, const HandlerKey& b)
    {
        return a.m_owner == b.m_owner && a.m_handler == b.m_handler;
    }

    friend size_t qHash(const HandlerKey& key, size_t seed = 0) noexcept
    {
        return qHashMulti(seed, key.m_owner, key.m_handler);
    }

private:
    HandlerKey(const void* owner, QByteArray handler)
        : m_owner(owner)
        , m_handler(std::move(handler))
    { }

    const void* m_owner = nullptr;
    QByteArray m_handler;
};
